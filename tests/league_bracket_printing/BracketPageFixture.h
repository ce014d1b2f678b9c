#pragma once
// Hand-built brackets drawn page by page on a recording device, and the printed texts read back
// as whole texts (one per PrintMoji) with their places in millimetres.
#include "platform/RecordingPrintDevice.h"
#include "results/TestTournament.h"
#include "shared/dModTaikai.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace bracket_page {

constexpr float Ppm = 10; // recorder pixels per mm

// One printed text: the characters one PrintMoji drew, blanks left out.
struct Printed {
  QString text;
  float x = 0;      // mm, first character
  float y = 0;      // mm, top
  float height = 0; // mm, character height
  float width = 0;  // mm, full-width character width
  int32_t weight = 400;
  QString face;
  int32_t color = 0;
  int page = 0;
};

struct Line {
  float x1, y1, x2, y2;
  bool red = false;
  bool thick = false; // 0.8 mm (else 0.15 mm)
  int page = 0;
};

// Events and their brackets, built as the results tests build them; entry j of a bracket stands
// on display row j.
using test_tournament::AddEvent;
using test_tournament::BuildBracket;

// Node k won by entry w (9999 for nobody) with the result text.
void Win(TypTournament &t, int k, int w, const QString &kekka = QString());

// Matches 1 to `through` decided in the order of their numbers, the upper player winning the odd
// numbers and the lower the even ones. A player comes up through one-sided nodes from the match
// below; `carry` also writes each winner into the one-sided nodes above its match, as a results
// file read with that copying leaves them.
// `games` 2, 3 or 5 gives every result that many games instead.
void Play(TypTournament &t, int through, bool carry = false, int games = 0);

// Every pair of printed characters of two different texts whose inks come closer than a tenth of
// the smaller one's height, and every line whose ink, at the width it is printed, reaches a
// character's ink (its cell less a margin), as "page p: 'a' over 'b'". Texts of one print call may
// touch; a page is clean when the list is empty.
QStringList Collisions(const platform::RecordingPrintDevice &dev);

// Names "Ａ選手１" … of n singles, club "クラブ" and a letter.
QStringList Singles(int n);

class PageTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The bracket print state and geometry of one bracket in the rectangle.
  void Plan(const TypTournament &t, const QString &mode, int pages = 1, float x1 = 10,
            float x2 = 200, float y1 = 20, float y2 = 280);

  // One page between the given rows; one side when top2 is 9999.
  void Page(TypTournament &t, float top1, float bottom1, float top2 = 9999, float bottom2 = 9999,
            const QString &caption = QString());

  // The y of a display row on side 0 as the page places it.
  static float RowY(float row, float top = 0);

  QList<Printed> Runs() const;
  QList<Line> Lines() const;
  // The printed texts equal to text (blanks ignored).
  QList<Printed> Find(const QString &text) const;
  Printed Only(const QString &text) const;
  // The line from (x1, y) to (x2, y) in either direction, or a failed expectation.
  Line HLine(float xa, float xb, float y) const;
  Line VLine(float x, float ya, float yb) const;
  bool HasLine(float xa, float ya, float xb, float yb) const;

  platform::RecordingPrintDevice dev{Ppm};
};

} // namespace bracket_page
