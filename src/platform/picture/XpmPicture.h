#pragma once
// XPM pictures, decoded whole by Qt's reader once our look has found in the file the colours its
// values declare and a string of its characters a pixel for every row.
#include "platform/picture/Picture.h"

#include <QByteArray>
#include <QSize>

class QIODevice;

namespace platform {

// Whether a file's first bytes are an XPM's, as Qt's reader knows one.
bool IsXpm(const QByteArray &head);
// What our own look at an XPM finds: its size from its values line (width, height, colours,
// characters a pixel); why it is not read otherwise (values out of range, fewer colours or rows
// in the file than declared, a row shorter than its pixels).
PictureFault ReadXpmHeader(QIODevice &device, QSize *size);

} // namespace platform
