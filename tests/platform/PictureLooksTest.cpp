// Every format that reaches Qt's reader is looked at by our own header look first: ICO and CUR
// down to what their first entry holds, every BMP coding, PBM/PGM/PPM, XBM and XPM. What the look
// passes prints as Qt's reader shows it, at its printed size; what it refuses is refused with the
// reason, before any reader makes a pixel.
#include "platform/QtPrintDevice.h"
#include "platform/picture/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using platform::PictureFault;

QString Write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
    return {};
  return path;
}

// 5 x 3 pixels of distinct colours, an index each for the paletted forms.
QRgb Colour(int i) { return qRgb(40 * i % 256, 255 - 17 * i, 90 + 11 * i); }
int IndexAt(int x, int y, int colours) { return (x + 2 * y) % colours; }

void Put16(QByteArray &b, int v) {
  b.append(char(v & 0xff));
  b.append(char((v >> 8) & 0xff));
}
void Put32(QByteArray &b, qint64 v) {
  Put16(b, int(v & 0xffff));
  Put16(b, int((v >> 16) & 0xffff));
}

// A BMP of `w` x `h` with the given header size (12, 40, 108, 124), depth and coding (0 plain,
// 3 bit fields), stored bottom up or, for a negative `h`, top down.
QByteArray Bmp(int headerBytes, int depth, int coding, int w, int h) {
  const int rows = std::abs(h);
  const int colours = depth <= 8 ? 1 << depth : 0;
  const bool core = headerBytes == 12;
  const bool masks = coding == 3 && headerBytes == 40;
  const int stride = (w * depth + 31) / 32 * 4;
  const int data = 14 + headerBytes + (masks ? 12 : 0) + colours * (core ? 3 : 4);
  QByteArray b("BM");
  Put32(b, data + stride * rows);
  Put32(b, 0);
  Put32(b, data);
  Put32(b, headerBytes);
  if (core) {
    Put16(b, w);
    Put16(b, h);
    Put16(b, 1);
    Put16(b, depth);
  } else {
    Put32(b, w);
    Put32(b, h);
    Put16(b, 1);
    Put16(b, depth);
    Put32(b, coding);
    Put32(b, stride * rows);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    QByteArray rest(headerBytes - 40, 0);
    if (headerBytes >= 108 && coding == 3) {
      // Masks of 5-6-5 or 8-8-8 bits, no alpha.
      qToLittleEndian<quint32>(depth == 16 ? 0xf800 : 0xff0000, rest.data());
      qToLittleEndian<quint32>(depth == 16 ? 0x07e0 : 0xff00, rest.data() + 4);
      qToLittleEndian<quint32>(depth == 16 ? 0x001f : 0xff, rest.data() + 8);
    }
    b += rest;
  }
  if (masks) {
    Put32(b, depth == 16 ? 0xf800 : 0xff0000);
    Put32(b, depth == 16 ? 0x07e0 : 0xff00);
    Put32(b, depth == 16 ? 0x001f : 0xff);
  }
  for (int i = 0; i < colours; ++i) {
    const QRgb c = Colour(i);
    b.append(char(qBlue(c)));
    b.append(char(qGreen(c)));
    b.append(char(qRed(c)));
    if (!core)
      b.append('\0');
  }
  for (int r = 0; r < rows; ++r) {
    QByteArray row(stride, 0);
    for (int x = 0; x < w; ++x) {
      const int i = IndexAt(x, r, depth <= 8 ? colours : 16);
      const QRgb c = Colour(i);
      uchar *p = reinterpret_cast<uchar *>(row.data());
      switch (depth) {
      case 1:
        p[x / 8] |= uchar(i << (7 - x % 8));
        break;
      case 4:
        p[x / 2] |= uchar(i << (x % 2 ? 0 : 4));
        break;
      case 8:
        p[x] = uchar(i);
        break;
      case 16:
        qToLittleEndian<quint16>(
            coding == 3 ? quint16((qRed(c) >> 3) << 11 | (qGreen(c) >> 2) << 5 | qBlue(c) >> 3)
                        : quint16((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3),
            p + 2 * x);
        break;
      default:
        p[x * depth / 8] = uchar(qBlue(c));
        p[x * depth / 8 + 1] = uchar(qGreen(c));
        p[x * depth / 8 + 2] = uchar(qRed(c));
        break;
      }
    }
    b += row;
  }
  return b;
}

// An ICO (type 1) or CUR (type 2) of one entry holding `entry`, its directory telling its size
// (0 for 256 or more).
QByteArray Ico(const QByteArray &entry, QSize size, int type = 1, int depth = 32) {
  QByteArray b;
  Put16(b, 0);
  Put16(b, type);
  Put16(b, 1);
  b.append(char(size.width() & 0xff));
  b.append(char(size.height() & 0xff));
  b.append('\0');
  b.append('\0');
  Put16(b, 1);
  Put16(b, depth);
  Put32(b, entry.size());
  Put32(b, 22);
  return b + entry;
}

// An icon's bitmap of 8 bits a pixel: header, palette, rows, mask.
QByteArray IconBitmap(int w, int h, int depth) {
  QByteArray b;
  const int colours = depth <= 8 ? 1 << depth : 0;
  Put32(b, 40);
  Put32(b, w);
  Put32(b, 2 * h);
  Put16(b, 1);
  Put16(b, depth);
  b += QByteArray(24, 0);
  for (int i = 0; i < colours; ++i)
    Put32(b, qint64(Colour(i)) & 0xffffff);
  const int stride = (w * depth + 31) / 32 * 4;
  for (int y = 0; y < h; ++y) {
    QByteArray row(stride, 0);
    for (int x = 0; x < w; ++x) {
      const int i = IndexAt(x, y, colours ? colours : 16);
      uchar *p = reinterpret_cast<uchar *>(row.data());
      if (depth == 8) {
        p[x] = uchar(i);
      } else if (depth == 4) {
        p[x / 2] |= uchar(i << (x % 2 ? 0 : 4));
      } else {
        const QRgb c = Colour(i);
        p[x * depth / 8] = uchar(qBlue(c));
        p[x * depth / 8 + 1] = uchar(qGreen(c));
        p[x * depth / 8 + 2] = uchar(qRed(c));
        if (depth == 32)
          p[x * 4 + 3] = char(0xff);
      }
    }
    b += row;
  }
  if (depth != 32)
    b += QByteArray((w + 31) / 32 * 4 * h, 0); // every pixel shown
  return b;
}

QByteArray PngChunk(const char *type, const QByteArray &data, qint64 length = -1) {
  QByteArray b(4, 0);
  qToBigEndian<quint32>(quint32(length < 0 ? data.size() : length), b.data());
  const QByteArray body = QByteArray(type, 4) + data;
  b += body;
  QByteArray crc(4, 0);
  qToBigEndian<quint32>(
      quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))),
      crc.data());
  return b + crc;
}

QByteArray PngHeader(int w, int h, int depth, int colour) {
  QByteArray ihdr(13, 0);
  qToBigEndian<quint32>(quint32(w), ihdr.data());
  qToBigEndian<quint32>(quint32(h), ihdr.data() + 4);
  ihdr[8] = char(depth);
  ihdr[9] = char(colour);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr);
}

// A PNG of `w` x `h` RGBA pixels of `depth` bits whose rows are all zeros (filter none, every
// pixel transparent black), deflated as a stream of runs so that the rows are never held: as
// small as zlib's best makes it, at once.
QByteArray ZerosPng(int w, int h, int depth) {
  const qsizetype row = 1 + qsizetype(w) * 4 * depth / 8;
  const QByteArray zeros(row, 0);
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_RLE);
  QByteArray out;
  std::vector<char> buffer(1 << 16);
  for (int y = 0; y < h; ++y) {
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
    z.avail_in = uInt(row);
    const int flush = y + 1 == h ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = reinterpret_cast<Bytef *>(buffer.data());
      z.avail_out = uInt(buffer.size());
      deflate(&z, flush);
      out.append(buffer.data(), qsizetype(buffer.size() - z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return PngHeader(w, h, depth, 6) + PngChunk("IDAT", out) + PngChunk("IEND", {});
}

QByteArray PngOf(const QImage &image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "png").write(image);
  return bytes;
}

QByteArray Written(const QImage &image, const char *format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(QImageWriter(&buffer, format).write(image)) << format;
  return bytes;
}

QImage Sample(QImage::Format format) {
  QImage image(5, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      image.setPixel(x, y, Colour(IndexAt(x, y, 4)));
  return image.convertToFormat(format);
}

// What Qt's reader shows of the file, told its format: every pixel as 32 bits.
QImage QtShows(const QString &path, const char *format) {
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// A small file of every coding of every format Qt's reader reads past our look prints as Qt's
// reader shows it, at the size our look tells.
TEST(PictureLooks, EveryCodingOfEveryFormatReadsAsQtsReaderShowsIt) {
  QTemporaryDir dir;
  struct Case {
    const char *name;
    QByteArray bytes;
    const char *qtFormat;
  };
  const QImage mono = Sample(QImage::Format_Mono);
  const QList<Case> cases = {
      {"core-24.bmp", Bmp(12, 24, 0, 5, 3), "bmp"},
      {"core-8.bmp", Bmp(12, 8, 0, 5, 3), "bmp"},
      {"info-1.bmp", Bmp(40, 1, 0, 5, 3), "bmp"},
      {"info-4.bmp", Bmp(40, 4, 0, 5, 3), "bmp"},
      {"info-8.bmp", Bmp(40, 8, 0, 5, 3), "bmp"},
      {"info-16.bmp", Bmp(40, 16, 0, 5, 3), "bmp"},
      {"info-24.bmp", Bmp(40, 24, 0, 5, 3), "bmp"},
      {"info-32.bmp", Bmp(40, 32, 0, 5, 3), "bmp"},
      {"top-down.bmp", Bmp(40, 24, 0, 5, -3), "bmp"},
      {"fields-16.bmp", Bmp(40, 16, 3, 5, 3), "bmp"},
      {"fields-32.bmp", Bmp(40, 32, 3, 5, 3), "bmp"},
      {"v4-fields-16.bmp", Bmp(108, 16, 3, 5, 3), "bmp"},
      {"v5-24.bmp", Bmp(124, 24, 0, 5, 3), "bmp"},
      {"v5-fields-32.bmp", Bmp(124, 32, 3, 5, 3), "bmp"},
      {"qt.ico", Written(Sample(QImage::Format_ARGB32), "ico"), "ico"},
      {"icon-8.ico", Ico(IconBitmap(5, 3, 8), {5, 3}, 1, 8), "ico"},
      {"icon-4.ico", Ico(IconBitmap(5, 3, 4), {5, 3}, 1, 4), "ico"},
      {"icon-24.ico", Ico(IconBitmap(5, 3, 24), {5, 3}, 1, 24), "ico"},
      {"cursor.cur", Ico(IconBitmap(5, 3, 32), {5, 3}, 2, 32), "ico"},
      {"p1.pbm", "P1\n# comment\n5 3\n1 0 1 0 1\n0 1 0 1 0\n1 1 1 1 1\n", "pbm"},
      {"p2.pgm", "P2 5 3 255\n0 10 20 30 40\n50 60 70 80 90\n100 110 120 130 255\n", "pgm"},
      {"p2-15.pgm", "P2 5 3 15 0 1 2 3 4 5 6 7 8 9 10 11 12 13 15", "pgm"},
      {"p3.ppm", "P3 5 3 255\n" + QByteArray("255 0 0 0 255 0 0 0 255 1 2 3 9 9 9\n").repeated(3),
       "ppm"},
      {"p4.pbm", Written(mono, "pbm"), "pbm"},
      {"p5.pgm", Written(Sample(QImage::Format_Grayscale8), "pgm"), "pgm"},
      {"p6.ppm", Written(Sample(QImage::Format_RGB32), "ppm"), "ppm"},
      {"p5-16.pgm", "P5 5 3 65535\n" + QByteArray("\x12\x34\xff\xff\x00\x00", 6).repeated(5),
       "pgm"},
      {"qt.xbm", Written(mono, "xbm"), "xbm"},
      {"qt.xpm", Written(Sample(QImage::Format_RGB32), "xpm"), "xpm"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Write(dir, QString::fromLatin1(c.name), c.bytes);
    const QImage qt = QtShows(path, c.qtFormat);
    ASSERT_FALSE(qt.isNull());
    platform::PictureReport sized, read;
    EXPECT_EQ(platform::ReadPictureSize(path, &sized), qt.size());
    EXPECT_EQ(sized.fault, PictureFault::None);
    const QImage ours = platform::ReadPicture(path, {}, &read);
    EXPECT_EQ(read.fault, PictureFault::None);
    EXPECT_EQ(ours.convertToFormat(QImage::Format_ARGB32), qt);
  }
}

// An ICO's PNG is read by our PNG reader, as a PNG file would be; the same under any name.
TEST(PictureLooks, AnIcosPngIsReadAsAPngUnderAnyName) {
  QTemporaryDir dir;
  QImage image(300, 200, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgba(x % 256, y, (x + y) % 256, 200 + x % 50));
  const QString png = Write(dir, "alone.png", PngOf(image));
  for (const char *name : {"icon.ico", "icon-named.png", "icon-named.jpg"}) {
    SCOPED_TRACE(name);
    const QString path = Write(dir, QString::fromLatin1(name), Ico(PngOf(image), {0, 0}));
    EXPECT_EQ(platform::ReadPictureSize(path), QSize(300, 200));
    EXPECT_EQ(platform::ReadPicture(path), platform::ReadPicture(png));
    EXPECT_EQ(platform::ReadPicture(path, {10, 5}), platform::ReadPicture(png, {10, 5}));
  }
}

// Hostile files of every format, made small: each prints at its printed size in a 40 x 30 mm box
// or is refused with its reason, before any reader makes the pixels it claims.
TEST(PictureLooks, FilesThatClaimMoreThanTheyHoldAreBoundedOrRefusedWithTheReason) {
  QTemporaryDir dir;
  QByteArray ihdr = PngHeader(100, 100, 8, 6);
  const QByteArray textOf2GB = ihdr + PngChunk("tEXt", "Comment", 0x7fffffff);
  QByteArray bmpNoRows = Bmp(40, 24, 0, 5, 3);
  qToLittleEndian<qint32>(30000, bmpNoRows.data() + 18);
  qToLittleEndian<qint32>(30000, bmpNoRows.data() + 22);
  QByteArray bmpJpeg = Bmp(40, 24, 0, 5, 3);
  qToLittleEndian<quint32>(4, bmpJpeg.data() + 30);
  QByteArray bmp52 = Bmp(40, 24, 0, 5, 3);
  qToLittleEndian<quint32>(52, bmp52.data() + 14);
  QByteArray wideIcon = IconBitmap(5, 3, 8);
  qToLittleEndian<quint32>(100000, wideIcon.data() + 4);
  QByteArray noEntries = Ico(IconBitmap(5, 3, 8), {5, 3});
  noEntries[4] = 0;
  struct Case {
    const char *name;
    QByteArray bytes;
    QSize printed; // for 40 x 30 mm (600 dpi across it, its aspect kept); empty: refused
    PictureFault fault;
  };
  const QList<Case> cases = {
      {"text-2gb.ico", Ico(textOf2GB, {0, 0}), {}, PictureFault::Damaged},
      // 169 million pixels of RGBA: more rows than a small file may take; 121 million print.
      {"zeros-13000.ico", Ico(ZerosPng(13000, 13000, 8), {0, 0}), {}, PictureFault::TooMuchWork},
      {"zeros-11000.ico", Ico(ZerosPng(11000, 11000, 8), {0, 0}), {945, 945}, PictureFault::None},
      {"zeros-7000.ico", Ico(ZerosPng(7000, 7000, 8), {0, 0}), {945, 945}, PictureFault::None},
      {"zeros-16-bit.ico", Ico(ZerosPng(3000, 3000, 16), {0, 0}), {945, 945}, PictureFault::None},
      {"wide-bitmap.ico", Ico(wideIcon, {0, 0}), {}, PictureFault::Damaged},
      {"no-entries.ico", noEntries, {}, PictureFault::Damaged},
      {"short-bitmap.ico",
       Ico(IconBitmap(64, 64, 32).left(500), {64, 64}),
       {},
       PictureFault::Damaged},
      {"xbm-8000.xbm",
       "#define a_width 8000\n#define a_height 8750\nstatic char a[] = {0x00};\n",
       {},
       PictureFault::Damaged},
      {"p5-no-data.pgm", "P5 30000 30000 255\n" + QByteArray(1000, 0), {}, PictureFault::Damaged},
      {"p4-no-data.pbm", "P4 32767 32767\n\x01", {}, PictureFault::Damaged},
      {"p2-short.pgm",
       "P2 100 100 255\n" + QByteArray("1 ").repeated(4000),
       {},
       PictureFault::Damaged},
      {"p1-short.pbm", "P1 100 100\n" + QByteArray("1").repeated(9999), {}, PictureFault::Damaged},
      {"p6-16-short.ppm", "P6 100 100 65535\n" + QByteArray(30000, 0), {}, PictureFault::Damaged},
      {"xpm-no-rows.xpm",
       "/* XPM */\nstatic char *a[] = {\n\"30000 30000 1 1\",\n\"a c #ff0000\"};\n",
       {},
       PictureFault::Damaged},
      {"xpm-colours.xpm",
       "/* XPM */\nstatic char *a[] = {\n\"1 1 16777216 4\",\n\"aaaa c red\"};\n",
       {},
       PictureFault::Damaged},
      {"xpm-short-row.xpm",
       "/* XPM */\nstatic char *a[] = {\n\"3000 2 1 1\",\n\"a c #ff0000\",\n\"aaa\",\n\"aaa\"};\n",
       {},
       PictureFault::Damaged},
      {"bmp-no-rows.bmp", bmpNoRows, {}, PictureFault::Damaged},
      {"bmp-jpeg.bmp", bmpJpeg, {}, PictureFault::FormatNotRead},
      {"bmp-52.bmp", bmp52, {}, PictureFault::FormatNotRead},
      {"tiff.tif", QByteArray("II*\0", 4) + QByteArray(100, 0), {}, PictureFault::FormatNotRead},
      {"empty.png", {}, {}, PictureFault::FormatNotRead},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Write(dir, QString::fromLatin1(c.name), c.bytes);
    platform::PictureReport sized, read;
    const QSize size = platform::ReadPictureSize(path, &sized);
    const QImage image = platform::ReadPicture(path, {40, 30}, &read);
    EXPECT_EQ(image.isNull() ? QSize() : image.size(), c.printed);
    EXPECT_EQ(read.fault, c.fault);
    // What the size refuses the read refuses for the same reason; a few fail only when read.
    if (!size.isValid())
      EXPECT_EQ(sized.fault, c.fault);
    else
      EXPECT_EQ(sized.fault, PictureFault::None);
  }
  // More pixels than the program's limit: refused for that, its data there or not.
  platform::SetPictureLimit(1);
  const QString big = Write(dir, "big.pgm", "P5 600 600 255\n" + QByteArray(360000, 7));
  platform::PictureReport report;
  EXPECT_FALSE(platform::ReadPictureSize(big, &report).isValid());
  EXPECT_EQ(report.fault, PictureFault::BeyondAnyPaper);
  EXPECT_TRUE(platform::ReadPicture(big, {40, 30}, &report).isNull());
  EXPECT_EQ(report.fault, PictureFault::BeyondAnyPaper);
  platform::SetPictureLimit();
  EXPECT_FALSE(platform::ReadPictureSize(dir.filePath("none.png"), &report).isValid());
  EXPECT_EQ(report.fault, PictureFault::Unreadable);
}

// A picture Qt's reader decodes is held at its printed size, grey as grey; the device tells why
// the last picture it was asked for did not load, also when only its data, not its header, fail.
TEST(PictureLooks, QtsReaderPrintsAtThePrintedSizeAndTheDeviceTellsWhyNot) {
  QTemporaryDir dir;
  QImage grey(400, 300, QImage::Format_Grayscale8);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x)
      grey.scanLine(y)[x] = uchar(x + y);
  const QString pgm = Write(dir, "grey.pgm", Written(grey, "pgm"));
  const QImage held = platform::ReadPicture(pgm, {4, 3});
  EXPECT_EQ(held.size(), QSize(95, 71));
  EXPECT_EQ(held.format(), QImage::Format_Grayscale8);

  // A PNG whose data break off, in an ICO.
  const QByteArray png = ZerosPng(100, 100, 8);
  const QString damaged = Write(dir, "cut.ico", Ico(png.left(png.size() - 20), {100, 100}));
  QImage page(210, 297, QImage::Format_RGB32);
  page.setDotsPerMeterX(1000);
  page.setDotsPerMeterY(1000);
  platform::QtPrintDevice device(&page);
  EXPECT_EQ(device.PictureSize(damaged), QSizeF(100, 100)); // its header passes
  EXPECT_EQ(device.LastPictureFault(), PictureFault::None);
  EXPECT_FALSE(device.PaintPicture(damaged, 0, 0, 40, 40)); // its data do not
  EXPECT_EQ(device.LastPictureFault(), PictureFault::Damaged);
  EXPECT_TRUE(device.PaintPicture(pgm, 0, 0, 40, 30));
  EXPECT_EQ(device.LastPictureFault(), PictureFault::None);
  EXPECT_TRUE(device.PictureSize(dir.filePath("folder")).isEmpty());
  EXPECT_EQ(device.LastPictureFault(), PictureFault::Unreadable);
  device.EndDocument();
}
