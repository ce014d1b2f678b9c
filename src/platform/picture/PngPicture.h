#pragma once
// PNG pictures decoded row by row into the one picture of their printed size: the data inflated
// by ISA-L and each row unfiltered by us, 16 bits a channel taken to 8 as each row comes, palettes
// and grey levels of less than a byte expanded by libpng, the rows scaled and placed as they come.
// Of an interlaced file, whose rows come in several passes, only the even pixels of every fourth
// row are held while it decodes.
#include "platform/picture/PictureRows.h"

#include <QImage>
#include <QSizeF>

class QIODevice;

namespace platform {

// What a PNG's header tells of the work of decoding it.
struct PngHeader {
  QSize size;
  int depth = 0;  // bits a sample
  int colour = 0; // libpng's colour type
  bool interlaced = false;
  bool transparent = false; // a tRNS chunk
};

// What our own look at a PNG's header finds. Chunks that are not used cost nothing, the others
// at most a few megabytes. False when libpng does not take the header.
bool ReadPngHeader(QIODevice &device, PngHeader *header);
// The work (PictureRows.h) of decoding the rows of a PNG, whatever its printed size, less that of
// undoing their filters, which depends on its data: the decode counts the same steps as it does
// them, and each row's filter as it is undone.
double PngWork(const PngHeader &header);
// Whether its pixels are as many as real pictures need: up to A3 at 1200 dpi and well beyond. A
// file under the small-file size (whose few bytes may claim it all) is bounded by its work too.
bool PngWithinWork(const PngHeader &header);
// The bytes of a PNG file's IDAT chunks: what its picture data can fill, not its other chunks or
// anything past its end.
qint64 PngDataBytes(const QByteArray &file);

// Reads the PNG from the device's current position into a picture of the size that keeps `dpi`
// at `printedMM` (empty: the file's own size).
PictureRead ReadPng(QIODevice &device, QSizeF printedMM, int dpi, const PictureLimits &limits,
                    QImage *picture);

} // namespace platform
