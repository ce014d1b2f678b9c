#include "platform/PrintDevice.h"

#include "platform/FileService.h"
#include "platform/JpegPicture.h"
#include "platform/PictureRows.h"
#include "platform/PngPicture.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QRgba64>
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

// A picture file and the reader over it (declared last: it goes before the file it reads). The
// reader takes from the file only what decoding needs.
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

  // The size its header tells, turned as the picture is shown.
  QSize shownSize() {
    QSize size = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
      size.transpose();
    return size;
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
// cannot ask for hundreds of megabytes. The work is the blocks decoded over all scans: a
// progressive A3 at 600 dpi takes some 15 million, and a hostile file at most about a second.
constexpr qint64 kDecodeMaxBytes = qint64(600) << 20;
constexpr qint64 kSmallFileBytes = qint64(1) << 20;
constexpr qint64 kSmallFileExtraBytes = qint64(100) << 20;
constexpr qint64 kMaxWorkBlocks = 64'000'000;

PictureLimits DecodeLimits(qint64 fileBytes) {
  const qint64 picture =
      qint64(QImageReader::allocationLimit()) * 1024 * 1024 * kBytesPerPixel / kDeepBytesPerPixel;
  // The decoder's own memory may be twice the picture limit: a progressive A3 at 600 dpi needs
  // 209 MB of coefficients (418 MB unsubsampled) besides its picture.
  const qint64 extra = fileBytes < kSmallFileBytes ? kSmallFileExtraBytes : kDecodeMaxBytes;
  return {picture,        kDecodeMaxBytes, std::min(extra, 2 * picture),
          kMaxWorkBlocks, fileBytes,       std::min(kDecodeMaxBytes, 2 * picture)};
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

void SetPictureLimit(int megabytes) {
  QImageReader::setAllocationLimit(megabytes * (kDeepBytesPerPixel / kBytesPerPixel));
}

QImage ReadPicture(const QString &file, QSizeF printedMM) {
  auto p = std::make_unique<Picture>();
  if (!p->open(file))
    return {};
  const QByteArray format = p->reader.format();
  if (format == "jpeg" || format == "png") {
    const QImageIOHandler::Transformations turn = p->reader.transformation();
    if ((format == "jpeg" && JpegBeyondAnyPaper(p->reader.size())) || !p->file.seek(0))
      return {};
    QImage image;
    PictureRead read = PictureRead::NotOurs;
    if (!gOwnDecodersUnavailable)
      read = format == "jpeg"
                 ? ReadJpeg(p->file, printedMM, PictureDpiMax, turn, DecodeLimits(p->file.size()),
                            &image)
                 : ReadPng(p->file, printedMM, PictureDpiMax, DecodeLimits(p->file.size()), &image);
    if (read == PictureRead::Decoded)
      return image;
    if (read == PictureRead::Refused)
      return {};
    // Whatever libjpeg or libpng does not take, Qt's reader may still read, from the start.
    p = std::make_unique<Picture>();
    if (!p->open(file))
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

QSize ReadPictureSize(const QString &file) {
  Picture p;
  if (!p.open(file))
    return {};
  QImageReader &reader = p.reader;
  const QSize size = p.shownSize();
  if (size.isValid() && size.width() > 0 && size.height() > 0 && reader.canRead()) {
    // A JPEG is judged at the size its print decodes it at, which the printed size decides.
    if (reader.format() == "jpeg")
      return JpegBeyondAnyPaper(size) ? QSize() : size;
    return p.withinLimit(size) ? size : QSize();
  }
  // Some formats tell their size only once read.
  const QImage image = reader.read();
  if (image.isNull() || image.width() <= 0 || image.height() <= 0)
    return {};
  return image.size();
}

QSizeF PrintDevice::PictureSize(const QString &file) {
  const QSize size = ReadPictureSize(file);
  return size.isValid() ? QSizeF(size) : QSizeF();
}

} // namespace platform
