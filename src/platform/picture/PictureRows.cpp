#include "platform/picture/PictureRows.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <type_traits>
#include <utility>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// A pixel's four channels, added as one.
using Floats4 = float __attribute__((vector_size(4 * sizeof(float))));
using Bytes4 = uchar __attribute__((vector_size(4)));

// A source row of `C` bytes a pixel scaled across: each column gives its share to its target
// column and the rest to the next, which is the next column's target or the one after the last
// (the row has room for it). The sums are kept in registers and each target column is stored
// once. A pixel of three bytes is red, green and blue, summed as the opaque pixel it makes.
template <int C>
void Across(const uchar *row, const int *column, const float *first, const float *second,
            qint64 width, float *across) {
  constexpr int kOut = C == 1 ? 1 : 4;
  using Sum = std::conditional_t<C == 1, float, Floats4>;
  Sum sum = {};
  Sum carry = {};
  int at = column[0];
  for (qint64 x = 0; x < width; ++x) {
    Sum p;
    if constexpr (C == 1) {
      p = float(row[x]);
    } else if constexpr (C == 3) {
      const uchar *rgb = row + x * 3;
      p = Floats4{float(rgb[2]), float(rgb[1]), float(rgb[0]), 255.f};
    } else {
      Bytes4 bytes;
      std::memcpy(&bytes, row + x * C, C);
      p = __builtin_convertvector(bytes, Floats4);
    }
    if (column[x] != at) {
      // Scaling down, a source column moves on by one target column at most.
      std::memcpy(across + qsizetype(at) * kOut, &sum, sizeof sum);
      sum = carry;
      carry = Sum{};
      at = column[x];
    }
    sum += first[x] * p;
    carry += second[x] * p;
  }
  std::memcpy(across + qsizetype(at) * kOut, &sum, sizeof sum);
  std::memcpy(across + qsizetype(at + 1) * kOut, &carry, sizeof carry);
}

// to[i] = w from[i], or to[i] += w from[i] where `add`: the same sums, four at a time.
void AddScaled(float *to, const float *from, float w, size_t n, bool add) {
  size_t i = 0;
  if (add) {
    for (; i + 4 <= n; i += 4) {
      Floats4 a, t;
      std::memcpy(&a, from + i, sizeof a);
      std::memcpy(&t, to + i, sizeof t);
      t += w * a;
      std::memcpy(to + i, &t, sizeof t);
    }
  } else {
    for (; i + 4 <= n; i += 4) {
      Floats4 a;
      std::memcpy(&a, from + i, sizeof a);
      a *= w;
      std::memcpy(to + i, &a, sizeof a);
    }
  }
  for (; i < n; ++i)
    to[i] = add ? to[i] + w * from[i] : w * from[i];
}

// Where the run of indices[from] ends, looking no further than `end`: eight indices at a time.
qint64 RunEnd(const uchar *indices, qint64 from, qint64 end) {
  const uchar index = indices[from];
  const uint64_t all = 0x0101010101010101ull * index;
  qint64 x = from + 1;
  for (; x + 8 <= end; x += 8) {
    uint64_t eight;
    std::memcpy(&eight, indices + x, sizeof eight);
    if (eight != all)
      break;
  }
  while (x < end && indices[x] == index)
    ++x;
  return x;
}

// Bytes written into pictures so far.
std::atomic<qint64> gStored{0};

constexpr uintptr_t kPage = 4096;

// The pages of `n` bytes at `at`, about to be written, taken at once: on a virtual machine each
// page's fault on its first write costs microseconds, so that a picture of A3's pages took a
// third of its decode. Where the system cannot, each is taken as it is written.
void TakePages(uchar *at, size_t n) {
#if defined(MADV_POPULATE_WRITE)
  const uintptr_t start = reinterpret_cast<uintptr_t>(at) & ~(kPage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(at) + n + kPage - 1) & ~(kPage - 1);
  madvise(reinterpret_cast<void *>(start), end - start, MADV_POPULATE_WRITE);
#else
  Q_UNUSED(at);
  Q_UNUSED(n);
#endif
}

// Bytes stored into the picture, which starts zeroed: a span of zeros over a whole page of the
// picture is not written, so the page is never taken by a write. Returns the bytes written.
size_t Store(uchar *to, const uchar *from, size_t n) {
  size_t written = 0;
  // The spans to write next to each other, written together.
  uchar *runTo = to;
  const uchar *runFrom = from;
  size_t run = 0;
  const auto write = [&] {
    if (run == 0)
      return;
    TakePages(runTo, run);
    std::memcpy(runTo, runFrom, run);
    written += run;
    run = 0;
  };
  while (n > 0) {
    const size_t span =
        std::min(n, size_t(kPage - (reinterpret_cast<uintptr_t>(to) & (kPage - 1))));
    if (from[0] != 0 || std::memcmp(from, from + 1, span - 1) != 0) {
      if (run == 0) {
        runTo = to;
        runFrom = from;
      }
      run += span;
    } else {
      write();
    }
    to += span;
    from += span;
    n -= span;
  }
  write();
  return written;
}

// A picture of zeros whose pages are not yet taken: calloc knows the system gives fresh pages
// zeroed and leaves them untouched. One with alpha keeps plain pages, so that a frame's
// transparent middle is never taken; one without has every page written.
QImage ZeroedImage(QSize size, QImage::Format format) {
  const qsizetype line = (qsizetype(size.width()) * PictureRows::BytesPerPixel(format) + 3) / 4 * 4;
  const size_t bytes = size_t(size.height()) * size_t(line);
  if (format != QImage::Format_ARGB32)
    return WrittenMemory(bytes).Picture(size, line, format);
  void *bits = std::calloc(size_t(size.height()), size_t(line));
  if (!bits)
    return {};
  QImage image(
      static_cast<uchar *>(bits), size.width(), size.height(), line, format,
      [](void *p) { std::free(p); }, bits);
  if (image.isNull())
    std::free(bits);
  return image;
}

} // namespace

namespace {
constexpr size_t kHuge = size_t(2) << 20;
std::atomic<qint64> gGivenBack{0};
} // namespace

WrittenMemory::WrittenMemory(size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (bytes >= 4 * kHuge) {
    const size_t length = bytes + kHuge;
    void *base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base != MAP_FAILED) {
      mapped_ = base;
      length_ = length;
      data_ = reinterpret_cast<uchar *>((reinterpret_cast<uintptr_t>(base) + kHuge - 1) &
                                        ~uintptr_t(kHuge - 1));
      madvise(data_, bytes, MADV_HUGEPAGE);
      return;
    }
  }
#endif
  data_ = static_cast<uchar *>(std::calloc(std::max<size_t>(bytes, 1), 1));
}

WrittenMemory::WrittenMemory(WrittenMemory &&other) noexcept
    : data_(std::exchange(other.data_, nullptr)), mapped_(std::exchange(other.mapped_, nullptr)),
      length_(std::exchange(other.length_, 0)), given_(std::exchange(other.given_, 0)) {}

void WrittenMemory::GiveBack(size_t end) {
#if defined(__linux__)
  // Whole huge pages from where it was mapped, which is aligned to them.
  end = end / kHuge * kHuge;
  if (!mapped_ || end <= given_)
    return;
  if (madvise(data_ + given_, end - given_, MADV_DONTNEED) == 0)
    gGivenBack.fetch_add(qint64(end - given_), std::memory_order_relaxed);
  given_ = end;
#else
  Q_UNUSED(end);
#endif
}

qint64 WrittenMemory::GivenBackBytes() { return gGivenBack.load(std::memory_order_relaxed); }

WrittenMemory::~WrittenMemory() {
#if defined(__linux__)
  if (mapped_) {
    munmap(mapped_, length_);
    return;
  }
#endif
  std::free(data_);
}

QImage WrittenMemory::Picture(QSize size, qsizetype line, QImage::Format format) && {
  if (!data_)
    return {};
  uchar *bits = data_;
  auto *owner = new WrittenMemory(std::move(*this));
  QImage image(
      bits, size.width(), size.height(), line, format,
      [](void *memory) { delete static_cast<WrittenMemory *>(memory); }, owner);
  if (image.isNull())
    delete owner;
  return image;
}

QSize PrintedPixels(QSize native, QSizeF printedMM, int dpi) {
  if (native.width() <= 0 || native.height() <= 0 || !(printedMM.width() > 0) ||
      !(printedMM.height() > 0))
    return native;
  const double perMM = dpi / kMmPerInch;
  const double scale = std::max(printedMM.width() * perMM / native.width(),
                                printedMM.height() * perMM / native.height());
  if (!(scale < 1))
    return native;
  // A hair under a whole pixel is that pixel: the millimetres come from single floats.
  const auto side = [&](int n) { return std::max(1, int(std::ceil(n * scale - 1e-3))); };
  return QSize(std::min(native.width(), side(native.width())),
               std::min(native.height(), side(native.height())));
}

qint64 PictureLimits::Beyond(qint64 picture, bool filled) const {
  if (picture > pictureBytes)
    return -1;
  const qint64 extra = filled ? std::max(extraBytes, filledExtraBytes) : extraBytes;
  return std::min(totalBytes - picture, extra);
}

qint64 PictureRows::StoredBytes() { return gStored.load(std::memory_order_relaxed); }

int PictureRows::BytesPerPixel(QImage::Format format) {
  return format == QImage::Format_Grayscale8 ? 1 : 4;
}

qint64 PictureRows::WorkingBytes(QSize source, QSize target, QImage::Format format) {
  const qint64 c = BytesPerPixel(format);
  if (source == target)
    return target.width() * c;
  return source.width() * qint64(sizeof(int) + 2 * sizeof(float)) +
         (target.width() + 1) * qint64(sizeof(int)) +
         (3 * target.width() + 1) * c * qint64(sizeof(float)) + target.width() * c +
         256 * 4 * qint64(sizeof(float));
}

bool PictureRows::Start(QSize source, QSize target, QImage::Format format,
                        QImageIOHandler::Transformations turn, QImage *out) {
  if (source.isEmpty() || target.isEmpty() || target.width() > source.width() ||
      target.height() > source.height())
    return false;
  const bool turned = turn & QImageIOHandler::TransformationRotate90;
  straighten_ = format == QImage::Format_ARGB32_Premultiplied;
  // Plain pages: on Debian 12's default (huge pages where asked for, compacted for at the
  // fault) asking for huge pages made the batch slower, the kernel zeroing and compacting them.
  *out = ZeroedImage(turned ? target.transposed() : target,
                     straighten_ ? QImage::Format_ARGB32 : format);
  if (out->isNull())
    return false;
  source_ = source;
  target_ = target;
  channels_ = BytesPerPixel(format);
  rgb_ = false;
  turn_ = turn;
  out_ = out;
  y_ = 0;
  opaque_ = true;
  finished_ = 0;
  placed_.assign(size_t(target.width()) * channels_, 0);
  if (source == target)
    return true;
  const qint64 sw = source.width();
  const qint64 tw = target.width();
  column_.resize(size_t(sw));
  first_.resize(size_t(sw));
  second_.resize(size_t(sw));
  for (qint64 x = 0; x < sw; ++x) {
    // Source column x spans [x tw, (x + 1) tw) and target column t spans [t sw, (t + 1) sw).
    const qint64 t = x * tw / sw;
    const qint64 inFirst = std::min((t + 1) * sw, (x + 1) * tw) - x * tw;
    column_[size_t(x)] = int(t);
    first_[size_t(x)] = float(double(inFirst) / double(sw));
    second_[size_t(x)] = float(double(tw - inFirst) / double(sw));
  }
  start_.assign(size_t(tw + 1), int(sw));
  for (qint64 x = sw - 1; x >= 0; --x)
    start_[size_t(column_[size_t(x)])] = int(x);
  across_.assign(size_t(tw + 1) * channels_, 0);
  rows_[0].assign(size_t(tw) * channels_, 0);
  rows_[1].assign(size_t(tw) * channels_, 0);
  fresh_[0] = fresh_[1] = true;
  acrossOne_ = rowOne_[0] = rowOne_[1] = false;
  return true;
}

namespace {

// The work of a byte written into a picture: one with alpha is in plain pages (ZeroedImage).
double StoreByteWork(bool alpha) { return alpha ? work::kStorePlainByte : work::kStoreByte; }

// At the file's own size each row is only stored (Place counts that); scaled, the row of
// `given` bytes a pixel is scaled across once and summed into the target rows as many times as it
// stands for.
double AddWork(QSize source, QSize target, int given, int channels, int times) {
  return source == target ? 0
                          : double(source.width()) * given * work::kAcrossByte +
                                double(times) * target.width() * channels * work::kSumByte;
}

} // namespace

double PictureRows::StoreWork(QSize target, QImage::Format format) {
  return double(target.width()) * target.height() * BytesPerPixel(format) *
         StoreByteWork(format == QImage::Format_ARGB32_Premultiplied);
}

double PictureRows::RowsWork(QSize source, QSize target, QImage::Format format, bool rgb) {
  const int bytes = BytesPerPixel(format);
  return double(source.height()) * AddWork(source, target, rgb ? 3 : bytes, bytes, 1) +
         StoreWork(target, format);
}

double PictureRows::IndexedRowsWork(QSize source, QSize target) {
  const double sums = source == target ? 0 : double(target.width()) * 4 * work::kSumByte;
  return double(source.height()) * (double(source.width()) * work::kIndexPixel + sums) +
         StoreWork(target, QImage::Format_RGB32);
}

void PictureRows::Add(const uchar *row, int times) {
  times = std::min(times, Missing());
  if (times <= 0)
    return;
  if (limits_)
    limits_->Count(AddWork(source_, target_, rgb_ ? 3 : channels_, channels_, times));
  if (source_ == target_) {
    if (rgb_) {
      auto *to = reinterpret_cast<QRgb *>(placed_.data());
      for (qint64 x = 0; x < source_.width(); ++x)
        to[x] = qRgb(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
      row = placed_.data();
    }
    for (; times > 0 && y_ < source_.height(); --times) {
      if (straighten_) {
        std::memcpy(placed_.data(), row, placed_.size());
        Finish(placed_.data());
        Place(y_++, placed_.data());
      } else {
        Place(y_++, row);
      }
    }
    return;
  }
  if (times <= 0 || y_ >= source_.height())
    return;
  // Across writes every target column of the row, and the one after the last.
  acrossOne_ = false;
  if (rgb_)
    Across<3>(row, column_.data(), first_.data(), second_.data(), source_.width(), across_.data());
  else if (channels_ == 4)
    Across<4>(row, column_.data(), first_.data(), second_.data(), source_.width(), across_.data());
  else
    Across<1>(row, column_.data(), first_.data(), second_.data(), source_.width(), across_.data());
  for (; times > 0 && y_ < source_.height(); --times)
    AddAcross();
}

void PictureRows::SetPalette(const QRgb *colours) {
  std::memcpy(palette_, colours, sizeof palette_);
  paletteFloats_.resize(256 * 4);
  for (int i = 0; i < 256; ++i) {
    uchar bytes[4];
    std::memcpy(bytes, &palette_[i], 4);
    for (int c = 0; c < 4; ++c)
      paletteFloats_[size_t(i) * 4 + c] = bytes[c];
  }
}

void PictureRows::AddIndexed(const uchar *indices, int times) {
  times = std::min(times, Missing());
  if (times <= 0 || channels_ != 4 || paletteFloats_.empty())
    return;
  const qint64 sw = source_.width();
  if (source_ == target_) {
    if (limits_)
      limits_->Count(double(times) * sw * work::kIndexPixel);
    for (; times > 0; --times) {
      auto *to = reinterpret_cast<QRgb *>(placed_.data());
      for (qint64 x = 0; x < sw; ++x)
        to[x] = palette_[indices[x]];
      Finish(placed_.data());
      Place(y_++, placed_.data());
    }
    return;
  }
  if (limits_)
    limits_->Count(double(sw) * work::kIndexPixel);
  AcrossIndexed(indices);
  AddAcrossTimes(times);
}

// A row of indices scaled across, a target column at a time, as Across sums it. A target column
// whose source columns are all of one index is that index's colour: the run of a blank band or a
// stripe is not summed pixel by pixel.
void PictureRows::AcrossIndexed(const uchar *indices) {
  const qint64 sw = source_.width();
  const qint64 tw = target_.width();
  const float *colours = paletteFloats_.data();
  const int *start = start_.data();
  const int *column = column_.data();
  const float *first = first_.data();
  const float *second = second_.data();
  float *across = across_.data();
  // indices[runFrom, runEnd) are all alike, and the run ends at runEnd.
  qint64 runFrom = 0;
  qint64 runEnd = RunEnd(indices, 0, sw);
  acrossOne_ = runEnd == sw;
  if (acrossOne_) {
    std::memcpy(acrossPixel_, colours + size_t(indices[0]) * 4, sizeof acrossPixel_);
    return;
  }
  for (qint64 t = 0; t < tw;) {
    const qint64 a = start[t];
    const qint64 b = start[t + 1];
    // Column a - 1 gives target column t its second share.
    const qint64 lo = t > 0 ? a - 1 : a;
    if (lo >= runEnd) {
      runFrom = lo;
      runEnd = RunEnd(indices, lo, sw);
    }
    if (runEnd >= b) {
      // This column and the next ones that the run covers whole: those before the target
      // column of the run's end.
      Floats4 colour;
      std::memcpy(&colour, colours + size_t(indices[runFrom]) * 4, sizeof colour);
      const qint64 to = runEnd < sw ? column[runEnd] : tw;
      for (; t < to; ++t)
        std::memcpy(across + t * 4, &colour, sizeof colour);
      continue;
    }
    Floats4 sum{};
    Floats4 p;
    if (t > 0) {
      std::memcpy(&p, colours + size_t(indices[a - 1]) * 4, sizeof p);
      sum += second[a - 1] * p;
    }
    for (qint64 x = a; x < b; ++x) {
      std::memcpy(&p, colours + size_t(indices[x]) * 4, sizeof p);
      sum += first[x] * p;
    }
    std::memcpy(across + t * 4, &sum, sizeof sum);
    ++t;
  }
}

// The row scaled across, `times` over: the source rows that fall whole within one target row are
// added to it at once, and a target row that these rows cover whole is the row itself (its shares
// sum to one).
void PictureRows::AddAcrossTimes(int times) {
  const qint64 sh = source_.height();
  const qint64 th = target_.height();
  const qint64 tw = target_.width();
  // Whether the target row being summed holds nothing but shares of this row so far, and the
  // share of it not yet added there.
  bool pure = fresh_[0];
  float owed = 0;
  const auto pay = [&] {
    if (owed > 0) {
      SumInto(0, owed);
      owed = 0;
    }
  };
  while (times > 0 && y_ < sh) {
    const qint64 y = y_;
    const qint64 t = y * th / sh;
    if (limits_)
      limits_->Count(double(tw) * channels_ * work::kSumByte);
    // The last source row of target row t, the first whose end reaches the target row's.
    const qint64 last = ((t + 1) * sh + th - 1) / th - 1;
    if (pure && last < y + times) {
      EmitRow(int(t), -1);
      owed = float(double((last + 1) * th - (t + 1) * sh) / double(sh));
      fresh_[0] = true;
      rowOne_[0] = false;
      times -= int(last + 1 - y);
      y_ = int(last + 1);
      continue;
    }
    pay();
    // Rows y' with (y' + 1) th < (t + 1) sh lie within target row t and end none.
    const qint64 within = std::min<qint64>(times, ((t + 1) * sh - 1) / th - y);
    if (within >= 2) {
      const float share = float(double(within * th) / double(sh));
      SumInto(0, share);
      y_ += int(within);
      times -= int(within);
    } else {
      AddAcross();
      --times;
      // A row that ended its target row leaves the next holding its own share alone.
      pure = y_ * th / sh > t;
    }
  }
  pay();
}

// The row scaled across, added to the target rows it falls in.
void PictureRows::AddAcross() {
  // Source row y spans [y th, (y + 1) th) and target row t spans [t sh, (t + 1) sh).
  const qint64 sh = source_.height();
  const qint64 th = target_.height();
  const qint64 y = y_++;
  const qint64 t = y * th / sh;
  const qint64 inFirst = std::min((t + 1) * sh, (y + 1) * th) - y * th;
  const float first = float(double(inFirst) / double(sh));
  const float second = float(double(th - inFirst) / double(sh));
  // A row not yet summed into is set instead of added to (0 + x is x): it is never cleared.
  SumInto(0, first);
  if (second > 0)
    SumInto(1, second);
  if ((y + 1) * th >= (t + 1) * sh) {
    EmitRow(int(t), 0);
    std::swap(rows_[0], rows_[1]);
    fresh_[0] = fresh_[1];
    fresh_[1] = true;
    rowOne_[0] = rowOne_[1];
    rowOne_[1] = false;
    std::memcpy(rowPixel_[0], rowPixel_[1], sizeof rowPixel_[0]);
  }
}

// The row scaled across, written out where it is kept as its one pixel.
const float *PictureRows::AcrossRow() {
  if (acrossOne_) {
    const qint64 tw = target_.width();
    for (qint64 t = 0; t < tw; ++t)
      std::memcpy(across_.data() + t * 4, acrossPixel_, sizeof acrossPixel_);
    acrossOne_ = false;
  }
  return across_.data();
}

// Target row k (0: the one being summed, 1: the next) takes `share` of the row scaled across;
// a row that nothing is summed into yet is set.
void PictureRows::SumInto(int k, float share) {
  if (acrossOne_ && (fresh_[k] || rowOne_[k])) {
    Floats4 a, v;
    std::memcpy(&a, acrossPixel_, sizeof a);
    if (fresh_[k]) {
      v = a * share;
    } else {
      std::memcpy(&v, rowPixel_[k], sizeof v);
      v += share * a;
    }
    std::memcpy(rowPixel_[k], &v, sizeof v);
    rowOne_[k] = true;
    fresh_[k] = false;
    return;
  }
  float *row = rows_[k].data();
  const size_t n = rows_[k].size();
  if (rowOne_[k]) {
    for (size_t i = 0; i < n; i += 4)
      std::memcpy(row + i, rowPixel_[k], sizeof rowPixel_[k]);
    rowOne_[k] = false;
  }
  AddScaled(row, AcrossRow(), share, n, !fresh_[k]);
  fresh_[k] = false;
}

// Target row y from target row k, or from the row scaled across (-1).
void PictureRows::EmitRow(int y, int k) {
  const bool one = k < 0 ? acrossOne_ : rowOne_[k];
  if (!one) {
    Emit(y, k < 0 ? AcrossRow() : rows_[k].data());
    return;
  }
  const float *pixel = k < 0 ? acrossPixel_ : rowPixel_[k];
  uchar bytes[4];
  for (int c = 0; c < 4; ++c)
    bytes[c] = uchar(int(std::min(std::max(pixel[c] + 0.5f, 0.f), 255.f)));
  uchar *to = placed_.data();
  const qint64 tw = target_.width();
  for (qint64 t = 0; t < tw; ++t)
    std::memcpy(to + t * 4, bytes, 4);
  Finish(to);
  Place(y, to);
}

void PictureRows::Emit(int y, const float *acc) {
  uchar *to = placed_.data();
  const qsizetype n = qsizetype(target_.width()) * channels_;
  qsizetype i = 0;
#ifdef __SSE2__
  // The same rounding, clamping and truncation, sixteen at a time.
  const __m128 half = _mm_set1_ps(0.5f);
  const __m128 zero = _mm_setzero_ps();
  const __m128 most = _mm_set1_ps(255.f);
  const auto ints = [&](const float *from) {
    return _mm_cvttps_epi32(
        _mm_min_ps(_mm_max_ps(_mm_add_ps(_mm_loadu_ps(from), half), zero), most));
  };
  for (; i + 16 <= n; i += 16) {
    const __m128i low = _mm_packs_epi32(ints(acc + i), ints(acc + i + 4));
    const __m128i high = _mm_packs_epi32(ints(acc + i + 8), ints(acc + i + 12));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < n; ++i)
    to[i] = uchar(int(std::min(std::max(acc[i] + 0.5f, 0.f), 255.f)));
  Finish(to);
  Place(y, to);
}

// A finished row of premultiplied alpha becomes straight, as Qt converts it (the PDF writer would
// have made a straight copy of the whole picture); once the last row is done, a picture with no
// pixel short of opaque is held opaque, which the PDF writer embeds without a mask.
void PictureRows::Finish(uchar *row) {
  if (!straighten_)
    return;
  const int w = target_.width();
  bool opaque = true;
  for (int x = 0; x < w && opaque; ++x) {
    QRgb pixel;
    std::memcpy(&pixel, row + size_t(x) * 4, sizeof pixel);
    opaque = qAlpha(pixel) == 255;
  }
  if (!opaque) {
    opaque_ = false;
    const QImage straight = QImage(row, w, 1, QImage::Format_ARGB32_Premultiplied)
                                .convertToFormat(QImage::Format_ARGB32);
    std::memcpy(row, straight.constBits(), size_t(w) * 4);
  }
  if (++finished_ == target_.height() && opaque_)
    out_->reinterpretAsFormat(QImage::Format_RGB32);
}

// Target row y of the file's orientation, turned as the file says (as Qt's reader turns it:
// mirrored, then turned a quarter clockwise). Each pixel of the zeroed picture is stored once,
// and a pixel of zeros not at all.
void PictureRows::Place(int y, const uchar *row) {
  const int c = channels_;
  const int w = target_.width();
  const int h = target_.height();
  const bool mirror = turn_ & QImageIOHandler::TransformationMirror;
  const int yy = (turn_ & QImageIOHandler::TransformationFlip) ? h - 1 - y : y;
  static constexpr uchar kZero[4] = {};
  if (limits_)
    limits_->Count(double(w) * c * StoreByteWork(straighten_));
  size_t written = 0;
  if (!(turn_ & QImageIOHandler::TransformationRotate90)) {
    uchar *to = out_->scanLine(yy);
    if (!mirror) {
      written = Store(to, row, size_t(w) * c);
    } else {
      for (int x = 0; x < w; ++x)
        if (std::memcmp(row + size_t(x) * c, kZero, size_t(c)) != 0) {
          std::memcpy(to + size_t(w - 1 - x) * c, row + size_t(x) * c, size_t(c));
          written += size_t(c);
        }
    }
  } else {
    // Turned: the row becomes column h - 1 - yy, top to bottom.
    uchar *bits = out_->bits();
    const qsizetype stride = out_->bytesPerLine();
    const size_t column = size_t(h - 1 - yy) * c;
    for (int x = 0; x < w; ++x) {
      const int xx = mirror ? w - 1 - x : x;
      if (std::memcmp(row + size_t(x) * c, kZero, size_t(c)) != 0) {
        std::memcpy(bits + xx * stride + column, row + size_t(x) * c, size_t(c));
        written += size_t(c);
      }
    }
  }
  gStored.fetch_add(qint64(written), std::memory_order_relaxed);
}

} // namespace platform
