#pragma once
// A picture's rows, as a decoder gives them top to bottom, scaled down by area as they come and
// placed turned into the one picture that is kept: the decoded picture is never held whole.
#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QtGlobal>
#include <cstring>
#include <vector>

namespace platform {

// Millimetres in an inch, and the bytes of a decoded pixel that the picture limit counts.
inline constexpr double kMmPerInch = 25.4;
inline constexpr int kBytesPerPixel = 4;

// What one of the row-by-row readers made of a file. No other reader tries a file one of them
// did not decode.
enum class PictureRead {
  Decoded, // the picture
  Refused, // it needs more than the limits or takes too long
  Damaged, // its data break off or contradict its header
  NotOurs  // the library does not read its coding (a colour space, a row layout it has no way for)
};

// Work: what decoding a picture costs, as the decoders count it while they decode and the header
// looks estimate it before, in one unit: about a nanosecond of the processor the costs were
// measured on (an x86-64 core of 2026 on a quiet virtual machine). A file under the small-file
// size may take kSmallFileWork, some 0.9 s there: real pictures that small need that much, and no
// decode can tell them from a hostile file by their header. An interlaced A3 frame at 600 dpi of
// 16 bits RGBA, as its header judges it, may take 0.79e9, an interlaced A3 GIF frame 0.78e9, an
// interlaced A3 scan at 1200 dpi of one bit 0.73e9; a PNG's filters and a JPEG's scans are counted
// as they are done, and the decode is refused once they would pass it. The header looks leave out
// the picture's own bytes, which its printed size decides; each decode adds them before it starts.
namespace work {
inline constexpr double kSmallFileWork = 1.0e9;
// The scaling: each byte of a source row scaled across, and each byte of the target row it is
// summed into, for every source row.
inline constexpr double kAcrossByte = 0.55;
inline constexpr double kSumByte = 0.45;
// A row of palette indices: each index made a pixel (at the file's own size) or scaled across.
inline constexpr double kIndexPixel = 1.0;
// A byte of the picture written, once, its page's first write included: in huge pages, and in
// the plain pages of a picture with alpha (on a virtual machine some microseconds a page).
inline constexpr double kStoreByte = 0.4;
inline constexpr double kStorePlainByte = 1.5;
// Its most for a picture of `pixels` source pixels of `bytes` each, given in rows of `given`
// bytes a pixel, whatever its printed size, the picture's own bytes left out.
inline double Scaling(double pixels, int bytes, int given) {
  return pixels * (given * kAcrossByte + bytes * kSumByte);
}
} // namespace work

// What a decode may take.
struct PictureLimits {
  qint64 pictureBytes = 0; // the picture kept, at its printed size
  qint64 totalBytes = 0;   // the whole decode: the picture, the rows and the decoder's own memory
  qint64 extraBytes = 0;   // the whole decode beyond the picture it makes
  qint64 blocks = 0;       // blocks a JPEG decodes, over all its scans
  qint64 dataBytes = 0;    // the file's bytes that carry picture data (a JPEG's scans, PNG's IDAT)
  // Beyond the picture, for what a progressive JPEG's or interlaced PNG's own data can fill: a
  // real file codes every block in at least one bit, so a small one may still be a blank frame.
  qint64 filledExtraBytes = 0;
  bool smallFile = false; // under the small-file size: its work is bounded in time as well
  double *work = nullptr; // where the decoder counts its work, if anywhere

  void Count(double units) const {
    if (work)
      *work += units;
  }
  // Whether `more` work besides that counted so far would pass what a small file may take.
  bool WouldPass(double more) const {
    return smallFile && work && *work + more > work::kSmallFileWork;
  }

  // Bytes the decode may hold besides a picture of `picture` bytes; negative when the picture
  // itself is over its limit. `filled`: the file's own data can fill what the decode holds for it
  // (a real file's can, a few bytes that claim a huge picture cannot), which may then take
  // filledExtraBytes.
  qint64 Beyond(qint64 picture, bool filled) const;
};

// Zeroed memory that a decode writes whole before it reads it: a picture with no alpha, the rows
// an interlaced file's first passes fill. Where it is large it is asked for in huge pages, as on a
// virtual machine the first write of each small page costs microseconds (a quarter of a second
// for a frame of 125 MB); else, and where the system gives none, in plain pages.
class WrittenMemory {
public:
  explicit WrittenMemory(size_t bytes);
  WrittenMemory(WrittenMemory &&other) noexcept;
  WrittenMemory(const WrittenMemory &) = delete;
  WrittenMemory &operator=(const WrittenMemory &) = delete;
  ~WrittenMemory();
  // Null when none could be had.
  uchar *data() const { return data_; }
  // Its pages wholly before `end`, not to be read again, given back to the system where it was
  // mapped (a read after would find zeros).
  void GiveBack(size_t end);
  // Bytes given back by every WrittenMemory of the process so far, which tests count.
  static qint64 GivenBackBytes();
  // The memory given up to a picture of `size`, `line` bytes a row, freed with it.
  QImage Picture(QSize size, qsizetype line, QImage::Format format) &&;

private:
  uchar *data_ = nullptr;
  void *mapped_ = nullptr; // where it was mapped, if it was
  size_t length_ = 0;
  size_t given_ = 0; // bytes from data_ given back
};

// The size a picture of `native` pixels is held at when printed at `printedMM` (both in the same
// orientation): PictureDpiMax across the printed size, its aspect kept, never larger than
// `native`; `native` when no printed size is given.
QSize PrintedPixels(QSize native, QSizeF printedMM, int dpi);

class PictureRows {
public:
  // Bytes of a row's pixel in `format` (Grayscale8: 1; RGB32 and ARGB32_Premultiplied: 4).
  static int BytesPerPixel(QImage::Format format);
  // Bytes the scaling itself holds besides the picture, for a picture `target` pixels wide.
  static qint64 WorkingBytes(QSize source, QSize target, QImage::Format format);
  // The work of writing a picture of `target`, whatever rows it is made of.
  static double StoreWork(QSize target, QImage::Format format);
  // The work that Add counts for every row of `source`, each given once (of red, green and blue
  // where `rgb`), the picture's writing included.
  static double RowsWork(QSize source, QSize target, QImage::Format format, bool rgb = false);
  // The same for rows of palette indices, as AddIndexed takes them.
  static double IndexedRowsWork(QSize source, QSize target);

  // Rows of `source` pixels go into `*out`, made here at `target` (in the file's orientation, no
  // larger than `source`) and turned as `turn`. False when the picture cannot be made. Rows of
  // premultiplied alpha (summed so, as scaling needs) are held with straight alpha, the form
  // Qt's PDF writer embeds without a copy of its own, and a picture whose every pixel came opaque
  // is held opaque. The picture is made zeroed and its pixels of zero are not written, so that no
  // page of a transparent middle is written (one only read need take no memory).
  bool Start(QSize source, QSize target, QImage::Format format,
             QImageIOHandler::Transformations turn, QImage *out);
  // Where the scaling's work is counted.
  void CountInto(const PictureLimits *limits) { limits_ = limits; }
  // The rows Add takes are of three bytes a pixel, red, green and blue, for a picture of RGB32:
  // made its pixels as they are scaled, with no row of pixels made first.
  void TakeRgb() { rgb_ = channels_ == 4 && !straighten_; }
  // The next source row, in the picture's format, `times` over.
  void Add(const uchar *row, int times = 1);
  // The colours of the rows of indices AddIndexed takes: 256 pixels of the picture's format of 4
  // bytes.
  void SetPalette(const QRgb *colours);
  // The next source row as one byte a pixel, indices of the palette, `times` over: no row of
  // pixels is made to be scaled.
  void AddIndexed(const uchar *indices, int times = 1);
  // Source rows still wanted.
  int Missing() const { return source_.height() - y_; }
  // Bytes written into pictures by every PictureRows of the process so far: what is left zeroed
  // is not among them, which tests count.
  static qint64 StoredBytes();

private:
  void AddAcross();
  void AddAcrossTimes(int times);
  void AcrossIndexed(const uchar *indices);
  void Place(int y, const uchar *row);
  void Emit(int y, const float *acc);
  const float *AcrossRow();
  void SumInto(int k, float share);
  void EmitRow(int y, int k);
  void Finish(uchar *row);

  QSize source_, target_;
  int channels_ = 4;
  bool rgb_ = false; // rows of red, green and blue
  QImageIOHandler::Transformations turn_;
  QImage *out_ = nullptr;
  const PictureLimits *limits_ = nullptr;
  int y_ = 0; // source rows taken
  // Premultiplied rows made straight, and whether every pixel so far is opaque.
  bool straighten_ = false;
  bool opaque_ = true;
  int finished_ = 0; // target rows done
  // Each source column's share of one or two target columns.
  std::vector<int> column_;
  std::vector<float> first_, second_;
  std::vector<int> start_; // each target column's first source column, and the source's width
  QRgb palette_[256] = {};
  std::vector<float> paletteFloats_; // the palette's channels, as the scaling sums them
  std::vector<float> across_;        // the current source row, scaled across
  std::vector<float> rows_[2];       // the target row being summed, and the next one
  bool fresh_[2] = {true, true};     // which of them nothing is summed into yet
  // A row of indices of one colour, and the target rows summed from such rows alone, are kept
  // as their one pixel until a row of another kind is summed into them: a blank or striped band
  // is summed and rounded a pixel at a time.
  bool acrossOne_ = false;
  float acrossPixel_[4] = {};
  bool rowOne_[2] = {false, false};
  float rowPixel_[2][4] = {};
  std::vector<uchar> placed_; // a finished row in bytes, before it is stored
};

// Rows the same as the one before go to the scaling together: a blank band is scaled across once.
struct RepeatedRows {
  PictureRows *rows;
  qsizetype bytes;
  const uchar *row; // the last row, not yet added
  int times;
  bool indexed = false; // rows of palette indices

  void Add(const uchar *next) {
    if (times > 0 && std::memcmp(next, row, size_t(bytes)) == 0) {
      ++times;
      return;
    }
    Flush();
    row = next;
    times = 1;
  }
  void Flush() {
    if (times > 0 && indexed)
      rows->AddIndexed(row, times);
    else if (times > 0)
      rows->Add(row, times);
    times = 0;
  }
};

} // namespace platform
