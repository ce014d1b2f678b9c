/*
 * Measures a picture file anew at each call, caching no size.
 */
#include "platform/PrintDevice.h"

#include "platform/picture/Picture.h"

namespace platform {

QSizeF PrintDevice::PictureSize(const QString &file) {
  PictureReport report;
  const QSize size = ReadPictureSize(file, &report);
  // Stored on success too, replacing an earlier picture's fault.
  pictureFault_ = report.fault;
  return size.isValid() ? QSizeF(size) : QSizeF();
}

} // namespace platform
