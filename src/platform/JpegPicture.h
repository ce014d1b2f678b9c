#pragma once
// JPEG pictures decoded by libjpeg itself, row by row into the one picture of their printed size:
// libjpeg scales in its inverse DCT by n/8 to the smallest scale at or above that size, and the
// rows are scaled the rest of the way and turned as they come.
#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QtGlobal>

#include "platform/PictureRows.h"

class QIODevice;

namespace platform {

// The scale n/8 (n = 1 ... 8) at which a picture of `native` pixels is at least `target`; 8
// when no scale is.
int JpegScaleEighths(QSize native, QSize target);
// The size libjpeg decodes `native` at for n/8.
QSize JpegScaledSize(QSize native, int eighths);

// Reads the JPEG from the device's current position into a picture of the size that keeps `dpi`
// at `printedMM` (as shown, after `turn`; empty: the file's own size), turned as `turn`.
PictureRead ReadJpeg(QIODevice &device, QSizeF printedMM, int dpi,
                     QImageIOHandler::Transformations turn, const PictureLimits &limits,
                     QImage *picture);

} // namespace platform
