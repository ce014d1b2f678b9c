#pragma once
// The drawing device under the print library: a printer or PDF file in the programs, a recorder
// in tests. Positions of text are device pixels (the top-left of the character cell); lines and
// pictures are millimetres from the origin (the printable area's top-left on a printer, the
// paper's corner in a PDF).
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform {

// Pictures as the devices load them: from a regular file of any size, held at the size they are
// printed at PictureDpiMax (never larger than the file), in at most the program's picture limit.
// The programs set the limit once when they start (SetPictureLimit): it holds a picture of A3 at
// 600 dpi (7016 x 9921 pixels of 4 bytes, 266 MiB), the finest a frame of the definitions' papers
// needs. JPEGs (libjpeg), PNGs (libpng), GIFs (giflib) and run-length BMPs (our own reader) are
// looked at by our own header reads and decoded row by row into that one picture, scaled and
// turned as the rows come; the whole decode, the decoder's own memory included, stays under 600
// MB, and that of a file under 1 MB under 100 MB besides the picture; a progressive JPEG's, a
// PNG's, a GIF's and a run-length BMP's work is bounded too. Other formats are read whole by Qt's
// reader and scaled once, when their file can fill the pixels they declare.
// A picture that would need more is refused before its pixels are decoded, and one that fails in
// our decoders is not handed to another reader; a test may set a lower limit for itself.
constexpr int PictureDecodedMaxMB = 280;
constexpr int PictureDpiMax = 600;
void SetPictureLimit(int megabytes = PictureDecodedMaxMB);
// The limit in bytes of a picture held.
qint64 PictureLimitBytes();

// The picture at the size it is printed at `printedMM` (empty: the file's own size), or a null
// image.
QImage ReadPicture(const QString &file, QSizeF printedMM = {});
// Its size in pixels without decoding it where the format tells it; an empty size when the
// picture cannot be loaded, or is larger than any printed size could decode (a JPEG larger than
// A3 at PictureDpiMax even at 1/8, a PNG, GIF or run-length BMP of more rows by width than any
// picture's work).
QSize ReadPictureSize(const QString &file);
// Test seam: JPEGs, PNGs, GIFs and run-length BMPs go to Qt's reader, as one that our readers do
// not take.
// Returns the previous setting.
bool SetOwnDecodersUnavailable(bool unavailable);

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

  // The file the document goes to when the device prints to a file (a PDF); empty for a printer.
  virtual QString OutputFile() const { return {}; }

  // Face names this device offers, in its own order ("@" forms included).
  virtual QStringList FontNames() const = 0;
};

} // namespace platform
