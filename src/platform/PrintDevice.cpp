#include "platform/PrintDevice.h"

#include "platform/FileService.h"

#include <QBuffer>
#include <QImageReader>

namespace platform {
namespace {

// A picture's bytes, read within their bound, and the reader over them (declared last: it goes
// before the buffer it reads).
struct Picture {
  QByteArray data;
  QBuffer buffer;
  QImageReader reader;

  // False when the file may not be read.
  bool open(const QString &file) {
    if (!ReadBoundedBytes(file, PictureFileMax, data))
      return false;
    buffer.setBuffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
      return false;
    reader.setDevice(&buffer);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(PictureDecodedMaxMB);
    return true;
  }
};

} // namespace

QImage ReadPicture(const QString &file) {
  Picture p;
  return p.open(file) ? p.reader.read() : QImage();
}

QSize ReadPictureSize(const QString &file) {
  Picture p;
  if (!p.open(file))
    return {};
  QImageReader &reader = p.reader;
  const QSize size = reader.size();
  if (size.isValid() && size.width() > 0 && size.height() > 0 && reader.canRead())
    return size;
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
