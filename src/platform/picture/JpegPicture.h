#pragma once
// JPEG pictures decoded by libjpeg itself, row by row into the one picture of their printed size:
// libjpeg scales in its inverse DCT by n/8 to the smallest scale at or above that size, and the
// rows are scaled the rest of the way and turned as they come.
#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QtGlobal>

#include "platform/picture/PictureRows.h"

class QIODevice;

namespace platform {

// The scale n/8 (n = 1 ... 8) at which a picture of `native` pixels is at least `target`; 8
// when no scale is.
int JpegScaleEighths(QSize native, QSize target);
// The size libjpeg decodes `native` at for n/8.
QSize JpegScaledSize(QSize native, int eighths);

// What our own look at a JPEG's header finds: its size as stored and how its EXIF orientation
// turns it. Only the first APP1 segment is kept, for the orientation; no other segment costs
// memory. False when libjpeg does not take the header.
struct JpegHeader {
  QSize size;
  QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone;
};
bool ReadJpegHeader(QIODevice &device, JpegHeader *header);

// The bytes of a JPEG file's entropy-coded scans: what its picture data can fill, not its
// comments, segments, restart markers or anything past its end.
qint64 JpegScanBytes(const QByteArray &file);

// Reads the JPEG from the device's current position into a picture of the size that keeps `dpi`
// at `printedMM` (as shown, after `turn`; empty: the file's own size), turned as `turn`.
PictureRead ReadJpeg(QIODevice &device, QSizeF printedMM, int dpi,
                     QImageIOHandler::Transformations turn, const PictureLimits &limits,
                     QImage *picture);

} // namespace platform
