#pragma once
// The print style, borrowed in one way: a printer that sets it does so inside a PrintStyleScope,
// which puts it back when left.
#include <QString>
#include <cstdint>

// What a text or line takes from those before it: face, weight, bold style, colour and the width
// of lines.
struct TypPrintStyle {
  QString FontName;
  int16_t FontWeight = 400;
  int32_t BoldStyle = 0;
  int32_t Color = 0;       // red + 256 green + 65536 blue
  int32_t LineWidthPx = 1; // device pixels
  bool operator==(const TypPrintStyle &) const = default;
};

TypPrintStyle CurrentPrintStyle();
// The style a job starts in: the print font at normal weight, black, the thinnest lines.
TypPrintStyle JobPrintStyle();

// Borrows the print style, as a painter's save and restore do: entering notes the style (and,
// given one, takes a style to start from), leaving puts the noted style back, on an early return
// or an exception too. Scopes nest. Putting back sends the device only what differs, and only
// while a document is open; a document opened later takes the colour as it opens.
class PrintStyleScope {
public:
  PrintStyleScope();
  explicit PrintStyleScope(const TypPrintStyle &start);
  ~PrintStyleScope();
  PrintStyleScope(const PrintStyleScope &) = delete;
  PrintStyleScope &operator=(const PrintStyleScope &) = delete;

private:
  TypPrintStyle noted_;
};
