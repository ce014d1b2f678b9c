#include "platform/picture/BmpPicture.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr int kFileHeaderBytes = 14;
constexpr quint32 kRle8 = 1;
constexpr quint32 kRle4 = 2;
// The data is read in pieces of this size.
constexpr qint64 kChunkBytes = 64 << 10;
// Every pixel of the file is made, rows by width: A3 at 1200 dpi has 278 million; the most a file
// under 1 MB can fill (255 pixels in 2 bytes) is 134 million.
constexpr qint64 kMaxWorkPixels = 400'000'000;
// In work units (PictureRows.h): a pixel's index set by a run, a row's index made a pixel.
constexpr double kRunPixel = 0.15;
constexpr double kMakePixel = 0.5;

// The info headers that carry a coding: Windows' of 40, 52, 56, 108 and 124 bytes, OS/2's of 64.
bool CodedHeader(quint32 size) {
  return size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
}

struct Header {
  QSize size;
  int depth = 0;
  int colours = 0;      // entries of the palette
  qint64 palette = 0;   // where it starts
  qint64 data = 0;      // where the runs start
  qint64 fileBytes = 0; // the device's
};

// The header as Qt's reader takes a run-length picture: the palette right after the info header,
// of 4 bytes a colour, wholly in the file and followed by data; the runs where the file header
// says, but never inside the palette.
bool ParseHeader(QIODevice &device, Header *header) {
  const qint64 start = device.pos();
  const QByteArray h = device.peek(kFileHeaderBytes + 40);
  if (h.size() < kFileHeaderBytes + 40 || !IsRleBmp(h))
    return false;
  const quint32 infoBytes = qFromLittleEndian<quint32>(h.constData() + 14);
  const qint32 width = qFromLittleEndian<qint32>(h.constData() + 18);
  const qint32 height = qFromLittleEndian<qint32>(h.constData() + 22);
  const quint16 planes = qFromLittleEndian<quint16>(h.constData() + 26);
  const quint16 depth = qFromLittleEndian<quint16>(h.constData() + 28);
  const quint32 coding = qFromLittleEndian<quint32>(h.constData() + 30);
  const quint32 used = qFromLittleEndian<quint32>(h.constData() + 46);
  // Run-length data is stored bottom up: a negative height (top down) is no such picture.
  if (planes != 1 || width <= 0 || height <= 0 || (coding == kRle8 ? depth != 8 : depth != 4))
    return false;
  const qint64 colours = used ? qint64(used) : qint64(1) << depth;
  if (colours > 256)
    return false;
  header->size = QSize(width, height);
  header->depth = depth;
  header->colours = int(colours);
  header->palette = start + kFileHeaderBytes + infoBytes;
  header->fileBytes = device.size();
  const qint64 paletteEnd = header->palette + colours * 4;
  header->data = std::max(paletteEnd, start + qFromLittleEndian<quint32>(h.constData() + 10));
  return paletteEnd < header->fileBytes;
}

// The file's bytes in order, a piece at a time.
class Bytes {
public:
  Bytes(QIODevice &device, qint64 from) : device_(device), at_(from) {}
  bool Next(uchar *byte) {
    if (next_ == end_ && !Fill())
      return false;
    *byte = buffer_[size_t(next_++)];
    return true;
  }
  // The next `n` bytes, as far as the file has them; the count read.
  qint64 Read(uchar *to, qint64 n) {
    qint64 done = 0;
    while (done < n && (next_ < end_ || Fill())) {
      const qint64 part = std::min(n - done, end_ - next_);
      std::memcpy(to + done, buffer_.data() + next_, size_t(part));
      next_ += part;
      done += part;
    }
    return done;
  }
  void Skip(qint64 n) {
    uchar byte;
    for (qint64 i = 0; i < n && Next(&byte); ++i) {
    }
  }

private:
  bool Fill() {
    if (buffer_.empty())
      buffer_.resize(size_t(kChunkBytes));
    if (!device_.seek(at_))
      return false;
    const qint64 got = device_.read(reinterpret_cast<char *>(buffer_.data()), kChunkBytes);
    if (got <= 0)
      return false;
    at_ += got;
    next_ = 0;
    end_ = got;
    return true;
  }

  QIODevice &device_;
  qint64 at_;
  std::vector<uchar> buffer_;
  qint64 next_ = 0, end_ = 0;
};

// Finished rows of palette indices go to the scaling, those the same as the one before together:
// a blank band is made into pixels and scaled across once.
class Rows {
public:
  Rows(PictureRows *rows, const PictureLimits *limits, const QRgb *colours, int width, uchar *lines)
      : rows_(rows), limits_(limits), colours_(colours), width_(width), current_(lines),
        pending_(lines + width), pixels_(lines + 2 * qsizetype(width)) {
    std::memset(current_, 0, size_t(width));
  }
  // The row being decoded; it starts as the palette's first colour, as in a picture that Qt's
  // reader makes in fresh memory. `pixels` of it are about to be set.
  uchar *Current(qint64 pixels) {
    limits_->Count(double(pixels) * kRunPixel);
    return current_;
  }
  // The current row is done, and `times` rows like it; the next one starts.
  void Finish(qint64 times) {
    if (times <= 0)
      return;
    if (times_ > 0 && std::memcmp(current_, pending_, size_t(width_)) == 0) {
      times_ += times;
    } else {
      Flush();
      std::swap(current_, pending_);
      times_ = times;
    }
    std::memset(current_, 0, size_t(width_));
  }
  void Flush() {
    if (times_ <= 0)
      return;
    limits_->Count(double(width_) * kMakePixel);
    for (int x = 0; x < width_; ++x) {
      const QRgb p = colours_[pending_[x]];
      std::memcpy(pixels_ + qsizetype(x) * 4, &p, sizeof p);
    }
    rows_->Add(pixels_, int(times_));
    times_ = 0;
  }

private:
  PictureRows *rows_;
  const PictureLimits *limits_;
  const QRgb *colours_;
  int width_;
  uchar *current_, *pending_, *pixels_;
  qint64 times_ = 0;
};

// The runs, as Qt's reader decodes them: a delta moves right and up, never past the last column
// or the top row; a run stops at the row's end (Qt's carries on over the rows below it, but only
// from the second row up); an absolute run is padded to whole words. Rows the data does not reach
// keep the palette's first colour. False when the data ends inside an absolute run of 8 bits,
// which Qt's reader refuses.
bool Decode(Bytes &in, const Header &header, Rows &out) {
  const int w = header.size.width();
  const int h = header.size.height();
  const bool four = header.depth == 4;
  std::vector<uchar> absolute(255);
  int x = 0, y = 0;
  uchar b = 0;
  while (y < h) {
    if (!in.Next(&b))
      break;
    if (b != 0) { // a run of one index, or of two alternating
      uchar c = 0;
      if (!in.Next(&c))
        break;
      const int n = std::min<int>(b, w - x);
      uchar *row = out.Current(n);
      if (four) {
        for (int i = 0; i < n; ++i)
          row[x + i] = i & 1 ? c & 0x0f : c >> 4;
      } else {
        std::memset(row + x, c, size_t(n));
      }
      x += n;
      continue;
    }
    if (!in.Next(&b) || b == 1) // the end of the picture
      break;
    if (b == 0) { // the end of the row
      out.Finish(1);
      x = 0;
      ++y;
      continue;
    }
    if (b == 2) { // a delta
      uchar dx = 0, dy = 0;
      if (!in.Next(&dx) || !in.Next(&dy))
        break;
      x = std::min(x + dx, w - 1);
      const int to = std::min(y + dy, h - 1);
      if (to != y) {
        out.Finish(1);
        out.Finish(to - y - 1);
        y = to;
      }
      continue;
    }
    // An absolute run of b indices.
    const qint64 bytes = four ? (b + 1) / 2 : b;
    const qint64 got = in.Read(absolute.data(), bytes);
    if (got < bytes && !four)
      return false;
    const int n = std::min<int>(std::min<qint64>(b, four ? got * 2 : got), w - x);
    uchar *row = out.Current(n);
    for (int i = 0; i < n; ++i)
      row[x + i] = four ? (i & 1 ? absolute[size_t(i / 2)] & 0x0f : absolute[size_t(i / 2)] >> 4)
                        : absolute[size_t(i)];
    x = std::min(x + int(b), w);
    if (got < bytes)
      break;
    in.Skip(bytes & 1);
  }
  if (y < h) {
    out.Finish(1);
    out.Finish(h - y - 1);
  }
  out.Flush();
  return true;
}

} // namespace

bool IsRleBmp(const QByteArray &head) {
  if (head.size() < 34 || !head.startsWith("BM") ||
      !CodedHeader(qFromLittleEndian<quint32>(head.constData() + 14)))
    return false;
  const quint32 coding = qFromLittleEndian<quint32>(head.constData() + 30);
  return coding == kRle8 || coding == kRle4;
}

bool ReadRleBmpHeader(QIODevice &device, QSize *size) {
  Header header;
  if (!ParseHeader(device, &header))
    return false;
  *size = header.size;
  return true;
}

bool RleBmpWithinWork(QSize size) { return qint64(size.width()) * size.height() <= kMaxWorkPixels; }

double RleBmpWork(QSize size) {
  const double pixels = double(size.width()) * size.height();
  return pixels * (kRunPixel + kMakePixel) + work::Scaling(pixels, kBytesPerPixel, kBytesPerPixel);
}

PictureRead ReadRleBmp(QIODevice &device, QSizeF printedMM, int dpi, const PictureLimits &limits,
                       QImage *picture) {
  *picture = QImage();
  Header header;
  if (!ParseHeader(device, &header) || !RleBmpWithinWork(header.size))
    return PictureRead::Refused;
  const QSize source = header.size;
  const QSize target = PrintedPixels(source, printedMM, dpi);
  const QImage::Format format = QImage::Format_RGB32;
  // Everything the decode holds, counted from the header: the picture kept, the scaling's rows,
  // two rows of indices and one of pixels, and a piece of the file.
  const qint64 pictureBytes = qint64(target.width()) * target.height() * kBytesPerPixel;
  const qint64 lineBytes = qint64(source.width()) * (2 + kBytesPerPixel);
  const qint64 beyond = limits.Beyond(pictureBytes, false);
  if (beyond < 0 ||
      PictureRows::WorkingBytes(source, target, format) + lineBytes + kChunkBytes + 255 > beyond ||
      limits.WouldPass(RleBmpWork(source) + PictureRows::StoreWork(target, format)))
    return PictureRead::Refused;

  // The palette's colours; an index past it is black, as Qt converts it.
  QRgb colours[256];
  std::fill(colours, colours + 256, qRgb(0, 0, 0));
  if (!device.seek(header.palette))
    return PictureRead::Damaged;
  const QByteArray palette = device.read(qint64(header.colours) * 4);
  if (palette.size() != qsizetype(header.colours) * 4)
    return PictureRead::Damaged;
  for (int i = 0; i < header.colours; ++i) {
    const auto *c = reinterpret_cast<const uchar *>(palette.constData()) + i * 4;
    colours[i] = qRgb(c[2], c[1], c[0]);
  }

  std::vector<uchar> lines;
  lines.resize(size_t(lineBytes));
  PictureRows rows;
  if (!rows.Start(source, target, format, QImageIOHandler::TransformationFlip, picture))
    return PictureRead::Refused;
  Bytes in(device, header.data);
  rows.CountInto(&limits);
  Rows out(&rows, &limits, colours, source.width(), lines.data());
  if (!Decode(in, header, out)) {
    *picture = QImage();
    return PictureRead::Damaged;
  }
  return PictureRead::Decoded;
}

qint64 BmpRowBytes(qint64 width, int depth) { return (width * depth + 31) / 32 * 4; }

PictureFault ReadBmpHeader(QIODevice &device, QSize *size) {
  const qint64 start = device.pos();
  const QByteArray h = device.peek(kFileHeaderBytes + 40);
  if (h.size() < kFileHeaderBytes + 12 || !h.startsWith("BM"))
    return PictureFault::Damaged;
  const quint32 infoBytes = qFromLittleEndian<quint32>(h.constData() + 14);
  // Qt's reader takes the header sizes it knows whole; any other it reads as the core header,
  // which only a core header is.
  const bool core = infoBytes == 12;
  if (!core && infoBytes != 40 && infoBytes != 108 && infoBytes != 124)
    return PictureFault::FormatNotRead;
  if (!core && h.size() < kFileHeaderBytes + 40)
    return PictureFault::Damaged;
  const qint64 width = core ? qFromLittleEndian<qint16>(h.constData() + 18)
                            : qFromLittleEndian<qint32>(h.constData() + 18);
  qint64 height = core ? qFromLittleEndian<qint16>(h.constData() + 20)
                       : qFromLittleEndian<qint32>(h.constData() + 22);
  const int planes = qFromLittleEndian<quint16>(h.constData() + (core ? 22 : 26));
  const int depth = qFromLittleEndian<quint16>(h.constData() + (core ? 24 : 28));
  const quint32 coding = core ? 0 : qFromLittleEndian<quint32>(h.constData() + 30);
  const quint32 used = core ? 0 : qFromLittleEndian<quint32>(h.constData() + 46);
  constexpr quint32 kPlain = 0, kBitFields = 3;
  const bool depthKnown =
      depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
  if (planes != 1 || !depthKnown)
    return PictureFault::Damaged;
  // Run-length pictures are our own reader's; JPEG or PNG inside a BMP and the rest no reader's.
  if (coding != kPlain && !(coding == kBitFields && (depth == 16 || depth == 32)))
    return PictureFault::FormatNotRead;
  height = std::abs(height); // a negative height is stored top down
  if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX)
    return PictureFault::Damaged;
  // The palette follows the header (its first 40 bytes for the larger ones), then the rows where
  // the file header says, or right after the palette where that is bogus.
  const qint64 colours = depth > 8 ? 0 : used ? qint64(used) : qint64(1) << depth;
  if (colours > 256)
    return PictureFault::Damaged;
  qint64 paletteEnd =
      start + kFileHeaderBytes + std::min<qint64>(infoBytes, 40) + colours * (core ? 3 : 4);
  if (coding == kBitFields && infoBytes == 40)
    paletteEnd = std::max(paletteEnd, start + kFileHeaderBytes + 40 + 12); // the masks
  const qint64 data =
      std::max(paletteEnd, start + qint64(qFromLittleEndian<quint32>(h.constData() + 10)));
  // Every row's bytes are in the file: the picture costs what its bytes can carry.
  const qint64 room = device.size() - data;
  if (room < 0 || height > room / BmpRowBytes(width, depth))
    return PictureFault::Damaged;
  *size = QSize(int(width), int(height));
  return PictureFault::None;
}

} // namespace platform
