#include "platform/PrintDevice.h"

#include "platform/FileService.h"

#include <QBuffer>
#include <QImageReader>

namespace platform {
namespace {

// Opens the picture's bytes for a reader; false when the file may not be read.
bool OpenPicture(const QString &file, QByteArray &data, QBuffer &buffer, QImageReader &reader) {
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

} // namespace

QImage ReadPicture(const QString &file) {
  QByteArray data;
  QBuffer buffer;
  QImageReader reader;
  if (!OpenPicture(file, data, buffer, reader))
    return {};
  return reader.read();
}

QSize ReadPictureSize(const QString &file) {
  QByteArray data;
  QBuffer buffer;
  QImageReader reader;
  if (!OpenPicture(file, data, buffer, reader))
    return {};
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
