#pragma once
// Run-length coded BMP pictures (8 and 4 bits a pixel) decoded row by row into the one picture of
// their printed size: a few bytes of runs can fill tens of millions of pixels, which Qt's reader
// would hold whole. Every other BMP is Qt's reader's, once our look has bounded it.
#include "platform/picture/Picture.h"
#include "platform/picture/PictureRows.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

class QIODevice;

namespace platform {

// Whether a file's first bytes (at least 34) are those of a run-length coded BMP, known by its
// header's size and its coding.
bool IsRleBmp(const QByteArray &head);
// What our own look at such a BMP's header finds: its size. False when the header cannot be read
// as a run-length picture (its depth is not that of its coding, it is stored top down, its
// palette is larger than 256 colours or not all in the file).
bool ReadRleBmpHeader(QIODevice &device, QSize *size);
// Whether decoding a picture of this size is work that real pictures need: every pixel is made,
// whatever the printed size.
bool RleBmpWithinWork(QSize size);
// The most work (PictureRows.h) its decode can take, whatever its printed size and runs.
double RleBmpWork(QSize size);

// Our look at any other BMP, which Qt's reader decodes whole: a core, info, v4 or v5 header, 1, 4,
// 8, 16, 24 or 32 bits a pixel, stored plain or as bit fields, its rows wholly in the file. Its
// size as stored; otherwise why it is not read (another coding, a damaged or short file).
PictureFault ReadBmpHeader(QIODevice &device, QSize *size);
// The bytes a bitmap's row of `width` pixels of `depth` bits takes: whole 4-byte words.
qint64 BmpRowBytes(qint64 width, int depth);

// Reads the BMP from the device's current position into a picture of the size that keeps `dpi`
// at `printedMM` (empty: the file's own size), with the pixels Qt's reader gives it.
PictureRead ReadRleBmp(QIODevice &device, QSizeF printedMM, int dpi, const PictureLimits &limits,
                       QImage *picture);

} // namespace platform
