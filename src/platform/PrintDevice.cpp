#include "platform/PrintDevice.h"

#include "platform/FileService.h"

#include <QFile>
#include <QImageReader>
#include <cmath>

namespace platform {
namespace {

constexpr double kMmPerInch = 25.4;
// A picture of 16 bits a channel decodes at 8 bytes a pixel, twice what the limit counts: the
// decoder's own limit is set that much higher, so that such a picture prints wherever one of 8
// bits would.
constexpr int kDeepBytesPerPixel = 8;
constexpr int kBytesPerPixel = 4;

// A picture file and the reader over it (declared last: it goes before the file it reads). The
// reader takes from the file only what decoding needs.
struct Picture {
  QFile file;
  QImageReader reader;

  // False when the file may not be read.
  bool open(const QString &path) {
    if (!OpenRegularFile(file, ResolveCaseInsensitive(path)))
      return false;
    reader.setDevice(&file);
    reader.setAutoTransform(true);
    return true;
  }

  // The size its header tells, turned as the picture is shown.
  QSize shownSize() {
    QSize size = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
      size.transpose();
    return size;
  }

  // False when the header tells a size whose pixels would take more than the program's limit at
  // 4 bytes each: refused before the decoder allocates anything.
  bool withinLimit(QSize size) const {
    if (!size.isValid())
      return true;
    const double bytes = double(size.width()) * double(size.height()) * kDeepBytesPerPixel;
    return bytes <= double(QImageReader::allocationLimit()) * 1024 * 1024;
  }
};

// The size a picture of `native` pixels is decoded at when it is printed at `printedMM`: no finer
// than PictureDpiMax, its aspect kept; the native size when that is not finer.
QSize DecodedSize(QSize native, QSizeF printedMM) {
  if (!native.isValid() || printedMM.width() <= 0 || printedMM.height() <= 0)
    return native;
  const double wanted = PictureDpiMax / kMmPerInch;
  const double scale = std::max(printedMM.width() * wanted / native.width(),
                                printedMM.height() * wanted / native.height());
  if (scale >= 1)
    return native;
  return QSize(std::max(1, int(std::ceil(native.width() * scale))),
               std::max(1, int(std::ceil(native.height() * scale))));
}

} // namespace

void SetPictureLimit(int megabytes) {
  QImageReader::setAllocationLimit(megabytes * (kDeepBytesPerPixel / kBytesPerPixel));
}

QImage ReadPicture(const QString &file, QSizeF printedMM) {
  Picture p;
  if (!p.open(file))
    return {};
  QImageReader &reader = p.reader;
  QSize size = reader.size();
  if (reader.format() == "jpeg") {
    // Scaled before it is turned: the printed size is taken in the file's own orientation.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    size = DecodedSize(size, turned ? printedMM.transposed() : printedMM);
  }
  if (!p.withinLimit(size))
    return {};
  if (size != reader.size())
    reader.setScaledSize(size);
  QImage image = reader.read();
  // Paper shows no more than 8 bits a channel; the document keeps the picture at half the memory.
  if (image.depth() > 32)
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  return image;
}

QSize ReadPictureSize(const QString &file) {
  Picture p;
  if (!p.open(file))
    return {};
  QImageReader &reader = p.reader;
  const QSize size = p.shownSize();
  if (size.isValid() && size.width() > 0 && size.height() > 0 && reader.canRead())
    return p.withinLimit(size) ? size : QSize();
  // Some formats tell their size only once read.
  const QImage image = reader.read();
  if (image.isNull() || image.width() <= 0 || image.height() <= 0)
    return {};
  return image.size();
}

QSizeF PrintDevice::PictureSize(const QString &file) {
  const QSize size = ReadPictureSize(file);
  return size.isValid() ? QSizeF(size) : QSizeF();
}

} // namespace platform
