#include "platform/picture/Picture.h"

#include "platform/FileService.h"
#include "platform/picture/BmpPicture.h"
#include "platform/picture/GifPicture.h"
#include "platform/picture/JpegPicture.h"
#include "platform/picture/PictureRows.h"
#include "platform/picture/PngPicture.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QRgba64>
#include <QtEndian>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace platform {
namespace {

// A picture of 16 bits a channel decodes at 8 bytes a pixel, twice what the limit counts: the
// decoder's own limit is set that much higher, so that such a picture prints wherever one of 8
// bits would.
constexpr int kDeepBytesPerPixel = 8;

// The formats our own readers take, known by their first bytes as Qt's reader knows them.
enum class Kind { Jpeg, Png, Gif, RleBmp, Other };

Kind KindOf(QFile &file) {
  const QByteArray head = file.peek(34);
  if (head.startsWith("\xFF\xD8"))
    return Kind::Jpeg;
  if (head.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
    return Kind::Png;
  if (IsGif(head))
    return Kind::Gif;
  if (IsRleBmp(head))
    return Kind::RleBmp;
  return Kind::Other;
}

// What our own look at a file's header finds before any reader decodes it: a JPEG's, a PNG's and a
// GIF's by libjpeg's, libpng's and giflib's header reads under our bounds, a run-length BMP's by
// ours; the size of any other format as Qt's reader tells it.
struct Look {
  Kind kind = Kind::Other;
  QSize size; // as stored
  PngHeader png;
  double work = 0; // the most work its rows can take, where the look estimates it
  QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone;
  bool ok = false; // a header our reader takes (for Other: a format Qt's reader knows)

  QSize shown() const {
    return turn & QImageIOHandler::TransformationRotate90 ? size.transposed() : size;
  }
};

Look LookAt(QFile &file) {
  Look look;
  look.kind = KindOf(file);
  if (look.kind == Kind::Jpeg) {
    JpegHeader header;
    look.ok = ReadJpegHeader(file, &header);
    look.size = header.size;
    look.turn = header.turn;
  } else if (look.kind == Kind::Png) {
    look.ok = ReadPngHeader(file, &look.png);
    look.size = look.png.size;
    look.work = look.ok ? PngWork(look.png) : 0;
  } else if (look.kind == Kind::Gif) {
    look.ok = ReadGifHeader(file, &look.size, &look.work);
  } else if (look.kind == Kind::RleBmp) {
    look.ok = ReadRleBmpHeader(file, &look.size);
    look.work = look.ok ? RleBmpWork(look.size) : 0;
  } else {
    QImageReader reader(&file);
    look.ok = reader.canRead();
    look.size = reader.size();
  }
  file.seek(0);
  return look;
}

// A picture file and Qt's reader over it (declared last: it goes before the file it reads), for
// formats our readers do not take. The reader takes from the file only what decoding needs.
struct Picture {
  QFile file;
  QImageReader reader;

  // False when the file may not be read.
  bool open(const QString &path) {
    if (!OpenRegularFile(file, ResolveCaseInsensitive(path)))
      return false;
    reader.setDevice(&file);
    reader.setAutoTransform(true);
    return true;
  }

  // False when the header tells a size whose pixels would take more than the program's limit at
  // 4 bytes each: refused before the decoder allocates anything.
  bool withinLimit(QSize size) const {
    if (!size.isValid())
      return true;
    const double bytes = double(size.width()) * double(size.height()) * kDeepBytesPerPixel;
    return bytes <= double(QImageReader::allocationLimit()) * 1024 * 1024;
  }
};

// The most pixels a file of another format can fill from each of its bytes, as its header tells
// how they are stored: a BMP's own depth, or 255 pixels in 2 bytes when run-length coded;
// otherwise a deflated picture of one bit a pixel. Qt's reader makes the whole picture before it
// reads a pixel.
double PixelsPerByte(QFile &file, const QByteArray &format) {
  if (format == "bmp") {
    const QByteArray h = file.peek(34);
    if (h.size() >= 30 && h.startsWith("BM")) {
      const bool core = qFromLittleEndian<quint32>(h.constData() + 14) == 12;
      const int depth = qFromLittleEndian<quint16>(h.constData() + (core ? 24 : 28));
      const quint32 coding =
          core || h.size() < 34 ? 0 : qFromLittleEndian<quint32>(h.constData() + 30);
      if (coding == 1 || coding == 2) // RLE8, RLE4
        return 255 / 2.0;
      if (depth > 0)
        return 8.0 / depth;
    }
  }
  return 8 * 1032.0;
}

// Whether a file of another format can fill the pixels its header declares.
bool CanFill(QFile &file, const QByteArray &format, QSize size) {
  return double(size.width()) * size.height() <= double(file.size()) * PixelsPerByte(file, format);
}

// A JPEG that even at libjpeg's coarsest scale (1/8) is larger than A3 at PictureDpiMax, turned
// either way: no paper needs it.
bool JpegBeyondAnyPaper(QSize native) {
  const QSize coarsest = JpegScaledSize(native, 1);
  const QSize a3(int(std::ceil(297 * PictureDpiMax / kMmPerInch)),
                 int(std::ceil(420 * PictureDpiMax / kMmPerInch)));
  const auto within = [&](QSize box) {
    return coarsest.width() <= box.width() && coarsest.height() <= box.height();
  };
  return !within(a3) && !within(a3.transposed());
}

// The whole decode of any picture stays under kDecodeMaxBytes; that of a file under
// kSmallFileBytes under kSmallFileExtraBytes beyond the picture it makes, so that a few bytes
// cannot ask for hundreds of megabytes. A JPEG's blocks decoded over all scans are bounded for
// any file: a progressive A3 at 600 dpi takes some 15 million.
constexpr qint64 kDecodeMaxBytes = qint64(600) << 20;
constexpr qint64 kSmallFileBytes = qint64(1) << 20;
constexpr qint64 kSmallFileExtraBytes = qint64(100) << 20;
constexpr qint64 kMaxWorkBlocks = 64'000'000;

// Whether a file of a format our readers take passes what its header is judged by: a JPEG at
// the size its print decodes it at, which the printed size decides (its work is bounded as its
// scans come); a PNG, a GIF and a run-length BMP by the work of their rows, as they are decoded
// row by row into their printed size, which for a small file is the most its data could ask
// for; the last two when their data can fill the pixels they declare (a GIF's look sees to it,
// as only its frame's pixels need data).
bool OwnBoundsHold(QFile &file, const Look &look) {
  if (!look.ok)
    return false;
  if (file.size() < kSmallFileBytes && look.work > work::kSmallFileWork)
    return false;
  switch (look.kind) {
  case Kind::Jpeg:
    return !JpegBeyondAnyPaper(look.size);
  case Kind::Png:
    return PngWithinWork(look.png);
  case Kind::Gif:
    return true;
  case Kind::RleBmp:
    return RleBmpWithinWork(look.size) && CanFill(file, "bmp", look.size);
  case Kind::Other:
    break;
  }
  return false;
}

PictureLimits DecodeLimits(qint64 fileBytes, qint64 dataBytes, double *work) {
  const qint64 picture = PictureLimitBytes();
  // The decoder's own memory may be twice the picture limit: a progressive A3 at 600 dpi needs
  // 209 MB of coefficients (418 MB unsubsampled) besides its picture.
  const qint64 extra = fileBytes < kSmallFileBytes ? kSmallFileExtraBytes : kDecodeMaxBytes;
  return {picture,
          kDecodeMaxBytes,
          std::min(extra, 2 * picture),
          kMaxWorkBlocks,
          dataBytes,
          std::min(kDecodeMaxBytes, 2 * picture),
          fileBytes < kSmallFileBytes,
          work};
}

// The bytes of a file under the small-file size that carry its picture data; past that size the
// file's own (its allowance does not depend on them).
qint64 DataBytes(QFile &file, Kind kind) {
  const qint64 size = file.size();
  // A GIF's and a run-length BMP's allowance does not depend on them either.
  if (size >= kSmallFileBytes || kind == Kind::Gif || kind == Kind::RleBmp)
    return size;
  const QByteArray bytes = file.read(kSmallFileBytes);
  file.seek(0);
  return kind == Kind::Jpeg ? JpegScanBytes(bytes) : PngDataBytes(bytes);
}

bool IsDeep(QImage::Format f) {
  return f == QImage::Format_RGBX64 || f == QImage::Format_RGBA64 ||
         f == QImage::Format_RGBA64_Premultiplied;
}

QImage::Format EightBitsOf(QImage::Format f) {
  switch (f) {
  case QImage::Format_RGBA64:
    return QImage::Format_ARGB32;
  case QImage::Format_RGBA64_Premultiplied:
    return QImage::Format_ARGB32_Premultiplied;
  default:
    return QImage::Format_RGB32;
  }
}

// A picture of 16 bits a channel, decoded into a buffer of ours and taken down to 8 bits in that
// same buffer, which then shrinks to its half: the picture is never held twice. `size` has passed
// the limit.
QImage ReadDeep(QImageReader &reader, QSize size, QImage::Format format) {
  const qsizetype w = size.width();
  const qsizetype h = size.height();
  const qsizetype deepLine = w * kDeepBytesPerPixel;
  auto *buffer = static_cast<uchar *>(std::malloc(size_t(deepLine * h)));
  if (!buffer)
    return {};
  QColorSpace colorSpace;
  {
    // Qt's reader fills a picture of the right size and format where it stands.
    QImage view(buffer, int(w), int(h), deepLine, format);
    if (!reader.read(&view)) {
      std::free(buffer);
      return {};
    }
    if (view.constBits() != buffer) {
      // It made a picture of its own: that one, converted as any.
      std::free(buffer);
      if (view.depth() > 32)
        view.convertTo(EightBitsOf(view.format()));
      return view;
    }
    colorSpace = view.colorSpace();
  }
  // Each pixel's 8 bytes become 4 at or before where they were read: nothing is overwritten
  // before it is read.
  for (qsizetype y = 0; y < h; ++y) {
    const uchar *from = buffer + y * deepLine;
    uchar *to = buffer + y * w * kBytesPerPixel;
    for (qsizetype x = 0; x < w; ++x) {
      quint64 deep;
      std::memcpy(&deep, from + x * kDeepBytesPerPixel, sizeof deep);
      const QRgb rgb = QRgba64::fromRgba64(deep).toArgb32();
      std::memcpy(to + x * kBytesPerPixel, &rgb, sizeof rgb);
    }
  }
  if (auto *smaller = static_cast<uchar *>(std::realloc(buffer, size_t(w * h * kBytesPerPixel))))
    buffer = smaller;
  QImage image(
      buffer, int(w), int(h), w * kBytesPerPixel, EightBitsOf(format),
      [](void *p) { std::free(p); }, buffer);
  image.setColorSpace(colorSpace);
  return image;
}

bool gOwnDecodersUnavailable = false;

} // namespace

bool SetOwnDecodersUnavailable(bool unavailable) {
  return std::exchange(gOwnDecodersUnavailable, unavailable);
}

qint64 PictureLimitBytes() {
  return qint64(QImageReader::allocationLimit()) * 1024 * 1024 * kBytesPerPixel /
         kDeepBytesPerPixel;
}

void SetPictureLimit(int megabytes) {
  QImageReader::setAllocationLimit(megabytes * (kDeepBytesPerPixel / kBytesPerPixel));
}

QImage ReadPicture(const QString &file, QSizeF printedMM, PictureReport *report) {
  auto p = std::make_unique<Picture>();
  if (!p->open(file))
    return {};
  const Look look = LookAt(p->file);
  PictureReport unreported;
  if (!report)
    report = &unreported;
  report->estimate = look.work;
  if (look.kind != Kind::Other) {
    // Ours from the header on: whatever our decoders refuse or find damaged, no other reader
    // tries, as Qt's would take what the file claims.
    if (!OwnBoundsHold(p->file, look))
      return {};
    if (!gOwnDecodersUnavailable) {
      const PictureLimits limits =
          DecodeLimits(p->file.size(), DataBytes(p->file, look.kind), &report->work);
      QImage image;
      PictureRead read = PictureRead::Refused;
      if (look.kind == Kind::Jpeg)
        read = ReadJpeg(p->file, printedMM, PictureDpiMax, look.turn, limits, &image);
      else if (look.kind == Kind::Png)
        read = ReadPng(p->file, printedMM, PictureDpiMax, limits, &image);
      else if (look.kind == Kind::Gif)
        read = ReadGif(p->file, printedMM, PictureDpiMax, limits, &image);
      else
        read = ReadRleBmp(p->file, printedMM, PictureDpiMax, limits, &image);
      return read == PictureRead::Decoded ? image : QImage();
    }
  } else if (!look.ok || look.size.isEmpty() || !CanFill(p->file, p->reader.format(), look.size)) {
    return {};
  }
  // Qt's reader decodes whole and scales once to the printed size.
  QImageReader &reader = p->reader;
  const QSize native = reader.size();
  const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
  const QSize size =
      PrintedPixels(native, turned ? printedMM.transposed() : printedMM, PictureDpiMax);
  if (!p->withinLimit(native))
    return {};
  if (size != native)
    reader.setScaledSize(size);
  else if (size.isValid() && IsDeep(reader.imageFormat()))
    return ReadDeep(reader, size, reader.imageFormat());
  QImage image = reader.read();
  // Paper shows no more than 8 bits a channel; the document keeps the picture at half the memory.
  if (image.depth() > 32)
    image.convertTo(EightBitsOf(image.format()));
  return image;
}

QSize ReadPictureSize(const QString &file, PictureReport *report) {
  Picture p;
  if (!p.open(file))
    return {};
  const Look look = LookAt(p.file);
  if (report)
    report->estimate = look.work;
  if (look.kind != Kind::Other)
    return OwnBoundsHold(p.file, look) ? look.shown() : QSize();
  // Another format is read only when the size it declares passes the bounds.
  QImageReader &reader = p.reader;
  QSize size = look.size;
  if (!look.ok || size.isEmpty() || !p.withinLimit(size) || !CanFill(p.file, reader.format(), size))
    return {};
  if (reader.transformation() & QImageIOHandler::TransformationRotate90)
    size.transpose();
  return size;
}

} // namespace platform
