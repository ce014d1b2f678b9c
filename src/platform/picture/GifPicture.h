#pragma once
// GIF pictures decoded by giflib row by row into the one picture of their printed size, as Qt's
// reader shows them: the first frame on its logical screen, its colours, transparency and
// background as Qt's reader gives them. An interlaced file is read by one decoder, its first three
// passes' rows (a byte a pixel) held until their turn, so that its rows reach the scaling in order
// without the picture held; where those rows would pass the decode's memory, by one decoder for
// each of its four passes, in step.
#include "platform/picture/PictureRows.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

class QIODevice;

namespace platform {

// Whether a file's first bytes are a GIF's, as Qt's reader knows one.
bool IsGif(const QByteArray &head);

// What our own look at a GIF finds: the size of the picture it makes (its logical screen, or as
// far as its first frame reaches where the screen is missing or not to be believed). False when
// the file has no frame that giflib takes, its frame more pixels than its data can fill, or its
// decode is more work than real pictures need. `work`: the most work (PictureRows.h) its decode
// can take, whatever its printed size and data.
bool ReadGifHeader(QIODevice &device, QSize *size, double *work);

// Reads the GIF from the device's current position into a picture of the size that keeps `dpi`
// at `printedMM` (empty: the file's own size).
PictureRead ReadGif(QIODevice &device, QSizeF printedMM, int dpi, const PictureLimits &limits,
                    QImage *picture);

} // namespace platform
