#include "platform/PngPicture.h"

#include <QColorSpace>
#include <QIODevice>
#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstring>
#include <png.h>
#include <vector>

namespace platform {
namespace {

// Chunks other than the picture's data (profiles, texts) are held whole by libpng: a few
// megabytes are more than any real file has.
constexpr png_alloc_size_t kChunkMaxBytes = 8 << 20;
constexpr qint64 kDeflateMaxRatio = 1032;

// Where the rows go, and what the decode holds that has a destructor: it belongs to the caller,
// as libpng's errors jump across the frame that decodes.
struct Output {
  QImage *picture;
  PictureRows *rows;
  std::vector<uchar> *lines; // one row, or the whole picture of an interlaced file
  QSizeF printedMM;
  int dpi;
  PictureLimits limits;
  QByteArray *profile; // the file's ICC profile, if any
  double gamma;        // the file's gamma, 0 if none
  bool started;        // rows were asked for: an error now is damaged data
};

void ReadData(png_structp png, png_bytep data, size_t length) {
  auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
  if (device->read(reinterpret_cast<char *>(data), qint64(length)) != qint64(length))
    png_error(png, "file ended");
}

[[noreturn]] void Error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Warning(png_structp, png_const_charp) {}

// Rows of straight alpha become premultiplied, as the scaling sums them.
void Premultiply(uchar *row, qint64 width) {
  for (qint64 x = 0; x < width; ++x, row += 4) {
    const int a = row[3];
    if (a == 255)
      continue;
    for (int k = 0; k < 3; ++k)
      row[k] = uchar((row[k] * a + 127) / 255);
  }
}

// The decode. Only plain data lives in this frame, as a jump back to the setjmp skips it.
PictureRead Run(png_structp png, png_infop info, Output *out) {
  if (setjmp(png_jmpbuf(png)))
    return out->started ? PictureRead::Refused : PictureRead::NotOurs;
  png_set_chunk_malloc_max(png, kChunkMaxBytes);
  // Some encoders declare a smaller window than their data reaches back over: the largest window
  // reads those too, as Qt's reader does.
  png_set_option(png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
  if (width == 0 || height == 0 || width > INT_MAX / 8 || height > INT_MAX)
    return PictureRead::Refused;
  // The rows as the file holds them, each with its filter byte.
  const qint64 fileRowsBytes = qint64(height) * (qint64(png_get_rowbytes(png, info)) + 1);
  const bool alpha = (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  const bool grey = !(colour & PNG_COLOR_MASK_COLOR) && colour != PNG_COLOR_TYPE_PALETTE;
  png_set_expand(png);
  png_set_scale_16(png);
  QImage::Format format = QImage::Format_Grayscale8;
  if (grey && !alpha) {
    // One byte a pixel, as it is.
  } else {
    if (grey)
      png_set_gray_to_rgb(png);
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
      png_set_bgr(png);
    else
      png_set_swap_alpha(png);
    if (!alpha)
      png_set_filler(png, 0xFF,
                     QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FILLER_AFTER
                                                                   : PNG_FILLER_BEFORE);
    format = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  }
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const int pixel = PictureRows::BytesPerPixel(format);
  if (png_get_rowbytes(png, info) != size_t(width) * pixel)
    return PictureRead::NotOurs;

  const QSize source{int(width), int(height)};
  const QSize target = PrintedPixels(source, out->printedMM, out->dpi);
  // Everything the decode holds, counted from the header: the picture kept, the scaling's rows,
  // the rows read (the whole picture when interlaced), and libpng's rows at the file's depth with
  // its inflater.
  const qint64 pictureBytes = qint64(target.width()) * target.height() * pixel;
  const qint64 lineBytes = qint64(width) * pixel * (passes > 1 ? qint64(height) : 1);
  const qint64 libpngBytes = 3 * (qint64(width) * 8 + 1) + (1 << 20);
  // An interlaced picture held whole may pass the small-file allowance when the file's data can
  // fill it: deflate makes at most kDeflateMaxRatio bytes of each byte it reads.
  const bool filled = passes > 1 && out->limits.fileBytes >= fileRowsBytes / kDeflateMaxRatio;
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

  out->lines->resize(size_t(lineBytes));
  if (!out->rows->Start(source, target, format, QImageIOHandler::TransformationNone, out->picture))
    return PictureRead::Refused;
  out->started = true;
  uchar *lines = out->lines->data();
  const qsizetype stride = qsizetype(width) * pixel;
  if (passes > 1) {
    for (int pass = 0; pass < passes; ++pass)
      for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(png, lines + qsizetype(y) * stride, nullptr);
    for (png_uint_32 y = 0; y < height; ++y) {
      if (alpha)
        Premultiply(lines + qsizetype(y) * stride, width);
      out->rows->Add(lines + qsizetype(y) * stride);
    }
  } else {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, lines, nullptr);
      if (alpha)
        Premultiply(lines, width);
      out->rows->Add(lines);
    }
  }
  return PictureRead::Decoded;
}

} // namespace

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
  png_set_read_fn(png, &device, ReadData);
  PictureRows rows;
  std::vector<uchar> lines;
  QByteArray profile;
  Output out{picture, &rows, &lines, printedMM, dpi, limits, &profile, 0, false};
  const PictureRead result = Run(png, info, &out);
  png_destroy_read_struct(&png, &info, nullptr);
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
