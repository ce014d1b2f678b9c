#pragma once
// PBM, PGM and PPM pictures (P1 to P6), decoded whole by Qt's reader once our look has found in
// the file the data its header asks for.
#include "platform/picture/Picture.h"

#include <QByteArray>
#include <QSize>

class QIODevice;

namespace platform {

// Whether a file's first bytes are a PBM's, PGM's or PPM's, as Qt's reader knows one.
bool IsPnm(const QByteArray &head);
// What our own look at its header finds: its size and the format Qt's reader is to take it as;
// why it is not read otherwise. Its data must be in the file: a binary file's rows whole (one
// bit a pixel, one or two bytes a sample as its largest value needs), a text file's at least a
// digit a pixel (PBM) or a digit and a separator a sample (PGM, PPM).
PictureFault ReadPnmHeader(QIODevice &device, QSize *size, QByteArray *format);

} // namespace platform
