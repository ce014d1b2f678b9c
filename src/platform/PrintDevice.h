#pragma once
// The drawing device under the print library: a printer or PDF file in the programs, a recorder
// in tests. Positions of text are device pixels (the top-left of the character cell); lines and
// pictures are millimetres from the origin (the printable area's top-left on a printer, the
// paper's corner in a PDF).
#include "platform/picture/Picture.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform {

// Paper codes of the certificate and layout definitions.
constexpr int kPaperA3 = 8;
constexpr int kPaperA4 = 9;
constexpr int kPaperB4 = 12; // JIS B4, 257 x 364 mm

// The Windows faces that the windows, the sheets and the definitions name most.
inline const QString MinchoFace = QStringLiteral("ＭＳ 明朝");
inline const QString GothicFace = QStringLiteral("ＭＳ ゴシック");

constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

// A font as the print library asks for it: heights and widths in device pixels. A negative
// height is the character (em) height; width is the average (half-width) character width,
// 0 for the font's natural width. A face name beginning with "@" is the vertical form.
struct DeviceFont {
  int32_t height = 0;
  int32_t width = 0;
  int32_t weight = 400;
  QString face;
  bool operator==(const DeviceFont &) const = default;
};

class PrintDevice {
public:
  virtual ~PrintDevice() = default;

  // Settings of the next document. Paper and orientation are taken until the first mark of a
  // document; afterwards they are ignored.
  virtual void SetPaperSize(int code) = 0;
  virtual int PaperSize() const = 0;
  virtual void SetOrientation(int orientation) = 0;
  virtual int Orientation() const = 0;
  virtual void SetCopies(int copies) = 0;
  virtual int Copies() const = 0;

  // Opens the document and its first page when none is open; false when there is nowhere to
  // print (no printer, file not writable). The marking calls below open it themselves.
  virtual bool BeginDocument() = 0;
  virtual bool DocumentOpen() const = 0;
  virtual void NewPage() = 0;
  // Ends and sends the open document; nothing when none is open. False when the document did
  // not get where it was going (the printer refused its end, a PDF file could not be kept).
  virtual bool EndDocument() = 0;
  // Ends the open document without sending it where the device can (a PDF file is not written,
  // a printer job is cancelled); nothing when none is open. The end of the program does this.
  virtual void AbandonDocument() = 0;

  virtual float PixelsPerMM() const = 0;

  // The device's own text output at its own position: the invisible blank that starts a page.
  virtual void PrintBlank(const QString &s) = 0;

  virtual void SetForeColor(int32_t rgb) = 0;    // red + 256 green + 65536 blue
  virtual void SetDrawWidth(int32_t pixels) = 0; // width of lines

  // Makes a font and selects it for the following TextOut calls.
  virtual void SelectFont(const DeviceFont &font) = 0;
  virtual void TextOut(int32_t x, int32_t y, const QString &text) = 0;

  virtual void Line(float x1, float y1, float x2, float y2) = 0;

  // Size in pixels of a picture file; an empty size when it cannot be loaded.
  virtual QSizeF PictureSize(const QString &file);
  // False when the picture could not be drawn (it no longer loads, or nothing can be printed).
  virtual bool PaintPicture(const QString &file, float x, float y, float w, float h) = 0;
  // Why the picture last asked of PictureSize or PaintPicture did not load; None when it did,
  // or when it loaded and nothing could be printed.
  PictureFault LastPictureFault() const { return pictureFault_; }

  // The file the document goes to when the device prints to a file (a PDF); empty for a printer.
  virtual QString OutputFile() const { return {}; }

  // Face names this device offers, in its own order ("@" forms included).
  virtual QStringList FontNames() const = 0;

protected:
  PictureFault pictureFault_ = PictureFault::None;
};

} // namespace platform
