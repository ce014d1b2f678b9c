#pragma once
// XBM pictures, decoded whole by Qt's reader once our look has found in the file a hex byte for
// every eight pixels of every row its header declares.
#include "platform/picture/Picture.h"

#include <QByteArray>
#include <QSize>

class QIODevice;

namespace platform {

// What our own look at an XBM finds, as Qt's reader knows one: its width and height from the
// "#define" lines it starts with; why it is not read otherwise (its header is not an XBM's, or
// the file holds fewer bytes "0x.." than its rows need). `head` is the file's first bytes.
bool IsXbm(const QByteArray &head);
PictureFault ReadXbmHeader(QIODevice &device, QSize *size);

} // namespace platform
