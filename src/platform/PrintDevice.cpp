#include "platform/PrintDevice.h"

#include <QImageReader>

namespace platform {

QSizeF PrintDevice::PictureSize(const QString &file) {
  QImageReader reader(file);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (size.isValid() && size.width() > 0 && size.height() > 0 && reader.canRead())
    return QSizeF(size);
  // Some formats tell their size only once read.
  const QImage image = reader.read();
  if (image.isNull() || image.width() <= 0 || image.height() <= 0)
    return {};
  return QSizeF(image.size());
}

} // namespace platform
