// The worst small file of each format that our readers take, each read at its printed size as the
// programs read it, against the same file decoded by its library alone (libpng, libjpeg, giflib;
// a run-length BMP by Qt's reader, the one other reader of it), timed in turn in processes of their
// own. Prints one line a file:
//
//   name bytes ours_ms alone_ms work estimate held_w held_h
//
// ours_ms and alone_ms are medians of the rounds' processor times, -1 when not measured; work is
// the decode's counted work and estimate the header look's, in work units.
//
//   towareka_bench_small [ROUNDS]
#include "Child.h"
#include "platform/picture/Picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gif_lib.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace {

// Work in a child process: its processor time, -1 when it failed.
double InChild(const std::function<bool()> &work) {
  double ms = -1;
  return bench_child::InChild(work, &ms) ? ms : -1;
}

// --- The files ---

QByteArray PngOf(QSize size, int depth, int colour, bool interlaced, int filter,
                 const std::function<void(int, uchar *)> &row) {
  QByteArray bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &bytes,
      [](png_structp p, png_bytep data, size_t length) {
        static_cast<QByteArray *>(png_get_io_ptr(p))
            ->append(reinterpret_cast<const char *>(data), qsizetype(length));
      },
      nullptr);
  png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), depth, colour,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filter);
  png_write_info(png, info);
  std::vector<uchar> line(png_get_rowbytes(png, info));
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < size.height(); ++y) {
      row(y, line.data());
      png_write_row(png, line.data());
    }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

// A JPEG of `size` as libjpeg writes it (colour in 4:2:0), its rows of `components` bytes a
// pixel given by `row`, or all grey.
QByteArray JpegOf(QSize size, bool progressive, bool arithmetic, int restartRows,
                  int components = 1, const std::function<void(int, JSAMPLE *)> &row = {}) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char *memory = nullptr;
  unsigned long length = 0;
  jpeg_mem_dest(&cinfo, &memory, &length);
  cinfo.image_width = JDIMENSION(size.width());
  cinfo.image_height = JDIMENSION(size.height());
  cinfo.input_components = components;
  cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&cinfo);
  cinfo.arith_code = arithmetic ? TRUE : FALSE;
  cinfo.restart_in_rows = restartRows;
  if (progressive)
    jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> line(size_t(size.width()) * components, JSAMPLE(160));
  while (cinfo.next_scanline < cinfo.image_height) {
    if (row)
      row(int(cinfo.next_scanline), line.data());
    JSAMPROW rows[1] = {line.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  QByteArray bytes(reinterpret_cast<const char *>(memory), qsizetype(length));
  std::free(memory);
  return bytes;
}

// A progressive colour JPEG of `size`: a frame, its border of 300 pixels dark red, white inside.
QByteArray ColourFrameJpeg(QSize size) {
  return JpegOf(size, true, false, 0, 3, [=](int y, JSAMPLE *row) {
    const bool edge = y < 300 || y >= size.height() - 300;
    for (int x = 0; x < size.width(); ++x) {
      const bool border = edge || x < 300 || x >= size.width() - 300;
      row[size_t(x) * 3] = border ? 120 : 255;
      row[size_t(x) * 3 + 1] = row[size_t(x) * 3 + 2] = border ? 30 : 255;
    }
  });
}

// The JPEG's frame header claiming `size`.
QByteArray WithSize(QByteArray data, QSize size) {
  qsizetype sof = -1;
  for (const char *marker : {"\xFF\xC0", "\xFF\xC2", "\xFF\xC9"})
    if (sof < 0)
      sof = data.indexOf(marker);
  if (sof < 0)
    return {};
  qToBigEndian<quint16>(quint16(size.height()), data.data() + sof + 5);
  qToBigEndian<quint16>(quint16(size.width()), data.data() + sof + 7);
  return data;
}

// A grey progressive JPEG claiming `size`, its last scan (the refinement of the last bit of all
// AC coefficients) given `scans` times.
QByteArray AcRefinements(QSize size, int scans) {
  QByteArray jpeg = WithSize(JpegOf(QSize(16, 16), true, false, 0), size);
  const qsizetype last = jpeg.lastIndexOf("\xFF\xDA");
  const qsizetype end = jpeg.lastIndexOf("\xFF\xD9");
  const QByteArray scan = jpeg.mid(last, end - last);
  for (int i = 1; i < scans; ++i)
    jpeg.insert(end, scan);
  return jpeg;
}

// A grey picture of `size` coded arithmetically, a restart interval a row of blocks, every row's
// data there.
QByteArray ArithmeticGrey(QSize size) {
  const QByteArray two = JpegOf(QSize(size.width(), 16), false, true, 1);
  const qsizetype restart = two.indexOf("\xFF\xD0");
  const qsizetype end = two.lastIndexOf("\xFF\xD9");
  if (restart < 0 || end < restart)
    return {};
  const QByteArray rowData = two.mid(restart + 2, end - restart - 2);
  QByteArray jpeg = two.left(restart);
  for (int r = 1; r < (size.height() + 7) / 8; ++r)
    jpeg += QByteArray("\xFF", 1) + char(0xD0 + (r - 1) % 8) + rowData;
  return WithSize(jpeg + QByteArray("\xFF\xD9", 2), size);
}

// A GIF of `size`, each row one index of `colours` unlike the row before.
QByteArray StripedGif(QSize size, bool interlaced, int colours) {
  QByteArray bytes;
  int error = 0;
  GifFileType *gif = EGifOpen(
      &bytes,
      [](GifFileType *g, const GifByteType *data, int length) {
        static_cast<QByteArray *>(g->UserData)
            ->append(reinterpret_cast<const char *>(data), length);
        return length;
      },
      &error);
  EGifSetGifVersion(gif, true);
  std::vector<GifColorType> ramp(4);
  for (int i = 0; i < 4; ++i)
    ramp[size_t(i)] = {GifByteType(i * 80), GifByteType(255 - i * 80), GifByteType(i * 37)};
  ColorMapObject *map = GifMakeMapObject(4, ramp.data());
  EGifPutScreenDesc(gif, size.width(), size.height(), 8, 0, map);
  EGifPutImageDesc(gif, 0, 0, size.width(), size.height(), interlaced, nullptr);
  std::vector<GifPixelType> line(size_t(size.width()));
  std::vector<int> order;
  for (const auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
    for (int y = interlaced ? start : 0; y < size.height() && (interlaced || !start);
         y += interlaced ? step : 1)
      order.push_back(y);
  for (const int y : order) {
    std::fill(line.begin(), line.end(), GifPixelType(y % colours));
    EGifPutLine(gif, line.data(), size.width());
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return bytes;
}

// A run-length BMP of `size` whose rows each differ from the one before, in runs of 255.
QByteArray RleRowsThatDiffer(QSize size) {
  QByteArray h(54, 0);
  h[0] = 'B';
  h[1] = 'M';
  qToLittleEndian<quint32>(54 + 1024, h.data() + 10);
  qToLittleEndian<quint32>(40, h.data() + 14);
  qToLittleEndian<qint32>(size.width(), h.data() + 18);
  qToLittleEndian<qint32>(size.height(), h.data() + 22);
  qToLittleEndian<quint16>(1, h.data() + 26);
  qToLittleEndian<quint16>(8, h.data() + 28);
  qToLittleEndian<quint32>(1, h.data() + 30);
  QByteArray palette;
  for (int i = 0; i < 256; ++i)
    palette += QByteArray(3, char(i)) + '\0';
  QByteArray runs;
  for (int y = 0; y < size.height(); ++y) {
    for (int left = size.width(); left > 0; left -= 255)
      runs += char(std::min(left, 255)) + QByteArray(1, char(y));
    runs += QByteArray("\0\0", 2);
  }
  QByteArray bytes = h + palette + runs + QByteArray("\0\1", 2);
  qToLittleEndian<quint32>(quint32(bytes.size()), bytes.data() + 2);
  return bytes;
}

// --- Each library decoding alone ---

struct Memory {
  const QByteArray *bytes;
  qsizetype at;
};

[[noreturn]] void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// libpng's rows in 8 bits a channel, an interlaced file's passes made whole by libpng in the
// picture it holds.
bool PngAlone(const QByteArray &file) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, nullptr);
  png_infop info = png_create_info_struct(png);
  Memory m{&file, 0};
  std::vector<uchar> image;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &m, [](png_structp p, png_bytep data, size_t length) {
    auto *s = static_cast<Memory *>(png_get_io_ptr(p));
    if (s->at + qsizetype(length) > s->bytes->size())
      png_error(p, "file ended");
    std::memcpy(data, s->bytes->constData() + s->at, length);
    s->at += qsizetype(length);
  });
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_scale_16(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  image.resize(passes > 1 ? rowBytes * h : rowBytes);
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < h; ++y)
      png_read_row(png, image.data() + (passes > 1 ? rowBytes * y : 0), nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// libjpeg at the scale the printed size needs, its rows read and dropped.
bool JpegAlone(const QByteArray &file, QSize printed) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  errors.error_exit = [](j_common_ptr c) {
    std::longjmp(*static_cast<std::jmp_buf *>(c->client_data), 1);
  };
  std::jmp_buf jump;
  cinfo.client_data = &jump;
  if (setjmp(jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(file.constData()),
               static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  unsigned n = 1;
  while (n < 8 && ((cinfo.image_width * n + 7) / 8 < unsigned(printed.width()) ||
                   (cinfo.image_height * n + 7) / 8 < unsigned(printed.height())))
    ++n;
  cinfo.scale_num = n;
  cinfo.scale_denom = 8;
  jpeg_start_decompress(&cinfo);
  std::vector<JSAMPLE> row(size_t(cinfo.output_width) * cinfo.output_components);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
  }
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// giflib's lines of the first frame, in the file's order.
bool GifAlone(const QByteArray &file) {
  Memory m{&file, 0};
  int error = 0;
  GifFileType *gif = DGifOpen(
      &m,
      [](GifFileType *g, GifByteType *data, int length) {
        auto *s = static_cast<Memory *>(g->UserData);
        const int n = int(std::min<qsizetype>(length, s->bytes->size() - s->at));
        std::memcpy(data, s->bytes->constData() + s->at, size_t(n));
        s->at += n;
        return n;
      },
      &error);
  if (!gif)
    return false;
  GifRecordType type;
  bool ok = false;
  while (DGifGetRecordType(gif, &type) != GIF_ERROR && type != TERMINATE_RECORD_TYPE) {
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) == GIF_ERROR)
        break;
      std::vector<GifPixelType> line(size_t(gif->Image.Width));
      ok = true;
      for (int y = 0; y < gif->Image.Height && ok; ++y)
        ok = DGifGetLine(gif, line.data(), gif->Image.Width) != GIF_ERROR;
      break;
    }
    int code = 0;
    GifByteType *block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
      break;
    while (block)
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
        break;
  }
  DGifCloseFile(gif, &error);
  return ok;
}

// Qt's reader, whole at the file's size.
bool QtAlone(const QString &path) { return !QImageReader(path).read().isNull(); }

double Median(std::vector<double> v) {
  v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
  if (v.empty())
    return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

enum class Alone { Png, Jpeg, Gif, Qt };

struct File {
  const char *name;
  QByteArray bytes;
  QSizeF printedMM;
  Alone alone;
};

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  platform::SetPictureLimit(); // as the programs start
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QTemporaryDir dir;
  if (!dir.isValid())
    return 1;
  const QSizeF box(40, 30);
  // A row of `width` pixels of `bytes`, a ramp one pixel on from the row above's.
  const auto ramp = [](int width, int bytes) {
    return [=](int y, uchar *row) {
      for (int i = 0; i < width * bytes; ++i)
        row[i] = uchar(i / bytes + y);
    };
  };
  // A frame's row: its border of 300 pixels dark, the rest white, of `bytes` a pixel.
  const auto frame = [](int bytes) {
    return [=](int y, uchar *row) {
      const int w = 7016, h = 9921;
      const bool edge = y < 300 || y >= h - 300;
      std::memset(row, edge ? 0x20 : 0xFF, size_t(w) * bytes);
      if (!edge) {
        std::memset(row, 0x20, size_t(300) * bytes);
        std::memset(row + size_t(w - 300) * bytes, 0x20, size_t(300) * bytes);
      }
    };
  };
  // The slot of each format our own look bounds; another format's worst file joins here.
  const std::vector<File> files = {
      // Rows of a ramp a pixel on from the row above's, filtered with Paeth, so that each pixel
      // is undone after the one to its left: of 16 bits, interlaced, refused in the certificate's
      // box as its rows pass the work bound; and the most of them in grey the bound lets through,
      // an A4 scan at 1200 dpi; and the same in colour, filtered with Sub, printed on A4.
      {"interlaced-ramp-16.png",
       PngOf(QSize(8000, 8000), 16, PNG_COLOR_TYPE_RGBA, true, PNG_FILTER_PAETH, ramp(8000, 8)),
       QSizeF(194, 281), Alone::Png},
      {"ramp-a4-1200-grey.png",
       PngOf(QSize(9921, 14032), 8, PNG_COLOR_TYPE_GRAY, false, PNG_FILTER_PAETH, ramp(9921, 1)),
       box, Alone::Png},
      {"ramp-a4-1200-colour.png",
       PngOf(QSize(9921, 14032), 8, PNG_COLOR_TYPE_RGB, false, PNG_FILTER_SUB, ramp(9921, 3)),
       QSizeF(210, 297), Alone::Png},
      {"interlaced-zeros-16.png",
       PngOf(QSize(8000, 8000), 16, PNG_COLOR_TYPE_RGBA, true, PNG_FILTER_NONE,
             [](int, uchar *) {}),
       QSizeF(194, 281), Alone::Png},
      {"ac-refinements.jpg", AcRefinements(QSize(6000, 6000), 255), box, Alone::Jpeg},
      // The most blocks of arithmetic coding the bound lets through, and on A3 the same, which
      // decodes at 2/8 and is refused before its first block.
      {"arithmetic-52000.jpg", ArithmeticGrey(QSize(52000, 60000)), box, Alone::Jpeg},
      {"arithmetic-52000-a3.jpg", ArithmeticGrey(QSize(52000, 60000)), QSizeF(297, 420),
       Alone::Jpeg},
      {"stripes-8000-interlaced.gif", StripedGif(QSize(8000, 8000), true, 2), QSizeF(194, 281),
       Alone::Gif},
      {"rle-rows-differ.bmp", RleRowsThatDiffer(QSize(16000, 8000)), box, Alone::Qt},
      // Real pictures under 1 MB that must print: an A3 scan at 1200 dpi of one bit, interlaced,
      // a blank A4 scan at 1200 dpi in grey, and A3 frames at 600 dpi, blank inside a border,
      // interlaced in 8 and 16 bits and as a GIF, and progressive JPEGs in grey and in colour.
      {"real-scan-1200-interlaced.png",
       PngOf(QSize(14032, 19843), 1, PNG_COLOR_TYPE_GRAY, true, PNG_FILTER_NONE,
             [](int y, uchar *row) { std::memset(row, (y / 64) % 2 ? 0xFF : 0xF0, 14032 / 8); }),
       QSizeF(210, 297), Alone::Png},
      {"real-scan-a4-1200-grey.png",
       PngOf(QSize(9921, 14032), 8, PNG_COLOR_TYPE_GRAY, false, PNG_ALL_FILTERS,
             [](int, uchar *row) { std::memset(row, 0xF8, 9921); }),
       QSizeF(210, 297), Alone::Png},
      {"real-frame-600-interlaced.png",
       PngOf(QSize(7016, 9921), 8, PNG_COLOR_TYPE_RGB_ALPHA, true, PNG_FILTER_NONE, frame(4)),
       QSizeF(194, 281), Alone::Png},
      {"real-frame-600-interlaced-16.png",
       PngOf(QSize(7016, 9921), 16, PNG_COLOR_TYPE_RGB_ALPHA, true, PNG_FILTER_NONE, frame(8)),
       QSizeF(194, 281), Alone::Png},
      {"real-frame-600-interlaced.gif", StripedGif(QSize(7016, 9921), true, 1), QSizeF(194, 281),
       Alone::Gif},
      {"real-frame-600-progressive.jpg", JpegOf(QSize(7016, 9921), true, false, 0),
       QSizeF(194, 281), Alone::Jpeg},
      {"real-frame-600-progressive-colour.jpg", ColourFrameJpeg(QSize(7016, 9921)),
       QSizeF(194, 281), Alone::Jpeg},
  };
  for (const File &f : files) {
    const QString path = dir.filePath(QString::fromLatin1(f.name));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(f.bytes) != f.bytes.size())
      return 1;
    out.close();
    platform::PictureReport report;
    const QSize held = platform::ReadPicture(path, f.printedMM, &report).size();
    std::vector<double> ours, alone;
    for (int r = 0; r < rounds; ++r) {
      const auto own = [&] {
        ours.push_back(InChild([&] {
          platform::ReadPicture(path, f.printedMM);
          return true;
        }));
      };
      const auto lib = [&] {
        alone.push_back(InChild([&] {
          switch (f.alone) {
          case Alone::Png:
            return PngAlone(f.bytes);
          case Alone::Jpeg:
            return JpegAlone(f.bytes, held.isEmpty() ? QSize(945, 709) : held);
          case Alone::Gif:
            return GifAlone(f.bytes);
          case Alone::Qt:
            return QtAlone(path);
          }
          return false;
        }));
      };
      if (r % 2) {
        lib();
        own();
      } else {
        own();
        lib();
      }
    }
    std::printf("%s %lld %.1f %.1f %.4g %.4g %d %d\n", f.name, qlonglong(f.bytes.size()),
                Median(ours), Median(alone), report.work, report.estimate, held.width(),
                held.height());
    std::fflush(stdout);
  }
  return 0;
}
