#include "platform/picture/Picture.h"

#include "platform/FileService.h"
#include "platform/picture/BmpPicture.h"
#include "platform/picture/GifPicture.h"
#include "platform/picture/IcoPicture.h"
#include "platform/picture/JpegPicture.h"
#include "platform/picture/PictureRows.h"
#include "platform/picture/PngPicture.h"
#include "platform/picture/PnmPicture.h"
#include "platform/picture/XbmPicture.h"
#include "platform/picture/XpmPicture.h"

#include <QFile>
#include <QImageReader>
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

// A file's format, known by its first bytes, never by its name: the formats our own readers
// decode, those Qt's reader decodes once our look has bounded them, and the rest, not read.
enum class Kind { Jpeg, Png, Gif, RleBmp, Bmp, Ico, Pnm, Xbm, Xpm, Unknown };

// Enough of a file's start to know its format by: an XBM's "#define" lines may follow 4 kB of
// comment.
constexpr qint64 kKindBytes = 4096 + 300;

Kind KindOf(QFile &file) {
  const QByteArray head = file.peek(kKindBytes);
  if (head.startsWith("\xFF\xD8"))
    return Kind::Jpeg;
  if (head.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
    return Kind::Png;
  if (IsGif(head))
    return Kind::Gif;
  if (IsRleBmp(head))
    return Kind::RleBmp;
  if (head.startsWith("BM"))
    return Kind::Bmp;
  if (IsIco(head))
    return Kind::Ico;
  if (IsPnm(head))
    return Kind::Pnm;
  if (IsXpm(head))
    return Kind::Xpm;
  if (IsXbm(head))
    return Kind::Xbm;
  return Kind::Unknown;
}

// The name Qt's reader knows each format by: it is told the format our look found, so that it
// does not judge the file another way.
QByteArray QtFormatOf(Kind kind) {
  switch (kind) {
  case Kind::Jpeg:
    return "jpeg";
  case Kind::Png:
    return "png";
  case Kind::Gif:
    return "gif";
  case Kind::RleBmp:
  case Kind::Bmp:
    return "bmp";
  case Kind::Ico:
    return "ico";
  case Kind::Xbm:
    return "xbm";
  case Kind::Xpm:
    return "xpm";
  case Kind::Pnm: // told by its look
  case Kind::Unknown:
    break;
  }
  return {};
}

// What our own look at a file's header finds before any reader decodes it: a JPEG's, a PNG's and a
// GIF's by libjpeg's, libpng's and giflib's header reads under our bounds, the rest by ours. An
// ICO's first entry is looked at down to what it holds: a PNG inside as any PNG.
struct Look {
  Kind kind = Kind::Unknown;
  QSize size; // as stored
  PngHeader png;
  IcoEntry ico;
  QByteArray qtFormat;
  double work = 0; // the most work its rows can take, where the look estimates it
  QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone;
  PictureFault fault = PictureFault::None; // why the file is not read

  bool ok() const { return fault == PictureFault::None; }
  // A PNG, whether a file of its own or inside an ICO.
  bool isPng() const { return kind == Kind::Png || (kind == Kind::Ico && ico.png); }
  // Decoded by our own readers row by row into its printed size.
  bool ours() const {
    return kind == Kind::Jpeg || kind == Kind::Png || kind == Kind::Gif || kind == Kind::RleBmp ||
           isPng();
  }
  QSize shown() const {
    return turn & QImageIOHandler::TransformationRotate90 ? size.transposed() : size;
  }
};

PictureFault Broken(bool read) { return read ? PictureFault::None : PictureFault::Damaged; }

Look LookAt(QFile &file) {
  Look look;
  look.kind = KindOf(file);
  look.qtFormat = QtFormatOf(look.kind);
  switch (look.kind) {
  case Kind::Jpeg: {
    JpegHeader header;
    look.fault = Broken(ReadJpegHeader(file, &header));
    look.size = header.size;
    look.turn = header.turn;
    break;
  }
  case Kind::Png:
    look.fault = Broken(ReadPngHeader(file, &look.png));
    look.size = look.png.size;
    look.work = look.ok() ? PngWork(look.png) : 0;
    break;
  case Kind::Gif:
    look.fault = Broken(ReadGifHeader(file, &look.size, &look.work));
    break;
  case Kind::RleBmp:
    look.fault = Broken(ReadRleBmpHeader(file, &look.size));
    look.work = look.ok() ? RleBmpWork(look.size) : 0;
    break;
  case Kind::Bmp:
    look.fault = ReadBmpHeader(file, &look.size);
    break;
  case Kind::Ico:
    look.fault = ReadIcoHeader(file, &look.ico);
    look.size = look.ico.size;
    if (look.ok() && look.ico.png) {
      DeviceRange entry(&file, look.ico.offset, look.ico.bytes);
      look.fault = Broken(ReadPngHeader(entry, &look.png));
      look.size = look.png.size;
      look.work = look.ok() ? PngWork(look.png) : 0;
    }
    break;
  case Kind::Pnm:
    look.fault = ReadPnmHeader(file, &look.size, &look.qtFormat);
    break;
  case Kind::Xbm:
    look.fault = ReadXbmHeader(file, &look.size);
    break;
  case Kind::Xpm:
    look.fault = ReadXpmHeader(file, &look.size);
    break;
  case Kind::Unknown:
    look.fault = PictureFault::FormatNotRead;
    break;
  }
  if (look.ok() && look.size.isEmpty())
    look.fault = PictureFault::Damaged;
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

  // Qt's reader takes the file as the format our look found, and no other.
  void take(const QByteArray &format) {
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
  }
};

// False when a header tells a size whose pixels would take more than the program's limit at
// 4 bytes each: refused before the decoder allocates anything.
bool WithinLimit(QSize size) {
  const double bytes = double(size.width()) * double(size.height()) * kDeepBytesPerPixel;
  return bytes <= double(QImageReader::allocationLimit()) * 1024 * 1024;
}

// The most pixels a run-length BMP can fill from each of its bytes: 255 in 2 bytes.
constexpr double kRlePixelsPerByte = 255 / 2.0;

// Whether a run-length BMP can fill the pixels its header declares.
bool CanFill(QFile &file, QSize size) {
  return double(size.width()) * size.height() <= double(file.size()) * kRlePixelsPerByte;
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

// Why a file our look has read does not pass what its header is judged by, or None: a JPEG at
// the size its print decodes it at, which the printed size decides; a PNG, a GIF and a run-length
// BMP by the work of their rows, as they are decoded row by row into their printed size, and the
// last two when their data can fill the pixels they declare (a GIF's look sees to it, as only its
// frame's pixels need data); a file Qt's reader decodes whole by the pixels it declares, its data
// seen to fill them by its look.
PictureFault OwnBounds(QFile &file, const Look &look) {
  if (!look.ok())
    return look.fault;
  if (file.size() < kSmallFileBytes && look.work > work::kSmallFileWork)
    return PictureFault::TooMuchWork;
  switch (look.kind) {
  case Kind::Jpeg:
    return JpegBeyondAnyPaper(look.size) ? PictureFault::BeyondAnyPaper : PictureFault::None;
  case Kind::Gif:
    return PictureFault::None;
  case Kind::RleBmp:
    return RleBmpWithinWork(look.size) && CanFill(file, look.size) ? PictureFault::None
                                                                   : PictureFault::TooMuchWork;
  default:
    break;
  }
  if (look.isPng())
    return PngWithinWork(look.png) ? PictureFault::None : PictureFault::TooMuchWork;
  return WithinLimit(look.size) ? PictureFault::None : PictureFault::BeyondAnyPaper;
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
// `device` is the picture's own bytes (an ICO's entry for the PNG inside), `fileBytes` the file's.
qint64 DataBytes(QIODevice &device, Kind kind, qint64 fileBytes) {
  // A GIF's and a run-length BMP's allowance does not depend on them either.
  if (fileBytes >= kSmallFileBytes || kind == Kind::Gif || kind == Kind::RleBmp)
    return fileBytes;
  const QByteArray bytes = device.read(kSmallFileBytes);
  device.seek(0);
  return kind == Kind::Jpeg ? JpegScanBytes(bytes) : PngDataBytes(bytes);
}

PictureFault FaultOf(PictureRead read) {
  switch (read) {
  case PictureRead::Decoded:
    return PictureFault::None;
  case PictureRead::Refused:
    return PictureFault::TooMuchWork;
  case PictureRead::Damaged:
    return PictureFault::Damaged;
  case PictureRead::NotOurs:
    return PictureFault::FormatNotRead;
  }
  return PictureFault::Damaged;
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

// A picture read whole by Qt's reader, held in the least that shows it: grey as grey, 16 bits
// a channel as 8.
QImage Held(QImage image) {
  if (image.format() == QImage::Format_Grayscale16 ||
      (image.format() == QImage::Format_Indexed8 && image.isGrayscale()))
    image.convertTo(QImage::Format_Grayscale8);
  else if (image.depth() > 32)
    image.convertTo(EightBitsOf(image.format()));
  return image;
}

} // namespace

qint64 PictureLimitBytes() {
  return qint64(QImageReader::allocationLimit()) * 1024 * 1024 * kBytesPerPixel /
         kDeepBytesPerPixel;
}

void SetPictureLimit(int megabytes) {
  QImageReader::setAllocationLimit(megabytes * (kDeepBytesPerPixel / kBytesPerPixel));
}

QImage ReadPicture(const QString &file, QSizeF printedMM, PictureReport *report) {
  PictureReport unreported;
  if (!report)
    report = &unreported;
  PictureFault &fault = report->fault;
  fault = PictureFault::None;
  auto p = std::make_unique<Picture>();
  if (!p->open(file)) {
    fault = PictureFault::Unreadable;
    return {};
  }
  const Look look = LookAt(p->file);
  // Whatever our look or our decoders refuse or find damaged, no other reader tries, as Qt's
  // would take what the file claims.
  report->estimate = look.work;
  fault = OwnBounds(p->file, look);
  if (fault != PictureFault::None)
    return {};
  if (look.ours()) {
    QImage image;
    PictureRead read = PictureRead::Refused;
    if (look.isPng()) {
      DeviceRange entry(&p->file, look.kind == Kind::Ico ? look.ico.offset : 0,
                        look.kind == Kind::Ico ? look.ico.bytes : p->file.size());
      const PictureLimits limits =
          DecodeLimits(p->file.size(), DataBytes(entry, Kind::Png, p->file.size()), &report->work);
      read = ReadPng(entry, printedMM, PictureDpiMax, limits, &image);
    } else {
      const PictureLimits limits = DecodeLimits(
          p->file.size(), DataBytes(p->file, look.kind, p->file.size()), &report->work);
      if (look.kind == Kind::Jpeg)
        read = ReadJpeg(p->file, printedMM, PictureDpiMax, look.turn, limits, &image);
      else if (look.kind == Kind::Gif)
        read = ReadGif(p->file, printedMM, PictureDpiMax, limits, &image);
      else
        read = ReadRleBmp(p->file, printedMM, PictureDpiMax, limits, &image);
    }
    fault = FaultOf(read);
    return read == PictureRead::Decoded ? image : QImage();
  }
  // Qt's reader decodes whole, as the format our look found, and scales once to the printed size
  // computed from the size our look found.
  QImageReader &reader = p->reader;
  p->take(look.qtFormat);
  // It must see the picture our look bounded (an ICO's reader tells its directory's size, a BMP's
  // the height of one stored top down as negative).
  const QSize qtSize = reader.size();
  if (!look.ours() && look.kind != Kind::Ico &&
      QSize(qAbs(qtSize.width()), qAbs(qtSize.height())) != look.size) {
    fault = PictureFault::Damaged;
    return {};
  }
  const QSize native = look.size;
  if (!WithinLimit(native)) {
    fault = PictureFault::BeyondAnyPaper;
    return {};
  }
  const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
  const QSize size =
      PrintedPixels(native, turned ? printedMM.transposed() : printedMM, PictureDpiMax);
  if (size != native)
    reader.setScaledSize(size);
  QImage image = reader.read();
  if (image.isNull()) {
    fault = PictureFault::Damaged;
    return {};
  }
  return Held(std::move(image));
}

QSize ReadPictureSize(const QString &file, PictureReport *report) {
  PictureReport unused;
  PictureFault &fault = (report ? *report : unused).fault;
  Picture p;
  if (!p.open(file)) {
    fault = PictureFault::Unreadable;
    return {};
  }
  const Look look = LookAt(p.file);
  if (report)
    report->estimate = look.work;
  fault = OwnBounds(p.file, look);
  if (fault != PictureFault::None)
    return {};
  if (look.ours())
    return look.shown();
  // Another format: turned as Qt's reader turns it.
  p.take(look.qtFormat);
  QSize size = look.size;
  if (p.reader.transformation() & QImageIOHandler::TransformationRotate90)
    size.transpose();
  return size;
}

} // namespace platform
