#pragma once
// JPEG pictures decoded by libjpeg itself, at the scale the printed size needs: libjpeg scales in
// its inverse DCT by n/8, so no scaling follows the decode, and it writes the pixels straight in
// the format the devices draw.
#include <QImage>
#include <QSize>
#include <QtGlobal>

class QIODevice;

namespace platform {

// Millimetres in an inch, and the bytes of a decoded pixel that the picture limit counts.
inline constexpr double kMmPerInch = 25.4;
inline constexpr int kBytesPerPixel = 4;

struct JpegLimits {
  qint64 pictureBytes = 0; // the decoded picture, counted at 4 bytes a pixel
  qint64 decoderBytes = 0; // libjpeg's own memory (a progressive file's coefficients)
};

// The scale n/8 (n = 1 ... 8) at which a picture of `native` pixels keeps at least `dpi` at
// `printedMM` (in the file's own orientation); 8 when no printed size is given or the picture is
// not finer than that.
int JpegScaleEighths(QSize native, QSizeF printedMM, int dpi);
// The size libjpeg decodes `native` at for n/8.
QSize JpegScaledSize(QSize native, int eighths);

enum class JpegRead {
  Decoded,   // the picture, in RGB32 or Grayscale8
  Refused,   // it needs more than the limits, or takes too long: no other reader should try
  NotLibjpeg // libjpeg cannot read it (not a JPEG it knows, a header it rejects)
};

// Reads the JPEG from the device's current position, decoded at the scale that keeps `dpi` at
// `printedMM` (empty: whole). The picture is not turned: the caller applies its orientation.
JpegRead ReadJpeg(QIODevice &device, QSizeF printedMM, int dpi, const JpegLimits &limits,
                  QImage *picture);

} // namespace platform
