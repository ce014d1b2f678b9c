#pragma once
// Picture files as the print devices read them.
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace platform {

// Pictures as the devices load them: from a regular file of any size, held at the size they are
// printed at PictureDpiMax (never larger than the file), in at most the program's picture limit.
// The programs set the limit once when they start (SetPictureLimit): it holds a picture of A3 at
// 600 dpi (7016 x 9921 pixels of 4 bytes, 266 MiB), the finest a frame of the definitions' papers
// needs. JPEGs (libjpeg), PNGs (libpng), GIFs (giflib) and run-length BMPs (our own reader) are
// looked at by our own header reads and decoded row by row into that one picture, scaled and
// turned as the rows come; the whole decode, the decoder's own memory included, stays under 600
// MB, and that of a file under 1 MB under 100 MB besides the picture; a progressive JPEG's, a
// PNG's, a GIF's and a run-length BMP's work is bounded too; a PNG inside an ICO is read as any
// PNG. Other BMPs, an ICO's bitmap, PBM/PGM/PPM, XBM and XPM are read whole by Qt's reader, told
// the format, and scaled once, when our own look at their header has found the data of every
// pixel they declare in the file; any other format is not read. The format is known by the
// file's content, never by its name.
// A picture that would need more is refused before its pixels are decoded, and one that fails in
// our decoders is not handed to another reader; a test may set a lower limit for itself.
constexpr int PictureDecodedMaxMB = 280;
constexpr int PictureDpiMax = 600;
void SetPictureLimit(int megabytes = PictureDecodedMaxMB);
// The limit in bytes of a picture held.
qint64 PictureLimitBytes();

// Why a picture file that is there does not print.
enum class PictureFault {
  None,
  Unreadable,     // not a regular file that can be read
  FormatNotRead,  // not a format we read
  Damaged,        // its data break off or contradict its header
  BeyondAnyPaper, // more pixels than any paper needs
  TooMuchWork,    // more work or memory than its data can justify
};

// What reading a picture found, for the message that names a file that did not print.
struct PictureReport {
  PictureFault fault = PictureFault::None;
  // The work of the decode, counted as it went, and the most the header look estimated for any
  // data the file could hold (0 where the look makes no estimate, as for a JPEG, whose work is
  // bounded as its scans come), both in units of about a nanosecond of the processor the costs
  // were measured on. A file under 1 MB may take a second's worth.
  double work = 0;
  double estimate = 0;
};

// The picture at the size it is printed at `printedMM` (empty: the file's own size), or a null
// image; `report`, when given, says why.
QImage ReadPicture(const QString &file, QSizeF printedMM = {}, PictureReport *report = nullptr);
// Its size in pixels without decoding it where the format tells it; an empty size when the
// picture cannot be loaded, or is larger than any printed size could decode (a JPEG larger than
// A3 at PictureDpiMax even at 1/8, a PNG, GIF or run-length BMP of more rows by width than any
// picture's work); `report`, when given, says why. A file it sizes may still be found damaged
// when read.
QSize ReadPictureSize(const QString &file, PictureReport *report = nullptr);

} // namespace platform
