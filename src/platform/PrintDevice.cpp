#include "platform/PrintDevice.h"

#include "platform/picture/Picture.h"

namespace platform {

QSizeF PrintDevice::PictureSize(const QString &file) {
  const QSize size = ReadPictureSize(file);
  return size.isValid() ? QSizeF(size) : QSizeF();
}

} // namespace platform
