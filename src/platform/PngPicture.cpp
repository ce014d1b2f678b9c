#include "platform/PngPicture.h"

#include <QColorSpace>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstring>
#include <png.h>
#include <vector>

namespace platform {
namespace {

// Chunks other than the picture's data that are read (a palette, a colour profile) are held
// whole by libpng: a few megabytes are more than any real file has. Those not used (texts, EXIF,
// times, ...) are skipped unread, whatever they declare.
constexpr png_alloc_size_t kChunkMaxBytes = 8 << 20;
constexpr png_byte kSkipped[] = "tEXt\0zTXt\0iTXt\0eXIf\0sPLT\0tIME\0pCAL\0sCAL\0hIST\0oFFs\0"
                                "pHYs\0sBIT\0bKGD";
constexpr qint64 kDeflateMaxRatio = 1032;
// The pixels of the file decoded, rows by width: A3 at 1200 dpi has 278 million; the most a file
// under 1 MB can then ask for takes a second and a half.
constexpr qint64 kMaxWorkPixels = 400'000'000;

void Bound(png_structp png) {
  png_set_chunk_malloc_max(png, kChunkMaxBytes);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, int(sizeof kSkipped / 5));
}

// Where the rows go, and what the decode holds that has a destructor: it belongs to the caller,
// as libpng's errors jump across the frame that decodes.
struct Output {
  QImage *picture;
  PictureRows *rows;
  std::vector<uchar> *lines; // two rows, and every other row of an interlaced file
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
  default:
    for (qint64 x = 0; x < width; ++x) {
      const uchar *p = row + x * 4;
      const uint a = p[3];
      put(x, a << 24 | Times(p[0], a) << 16 | Times(p[1], a) << 8 | Times(p[2], a));
    }
  }
}

// Rows the same as the one before go to the scaling together: a blank band is scaled across once.
struct Repeats {
  PictureRows *rows;
  qsizetype bytes;
  const uchar *row; // the last row, not yet added
  int times;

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
    if (times > 0)
      rows->Add(row, times);
    times = 0;
  }
};

// The decode. Only plain data lives in this frame, as a jump back to the setjmp skips it.
PictureRead Run(png_structp png, png_infop info, Output *out) {
  if (setjmp(png_jmpbuf(png)))
    return out->started ? PictureRead::Refused : PictureRead::NotOurs;
  Bound(png);
  // Some encoders declare a smaller window than their data reaches back over: the largest window
  // reads those too, as Qt's reader does.
  png_set_option(png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
  // Each chunk's CRC tells damage already; zlib's own sum of the data would cost a tenth of the
  // decode again.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
  if (width == 0 || height == 0 || width > INT_MAX / 8 || height > INT_MAX ||
      !PngWithinWork(QSize(int(width), int(height))))
    return PictureRead::Refused;
  // The rows as the file holds them, each with its filter byte.
  const qint64 fileRowsBytes = qint64(height) * (qint64(png_get_rowbytes(png, info)) + 1);
  const bool alpha = (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  const bool grey = !(colour & PNG_COLOR_MASK_COLOR) && colour != PNG_COLOR_TYPE_PALETTE;
  // Rows come from libpng in 8 bits a channel, grey, grey and alpha, RGB or RGBA, or as palette
  // indices of a byte, and are made the picture's pixels by us in one step.
  QRgb colours[256];
  if (colour == PNG_COLOR_TYPE_PALETTE) {
    png_set_packing(png);
    PaletteColours(png, info, colours);
  } else {
    png_set_expand(png);
    png_set_scale_16(png);
  }
  const QImage::Format format = grey && !alpha ? QImage::Format_Grayscale8
                                : alpha        ? QImage::Format_ARGB32_Premultiplied
                                               : QImage::Format_RGB32;
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const int pixel = PictureRows::BytesPerPixel(format);
  const int channels = png_get_channels(png, info);
  if (png_get_rowbytes(png, info) != size_t(width) * channels || channels > pixel ||
      (pixel == 1) != (channels == 1 && colour != PNG_COLOR_TYPE_PALETTE))
    return PictureRead::NotOurs;

  const QSize source{int(width), int(height)};
  const QSize target = PrintedPixels(source, out->printedMM, out->dpi);
  // Everything the decode holds, counted from the header: the picture kept, the scaling's rows,
  // the rows read (when interlaced, every other row of the picture, which the passes before the
  // last fill; the last gives the rows between whole), and libpng's rows at the file's depth with
  // its inflater.
  const qint64 pictureBytes = qint64(target.width()) * target.height() * pixel;
  const qint64 lineBytes = qint64(width) * pixel * (passes > 1 ? (qint64(height) + 1) / 2 + 2 : 2);
  const qint64 libpngBytes = 3 * (qint64(width) * 8 + 1) + (1 << 20);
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

  out->lines->resize(size_t(lineBytes));
  if (!out->rows->Start(source, target, format, QImageIOHandler::TransformationNone, out->picture))
    return PictureRead::Refused;
  out->started = true;
  uchar *lines = out->lines->data();
  const qsizetype stride = qsizetype(width) * pixel;
  // Two rows for those read whole, so that the one before is kept to compare.
  uchar *spare = lines + (passes > 1 ? qsizetype(height + 1) / 2 : 0) * stride;
  Repeats repeats{out->rows, stride, nullptr, 0};
  const auto other = [&] { return repeats.row == spare ? spare + stride : spare; };
  if (passes > 1) {
    // libpng writes into a row only the pixels of the pass: the even rows gather theirs until
    // the last pass, which has none of them and the odd rows whole.
    const auto row = [&](png_uint_32 y) {
      return y & 1 ? other() : lines + qsizetype(y / 2) * stride;
    };
    for (int pass = 0; pass + 1 < passes; ++pass)
      for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(png, row(y), nullptr);
    for (png_uint_32 y = 0; y < height; ++y) {
      uchar *at = row(y);
      png_read_row(png, at, nullptr);
      if (pixel == 4)
        ToPixels(at, width, channels, colours);
      repeats.Add(at);
    }
  } else {
    for (png_uint_32 y = 0; y < height; ++y) {
      uchar *at = other();
      png_read_row(png, at, nullptr);
      if (pixel == 4)
        ToPixels(at, width, channels, colours);
      repeats.Add(at);
    }
  }
  repeats.Flush();
  return PictureRead::Decoded;
}

// The header look: libpng's own, under the same bounds as the decode.
bool RunLook(png_structp png, png_infop info, QSize *size) {
  if (setjmp(png_jmpbuf(png)))
    return false;
  Bound(png);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX)
    return false;
  *size = QSize(int(width), int(height));
  return true;
}

} // namespace

bool PngWithinWork(QSize size) { return qint64(size.width()) * size.height() <= kMaxWorkPixels; }

bool ReadPngHeader(QIODevice &device, QSize *size) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Error, Warning);
  if (!png)
    return false;
  png_infop info = png_create_info_struct(png);
  bool read = false;
  if (info) {
    png_set_read_fn(png, &device, ReadData);
    read = RunLook(png, info, size);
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
