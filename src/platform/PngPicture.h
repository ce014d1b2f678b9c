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

// Reads the PNG from the device's current position into a picture of the size that keeps `dpi`
// at `printedMM` (empty: the file's own size).
PictureRead ReadPng(QIODevice &device, QSizeF printedMM, int dpi, const PictureLimits &limits,
                    QImage *picture);

} // namespace platform
