#include "platform/picture/PngPicture.h"

#include "platform/picture/PngFilters.h"

#include <QColorSpace>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstring>
#include <isa-l/igzip_lib.h>
#include <iterator>
#include <memory>
#include <optional>
#include <png.h>
#include <vector>
#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// Chunks other than the picture's data that are read (a palette, a colour profile) are held
// whole by libpng: a few megabytes are more than any real file has. Those not used (texts, EXIF,
// times, ...) are skipped unread, whatever they declare.
constexpr png_alloc_size_t kChunkMaxBytes = 8 << 20;
constexpr png_byte kSkipped[] = "tEXt\0zTXt\0iTXt\0eXIf\0sPLT\0tIME\0pCAL\0sCAL\0hIST\0oFFs\0"
                                "pHYs\0sBIT\0bKGD";
constexpr qint64 kDeflateMaxRatio = 1032;
// The pixels of the file decoded, rows by width: A3 at 1200 dpi has 278 million.
constexpr qint64 kMaxWorkPixels = 400'000'000;

// What the steps of a PNG's decode cost, in work units (PictureRows.h), for a file of `bits` a
// pixel that libpng gives in `channels` bytes a pixel, made a picture of `pixel` bytes a pixel.
struct PngCost {
  // A byte inflated by ISA-L; a byte of a row unfiltered by us sixteen at a time (or found to be
  // the row above's), made 8 bits if it was 16, and handed to libpng in a stored block; a channel
  // converted by libpng; a byte of a row made our pixels (of RGBA rows, premultiplied); a pixel
  // of an interlaced pass placed in its row. Measured on a quiet machine.
  static constexpr double kInflateByte = 0.3;
  static constexpr double kRowByte = 0.3;
  static constexpr double kConvertChannel = 0.65;
  static constexpr double kToPixelsByte = 0.43;
  static constexpr double kPremultiplyByte = 0.2;
  static constexpr double kPlacePixel = 1.4;
  // A pixel unfiltered after the one to its left, whatever its bytes: each waits for the last.
  static double Step(int filter) {
    switch (filter) {
    case png_rows::kSub:
      return 1.0;
    case png_rows::kAverage:
      return 1.9;
    case png_rows::kPaeth:
      return 5.5;
    default:
      return 0;
    }
  }

  int bits = 0;
  int channels = 0;
  int pixel = 0;
  bool direct = false; // its rows are ours, libpng having nothing to convert

  // The bytes of a pixel of the rows the scaling takes: RGB rows are scaled as they are.
  int Given() const { return pixel == 4 && channels == 3 ? 3 : pixel; }
  // The bytes of a row of `cols` pixels in the inflated data, its filter byte included.
  qint64 RowBytes(qint64 cols) const { return (cols * bits + 7) / 8 + 1; }
  // A row of `cols` pixels of the data we inflated and unfiltered (each counted as it is done),
  // copied, or read by libpng and converted.
  double PassRow(qint64 cols) const {
    return double(RowBytes(cols)) * kRowByte +
           (direct ? 0 : double(cols) * channels * kConvertChannel);
  }
  // A row of the picture's `width` pixels made ours (of 4 bytes; grey rows are libpng's own, RGB
  // ones are made pixels as they are scaled), RGBA ones four pixels at a time.
  double Own(qint64 width) const {
    return pixel == 4 && channels != 3
               ? double(width) * 4 * (channels == 4 ? kPremultiplyByte : kToPixelsByte)
               : 0;
  }
};

PngCost CostOf(const PngHeader &header) {
  const bool palette = header.colour == PNG_COLOR_TYPE_PALETTE;
  const bool alpha = (header.colour & PNG_COLOR_MASK_ALPHA) || header.transparent;
  const bool grey = !(header.colour & PNG_COLOR_MASK_COLOR) && !palette;
  const int fileChannels =
      palette ? 1 : (grey ? 1 : 3) + (header.colour & PNG_COLOR_MASK_ALPHA ? 1 : 0);
  PngCost cost;
  cost.bits = header.depth * fileChannels;
  cost.channels =
      palette
          ? 1
          : fileChannels + (header.transparent && !(header.colour & PNG_COLOR_MASK_ALPHA) ? 1 : 0);
  cost.pixel = grey && !alpha ? 1 : 4;
  cost.direct = !palette && header.depth >= 8 && !header.transparent;
  return cost;
}

void Bound(png_structp png) {
  png_set_chunk_malloc_max(png, kChunkMaxBytes);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, int(sizeof kSkipped / 5));
}

// Where a reader is in the file: the readers of an interlaced file share the device.
struct Source {
  QIODevice *device;
  qint64 at;
};

// A chunk of `type` holding `data`, with its CRC, appended to `to`.
template <typename Bytes> void AppendChunk(Bytes *to, const char *type, const QByteArray &data) {
  uchar length[4];
  qToBigEndian<quint32>(quint32(data.size()), length);
  to->insert(to->end(), length, length + 4);
  to->insert(to->end(), type, type + 4);
  to->insert(to->end(), data.begin(), data.end());
  uLong crc = crc32(0, reinterpret_cast<const Bytef *>(type), 4);
  crc = crc32(crc, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
  uchar sum[4];
  qToBigEndian<quint32>(quint32(crc), sum);
  to->insert(to->end(), sum, sum + 4);
}

bool ReadAt(QIODevice *device, qint64 at, char *to, qint64 n) {
  return (device->pos() == at || device->seek(at)) && device->read(to, n) == n;
}

// The chunks before a PNG's data that decide libpng's rows (the palette and transparency), made
// anew for the PNGs the passes are handed on in, and where its first IDAT chunk is. False when
// they cannot be read.
bool ChunksBeforeData(QIODevice *device, qint64 origin, qint64 *dataAt, QByteArray *chunks) {
  std::vector<uchar> made;
  for (qint64 next = origin + 8;;) {
    char head[8];
    if (!ReadAt(device, next, head, 8))
      return false;
    const quint32 length = qFromBigEndian<quint32>(head);
    const QByteArray type(head + 4, 4);
    if (length > 0x7fffffff)
      return false;
    if (type == "IDAT") {
      *dataAt = next;
      *chunks = QByteArray(reinterpret_cast<const char *>(made.data()), qsizetype(made.size()));
      return true;
    }
    if (type == "PLTE" || type == "tRNS") {
      if (length > 1024)
        return false;
      QByteArray data(qsizetype(length), 0);
      if (!ReadAt(device, next + 8, data.data(), length))
        return false;
      AppendChunk(&made, type.constData(), data);
    }
    next += 12 + qint64(length);
  }
}

constexpr size_t kBlock = 65535; // the most a stored deflate block holds

// The file's picture data inflated as it is read, its IDAT chunks in turn, each checked against
// its CRC once read whole. ISA-L inflates it: zlib is some six times slower on the long runs of a
// blank frame. Another can go on from where one is, so that the readers of an interlaced file's
// passes each start where their pass does without inflating the data before it again.
class Inflater {
public:
  Inflater() = default;
  Inflater(const Inflater &) = delete;
  Inflater &operator=(const Inflater &) = delete;

  // From the start of the data, whose first IDAT chunk is at `dataAt`.
  bool Start(QIODevice *device, qint64 dataAt, const PictureLimits *limits) {
    device_ = device;
    limits_ = limits;
    next_ = dataAt;
    z_ = std::make_unique<inflate_state>();
    isal_inflate_init(z_.get());
    z_->crc_flag = ISAL_DEFLATE; // the stream's header is checked apart, its sum not at all
    return true;
  }

  // From where `from` is, with a state and input of its own: ISA-L's state holds no pointer
  // into itself, and its window and the bits it has taken are copied with it.
  bool StartAt(Inflater &from) {
    if (!from.z_ || from.damaged_)
      return false;
    z_ = std::make_unique<inflate_state>(*from.z_);
    device_ = from.device_;
    limits_ = from.limits_;
    next_ = from.next_;
    dataAt_ = from.dataAt_;
    chunkLeft_ = from.chunkLeft_;
    inData_ = from.inData_;
    crc_ = from.crc_;
    zlibHeader_ = from.zlibHeader_;
    std::memcpy(head_, from.head_, sizeof head_);
    made_ = from.made_;
    in_.assign(from.z_->next_in, from.z_->next_in + from.z_->avail_in);
    z_->next_in = in_.data();
    z_->avail_in = uint32_t(in_.size());
    return true;
  }

  // The data's next bytes, `room` of them into `to`: fewer when the data ends or is damaged.
  size_t Inflate(uchar *to, size_t room) {
    if (damaged_)
      return 0;
    size_t got = 0;
    while (got < room) {
      z_->next_out = to + got;
      z_->avail_out = uint32_t(room - got);
      const int result = isal_inflate(z_.get());
      got = room - z_->avail_out;
      // Damaged data end it: ISA-L's state is not to be gone on from, though the bytes it made
      // before are sound.
      if (result < 0)
        damaged_ = true;
      if (result != ISAL_DECOMP_OK || z_->block_state == ISAL_BLOCK_FINISH)
        break;
      // The inflater takes more of the file only when what it has is used up.
      if (z_->avail_out > 0 && z_->avail_in == 0 && !Feed())
        break;
    }
    made_ += qint64(got);
    limits_->Count(double(got) * PngCost::kInflateByte);
    return got;
  }

  // Passes over the data's next `bytes`; false when it ends first.
  bool Skip(qint64 bytes) {
    std::vector<uchar> passed(size_t(std::min<qint64>(bytes, kBlock)));
    while (bytes > 0) {
      const size_t want = size_t(std::min<qint64>(bytes, qint64(passed.size())));
      if (Inflate(passed.data(), want) != want)
        return false;
      bytes -= qint64(want);
    }
    return true;
  }

  // The bytes inflated so far, from the data's start.
  qint64 Made() const { return made_; }

  // The rest of the chunk being read, and whether its CRC matches: once the data is inflated to
  // its end, nothing else reads that far.
  bool FinishChunk() {
    while (chunkLeft_ > 0)
      if (ReadChunk() == 0)
        return false;
    char sum[4];
    return !inData_ ||
           (ReadAt(device_, dataAt_, sum, 4) && qFromBigEndian<quint32>(sum) == quint32(crc_));
  }

private:
  // The next block of the chunk being read into `in_`, counted into its CRC: its bytes, 0 when
  // the file ends.
  qint64 ReadChunk() {
    in_.resize(kBlock);
    const qint64 n = std::min<qint64>(chunkLeft_, qint64(in_.size()));
    if (!ReadAt(device_, dataAt_, reinterpret_cast<char *>(in_.data()), n))
      return 0;
    crc_ = crc32(crc_, in_.data(), uInt(n));
    dataAt_ += n;
    chunkLeft_ -= n;
    return n;
  }

  // The next bytes of the file's IDAT chunks for the inflater, past the stream's two-byte
  // header; false when they end, a chunk's CRC tells damage or the header is not deflate's.
  bool Feed() {
    while (chunkLeft_ == 0) {
      if (inData_) {
        char sum[4];
        if (!ReadAt(device_, dataAt_, sum, 4) || qFromBigEndian<quint32>(sum) != quint32(crc_))
          return false;
      }
      char head[8];
      if (!ReadAt(device_, next_, head, 8) || QByteArrayView(head + 4, 4) != "IDAT")
        return false;
      const quint32 length = qFromBigEndian<quint32>(head);
      if (length > 0x7fffffff)
        return false;
      inData_ = true;
      crc_ = crc32(0, reinterpret_cast<const Bytef *>("IDAT"), 4);
      chunkLeft_ = length;
      dataAt_ = next_ + 8;
      next_ += 12 + qint64(length);
    }
    const qint64 n = ReadChunk();
    if (n == 0)
      return false;
    // The stream's header, as zlib would check it: deflate, a window of at most 32 kB, no preset
    // dictionary.
    qint64 header = 0;
    for (; header < n && zlibHeader_ < 2; ++header)
      head_[zlibHeader_++] = in_[size_t(header)];
    if (header > 0 && zlibHeader_ == 2 &&
        ((head_[0] & 0x0f) != 8 || (head_[0] >> 4) > 7 || (head_[1] & 0x20) ||
         (head_[0] * 256 + head_[1]) % 31 != 0))
      return false;
    z_->next_in = in_.data() + header;
    z_->avail_in = uint32_t(n - header);
    return true;
  }

  QIODevice *device_ = nullptr;
  const PictureLimits *limits_ = nullptr;
  std::unique_ptr<inflate_state> z_; // of some 90 kB, its window among them
  bool damaged_ = false;             // ISA-L found the data damaged
  qint64 made_ = 0;                  // bytes inflated from the data's start
  qint64 next_ = 0;                  // the file's next chunk
  qint64 dataAt_ = 0;                // where the IDAT chunk being read goes on
  qint64 chunkLeft_ = 0;             // its bytes not yet read
  bool inData_ = false;              // an IDAT chunk was begun, whose CRC follows it
  uLong crc_ = 0;                    // of that chunk so far
  int zlibHeader_ = 0;               // of the stream's header, the bytes read
  uchar head_[2] = {};
  std::vector<uchar> in_;
};

// Rows of the file's data made a PNG of their own for a reader of libpng: the next rows of the
// data, inflated by an Inflater, each unfiltered by us (and made 8 bits a channel if asked), and
// handed on with no filter in stored blocks, so that libpng only copies and converts them.
class PassPng {
public:
  // A PNG of `size`, of the file's `depth` (8 when `to8`, the file's being 16) and colour type and
  // its `chunks` before the data, interlaced or not, whose data are the next `bytes` of `data`,
  // the whole rows of its passes as the file holds them; `ends`: its stream ends there (a stream
  // left open is read no further). `rowWork`: the most work a row of the picture counts besides
  // the filters of the rows it is made of.
  void Start(Inflater *data, const QByteArray &chunks, QSize size, int depth, int colour,
             bool interlaced, bool to8, qint64 bytes, bool ends, double rowWork) {
    data_ = data;
    rowWork_ = rowWork;
    left_ = bytes;
    ends_ = ends;
    size_ = size;
    interlaced_ = interlaced;
    to8_ = to8;
    const int channels = colour == PNG_COLOR_TYPE_RGB          ? 3
                         : colour == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                         : colour == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                                                               : 1;
    bits_ = depth * channels;
    bpp_ = std::max(1, bits_ / 8);
    const size_t room = size_t((qint64(size.width()) * bits_ + 7) / 8) + 1 + png_rows::kSlack;
    prev_.assign(room, 0);
    cur_.assign(room, 0);
    eight_.assign(to8 ? room : 0, 0);
    pass_ = 0;
    SetPass();
    madeAt_ = madeEnd_ = 0;
    QByteArray header(13, 0); // compressed and filtered as PNG's one way
    qToBigEndian<quint32>(quint32(size.width()), header.data());
    qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
    header[8] = char(to8 ? 8 : depth);
    header[9] = char(colour);
    header[12] = char(interlaced ? 1 : 0);
    out_ = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    AppendChunk(&out_, "IHDR", header);
    out_.insert(out_.end(), chunks.begin(), chunks.end());
    at_ = 0;
    end_ = out_.size();
  }

  // The next row itself, as libpng would give it, for rows libpng would only copy: false when
  // the data ends or is damaged.
  bool ReadRow(uchar *row) {
    if (!NextRow(0))
      return false;
    std::memcpy(row, made_ + 1, madeEnd_ - 1);
    madeAt_ = madeEnd_;
    return true;
  }

  // Where the work of its rows is counted.
  void CountInto(const PictureLimits *limits) { limits_ = limits; }
  // Whether it ended for the work its rows would have passed a small file's.
  bool OverWork() const { return overWork_; }

  // libpng's read of the PNG.
  static void Read(png_structp png, png_bytep data, size_t length) {
    auto *pass = static_cast<PassPng *>(png_get_io_ptr(png));
    while (length > 0) {
      if (pass->at_ == pass->end_ && !pass->Refill())
        png_error(png, "file ended");
      const size_t n = std::min(length, pass->end_ - pass->at_);
      std::memcpy(data, pass->out_.data() + pass->at_, n);
      pass->at_ += n;
      data += n;
      length -= n;
    }
  }

private:
  static constexpr size_t kHead = 8 + 2 + 5;

  // The rows of the pass begun and their bytes, past their filter byte; none of a pass without
  // pixels. The row before the first is zeros.
  void SetPass() {
    const qint64 cols = interlaced_ ? qint64(PNG_PASS_COLS(size_.width(), pass_)) : size_.width();
    rows_ = cols == 0     ? 0
            : interlaced_ ? qint64(PNG_PASS_ROWS(size_.height(), pass_))
                          : size_.height();
    length_ = (cols * bits_ + 7) / 8;
    std::fill(cur_.begin(), cur_.end(), uchar(0));
  }

  // The next row inflated and unfiltered, what is handed on of it made ready; false when the data
  // ends or is damaged, or a row's filter is none of PNG's.
  // `ahead`: rows handed on that libpng may hold before the picture counts them.
  bool NextRow(qint64 ahead) {
    while (rows_ == 0) {
      if (!interlaced_ || ++pass_ == 7)
        return false;
      SetPass();
    }
    const size_t bytes = size_t(length_) + 1;
    if (left_ < qint64(bytes))
      return false;
    // A small file's work is bounded as it goes: its rows may all be of the slowest filter.
    if (limits_->WouldPass(double(length_ / bpp_) * PngCost::Step(png_rows::kPaeth) +
                           double(ahead + 1) * rowWork_)) {
      overWork_ = true;
      return false;
    }
    std::swap(prev_, cur_);
    if (data_->Inflate(cur_.data(), bytes) != bytes)
      return false;
    left_ -= qint64(bytes);
    --rows_;
    const int filter = cur_[0];
    cur_[0] = 0; // as handed on
    const qint64 steps =
        png_rows::Unfilter(filter, cur_.data() + 1, prev_.data() + 1, length_, bpp_);
    if (steps < 0)
      return false;
    limits_->Count(double(steps) * PngCost::Step(filter));
    made_ = cur_.data();
    madeEnd_ = bytes;
    if (to8_) {
      png_rows::To8Bits(cur_.data() + 1, eight_.data() + 1, length_ / 2);
      made_ = eight_.data();
      madeEnd_ = size_t(length_ / 2) + 1;
    }
    madeAt_ = 0;
    return true;
  }

  // The next chunk handed on: one stored block of the rows, the last one ending the stream if
  // it ends. Its CRC is not made: the file's own chunks are checked as they are read.
  bool Refill() {
    // Up to a block's rows are handed on at once.
    const qint64 ahead = qint64(kBlock) / (length_ + 1) + 1;
    if (madeAt_ == madeEnd_ && (left_ == 0 || !NextRow(ahead)))
      return false;
    out_.resize(kHead + kBlock + 8);
    uchar *payload = out_.data() + 8;
    size_t at = 0;
    if (!begun_) {
      payload[at++] = 0x78;
      payload[at++] = 0x01;
      begun_ = true;
    }
    uchar *block = payload + at;
    at += 5;
    size_t put = 0;
    while (put < kBlock) {
      if (madeAt_ == madeEnd_) {
        if (left_ == 0)
          break;
        if (!NextRow(ahead))
          return false;
      }
      const size_t n = std::min(kBlock - put, madeEnd_ - madeAt_);
      std::memcpy(payload + at + put, made_ + madeAt_, n);
      madeAt_ += n;
      put += n;
    }
    const bool last = left_ == 0 && madeAt_ == madeEnd_ && ends_;
    block[0] = last ? 1 : 0;
    block[1] = uchar(put);
    block[2] = uchar(put >> 8);
    block[3] = uchar(~put);
    block[4] = uchar(~put >> 8);
    at += put;
    if (last) {
      std::memset(payload + at, 0, 4); // the stream's sum, which is not checked
      at += 4;
    }
    qToBigEndian<quint32>(quint32(at), out_.data());
    std::memcpy(out_.data() + 4, "IDAT", 4);
    std::memset(payload + at, 0, 4);
    at_ = 0;
    end_ = 8 + at + 4;
    return true;
  }

  Inflater *data_ = nullptr;
  const PictureLimits *limits_ = nullptr;
  double rowWork_ = 0;
  bool overWork_ = false;
  qint64 left_ = 0;   // of its data, the bytes still to be inflated
  bool ends_ = false; // its stream ends with its data
  bool begun_ = false;
  QSize size_;
  bool interlaced_ = false;
  bool to8_ = false;
  int bits_ = 0, bpp_ = 1; // a pixel's bits in the file, and its bytes (at least one)
  int pass_ = 0;
  qint64 rows_ = 0;   // of the pass, the rows still to be inflated
  qint64 length_ = 0; // of a row of the pass, the bytes past its filter byte
  // The row before and the row being handed on, each its filter byte then its bytes, and the
  // latter made 8 bits.
  std::vector<uchar> prev_, cur_, eight_;
  const uchar *made_ = nullptr; // what is handed on of the row, and how far
  size_t madeAt_ = 0, madeEnd_ = 0;
  std::vector<uchar> out_; // what is handed on next: its first chunks, then its data
  size_t at_ = 0, end_ = 0;
};

// Where the rows go, and what the decode holds that has a destructor: it belongs to the caller,
// as libpng's errors jump across the frame that decodes.
struct Output {
  QImage *picture;
  PictureRows *rows;
  std::optional<WrittenMemory> *lines; // the rows read, and what an interlaced file's first
                                       // passes fill
  // An interlaced file's readers, each of a PNG made of passes of its data: of the first four
  // passes, then of the fifth, the sixth and the last, each of these a pass alone; null if not
  // made. The first is let go once read.
  png_structp others[4];
  png_infop otherInfos[4];
  PassPng *pngs[4];
  // What inflates the data for them: from the start to the last pass, which it then goes on
  // through, and from where the fifth and sixth passes start.
  Inflater *inflaters[3];
  QByteArray *chunks; // the file's chunks before its data that the made PNGs repeat
  Source *source;
  qint64 origin; // where the file starts in the device
  QSizeF printedMM;
  int dpi;
  PictureLimits limits;
  QByteArray *profile; // the file's ICC profile, if any
  double gamma;        // the file's gamma, 0 if none
};

void ReadData(png_structp png, png_bytep data, size_t length) {
  auto *source = static_cast<Source *>(png_get_io_ptr(png));
  QIODevice *device = source->device;
  if (device->pos() != source->at && !device->seek(source->at))
    png_error(png, "file ended");
  if (device->read(reinterpret_cast<char *>(data), qint64(length)) != qint64(length))
    png_error(png, "file ended");
  source->at += qint64(length);
}

[[noreturn]] void Error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Warning(png_structp, png_const_charp) {}

// The palette's colours premultiplied by its alphas; indices past it are black.
void PaletteColours(png_structp png, png_infop info, QRgb *colours) {
  png_colorp palette = nullptr;
  int count = 0;
  png_bytep alphas = nullptr;
  int alphaCount = 0;
  png_get_PLTE(png, info, &palette, &count);
  png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
  for (int i = 0; i < 256; ++i) {
    if (i >= count || !palette) {
      colours[i] = qRgb(0, 0, 0);
      continue;
    }
    const int a = alphas && i < alphaCount ? alphas[i] : 255;
    colours[i] = qPremultiply(qRgba(palette[i].red, palette[i].green, palette[i].blue, a));
  }
}

// c * a / 255 rounded, as Qt premultiplies: c itself when a is 255.
inline uint Times(uint c, uint a) {
  const uint t = c * a;
  return (t + (t >> 8) + 0x80) >> 8;
}

// Times for two values at once, each in the low byte of its half of `pair`.
inline uint TimesPair(uint pair, uint a) {
  const uint t = pair * a;
  return ((t + ((t >> 8) & 0x00ff00ff) + 0x00800080) >> 8) & 0x00ff00ff;
}

#if defined(__SSE2__)
// Two pixels of red, green, blue and alpha in 16 bits a channel premultiplied as Times does it
// (alpha times 255 is alpha), and put in QRgb's order of blue, green, red and alpha.
inline __m128i Premultiplied(__m128i pixels) {
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  __m128i a = _mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
  __m128i t = _mm_mullo_epi16(pixels, a);
  // At most 65025 + 254 + 128: no lane overflows.
  t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)),
                     8);
  t = _mm_shufflelo_epi16(t, _MM_SHUFFLE(3, 0, 1, 2));
  return _mm_shufflehi_epi16(t, _MM_SHUFFLE(3, 0, 1, 2));
}
#endif

// A row of `channels` bytes a pixel (a palette index, grey and alpha, RGB, RGBA) at its start
// becomes its pixels of 4 bytes, alpha premultiplied, where it stands: from the end, so that
// nothing is overwritten before it is read.
void ToPixels(uchar *row, qint64 width, int channels, const QRgb *colours) {
  const auto put = [&](qint64 x, QRgb p) { std::memcpy(row + x * 4, &p, 4); };
  switch (channels) {
  case 1:
    for (qint64 x = width - 1; x >= 0; --x)
      put(x, colours[row[x]]);
    break;
  case 2:
    for (qint64 x = width - 1; x >= 0; --x) {
      const uint a = row[x * 2 + 1];
      const uint g = Times(row[x * 2], a);
      put(x, a << 24 | g << 16 | g << 8 | g);
    }
    break;
  case 3:
    for (qint64 x = width - 1; x >= 0; --x) {
      const uchar *p = row + x * 3;
      put(x, qRgb(p[0], p[1], p[2]));
    }
    break;
  default: {
    qint64 x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= width; x += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + x * 4));
      const __m128i zero = _mm_setzero_si128();
      _mm_storeu_si128(reinterpret_cast<__m128i *>(row + x * 4),
                       _mm_packus_epi16(Premultiplied(_mm_unpacklo_epi8(p, zero)),
                                        Premultiplied(_mm_unpackhi_epi8(p, zero))));
    }
#endif
    // Red and blue are premultiplied together, each in its half of a word, as Qt does.
    for (; x < width; ++x) {
      const uint p = qFromLittleEndian<quint32>(row + x * 4);
      const uint a = p >> 24;
      const uint rb = TimesPair(p & 0x00ff00ff, a);
      put(x, a << 24 | (rb & 0xff) << 16 | Times((p >> 8) & 0xff, a) << 8 | rb >> 16);
    }
  }
  }
}

// The reading up to the header, the same for all readers of a file.
void ReadHeader(png_structp png, png_infop info) {
  Bound(png);
  // Some encoders declare a smaller window than their data reaches back over: the largest window
  // reads those too, as Qt's reader does.
  png_set_option(png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
  // Each chunk's CRC tells damage already; zlib's own sum of the data would cost a tenth of the
  // decode again.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
}

// Rows come from libpng in 8 bits a channel, grey, grey and alpha, RGB or RGBA, or as palette
// indices of a byte; an interlaced file's a pass at a time, each with its pass's pixels only.
// The same for all readers of a file, so that their rows agree. Gives the passes.
int Transform(png_structp png, png_infop info) {
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
    png_set_packing(png);
  } else {
    png_set_expand(png);
    png_set_scale_16(png);
  }
  png_read_update_info(png, info);
  return png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7 ? 7 : 1;
}

// The other readers' steps, each under its own jump back: false when the file fails it.
bool OtherStart(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png)))
    return false;
  // The pass's own chunks carry no CRC; the file's are checked as they are read.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  ReadHeader(png, info);
  Transform(png, info);
  return true;
}

// A reader of a PNG made of the file's data: libpng, or our rows themselves where libpng would
// only copy them (grey, RGB and alpha of 8 or 16 bits a channel, no colour made transparent).
struct Reader {
  png_structp png;
  png_infop info;
  PassPng *rows;
  bool direct;

  // Its header read, as a PNG of `width` x `height` whose rows are of `channels` bytes a pixel:
  // Damaged when the file's data fail it, Refused when libpng sees another shape.
  PictureRead Start(png_uint_32 width, png_uint_32 height, int channels) const {
    if (direct)
      return PictureRead::Decoded;
    if (!OtherStart(png, info))
      return PictureRead::Damaged;
    return png_get_image_width(png, info) == width && png_get_image_height(png, info) == height &&
                   png_get_rowbytes(png, info) == size_t(width) * channels
               ? PictureRead::Decoded
               : PictureRead::Refused;
  }
  // Its next row into `row`; false when the file's data fail it.
  bool Row(uchar *row) const {
    if (direct)
      return rows->ReadRow(row);
    if (setjmp(png_jmpbuf(png)))
      return false;
    png_read_row(png, row, nullptr);
    return true;
  }
};

// A pass's row holds only its pixels, of `channels` bytes: the i-th stands at start + i * step
// in the picture's row. With `shift` 1 they go to a row that holds only the even pixels.
// Each pixel of an interlaced file passes here: its size is made known to the compiler.
template <int C>
void PlaceOf(const uchar *pass, uchar *row, qint64 count, int start, int step, int shift) {
  // Every other pixel of a row, as the even rows are filled: the step known to the compiler.
  if (step == 2 && shift == 0) {
    uchar *to = row + start * C;
    for (qint64 i = 0; i < count; ++i)
      std::memcpy(to + i * 2 * C, pass + i * C, C);
    return;
  }
  for (qint64 i = 0; i < count; ++i)
    std::memcpy(row + ((start + i * step) >> shift) * C, pass + i * C, C);
}
void Place(const uchar *pass, uchar *row, qint64 count, int channels, int start, int step,
           int shift) {
  switch (channels) {
  case 1:
    return PlaceOf<1>(pass, row, count, start, step, shift);
  case 2:
    return PlaceOf<2>(pass, row, count, start, step, shift);
  case 3:
    return PlaceOf<3>(pass, row, count, start, step, shift);
  default:
    return PlaceOf<4>(pass, row, count, start, step, shift);
  }
}

// The first four passes of an interlaced file, read by `reader`: their pixels, of `channels` bytes,
// are the even pixels of the rows at multiples of four, kept in rows of `keptStride` bytes at
// `kept`. False when the data fail it.
bool FirstPasses(const Reader &reader, png_uint_32 width, png_uint_32 height, int channels,
                 uchar *kept, qint64 keptStride, uchar *row, const PngCost &cost,
                 const PictureLimits &limits) {
  for (int pass = 0; pass < 4; ++pass) {
    const qint64 cols = PNG_PASS_COLS(width, pass);
    const qint64 rows = cols == 0 ? 0 : qint64(PNG_PASS_ROWS(height, pass));
    for (qint64 r = 0; r < rows; ++r) {
      if (!reader.Row(row))
        return false;
      const qint64 y = PNG_PASS_START_ROW(pass) + (r << PNG_PASS_ROW_SHIFT(pass));
      Place(row, kept + y / 4 * keptStride, cols, channels, PNG_PASS_START_COL(pass),
            1 << PNG_PASS_COL_SHIFT(pass), 1);
      limits.Count(cost.PassRow(cols) + double(cols) * PngCost::kPlacePixel);
    }
  }
  return true;
}

// The header as libpng read it; an empty size when it is past what a QSize holds.
PngHeader HeaderOf(png_structp png, png_infop info) {
  png_uint_32 width = 0, height = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
  PngHeader header;
  if (width <= INT_MAX && height <= INT_MAX)
    header.size = QSize(int(width), int(height));
  header.depth = depth;
  header.colour = colour;
  header.interlaced = interlace == PNG_INTERLACE_ADAM7;
  header.transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  return header;
}

// The work of a PNG's rows up to the picture's pixels: read, unfiltered as if by no filter (its
// filters are counted as they are undone), interlaced passes placed, and made ours.
double DecodeWork(const PngHeader &header) {
  const PngCost cost = CostOf(header);
  const qint64 w = header.size.width();
  const qint64 h = header.size.height();
  // Every row made ours, none taken together with the one before.
  double work = double(h) * cost.Own(w);
  if (!header.interlaced)
    return work + double(h) * (cost.PassRow(w) + double(cost.RowBytes(w)) * PngCost::kInflateByte);
  // Interlaced: each pass's data inflated once, and the fifth and sixth passes' again, by the
  // inflater that goes past them to the last; each pass's rows read by libpng from stored blocks.
  // The first four passes' pixels are placed in the rows kept, and every pixel of the even rows
  // once more in its row; the odd rows come whole.
  for (int pass = 0; pass < 7; ++pass) {
    const qint64 cols = PNG_PASS_COLS(w, pass);
    const qint64 rows = cols == 0 ? 0 : qint64(PNG_PASS_ROWS(h, pass));
    const double inflated = double(rows * cost.RowBytes(cols)) * PngCost::kInflateByte;
    work += double(rows) * cost.PassRow(cols) + (pass == 4 || pass == 5 ? 2 : 1) * inflated;
    if (pass < 4)
      work += double(rows) * double(cols) * PngCost::kPlacePixel;
  }
  return work + double((h + 1) / 2) * double(w) * PngCost::kPlacePixel;
}

// The decode. Only plain data lives in this frame, as a jump back to the setjmp skips it.
PictureRead Run(png_structp png, png_infop info, Output *out) {
  if (setjmp(png_jmpbuf(png)))
    return PictureRead::Damaged; // libpng's error: the header passed our look
  ReadHeader(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
  const PngHeader header = HeaderOf(png, info);
  if (width == 0 || height == 0 || width > INT_MAX / 8 || height > INT_MAX ||
      !PngWithinWork(header))
    return PictureRead::Refused;
  const PngCost cost = CostOf(header);
  const PictureLimits &limits = out->limits;
  // The rows as the file holds them, each with its filter byte.
  const qint64 fileRowsBytes = qint64(height) * (qint64(png_get_rowbytes(png, info)) + 1);
  const bool alpha = (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  const bool grey = !(colour & PNG_COLOR_MASK_COLOR) && colour != PNG_COLOR_TYPE_PALETTE;
  // libpng's rows are made the picture's pixels by us in one step.
  QRgb colours[256];
  if (colour == PNG_COLOR_TYPE_PALETTE)
    PaletteColours(png, info, colours);
  const QImage::Format format = grey && !alpha ? QImage::Format_Grayscale8
                                : alpha        ? QImage::Format_ARGB32_Premultiplied
                                               : QImage::Format_RGB32;
  const int fileBits = depth * png_get_channels(png, info);
  const int passes = Transform(png, info);
  // 16-bit rows are made 8 bits as we unfilter them, unless a colour of 16 bits is transparent.
  const bool to8 = depth == 16 && !png_get_valid(png, info, PNG_INFO_tRNS);
  // Every row comes from a PNG made of the file's data as we inflate and unfilter it: read by
  // libpng where it converts them (palettes, grey of less than a byte, a colour made
  // transparent), taken as they are otherwise. An interlaced file's first four passes are read
  // first, each row's pixels kept at half its width in the rows at multiples of four; then three
  // readers go in step, so that the rows go to the scaling in order: one gives the fifth pass's
  // rows, one the sixth's odd pixels of the even rows, one the odd rows whole of the last. They
  // read the file at once where it is.
  if (std::find(std::begin(out->others), std::end(out->others), nullptr) != std::end(out->others) ||
      out->source->device->isSequential())
    return PictureRead::Refused;
  const int pixel = PictureRows::BytesPerPixel(format);
  const int channels = png_get_channels(png, info);
  if (png_get_rowbytes(png, info) != size_t(width) * channels || channels > pixel ||
      (pixel == 1) != (channels == 1 && colour != PNG_COLOR_TYPE_PALETTE))
    return PictureRead::NotOurs;

  const QSize source{int(width), int(height)};
  const QSize target = PrintedPixels(source, out->printedMM, out->dpi);
  // Rows of red, green and blue go to the scaling as they are.
  const bool rgb = cost.Given() == 3 && channels == 3;
  if (out->limits.WouldPass(DecodeWork(header) +
                            PictureRows::RowsWork(source, target, format, rgb)))
    return PictureRead::Refused;
  // Everything the decode holds, counted from the header: the picture kept, the scaling's rows,
  // the rows read (two, and when interlaced a third, with the even pixels of every fourth row
  // that the first four passes fill, at libpng's bytes a pixel), and libpng's rows at the file's
  // depth with its inflater and ours, and our three rows that it reads, for each reader in step
  // (the first four passes' reader is let go before they start).
  const qint64 pictureBytes = qint64(target.width()) * target.height() * pixel;
  const qint64 stride = qint64(width) * pixel;
  const qint64 keptStride = (qint64(width) + 1) / 2 * channels;
  const qint64 keptBytes = passes > 1 ? keptStride * ((qint64(height) + 3) / 4) : 0;
  const qint64 lineBytes = keptBytes + stride * (passes > 1 ? 3 : 2);
  const qint64 libpngBytes =
      (passes > 1 ? 3 : 1) * (6 * (qint64(width) * 8 + 1 + png_rows::kSlack) + (1 << 20));
  // Interlaced rows may pass the small-file allowance when the file's IDAT data can fill them
  // (deflate makes at most kDeflateMaxRatio bytes of each byte it reads) and they are no more
  // than the picture printed and that allowance: a blank A3 frame prints in a smaller box, a few
  // bytes of zeros are refused.
  const bool filled = passes > 1 && out->limits.dataBytes >= fileRowsBytes / kDeflateMaxRatio &&
                      lineBytes <= pictureBytes + out->limits.extraBytes;
  const qint64 beyond = out->limits.Beyond(pictureBytes, filled);
  if (beyond < 0 ||
      PictureRows::WorkingBytes(source, target, format) + lineBytes + libpngBytes > beyond)
    return PictureRead::Refused;

  png_charp name = nullptr;
  int compression = 0;
  png_bytep profile = nullptr;
  png_uint_32 profileLength = 0;
  if (png_get_iCCP(png, info, &name, &compression, &profile, &profileLength) && profile)
    *out->profile = QByteArray(reinterpret_cast<const char *>(profile), qsizetype(profileLength));
  double gamma = 0;
  if (png_get_gAMA(png, info, &gamma))
    out->gamma = gamma;

  if (!out->lines->emplace(size_t(lineBytes)).data())
    return PictureRead::Refused;
  if (!out->rows->Start(source, target, format, QImageIOHandler::TransformationNone, out->picture))
    return PictureRead::Refused;
  out->rows->CountInto(&limits);
  if (rgb)
    out->rows->TakeRgb();
  uchar *kept = (*out->lines)->data();
  // Two rows for those read whole, so that the one before is kept to compare, and one for a
  // pass's row before its pixels are placed.
  uchar *spare = kept + keptBytes;
  uchar *scratch = spare + 2 * stride;
  RepeatedRows repeats{out->rows, qsizetype(rgb ? qint64(width) * 3 : stride), nullptr, 0};
  const auto other = [&] { return repeats.row == spare ? spare + stride : spare; };
  // The most a row of the picture counts besides its filters: read whole or from its passes,
  // placed, made ours and scaled.
  const double rowWork = cost.PassRow(width) + 2 * double(width) * PngCost::kPlacePixel +
                         cost.Own(width) + work::Scaling(double(width), pixel, cost.Given()) +
                         PictureRows::StoreWork(QSize(target.width(), 1), format);
  const auto readerOf = [&](int i) {
    return Reader{out->others[i], out->otherInfos[i], out->pngs[i], cost.direct};
  };
  if (passes > 1) {
    // The rows of a pass; none when libpng passes it over for having no pixels.
    const auto rowsOf = [&](int pass) -> qint64 {
      return PNG_PASS_COLS(width, pass) == 0 ? 0 : PNG_PASS_ROWS(height, pass);
    };
    // A pass's bytes in the inflated data, each row with its filter byte, and where each starts.
    const auto passBytes = [&](int pass) {
      return rowsOf(pass) * ((qint64(PNG_PASS_COLS(width, pass)) * fileBits + 7) / 8 + 1);
    };
    qint64 before[7] = {};
    for (int pass = 1; pass < 7; ++pass)
      before[pass] = before[pass - 1] + passBytes(pass - 1);
    // One inflater goes through the data once: it hands the first four passes to their reader,
    // leaves a copy of itself where the fifth and the sixth start, passes over them and reads the
    // last itself. Only the fifth and sixth passes are inflated twice.
    Inflater &data = *out->inflaters[0];
    qint64 dataAt = 0;
    if (!ChunksBeforeData(out->source->device, out->origin, &dataAt, out->chunks) ||
        !data.Start(out->source->device, dataAt, &limits))
      return PictureRead::Damaged;
    // Its stream ends there only when no later pass has pixels, as libpng then reads to its end.
    const qint64 dataBytes = before[6] + passBytes(6);
    out->pngs[0]->Start(&data, *out->chunks, source, depth, colour, true, to8, before[4],
                        before[4] == dataBytes, rowWork);
    // The made PNG's first chunks are sound: its reader fails at its start only on the file's
    // data, which it reads up to its first block of.
    const Reader first = readerOf(0);
    if (const PictureRead started = first.Start(width, height, channels);
        started != PictureRead::Decoded)
      return started;
    if (!FirstPasses(first, width, height, channels, kept, keptStride, scratch, cost, limits) ||
        data.Made() != before[4])
      return PictureRead::Damaged;
    png_destroy_read_struct(&out->others[0], &out->otherInfos[0], nullptr);
    for (int pass = 4; pass < 6; ++pass) {
      if (rowsOf(pass) > 0 && !out->inflaters[pass - 3]->StartAt(data))
        return PictureRead::Damaged;
      if (!data.Skip(passBytes(pass)))
        return PictureRead::Damaged;
    }
    // The readers of the fifth, sixth and last passes, each a PNG of its pass alone.
    Reader readers[7] = {};
    for (int pass = 4; pass < 7; ++pass) {
      const png_uint_32 cols = PNG_PASS_COLS(width, pass);
      const qint64 passRows = rowsOf(pass);
      if (passRows == 0)
        continue;
      const int i = pass - 3;
      out->pngs[i]->Start(pass == 6 ? &data : out->inflaters[i], *out->chunks,
                          QSize(int(cols), int(passRows)), depth, colour, false, to8,
                          passBytes(pass), true, rowWork);
      readers[pass] = readerOf(i);
      if (const PictureRead started = readers[pass].Start(cols, png_uint_32(passRows), channels);
          started != PictureRead::Decoded)
        return started;
    }
    const qint64 halfWidth = (qint64(width) + 1) / 2;
    const double fifthRow = cost.PassRow(PNG_PASS_COLS(width, 4));
    const double sixthRow =
        cost.PassRow(PNG_PASS_COLS(width, 5)) + double(width / 2) * PngCost::kPlacePixel;
    const double lastRow = cost.PassRow(PNG_PASS_COLS(width, 6));
    // The first four passes filled the even pixels of the rows at multiples of four; the fifth
    // gives the even pixels of the rows between them, the sixth the odd pixels of all even
    // rows, the last the odd rows whole.
    for (png_uint_32 y = 0; y < height; ++y) {
      uchar *at = other();
      if (y & 1) {
        limits.Count(lastRow);
        if (!readers[6].Row(at))
          return PictureRead::Damaged;
      } else {
        if (y % 4 == 0) {
          Place(kept + qsizetype(y / 4) * keptStride, at, halfWidth, channels, 0, 2, 0);
        } else {
          limits.Count(fifthRow);
          if (!readers[4].Row(scratch))
            return PictureRead::Damaged;
          Place(scratch, at, halfWidth, channels, 0, 2, 0);
        }
        limits.Count(double(halfWidth) * PngCost::kPlacePixel);
        if (width > 1) {
          limits.Count(sixthRow);
          if (!readers[5].Row(scratch))
            return PictureRead::Damaged;
          Place(scratch, at, qint64(width) / 2, channels, 1, 2, 0);
        }
      }
      if (pixel == 4 && !rgb)
        ToPixels(at, width, channels, colours);
      limits.Count(cost.Own(width));
      repeats.Add(at);
    }
    // The data's last chunk is read to its end, for its CRC.
    if (!data.FinishChunk())
      return PictureRead::Damaged;
  } else {
    // The rows from a PNG of the file's data inflated by us.
    Inflater &data = *out->inflaters[0];
    qint64 dataAt = 0;
    if (!ChunksBeforeData(out->source->device, out->origin, &dataAt, out->chunks) ||
        !data.Start(out->source->device, dataAt, &limits))
      return PictureRead::Damaged;
    out->pngs[0]->Start(&data, *out->chunks, source, depth, colour, false, to8, fileRowsBytes, true,
                        rowWork);
    const Reader reader = readerOf(0);
    if (const PictureRead started = reader.Start(width, height, channels);
        started != PictureRead::Decoded)
      return started;
    const double row = cost.PassRow(width) + cost.Own(width);
    for (png_uint_32 y = 0; y < height; ++y) {
      uchar *at = other();
      if (!reader.Row(at))
        return PictureRead::Damaged;
      if (pixel == 4 && !rgb)
        ToPixels(at, width, channels, colours);
      limits.Count(row);
      repeats.Add(at);
    }
    // The data's last chunk is read to its end, for its CRC.
    if (!data.FinishChunk())
      return PictureRead::Damaged;
  }
  repeats.Flush();
  return PictureRead::Decoded;
}

// The header look: libpng's own, under the same bounds as the decode.
bool RunLook(png_structp png, png_infop info, PngHeader *header) {
  if (setjmp(png_jmpbuf(png)))
    return false;
  Bound(png);
  png_read_info(png, info);
  *header = HeaderOf(png, info);
  return header->size.isValid() && !header->size.isEmpty();
}

} // namespace

double PngWork(const PngHeader &header) {
  const PngCost cost = CostOf(header);
  return DecodeWork(header) + work::Scaling(double(header.size.width()) * header.size.height(),
                                            cost.pixel, cost.Given());
}

bool PngWithinWork(const PngHeader &header) {
  return qint64(header.size.width()) * header.size.height() <= kMaxWorkPixels;
}

bool ReadPngHeader(QIODevice &device, PngHeader *header) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Error, Warning);
  if (!png)
    return false;
  png_infop info = png_create_info_struct(png);
  bool read = false;
  Source source{&device, device.pos()};
  if (info) {
    png_set_read_fn(png, &source, ReadData);
    read = RunLook(png, info, header);
  }
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return read;
}

qint64 PngDataBytes(const QByteArray &file) {
  qint64 data = 0;
  for (qsizetype at = 8; at + 12 <= file.size();) {
    const qint64 length = qFromBigEndian<quint32>(file.constData() + at);
    const QByteArrayView type(file.constData() + at + 4, 4);
    if (type == "IEND")
      break;
    if (type == "IDAT")
      data += std::min<qint64>(length, file.size() - at - 12);
    at += 12 + length;
  }
  return data;
}

PictureRead ReadPng(QIODevice &device, QSizeF printedMM, int dpi, const PictureLimits &limits,
                    QImage *picture) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Error, Warning);
  if (!png)
    return PictureRead::Refused;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return PictureRead::Refused;
  }
  Source first{&device, device.pos()};
  Inflater inflaters[3];
  PassPng pngs[4];
  QByteArray chunks;
  png_set_read_fn(png, &first, ReadData);
  PictureRows rows;
  std::optional<WrittenMemory> lines;
  QByteArray profile;
  Output out{picture,
             &rows,
             &lines,
             {},
             {},
             {&pngs[0], &pngs[1], &pngs[2], &pngs[3]},
             {&inflaters[0], &inflaters[1], &inflaters[2]},
             &chunks,
             &first,
             first.at,
             printedMM,
             dpi,
             limits,
             &profile,
             0};
  for (int i = 0; i < 4; ++i) {
    out.others[i] = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Error, Warning);
    out.otherInfos[i] = out.others[i] ? png_create_info_struct(out.others[i]) : nullptr;
    if (out.otherInfos[i])
      png_set_read_fn(out.others[i], &pngs[i], PassPng::Read);
    else if (out.others[i])
      png_destroy_read_struct(&out.others[i], nullptr, nullptr);
  }
  for (PassPng &pass : pngs)
    pass.CountInto(&out.limits);
  PictureRead result = Run(png, info, &out);
  if (result == PictureRead::Damaged &&
      std::any_of(std::begin(pngs), std::end(pngs), [](const PassPng &p) { return p.OverWork(); }))
    result = PictureRead::Refused;
  png_destroy_read_struct(&png, &info, nullptr);
  for (int i = 0; i < 4; ++i)
    if (out.others[i])
      png_destroy_read_struct(&out.others[i], &out.otherInfos[i], nullptr);
  if (result != PictureRead::Decoded) {
    *picture = QImage();
    return result;
  }
  // The colours as Qt's reader tells them: the file's profile, or its gamma.
  if (!profile.isEmpty())
    picture->setColorSpace(QColorSpace::fromIccProfile(profile));
  else if (out.gamma > 0 && std::abs(out.gamma - 1 / 2.2) > 0.0001)
    picture->setColorSpace(QColorSpace(QColorSpace::Primaries::SRgb, float(1 / out.gamma)));
  return result;
}

} // namespace platform
