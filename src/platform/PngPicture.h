#pragma once
// PNG pictures decoded by libpng row by row into the one picture of their printed size: palettes
// and grey levels expanded, 16 bits a channel taken to 8 as each row comes, the rows scaled and
// placed as they come. Only an interlaced file, whose rows come in several passes, is held whole
// at 8 bits while it decodes.
#include "platform/PictureRows.h"

#include <QImage>
#include <QSizeF>

class QIODevice;

namespace platform {

// What our own look at a PNG's header finds: its size. Chunks that are not used cost nothing,
// the others at most a few megabytes. False when libpng does not take the header.
bool ReadPngHeader(QIODevice &device, QSize *size);
// Whether decoding a picture of this size is work that real pictures need (up to A3 at 1200 dpi
// and well beyond): the rows of the file by its width, whatever its printed size.
bool PngWithinWork(QSize size);
// The bytes of a PNG file's IDAT chunks: what its picture data can fill, not its other chunks or
// anything past its end.
qint64 PngDataBytes(const QByteArray &file);

// Reads the PNG from the device's current position into a picture of the size that keeps `dpi`
// at `printedMM` (empty: the file's own size).
PictureRead ReadPng(QIODevice &device, QSizeF printedMM, int dpi, const PictureLimits &limits,
                    QImage *picture);

} // namespace platform
