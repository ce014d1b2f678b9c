#include "platform/picture/IcoPicture.h"

#include "platform/picture/BmpPicture.h"

#include <QtEndian>
#include <algorithm>

namespace platform {
namespace {

constexpr int kDirectoryBytes = 6;
constexpr int kEntryBytes = 16;
constexpr int kBitmapHeaderBytes = 40;
constexpr int kLargestSide = 256;

} // namespace

bool IsIco(const QByteArray &head) {
  if (head.size() < kDirectoryBytes + kEntryBytes)
    return false;
  const auto *h = reinterpret_cast<const uchar *>(head.constData());
  const int type = qFromLittleEndian<quint16>(h + 2);
  const bool cursor = type == 2;
  return qFromLittleEndian<quint16>(h) == 0 && (type == 1 || cursor) && h[9] == 0 &&
         (qFromLittleEndian<quint16>(h + 10) <= 1 || cursor) &&
         (qFromLittleEndian<quint16>(h + 12) <= 32 || cursor) &&
         qFromLittleEndian<quint32>(h + 14) >= kBitmapHeaderBytes;
}

PictureFault ReadIcoHeader(QIODevice &device, IcoEntry *entry) {
  const qint64 start = device.pos();
  const QByteArray head = device.peek(kDirectoryBytes + kEntryBytes);
  if (!IsIco(head))
    return PictureFault::FormatNotRead;
  const auto *h = reinterpret_cast<const uchar *>(head.constData());
  if (qFromLittleEndian<quint16>(h + 4) == 0)
    return PictureFault::Damaged; // no entry to show
  // Qt's reader shows the first entry, whatever the others hold.
  const uchar *e = h + kDirectoryBytes;
  const qint64 offset = start + qFromLittleEndian<quint32>(e + 12);
  const qint64 bytes = qFromLittleEndian<quint32>(e + 8);
  if (offset + bytes > device.size())
    return PictureFault::Damaged;
  entry->offset = offset;
  entry->bytes = bytes;
  if (!device.seek(offset))
    return PictureFault::Damaged;
  const QByteArray b = device.read(kBitmapHeaderBytes);
  device.seek(start);
  if (b.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8))) {
    entry->png = true;
    return PictureFault::None;
  }
  if (b.size() < kBitmapHeaderBytes)
    return PictureFault::Damaged;
  // A bitmap as Qt's reader takes it: its depth from its header or else the entry's, its size from
  // the entry or, where that says 256, its header; the colours of its palette and then its rows
  // after the 40 bytes of header, then a mask of one bit a pixel unless it has 32 bits of its own.
  const auto *bh = reinterpret_cast<const uchar *>(b.constData());
  const int headerDepth = qFromLittleEndian<quint16>(bh + 14);
  const int depth = headerDepth ? headerDepth : qFromLittleEndian<quint16>(e + 6);
  if (depth == 16 || qFromLittleEndian<quint32>(bh + 16) != 0)
    return PictureFault::FormatNotRead; // Qt's reader shows no such bitmap
  if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32)
    return PictureFault::Damaged;
  const quint32 used = qFromLittleEndian<quint32>(bh + 32);
  const qint64 colours = depth > 8 ? 0 : used ? qint64(used) : qint64(1) << depth;
  const qint64 width = e[0] ? e[0] : qint64(qFromLittleEndian<quint32>(bh + 4));
  const qint64 height = e[1] ? e[1] : qint64(qFromLittleEndian<quint32>(bh + 8) / 2);
  if (colours > 256 || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
    return PictureFault::Damaged;
  // A bitmap of one bit and other than two colours is read a byte a pixel.
  const qint64 row = BmpRowBytes(width, depth == 1 && colours != 2 ? 8 : depth);
  const qint64 mask = depth == 32 ? 0 : BmpRowBytes(width, 1);
  if (kBitmapHeaderBytes + colours * 4 + (row + mask) * height > bytes)
    return PictureFault::Damaged;
  entry->size = QSize(int(width), int(height));
  return PictureFault::None;
}

DeviceRange::DeviceRange(QIODevice *base, qint64 offset, qint64 size)
    : base_(base), offset_(offset), size_(size) {
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool DeviceRange::seek(qint64 pos) {
  if (pos < 0 || pos > size_ || !QIODevice::seek(pos))
    return false;
  at_ = pos;
  return true;
}

qint64 DeviceRange::readData(char *data, qint64 maxSize) {
  const qint64 n = std::min(maxSize, size_ - at_);
  if (n <= 0)
    return 0;
  if (!base_->seek(offset_ + at_))
    return -1;
  const qint64 got = base_->read(data, n);
  if (got > 0)
    at_ += got;
  return got;
}

} // namespace platform
