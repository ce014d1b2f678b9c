// Pictures of real print resolution, made here at run time, print whole; a picture whose header
// asks for absurd memory is refused before anything is allocated.
#include "common/PeakMemory.h"
#include "common/TestSeams.h"
#include "platform/PrintDevice.h"
#include "platform/QtPrintDevice.h"
#include "platform/picture/Picture.h"
#include "platform/picture/PictureRows.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtMath>
#include <algorithm>
#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <memory>
#include <png.h>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace {

// Pixels of the definitions' papers at a resolution.
QSize PaperPixels(QSizeF mm, int dpi) {
  return QSize(qRound(mm.width() * dpi / 25.4), qRound(mm.height() * dpi / 25.4));
}
const QSizeF kA4(210, 297);
const QSizeF kA3(297, 420);

// A picture whose left half is red and right half blue, saved in its format.
QString WriteHalves(const QTemporaryDir &dir, const QString &name, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::blue);
  {
    QPainter p(&image);
    p.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
  }
  const QString path = dir.filePath(name);
  return image.save(path, nullptr, 60) ? path : QString();
}

// The page printed on an A3 image at a low resolution with the picture over the whole paper.
QImage PrintedOnA3(const QString &picture) {
  const int dpi = 20;
  QImage page(PaperPixels(kA3, dpi), QImage::Format_RGB32);
  page.setDotsPerMeterX(qRound(dpi / 0.0254));
  page.setDotsPerMeterY(qRound(dpi / 0.0254));
  page.fill(Qt::white);
  platform::QtPrintDevice device(&page);
  QImage printed;
  device.SetPageHandler([&](const QImage &done) { printed = done; });
  EXPECT_TRUE(device.BeginDocument());
  EXPECT_EQ(device.PictureSize(picture), QSizeF(QImageReader(picture).size()));
  EXPECT_TRUE(device.PaintPicture(picture, 0, 0, float(kA3.width()), float(kA3.height())));
  EXPECT_TRUE(device.EndDocument());
  return printed;
}

bool Near(QColor got, QColor want) {
  return qAbs(got.red() - want.red()) < 40 && qAbs(got.green() - want.green()) < 40 &&
         qAbs(got.blue() - want.blue()) < 40;
}

// The pictures are made once for the tests that share them: the largest takes seconds to make.
class PicturePrint : public ::testing::Test {
protected:
  static QString Picture(const QString &name, QSize size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    return QFile::exists(path) ? path : WriteHalves(dir, name, size);
  }
};

} // namespace

TEST_F(PicturePrint, PicturesOfPrintResolutionPrintFromFilesOfAnySize) {
  struct Case {
    QString name;
    QSize size;
    qint64 fileAtLeast; // a BMP of this size holds far more than the bound files used to have
  };
  const QList<Case> cases = {
      {"a3-300.jpg", PaperPixels(kA3, 300), 0},        {"a3-300.png", PaperPixels(kA3, 300), 0},
      {"a3-300.bmp", PaperPixels(kA3, 300), 40 << 20}, {"a4-600.jpg", PaperPixels(kA4, 600), 0},
      {"a3-600.jpg", PaperPixels(kA3, 600), 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    const QString path = Picture(c.name, c.size);
    ASSERT_FALSE(path.isEmpty());
    ASSERT_GE(QFile(path).size(), c.fileAtLeast);
    EXPECT_EQ(platform::ReadPictureSize(path), c.size);
    const QImage page = PrintedOnA3(path);
    ASSERT_FALSE(page.isNull());
    const int y = page.height() / 2;
    EXPECT_TRUE(Near(page.pixelColor(page.width() / 4, y), Qt::red));
    EXPECT_TRUE(Near(page.pixelColor(page.width() * 3 / 4, y), Qt::blue));
  }
}

// A picture is held at the size it is printed at PictureDpiMax (its aspect kept, never larger
// than the file): memory follows the paper, not the file. A JPEG decodes at the smallest n/8 at
// or above that size and its rows are scaled the rest of the way as they come.
TEST_F(PicturePrint, APictureIsHeldAtTheSizeItIsPrintedAt) {
  const QString jpeg = Picture("a3-600.jpg", PaperPixels(kA3, 600));
  const QString small = Picture("small.jpg", QSize(800, 600));
  const QString png = Picture("a3-300.png", PaperPixels(kA3, 300));
  ASSERT_FALSE(jpeg.isEmpty());
  ASSERT_FALSE(small.isEmpty());
  ASSERT_FALSE(png.isEmpty());

  // 7016 x 9921 pixels.
  struct Case {
    QSizeF printedMM;
    QSize held;
  };
  const QList<Case> cases = {
      {kA3, QSize(7016, 9921)},
      {kA4, QSize(4962, 7016)}, // the height decides, the width follows
      {QSizeF(194, 194.0 * 9921 / 7016), QSize(4583, 6481)}, // the sample's frame, fitted
      {QSizeF(5, 5), QSize(119, 168)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.printedMM.width());
    EXPECT_EQ(platform::ReadPicture(jpeg, c.printedMM).size(), c.held);
  }
  // Coarser than the paper needs: whole, the very pixels of Qt's reader.
  const QImage whole = platform::ReadPicture(small, kA3);
  EXPECT_EQ(whole.format(), QImage::Format_RGB32);
  EXPECT_EQ(whole, QImageReader(small).read().convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(platform::ReadPicture(png, QSizeF(10, 10)).size(), QSize(237, 335));

  // Printed at a post card's size, the A3 picture takes what the card needs and little more,
  // well under the 266 MiB of the whole.
  const std::optional<double> peak = testing_seams::PeakMegabytesOf(
      [&] { EXPECT_EQ(platform::ReadPicture(jpeg, QSizeF(100, 148)).size(), QSize(2473, 3497)); });
  ASSERT_TRUE(peak.has_value());
  EXPECT_LT(*peak, 2473 * 3497 * 4 / 1048576.0 + 8);
}

// A picture finer than the limit allows whole prints when its printed size needs less: a scan of
// A4 at 1200 dpi prints on A4, decoded at half its size. The size checked is the size decoded:
// printed where even the decoded size passes the limit, it is refused. Shown under a small limit,
// at a quarter of the scan's pixels across.
TEST_F(PicturePrint, AJpegFinerThanTheLimitPrintsAtTheSizeItIsPrintedAt) {
  const QSize scan(2480, 3508); // A4 at 300 dpi, 33 MB at 4 bytes; the limit is 16 MB
  const QString path = Picture("scan.jpg", scan);
  ASSERT_FALSE(path.isEmpty());
  platform::SetPictureLimit(16);
  // Printed at a quarter of A4 across, as the scan of 1200 dpi on A4.
  const QSizeF quarterA4(52, 74);
  EXPECT_EQ(platform::ReadPictureSize(path), scan);
  EXPECT_EQ(platform::ReadPicture(path, quarterA4).size(), QSize(1236, 1749));
  EXPECT_TRUE(platform::ReadPicture(path, kA4 / 2).isNull()); // 8/8 needed: 33 MB
  EXPECT_TRUE(platform::ReadPicture(path).isNull());

  QImage page(PaperPixels(quarterA4, 100), QImage::Format_RGB32);
  page.setDotsPerMeterX(qRound(100 / 0.0254));
  page.setDotsPerMeterY(qRound(100 / 0.0254));
  page.fill(Qt::white);
  platform::QtPrintDevice device(&page);
  QImage printed;
  device.SetPageHandler([&](const QImage &done) { printed = done; });
  EXPECT_EQ(device.PictureSize(path), QSizeF(scan));
  EXPECT_TRUE(device.PaintPicture(path, 0, 0, float(quarterA4.width()), float(quarterA4.height())));
  EXPECT_TRUE(device.EndDocument());
  platform::SetPictureLimit();
  ASSERT_FALSE(printed.isNull());
  EXPECT_TRUE(Near(printed.pixelColor(printed.width() / 4, printed.height() / 2), Qt::red));
  EXPECT_TRUE(Near(printed.pixelColor(printed.width() * 3 / 4, printed.height() / 2), Qt::blue));
}

namespace {

QByteArray PngChunk(const char *type, const QByteArray &data) {
  QByteArray out(4, 0);
  qToBigEndian<quint32>(quint32(data.size()), out.data());
  const QByteArray body = QByteArray(type) + data;
  out += body;
  QByteArray crc(4, 0);
  // The CRC of the chunk, as the PNG reader checks it.
  quint32 c = 0xFFFFFFFFu;
  for (const char byte : body) {
    c ^= quint8(byte);
    for (int k = 0; k < 8; ++k)
      c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  qToBigEndian<quint32>(c ^ 0xFFFFFFFFu, crc.data());
  return out + crc;
}

// Headers of each format that claim 60000 x 60000 pixels (65535 for a GIF), in a few hundred bytes.
QByteArray HugePng() {
  QByteArray ihdr(13, 0);
  qToBigEndian<quint32>(60000, ihdr.data());
  qToBigEndian<quint32>(60000, ihdr.data() + 4);
  ihdr[8] = 8; // bit depth
  ihdr[9] = 2; // truecolour
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) +
         PngChunk("IDAT", QByteArray::fromHex("789c030000000001")) + PngChunk("IEND", {});
}

QByteArray HugeBmp() {
  QByteArray h(54, 0);
  h[0] = 'B';
  h[1] = 'M';
  qToLittleEndian<quint32>(54, h.data() + 10);
  qToLittleEndian<quint32>(40, h.data() + 14);
  qToLittleEndian<qint32>(60000, h.data() + 18);
  qToLittleEndian<qint32>(60000, h.data() + 22);
  qToLittleEndian<quint16>(1, h.data() + 26);
  qToLittleEndian<quint16>(24, h.data() + 28);
  return h + QByteArray(256, '\0');
}

QByteArray HugeJpeg() {
  QByteArray data;
  {
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "JPEG");
  }
  // The frame header's height and width.
  const qsizetype sof = data.indexOf("\xFF\xC0");
  if (sof < 0)
    return {};
  qToBigEndian<quint16>(60000, data.data() + sof + 5);
  qToBigEndian<quint16>(60000, data.data() + sof + 7);
  return data;
}

QByteArray HugeGif() {
  QByteArray g("GIF89a");
  QByteArray screen(7, 0);
  qToLittleEndian<quint16>(65535, screen.data());
  qToLittleEndian<quint16>(65535, screen.data() + 2);
  g += screen;
  QByteArray image(10, 0);
  image[0] = ',';
  qToLittleEndian<quint16>(65535, image.data() + 5);
  qToLittleEndian<quint16>(65535, image.data() + 7);
  return g + image + QByteArray::fromHex("0202044c01003b");
}

} // namespace

TEST_F(PicturePrint, AHeaderAskingForAbsurdMemoryIsRefusedAtOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QList<std::pair<QString, QByteArray>> cases = {
      {"huge.png", HugePng()},
      {"huge.bmp", HugeBmp()},
      {"huge.jpg", HugeJpeg()},
      {"huge.gif", HugeGif()},
  };
  for (const auto &[name, bytes] : cases) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_LT(bytes.size(), 1024);
    const QString path = dir.filePath(name);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const std::optional<double> peak = testing_seams::PeakMegabytesOf([&] {
      platform::ReadPicture(path, kA3);
      platform::ReadPictureSize(path);
    });
    ASSERT_TRUE(peak.has_value());
    EXPECT_LT(*peak, 20);
    EXPECT_TRUE(platform::ReadPicture(path).isNull());
    EXPECT_FALSE(platform::ReadPictureSize(path).isValid());
  }
}

// A picture of 16 bits a channel decodes at twice the memory of one of 8: it prints wherever one
// of 8 bits of its size would, and only a size that one of 8 bits could not have is refused.
// Shown under a small limit, so that the pictures stay small.
TEST_F(PicturePrint, APictureOf16BitsAChannelPrintsAsOneOf8Would) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const int limitMB = 8; // 2 Mi pixels at 4 bytes each
  struct Case {
    QImage::Format format;
    QSize size;
    bool prints;
  };
  const QList<Case> cases = {
      {QImage::Format_RGBX64, QSize(1600, 1000), true},
      {QImage::Format_RGBA64, QSize(1600, 1000), true},
      {QImage::Format_RGB32, QSize(1600, 1000), true},
      {QImage::Format_RGBX64, QSize(2000, 1500), false},
      {QImage::Format_RGB32, QSize(2000, 1500), false},
  };
  platform::SetPictureLimit(limitMB);
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << " " << c.size.width());
    QImage image(c.size, c.format);
    image.fill(Qt::blue);
    {
      QPainter p(&image);
      p.fillRect(0, 0, c.size.width() / 2, c.size.height(), Qt::red);
    }
    const QString path = dir.filePath(QStringLiteral("deep.png"));
    ASSERT_TRUE(image.save(path));
    ASSERT_EQ(QImageReader(path).imageFormat(),
              c.format == QImage::Format_RGB32 ? QImage::Format_RGB32 : c.format);
    const QImage read = platform::ReadPicture(path, kA4);
    EXPECT_EQ(!read.isNull(), c.prints);
    if (!c.prints)
      continue;
    EXPECT_LE(read.depth(), 32); // kept at 8 bits a channel
    EXPECT_EQ(read.size(), c.size);
    EXPECT_TRUE(Near(read.pixelColor(c.size.width() / 4, 10), Qt::red));
    EXPECT_TRUE(Near(read.pixelColor(c.size.width() * 3 / 4, 10), Qt::blue));
  }
  platform::SetPictureLimit();
}

// A picture measured and drawn outside a document, then saved again in other proportions and
// colours (the official edits the frame between two jobs): the next document measures and draws
// the file as it is now.
TEST(PictureCache, ADocumentReadsItsPicturesAsTheyAreNow) {
  QTemporaryDir dir;
  const QString path = dir.filePath("枠.png");
  const auto save = [&](QSize size, Qt::GlobalColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path);
  };
  QImage page(210, 297, QImage::Format_RGB32);
  page.setDotsPerMeterX(1000);
  page.setDotsPerMeterY(1000);
  platform::QtPrintDevice device(&page);
  QImage printed;
  device.SetPageHandler([&](const QImage &done) { printed = done; });

  ASSERT_TRUE(save(QSize(40, 20), Qt::red));
  EXPECT_EQ(device.PictureSize(path), QSizeF(40, 20));
  ASSERT_TRUE(save(QSize(20, 40), Qt::blue));
  page.fill(Qt::white);
  ASSERT_TRUE(device.BeginDocument());
  EXPECT_EQ(device.PictureSize(path), QSizeF(20, 40));
  EXPECT_TRUE(device.PaintPicture(path, 0, 0, 210, 297));
  ASSERT_TRUE(device.EndDocument());
  EXPECT_EQ(printed.pixelColor(105, 148), QColor(Qt::blue));

  // A picture drawn first thing begins the document with what it read.
  ASSERT_TRUE(save(QSize(20, 40), Qt::green));
  page.fill(Qt::white);
  EXPECT_TRUE(device.PaintPicture(path, 0, 0, 210, 297));
  ASSERT_TRUE(device.EndDocument());
  EXPECT_EQ(printed.pixelColor(105, 148), QColor(Qt::green));
}

namespace {

// A JPEG of `image` as Qt writes it, progressive when asked.
QByteArray JpegOf(const QImage &image, bool progressive = false) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(90);
  writer.setProgressiveScanWrite(progressive);
  writer.write(image);
  return data;
}

QImage Gradient(QSize size, QImage::Format format) {
  QImage image(size, format);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      image.setPixelColor(x, y,
                          QColor::fromRgba64(quint16(x * 65535 / size.width()),
                                             quint16(y * 65535 / size.height()), 40000,
                                             quint16(65535 - x * 30000 / size.width())));
  return image;
}

} // namespace

// Damaged files and headers that lie decode as far as they go or are refused, never with more
// memory than their pixels at the printed size need: a progressive file's coefficients are
// counted before libjpeg allocates them.
TEST(DamagedJpeg, IsReadWithoutCrashOrLargeAllocation) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray whole = JpegOf(Gradient(QSize(800, 600), QImage::Format_RGB32));
  QByteArray progressive = JpegOf(Gradient(QSize(16, 16), QImage::Format_RGB32), true);
  const qsizetype sof2 = progressive.indexOf("\xFF\xC2");
  ASSERT_GE(sof2, 0);
  // 30000 x 30000: 1/8 of it would do for a small print, but its coefficients take gigabytes.
  qToBigEndian<quint16>(30000, progressive.data() + sof2 + 5);
  qToBigEndian<quint16>(30000, progressive.data() + sof2 + 7);
  QByteArray badTables = whole;
  const qsizetype dht = badTables.indexOf("\xFF\xC4");
  ASSERT_GE(dht, 0);
  badTables[dht + 5] = char(0xFF); // a Huffman table that counts more codes than there are
  struct Case {
    const char *name;
    QByteArray bytes;
    bool prints;
  };
  const QList<Case> cases = {
      {"truncated.jpg", whole.left(whole.size() / 2), true},
      {"header-only.jpg", whole.left(whole.indexOf("\xFF\xDA")), false},
      {"huge-progressive.jpg", progressive, false},
      {"bad-tables.jpg", badTables, false},
      {"soi-only.jpg", QByteArray("\xFF\xD8\xFF", 3), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = testing_seams::WriteBytes(dir, QString::fromLatin1(c.name), c.bytes);
    ASSERT_FALSE(path.isEmpty());
    const std::optional<double> peak = testing_seams::PeakMegabytesOf([&] {
      for (const QSizeF printed : {QSizeF(), QSizeF(10, 10), kA3})
        EXPECT_EQ(!platform::ReadPicture(path, printed).isNull(), c.prints);
    });
    ASSERT_TRUE(peak.has_value());
    EXPECT_LT(*peak, 20);
  }
  // What a truncated file holds prints; the rest is grey, as with Qt.
  const QImage truncated = platform::ReadPicture(dir.filePath("truncated.jpg"), QSizeF(10, 10));
  EXPECT_EQ(truncated.size(), QSize(315, 237));
  EXPECT_TRUE(Near(truncated.pixelColor(157, 8),
                   Gradient(QSize(800, 600), QImage::Format_RGB32).pixelColor(400, 20)));
}

// A JPEG that says it is turned (its EXIF orientation) is turned as Qt's reader turns it, and
// measured so; it is scaled in its own orientation.
TEST(TurnedJpeg, IsTurnedAsQtTurnsIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QByteArray bytes = JpegOf(Gradient(QSize(64, 32), QImage::Format_RGB32));
  // APP1 with the TIFF header and one entry: orientation 6, turned 90 degrees clockwise.
  const QByteArray exif = QByteArray::fromHex("ffe100224578696600004949"
                                              "2a000800000001001201030001000000060000000000"
                                              "0000");
  bytes.insert(2, exif);
  const QString path = testing_seams::WriteBytes(dir, QStringLiteral("turned.jpg"), bytes);
  ASSERT_FALSE(path.isEmpty());
  QImageReader qt(path);
  qt.setAutoTransform(true);
  ASSERT_EQ(qt.transformation(), QImageIOHandler::TransformationRotate90);
  const QImage expected = qt.read().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(expected.size(), QSize(32, 64));
  EXPECT_EQ(platform::ReadPictureSize(path), QSize(32, 64));
  EXPECT_EQ(platform::ReadPicture(path), expected);
  // Printed 1 mm wide and 0.3 mm high, it is 1 mm across its 32 pixels in the file: 6/8.
  EXPECT_EQ(platform::ReadPicture(path, QSizeF(1.0, 0.3)).size(), QSize(24, 48));
}

namespace {
std::pair<int, double> Difference(const QImage &a, const QImage &b);
} // namespace

// A picture of 16 bits a channel is taken down to 8 bits row by row as it is decoded: its peak is
// the 8-bit picture and a few rows, not the deep picture; the pixels are Qt's own conversion.
TEST(DeepPicture, IsTakenTo8BitsRowByRow) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QSize size(3000, 2000); // 46 MB at 16 bits a channel, 23 MB at 8
  for (const QImage::Format format : {QImage::Format_RGBX64, QImage::Format_RGBA64}) {
    SCOPED_TRACE(format);
    const QImage image = Gradient(size, format);
    const QString path = dir.filePath(QStringLiteral("deep.png"));
    ASSERT_TRUE(image.save(path));
    ASSERT_EQ(QImageReader(path).imageFormat(), format);
    const QImage expected = QImageReader(path).read().convertToFormat(
        format == QImage::Format_RGBA64 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const std::optional<double> peak =
        testing_seams::PeakMegabytesOf([&] { platform::ReadPicture(path, kA4); });
    EXPECT_LE(Difference(platform::ReadPicture(path, kA4), expected).first, 2);
    ASSERT_TRUE(peak.has_value());
    const double pictureMB = size.width() * size.height() * 4 / 1048576.0;
    EXPECT_LT(*peak, pictureMB + 8); // the deep picture is 46 MB
  }
}

namespace {

// The largest difference of a channel between two pictures of one size, and the mean one.
std::pair<int, double> Difference(const QImage &a, const QImage &b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  int most = 0;
  double sum = 0;
  for (int r = 0; r < x.height(); ++r)
    for (int c = 0; c < x.width(); ++c) {
      const QRgb p = x.pixel(c, r);
      const QRgb q = y.pixel(c, r);
      for (const int d :
           {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)}) {
        most = std::max(most, std::abs(d));
        sum += std::abs(d);
      }
    }
  return {most, sum / (4.0 * x.width() * x.height())};
}

// Qt's reader, turned as the file says and scaled once to `size` (in 8 bits, alpha
// premultiplied, as a palette or 16 bits scale alike only so).
QImage QtScaled(const QString &path, QSize size) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  return reader.read()
      .convertToFormat(QImage::Format_ARGB32_Premultiplied)
      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A JPEG of `size` as libjpeg writes it from rows of `components` bytes a pixel in `space`, each
// given by `row`, its settings (after libjpeg's defaults) by `set`.
QByteArray LibjpegRows(QSize size, int components, J_COLOR_SPACE space,
                       const std::function<void(jpeg_compress_struct *)> &set,
                       const std::function<void(int, JSAMPLE *)> &row) {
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
  cinfo.in_color_space = space;
  jpeg_set_defaults(&cinfo);
  set(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> line(size_t(size.width()) * components);
  while (cinfo.next_scanline < cinfo.image_height) {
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

// A JPEG of `image` as libjpeg writes one: in CMYK (with Adobe's marker and its channels stored
// inverted, as Adobe's programs store them) or RGB, progressive when asked, with a restart marker
// every `restartRows` rows of blocks when given.
QByteArray LibjpegOf(const QImage &image, bool cmyk, bool progressive, int restartRows = 0) {
  const int components = cmyk ? 4 : 3;
  return LibjpegRows(
      image.size(), components, cmyk ? JCS_CMYK : JCS_RGB,
      [&](jpeg_compress_struct *cinfo) {
        jpeg_set_quality(cinfo, 95, TRUE);
        if (progressive)
          jpeg_simple_progression(cinfo);
        cinfo->restart_in_rows = restartRows;
      },
      [&](int y, JSAMPLE *row) {
        for (int x = 0; x < image.width(); ++x) {
          const QRgb p = image.pixel(x, y);
          JSAMPLE *q = row + x * components;
          if (!cmyk) {
            q[0] = JSAMPLE(qRed(p));
            q[1] = JSAMPLE(qGreen(p));
            q[2] = JSAMPLE(qBlue(p));
            continue;
          }
          const int k = std::max({qRed(p), qGreen(p), qBlue(p)});
          // C, M, Y and K, each inverted: 255 is none of the ink.
          const auto ink = [&](int v) { return JSAMPLE(k == 0 ? 0 : v * 255 / k); };
          q[0] = ink(qRed(p));
          q[1] = ink(qGreen(p));
          q[2] = ink(qBlue(p));
          q[3] = JSAMPLE(k);
        }
      });
}

// A progressive colour frame as libjpeg writes one: a dark red border of 300 pixels, white inside,
// its colour subsampled 2 x 2 (libjpeg's default) or not at all.
QByteArray ColourFrameJpeg(QSize size, bool subsampled) {
  return LibjpegRows(
      size, 3, JCS_RGB,
      [&](jpeg_compress_struct *cinfo) {
        if (!subsampled)
          cinfo->comp_info[0].h_samp_factor = cinfo->comp_info[0].v_samp_factor = 1;
        jpeg_simple_progression(cinfo);
      },
      [&](int y, JSAMPLE *row) {
        const bool edge = y < 300 || y >= size.height() - 300;
        for (int x = 0; x < size.width(); ++x) {
          const bool border = edge || x < 300 || x >= size.width() - 300;
          row[size_t(x) * 3] = border ? 120 : 255;
          row[size_t(x) * 3 + 1] = row[size_t(x) * 3 + 2] = border ? 30 : 255;
        }
      });
}

// libpng's writer into bytes.
png_structp PngWriter(QByteArray *bytes, png_infop *info) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  *info = png_create_info_struct(png);
  png_set_write_fn(
      png, bytes,
      [](png_structp p, png_bytep data, size_t length) {
        static_cast<QByteArray *>(png_get_io_ptr(p))
            ->append(reinterpret_cast<const char *>(data), qsizetype(length));
      },
      nullptr);
  return png;
}

// An interlaced (Adam7) PNG of `image` in 8-bit RGBA, as libpng writes one.
QByteArray InterlacedPngOf(const QImage &image) {
  QByteArray bytes;
  png_infop info = nullptr;
  png_structp png = PngWriter(&bytes, &info);
  png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  std::vector<png_bytep> rows;
  for (int y = 0; y < rgba.height(); ++y)
    rows.push_back(const_cast<png_bytep>(rgba.constScanLine(y)));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

// A PNG as libpng writes it row by row, `row` giving each (interlaced: each row once in each
// pass), with `chunks` put in after the header, its rows filtered with `filter`.
QByteArray PngRows(QSize size, int depth, int colour, bool interlaced,
                   const std::function<void(int, uchar *)> &row, const QByteArray &chunks = {},
                   int filter = PNG_FILTER_NONE) {
  QByteArray bytes;
  png_infop info = nullptr;
  png_structp png = PngWriter(&bytes, &info);
  png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), depth, colour,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filter);
  if (colour == PNG_COLOR_TYPE_PALETTE) {
    const png_color palette[2] = {{0, 0, 0}, {255, 255, 255}};
    png_set_PLTE(png, info, palette, 2);
  }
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
  const qsizetype afterHeader = 8 + 25;
  return bytes.insert(afterHeader, chunks);
}

// A tiny interlaced RGB PNG whose header then claims `size`.
QByteArray InterlacedClaiming(QSize size) {
  QByteArray ihdr(13, 0);
  qToBigEndian<quint32>(quint32(size.width()), ihdr.data());
  qToBigEndian<quint32>(quint32(size.height()), ihdr.data() + 4);
  ihdr[8] = 8;  // bit depth
  ihdr[9] = 2;  // truecolour
  ihdr[12] = 1; // Adam7
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) +
         PngChunk("IDAT", QByteArray::fromHex("789c030000000001")) + PngChunk("IEND", {});
}

// The PNG with its data's declared window narrowed to 256 bytes, as some old encoders wrote it
// while matching further back: zlib refuses such data unless told to allow the largest window.
QByteArray WithNarrowWindow(QByteArray png) {
  const qsizetype at = png.indexOf("IDAT");
  if (at < 4)
    return {};
  const quint32 length = qFromBigEndian<quint32>(png.constData() + at - 4);
  QByteArray data = png.mid(at + 4, length);
  data[0] = char(0x08);                   // deflate, a window of 2^8
  data[1] = char(31 - (0x08 * 256) % 31); // the header's check
  return png.left(at - 4) + PngChunk("IDAT", data) + png.mid(at + 8 + length);
}

// A GIF as giflib writes one: a screen and one frame on it (or more, alike), its colours a grey
// ramp, `index` giving each pixel of the frame.
struct GifShape {
  QSize screen;
  QRect frame;
  bool interlaced = false;
  int transparent = -1; // the transparent index, if any
  int colours = 4;      // in its colour map, a power of two
  bool local = false;   // the frame's own colour map, the file having none
  int background = 0;
  int frames = 1;
  std::function<int(int, int)> index = [](int x, int y) { return (x / 3 + y) % 4; };
};

// A GIF whose one frame covers its screen of `size`.
GifShape WholeScreen(QSize size, bool interlaced) {
  GifShape g;
  g.screen = size;
  g.frame = QRect(QPoint(), size);
  g.interlaced = interlaced;
  return g;
}

QByteArray GifOf(const GifShape &shape) {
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
  std::vector<GifColorType> ramp(size_t(shape.colours));
  for (int i = 0; i < shape.colours; ++i) {
    const auto level = GifByteType(255 * i / std::max(1, shape.colours - 1));
    ramp[size_t(i)] = {level, GifByteType(255 - level), GifByteType(i * 37)};
  }
  ColorMapObject *map = GifMakeMapObject(shape.colours, ramp.data());
  EGifPutScreenDesc(gif, shape.screen.width(), shape.screen.height(), 8, shape.background,
                    shape.local ? nullptr : map);
  const QRect f = shape.frame;
  std::vector<GifPixelType> line(size_t(std::max(1, f.width())));
  for (int n = 0; n < shape.frames; ++n) {
    if (shape.transparent >= 0) {
      const GifByteType control[4] = {1, 0, 0, GifByteType(shape.transparent)};
      EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    }
    EGifPutImageDesc(gif, f.left(), f.top(), f.width(), f.height(), shape.interlaced,
                     shape.local ? map : nullptr);
    std::vector<int> order;
    for (const auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
      for (int y = shape.interlaced ? start : 0; y < f.height() && (shape.interlaced || !start);
           y += shape.interlaced ? step : 1)
        order.push_back(y);
    for (const int y : order) {
      for (int x = 0; x < f.width(); ++x)
        line[size_t(x)] = GifPixelType(n == 0 ? shape.index(x, y) : 0);
      EGifPutLine(gif, line.data(), f.width());
    }
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return bytes;
}

// A GIF that claims `size` and holds one pixel's data, after `padding` bytes of comments.
QByteArray GifClaiming(QSize size, bool interlaced, int padding) {
  QByteArray g("GIF89a");
  QByteArray screen(7, 0);
  qToLittleEndian<quint16>(quint16(size.width()), screen.data());
  qToLittleEndian<quint16>(quint16(size.height()), screen.data() + 2);
  screen[4] = char(0x80); // a map of two colours
  g += screen + QByteArray::fromHex("000000ffffff");
  g += QByteArray::fromHex("21fe");
  for (int left = padding; left > 0; left -= 255)
    g += char(std::min(left, 255)) + QByteArray(std::min(left, 255), 'x');
  g += '\0';
  QByteArray image(10, 0);
  image[0] = ',';
  qToLittleEndian<quint16>(quint16(size.width()), image.data() + 5);
  qToLittleEndian<quint16>(quint16(size.height()), image.data() + 7);
  image[9] = char(interlaced ? 0x40 : 0);
  return g + image + QByteArray::fromHex("0202440100") + ';';
}

// An EXIF block that gives the orientation 1 ... 8.
QByteArray Exif(int orientation) {
  QByteArray exif = QByteArray::fromHex("ffe100224578696600004949"
                                        "2a000800000001001201030001000000060000000000"
                                        "0000");
  exif[28] = char(orientation); // the value of the one entry
  return exif;
}

} // namespace

// A picture held at its printed size has the pixels of Qt's reader scaled once to that size, to
// within the decoder's own scaling of a JPEG; at the file's own size, the very same pixels. JPEGs
// go through libjpeg, PNGs through libpng.
TEST(PrintedSize, PixelsAreThoseOfQtsReaderScaledOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QImage gradient = Gradient(QSize(640, 400), QImage::Format_RGB32);
  const auto png = [](const QImage &image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
  };
  struct Case {
    const char *name;
    QByteArray bytes;
    int most;      // the largest difference of a channel allowed, scaled
    int wholeMost; // and at the file's own size
  };
  // Alpha is kept premultiplied (compared straight, a step or two of rounding shows), 16 bits
  // are rounded to 8 as Qt rounds them.
  const QList<Case> cases = {
      {"baseline.jpg", JpegOf(gradient), 12, 0},
      {"progressive.jpg", JpegOf(gradient, true), 12, 0},
      {"grey.jpg", JpegOf(gradient.convertToFormat(QImage::Format_Grayscale8)), 12, 0},
      {"rgb.png", png(gradient), 2, 0},
      {"grey.png", png(gradient.convertToFormat(QImage::Format_Grayscale8)), 2, 0},
      {"palette.png", png(gradient.convertToFormat(QImage::Format_Indexed8)), 2, 0},
      {"palette-alpha.png",
       png(Gradient(QSize(640, 400), QImage::Format_ARGB32)
               .convertToFormat(QImage::Format_Indexed8)),
       4, 2},
      {"interlaced-palette.png",
       PngRows(QSize(640, 400), 1, PNG_COLOR_TYPE_PALETTE, true,
               [](int y, uchar *row) { std::memset(row, y % 3 ? 0xC6 : 0x0F, 80); }),
       4, 0},
      {"alpha.png", png(Gradient(QSize(640, 400), QImage::Format_ARGB32)), 4, 2},
      {"deep.png", png(Gradient(QSize(640, 400), QImage::Format_RGBX64)), 2, 1},
      {"deep-alpha.png", png(Gradient(QSize(640, 400), QImage::Format_RGBA64)), 4, 2},
      {"narrow-window.png", WithNarrowWindow(png(gradient)), 2, 0},
      {"interlaced.png", InterlacedPngOf(Gradient(QSize(640, 400), QImage::Format_ARGB32)), 4, 2},
      {"cmyk.jpg", LibjpegOf(gradient, true, false), 12, 0},
      {"cmyk-progressive.jpg", LibjpegOf(gradient, true, true), 12, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = testing_seams::WriteBytes(dir, QString::fromLatin1(c.name), c.bytes);
    ASSERT_FALSE(path.isEmpty());
    ASSERT_FALSE(QImage(path).isNull()); // Qt's reader takes it
    // 3/8 and a little: 640 x 400 is 27.1 x 16.9 mm at 600 dpi.
    for (const QSizeF mm : {QSizeF(10, 6.25), QSizeF(20, 12.5), QSizeF(27, 16.875)}) {
      SCOPED_TRACE(mm.width());
      const QImage held = platform::ReadPicture(path, mm);
      const QSize size(qCeil(mm.width() * 600 / 25.4 - 1e-3),
                       qCeil(mm.height() * 600 / 25.4 - 1e-3));
      ASSERT_EQ(held.size(), size);
      const auto [most, mean] = Difference(held, QtScaled(path, size));
      EXPECT_LE(most, c.most);
      EXPECT_LT(mean, 1.5);
    }
    const QImage whole = platform::ReadPicture(path, QSizeF(100, 100));
    EXPECT_EQ(whole.size(), QSize(640, 400));
    EXPECT_LE(Difference(whole, QtScaled(path, QSize(640, 400))).first, c.wholeMost);
  }
}

// GIFs read as Qt's reader shows them, pixel for pixel at their own size and scaled once to a
// printed size: the first frame on its screen, the background where the frame does not cover
// it, transparency, colour maps of the frame's own, indices past the map, frames that reach past
// the screen, interlaced passes of every small height.
TEST(PictureRead, GifsReadAsQtReadsThem) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto shape = [](QSize screen, QRect frame) {
    GifShape s;
    s.screen = screen;
    s.frame = frame;
    return s;
  };
  struct Case {
    const char *name;
    GifShape shape;
  };
  QList<Case> cases;
  cases.append({"plain", shape(QSize(300, 200), QRect(0, 0, 300, 200))});
  cases.append({"offset-frame", shape(QSize(300, 200), QRect(40, 30, 200, 100))});
  cases.last().shape.background = 2;
  cases.append({"transparent", shape(QSize(300, 200), QRect(0, 0, 300, 200))});
  cases.last().shape.transparent = 1;
  cases.append({"transparent-offset", shape(QSize(300, 200), QRect(40, 30, 200, 100))});
  cases.last().shape.transparent = 3;
  cases.append({"own-map", shape(QSize(300, 200), QRect(0, 0, 300, 200))});
  cases.last().shape.local = true;
  cases.last().shape.colours = 16;
  cases.last().shape.index = [](int x, int y) { return (x + y) % 16; };
  // Its background black, none of its colours: rows of pixels above and below rows of indices.
  cases.append({"own-map-band", shape(QSize(300, 200), QRect(0, 30, 300, 100))});
  cases.last().shape.local = true;
  cases.last().shape.colours = 16;
  cases.last().shape.index = [](int x, int y) { return (x + y) % 16; };
  // Bands of rows of one colour each, and rows of many between them.
  cases.append({"bands", shape(QSize(300, 200), QRect(0, 0, 300, 200))});
  cases.last().shape.index = [](int x, int y) {
    return y >= 80 && y < 120 ? (x / 3 + y) % 4 : (y / 3) % 4;
  };
  // Indices 2 and 3 past a map of two colours.
  cases.append({"past-map", shape(QSize(300, 200), QRect(0, 0, 300, 200))});
  cases.last().shape.colours = 2;
  cases.append({"past-map-transparent", cases.last().shape});
  cases.last().shape.transparent = 0;
  cases.append({"past-the-screen", shape(QSize(300, 200), QRect(250, 150, 100, 100))});
  cases.append({"no-screen", shape(QSize(0, 0), QRect(10, 5, 300, 200))});
  // A screen of more pixels than the file's data could fill, its frame small: the background
  // needs no data.
  cases.append({"large-screen", shape(QSize(2500, 2500), QRect(300, 200, 100, 100))});
  cases.last().shape.background = 1;
  cases.append({"frames", shape(QSize(300, 200), QRect(0, 0, 300, 200))});
  cases.last().shape.frames = 3;
  cases.append({"interlaced", shape(QSize(300, 200), QRect(0, 0, 300, 200))});
  cases.last().shape.interlaced = true;
  cases.append({"interlaced-offset-transparent", shape(QSize(300, 200), QRect(7, 9, 203, 157))});
  cases.last().shape.interlaced = true;
  cases.last().shape.transparent = 2;
  for (const int h : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 17}) {
    static QList<QByteArray> names;
    names.append("interlaced-" + QByteArray::number(h));
    cases.append({names.last().constData(), shape(QSize(5, h), QRect(0, 0, 5, h))});
    cases.last().shape.interlaced = true;
    cases.last().shape.index = [](int x, int y) { return (x + 3 * y) % 4; };
  }
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString path =
        testing_seams::WriteBytes(dir, QString::fromLatin1(c.name) + ".gif", GifOf(c.shape));
    // An interlaced file shows what its plain twin shows (Qt's reader misplaces the rows of one
    // 3 or 4 rows high).
    GifShape plain = c.shape;
    plain.interlaced = false;
    const QString twin =
        testing_seams::WriteBytes(dir, QString::fromLatin1(c.name) + "-plain.gif", GifOf(plain));
    const QImage qt(twin);
    ASSERT_FALSE(qt.isNull());
    EXPECT_EQ(platform::ReadPictureSize(path), qt.size());
    // Compared premultiplied: a clear pixel's colour is no colour.
    const auto premultiplied = [](const QImage &i) {
      return i.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QImage whole = platform::ReadPicture(path);
    ASSERT_EQ(whole.size(), qt.size());
    EXPECT_EQ(Difference(premultiplied(whole), premultiplied(qt)).first, 0);
    if (qt.width() < 100)
      continue;
    // Halved, and by a share that puts a source row across two target rows (opaque only: the
    // pixels are compared straight, where a step of a nearly clear pixel's colour is many).
    for (const double scale : {0.5, 0.7}) {
      SCOPED_TRACE(scale);
      if (scale != 0.5 && c.shape.transparent >= 0)
        continue;
      const QImage held = platform::ReadPicture(path, QSizeF(qt.size()) * scale * 25.4 / 600);
      ASSERT_LE(std::abs(held.width() - qRound(qt.width() * scale)), 1);
      EXPECT_LE(Difference(premultiplied(held), QtScaled(twin, held.size())).first, 4);
    }
  }
}

// Interlaced pictures whose sides are no multiple of the passes' steps, some with passes that
// have no pixels at all, read whole pixel for pixel as Qt's reader reads them.
TEST(PictureRead, InterlacedPicturesOfEverySmallShapeReadAsQtReadsThem) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const QSize size : {QSize(1, 1), QSize(1, 9), QSize(9, 1), QSize(2, 3), QSize(3, 2),
                           QSize(5, 6), QSize(13, 11), QSize(641, 403)}) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
    const auto stripes = [&](int y, uchar *row) {
      std::memset(row, y % 3 ? 0xC6 : 0x0F, size_t(size.width() + 7) / 8);
    };
    const QList<QPair<QString, QByteArray>> files = {
        {QStringLiteral("rgba.png"), InterlacedPngOf(Gradient(size, QImage::Format_RGB32))},
        {QStringLiteral("palette.png"), PngRows(size, 1, PNG_COLOR_TYPE_PALETTE, true, stripes)}};
    for (const auto &[name, bytes] : files) {
      SCOPED_TRACE(name.toStdString());
      const QString path = testing_seams::WriteBytes(dir, name, bytes);
      const QImage held = platform::ReadPicture(path, QSizeF(100, 100));
      ASSERT_EQ(held.size(), size);
      EXPECT_EQ(Difference(held, QImage(path)).first, 0);
    }
  }
}

// Every channel at every alpha, plain and interlaced, of a width whose pixels do not go in fours:
// premultiplied exactly as Qt premultiplies, so that the picture held is Qt's straightened.
TEST(PictureRead, EveryChannelAtEveryAlphaIsPremultipliedAsQtDoes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QSize size(259, 256);
  const auto pixels = [&](int y, uchar *row) {
    for (int x = 0; x < size.width(); ++x) {
      row[x * 4] = uchar(x);
      row[x * 4 + 1] = uchar(255 - x);
      row[x * 4 + 2] = uchar(x * 7 + y);
      row[x * 4 + 3] = uchar(y);
    }
  };
  for (const bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced);
    const QString path =
        testing_seams::WriteBytes(dir, QStringLiteral("alphas.png"),
                                  PngRows(size, 8, PNG_COLOR_TYPE_RGB_ALPHA, interlaced, pixels));
    const QImage want = QImage(path)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                            .convertToFormat(QImage::Format_ARGB32);
    const QImage held = platform::ReadPicture(path, QSizeF(100, 100));
    ASSERT_EQ(held.size(), size);
    EXPECT_EQ(held.convertToFormat(QImage::Format_ARGB32), want);
  }
}

// Every filter, chosen for every row and as libpng chooses row by row, of every size of pixel,
// plain and interlaced: read as Qt's reader reads them. Rows the same as the one before, of one
// colour, of noise, half the one and half the other, and a ramp a pixel on from the one above,
// so that every way a row is undone is taken, at a width that is no multiple of sixteen.
TEST(PictureRead, EveryFilterOfEveryPixelSizeReadsAsQtReadsIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QSize size(83, 45);
  const auto rows = [](qsizetype bytes, int pixelBytes) {
    return [=](int y, uchar *row) {
      for (qsizetype i = 0; i < bytes; ++i) {
        const uchar same = uchar(i * 13 + 5);
        const uchar noise = uchar((i * 131 + y * 71) ^ (i * y >> 2));
        switch (y / 3 % 5) {
        case 4:
          row[i] = uchar((i / pixelBytes - y) * 3);
          break;
        case 0:
          row[i] = same;
          break;
        case 1:
          row[i] = uchar(y * 9);
          break;
        case 2:
          row[i] = noise;
          break;
        default:
          row[i] = i < bytes / 2 ? same : noise;
        }
      }
    };
  };
  const struct {
    int depth;
    int colour;
  } kinds[] = {{1, PNG_COLOR_TYPE_GRAY},       {1, PNG_COLOR_TYPE_PALETTE},
               {8, PNG_COLOR_TYPE_GRAY},       {16, PNG_COLOR_TYPE_GRAY},
               {8, PNG_COLOR_TYPE_GRAY_ALPHA}, {16, PNG_COLOR_TYPE_GRAY_ALPHA},
               {8, PNG_COLOR_TYPE_RGB},        {16, PNG_COLOR_TYPE_RGB},
               {8, PNG_COLOR_TYPE_RGB_ALPHA},  {16, PNG_COLOR_TYPE_RGB_ALPHA}};
  for (const auto &kind : kinds)
    for (const int filter : {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG,
                             PNG_FILTER_PAETH, PNG_ALL_FILTERS})
      for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(testing::Message() << kind.depth << " bits, colour type " << kind.colour
                                        << ", filters " << filter << ", interlaced " << interlaced);
        const int channels = kind.colour == PNG_COLOR_TYPE_RGB          ? 3
                             : kind.colour == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                             : kind.colour == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                        : 1;
        const qsizetype bytes = (qsizetype(size.width()) * kind.depth * channels + 7) / 8;
        const QString path = testing_seams::WriteBytes(
            dir, QStringLiteral("filtered.png"),
            PngRows(size, kind.depth, kind.colour, interlaced,
                    rows(bytes, std::max(1, kind.depth * channels / 8)), {}, filter));
        const QImage held = platform::ReadPicture(path, QSizeF(100, 100));
        ASSERT_EQ(held.size(), size);
        // Compared premultiplied, as alpha is decoded (Qt premultiplies 16 bits before it rounds
        // them to 8, which a step of rounding shows).
        const QImage ours = held.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage qts = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int most = 0;
        for (int y = 0; y < size.height(); ++y)
          for (int x = 0; x < size.width() * 4; ++x)
            most = std::max(most, std::abs(ours.constScanLine(y)[x] - qts.constScanLine(y)[x]));
        EXPECT_LE(most, kind.depth == 16 ? 1 : 0);
      }
}

// Every value of 16 bits is made 8 as libpng makes it, the value over 257 rounded, whatever the
// row's filter.
TEST(DeepPicture, EveryValueOf16BitsIsRoundedAsLibpngRoundsIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QSize size(256, 256);
  for (const int filter : {PNG_FILTER_NONE, PNG_FILTER_PAETH})
    for (const bool interlaced : {false, true}) {
      SCOPED_TRACE(testing::Message() << filter << " " << interlaced);
      const QString path = testing_seams::WriteBytes(dir, QStringLiteral("deep-grey.png"),
                                                     PngRows(
                                                         size, 16, PNG_COLOR_TYPE_GRAY, interlaced,
                                                         [](int y, uchar *row) {
                                                           for (int x = 0; x < 256; ++x) {
                                                             row[x * 2] = uchar(y);
                                                             row[x * 2 + 1] = uchar(x);
                                                           }
                                                         },
                                                         {}, filter));
      const QImage held = platform::ReadPicture(path, QSizeF(100, 100));
      ASSERT_EQ(held.format(), QImage::Format_Grayscale8);
      ASSERT_EQ(held.size(), size);
      int wrong = 0;
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
          wrong += held.constScanLine(y)[x] != (((y << 8 | x) * 255 + 32895) >> 16);
      EXPECT_EQ(wrong, 0);
    }
}

// Every EXIF orientation turns the picture as Qt's reader turns it, whole and scaled; the
// printed size is that of the picture as shown. In colour, and in grey with a black band, whose
// pixels of zero are left as the picture starts and not written.
TEST(PrintedSize, EveryExifOrientationTurnsThePictureAsQtDoes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QImage colour = Gradient(QSize(96, 48), QImage::Format_RGB32);
  QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
  for (int y = 0; y < grey.height(); ++y)
    std::memset(grey.scanLine(y) + 8, 0, 40);
  for (const auto &[name, picture] : {std::pair{"colour", colour}, std::pair{"grey", grey}}) {
    SCOPED_TRACE(name);
    const QByteArray plain = JpegOf(picture);
    for (int orientation = 1; orientation <= 8; ++orientation) {
      SCOPED_TRACE(orientation);
      QByteArray bytes = plain;
      bytes.insert(2, Exif(orientation));
      const QString path = testing_seams::WriteBytes(
          dir, QStringLiteral("%1%2.jpg").arg(QLatin1String(name)).arg(orientation), bytes);
      ASSERT_FALSE(path.isEmpty());
      const bool turned = orientation >= 5;
      const QSize shown = turned ? QSize(48, 96) : QSize(96, 48);
      EXPECT_EQ(platform::ReadPictureSize(path), shown);
      EXPECT_EQ(Difference(platform::ReadPicture(path), QtScaled(path, shown)).first, 0);
      // Shown 24 pixels by 48 (or 48 by 24) at 600 dpi.
      const QSize small = shown / 2;
      const QImage held = platform::ReadPicture(
          path, QSizeF(small.width() * 25.4 / 600, small.height() * 25.4 / 600));
      ASSERT_EQ(held.size(), small);
      EXPECT_LE(Difference(held, QtScaled(path, small)).first, 12);
    }
  }
}

// A damaged JPEG with restart markers: past a stray marker libjpeg finds the next restart and
// decodes on, so the rows after the damage print as Qt's reader shows them, not grey.
TEST(DamagedJpeg, WithRestartMarkersDecodesOnPastAStrayMarker) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QByteArray bytes = LibjpegOf(Gradient(QSize(256, 256), QImage::Format_RGB32), false, false, 1);
  const qsizetype sos = bytes.indexOf("\xFF\xDA");
  ASSERT_GE(sos, 0);
  // A stray marker a third of the way into the data.
  const qsizetype at = sos + (bytes.size() - sos) / 3;
  bytes[at] = char(0xFF);
  bytes[at + 1] = char(0x02);
  const QString path = testing_seams::WriteBytes(dir, QStringLiteral("restarts.jpg"), bytes);
  const QImage held = platform::ReadPicture(path);
  ASSERT_EQ(held.size(), QSize(256, 256));
  const QImage qt = QtScaled(path, QSize(256, 256));
  // The bottom quarter, well past the damage.
  EXPECT_EQ(Difference(held.copy(0, 192, 256, 64), qt.copy(0, 192, 256, 64)).first, 0);
}

// A picture of a format that our decoders do not read reaches Qt's reader after our look, and is
// held as they would hold it: at its printed size, in 8 bits a channel, with Qt's pixels. A plain
// BMP, and a PPM of 16 bits a channel.
TEST(PrintedSize, WhatQtsReaderReadsIsHeldAtThePrintedSizeIn8Bits) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QSize size(96, 48);
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(Gradient(size, QImage::Format_RGB32).save(&buffer, "BMP"));
  QByteArray ppm = "P6\n96 48\n65535\n";
  const QImage deep = Gradient(size, QImage::Format_RGBX64);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const QRgba64 p = deep.pixelColor(x, y).rgba64();
      for (const quint16 v : {p.red(), p.green(), p.blue()}) {
        ppm += char(v >> 8);
        ppm += char(v & 0xFF);
      }
    }
  for (const auto &[name, bytes] : {std::pair{"plain.bmp", bmp}, std::pair{"deep.ppm", ppm}}) {
    SCOPED_TRACE(name);
    const QString path = testing_seams::WriteBytes(dir, QString::fromLatin1(name), bytes);
    ASSERT_FALSE(path.isEmpty());
    const QImage whole = platform::ReadPicture(path);
    EXPECT_EQ(whole.size(), size);
    EXPECT_LE(whole.depth(), 32);
    EXPECT_EQ(Difference(whole, QImageReader(path).read()).first, 0);
    const QSize small = size / 2;
    const QImage held = platform::ReadPicture(
        path, QSizeF(small.width() * 25.4 / 600, small.height() * 25.4 / 600));
    ASSERT_EQ(held.size(), small);
    EXPECT_LE(held.depth(), 32);
    EXPECT_LE(Difference(held, QtScaled(path, small)).first, 4);
  }
}

namespace {

// The JPEG with its frame header claiming `size`.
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

// A JPEG of a small grey picture whose frame header then claims `size`: a few hundred bytes that
// ask for a picture of that size, grey where the data runs out.
QByteArray Claiming(QSize size, bool progressive, QImage::Format format = QImage::Format_RGB32) {
  QImage small(16, 16, format);
  small.fill(Qt::gray);
  return WithSize(JpegOf(small, progressive), size);
}

// The first scan of a progressive file repeated until there are `scans`: each goes over the
// whole picture again.
QByteArray WithScans(QByteArray jpeg, int scans) {
  const qsizetype first = jpeg.indexOf("\xFF\xDA");
  qsizetype end = first + 2;
  while (end + 1 < jpeg.size() && !(quint8(jpeg[end]) == 0xFF && quint8(jpeg[end + 1]) != 0 &&
                                    (quint8(jpeg[end + 1]) < 0xD0 || quint8(jpeg[end + 1]) > 0xD7)))
    ++end;
  const QByteArray scan = jpeg.mid(first, end - first);
  for (int i = 1; i < scans; ++i)
    jpeg.insert(end, scan);
  return jpeg;
}

// The last scan of a progressive file repeated until there are `scans` of it: of a grey picture,
// the refinement of the last bit of all its AC coefficients.
QByteArray WithLastScanRepeated(QByteArray jpeg, int scans) {
  const qsizetype last = jpeg.lastIndexOf("\xFF\xDA");
  const qsizetype end = jpeg.lastIndexOf("\xFF\xD9");
  if (last < 0 || end < last)
    return {};
  const QByteArray scan = jpeg.mid(last, end - last);
  for (int i = 1; i < scans; ++i)
    jpeg.insert(end, scan);
  return jpeg;
}

// A grey picture of `size` coded arithmetically with a restart interval a row of blocks: the
// coded data of one row of a picture one grey, as libjpeg writes it, given for every row.
QByteArray ArithmeticGrey(QSize size) {
  const QByteArray two = LibjpegRows(
      QSize(size.width(), 16), 1, JCS_GRAYSCALE,
      [](jpeg_compress_struct *cinfo) {
        cinfo->arith_code = TRUE;
        cinfo->restart_in_rows = 1;
      },
      [&](int, JSAMPLE *row) { std::memset(row, 160, size_t(size.width())); });
  // Header and scan header, the first row's data, a restart, the second row's data, the end.
  const qsizetype restart = two.indexOf("\xFF\xD0");
  const qsizetype end = two.lastIndexOf("\xFF\xD9");
  if (restart < 0 || end < restart)
    return {};
  const QByteArray rowData = two.mid(restart + 2, end - restart - 2);
  QByteArray jpeg = two.left(restart);
  const int rows = (size.height() + 7) / 8;
  for (int r = 1; r < rows; ++r)
    jpeg += QByteArray("\xFF", 1) + char(0xD0 + (r - 1) % 8) + rowData;
  jpeg += QByteArray("\xFF\xD9", 2);
  return WithSize(jpeg, size);
}

// The JPEG with comment segments of `bytes` in all after its start.
QByteArray WithComments(QByteArray jpeg, qsizetype bytes) {
  QByteArray comments;
  for (qsizetype left = bytes; left > 0; left -= 65533) {
    const qsizetype n = std::min<qsizetype>(left, 65533);
    QByteArray segment("\xFF\xFE\0\0", 4);
    qToBigEndian<quint16>(quint16(n + 2), segment.data() + 2);
    comments += segment + QByteArray(n, 'c');
  }
  return jpeg.insert(2, comments);
}

// The last scan of the JPEG made to ask for coefficients past the 64 of a block: libjpeg stops
// there with an error, after the scans before it.
QByteArray WithBadLastScan(QByteArray jpeg) {
  const qsizetype sos = jpeg.lastIndexOf("\xFF\xDA");
  if (sos < 0)
    return {};
  const int components = quint8(jpeg[sos + 4]);
  jpeg[sos + 5 + 2 * components] = char(64); // the first coefficient of the scan
  return jpeg;
}

// A PNG header of `size` and `depth` bits of grey, with data of one row only.
QByteArray PngClaiming(QSize size, int depth) {
  QByteArray ihdr(13, 0);
  qToBigEndian<quint32>(quint32(size.width()), ihdr.data());
  qToBigEndian<quint32>(quint32(size.height()), ihdr.data() + 4);
  ihdr[8] = char(depth);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) +
         PngChunk("IDAT", QByteArray::fromHex("789c030000000001")) + PngChunk("IEND", {});
}

// A small PNG whose chunk after the header declares `length` bytes and the file then ends.
QByteArray PngChunkClaiming(const char *type, quint32 length) {
  QByteArray ihdr(13, 0);
  qToBigEndian<quint32>(16, ihdr.data());
  qToBigEndian<quint32>(16, ihdr.data() + 4);
  ihdr[8] = 8;
  ihdr[9] = 2;
  QByteArray declared(4, 0);
  qToBigEndian<quint32>(length, declared.data());
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) + declared + type + "abc";
}

// Chunks of text (and a private one) of `bytes` in all.
QByteArray TextChunks(qsizetype bytes) {
  QByteArray chunks;
  for (qsizetype left = bytes; left > 0; left -= 60000)
    chunks +=
        PngChunk(left % 120000 < 60000 ? "tEXt" : "prVt",
                 QByteArray("Comment\0", 8) + QByteArray(std::min<qsizetype>(left, 60000), 'x'));
  return chunks;
}

// A BMP of run-length coded 8-bit pixels that claims `size` and holds only `runs` (by default its
// end).
QByteArray RleBmpClaiming(QSize size, const QByteArray &runs = QByteArray("\0\1", 2)) {
  QByteArray h(54, 0);
  h[0] = 'B';
  h[1] = 'M';
  qToLittleEndian<quint32>(54 + 1024, h.data() + 10);
  qToLittleEndian<quint32>(40, h.data() + 14);
  qToLittleEndian<qint32>(size.width(), h.data() + 18);
  qToLittleEndian<qint32>(size.height(), h.data() + 22);
  qToLittleEndian<quint16>(1, h.data() + 26);
  qToLittleEndian<quint16>(8, h.data() + 28);
  qToLittleEndian<quint32>(1, h.data() + 30); // RLE8
  QByteArray palette;
  for (int i = 0; i < 256; ++i)
    palette += QByteArray(3, char(i)) + '\0';
  QByteArray bytes = h + palette + runs;
  qToLittleEndian<quint32>(quint32(bytes.size()), bytes.data() + 2);
  return bytes;
}

// Rows of `size` that each differ from the row before, in runs of 255: the most pixels that
// differ a file can code in its bytes.
QByteArray RowsThatDiffer(QSize size) {
  QByteArray runs;
  for (int y = 0; y < size.height(); ++y) {
    for (int left = size.width(); left > 0; left -= 255)
      runs += char(std::min(left, 255)) + QByteArray(1, char(y));
    runs += QByteArray("\0\0", 2);
  }
  return runs + QByteArray("\0\1", 2);
}

// Messages of Qt's picture readers while it lives: they tell that Qt's reader had the file.
class QtReaderMessages {
public:
  QtReaderMessages() {
    messages_.clear();
    previous_ = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &context, const QString &text) {
          if (context.category && QByteArray(context.category).startsWith("qt.gui.imageio"))
            messages_.append(text);
        });
  }
  ~QtReaderMessages() { qInstallMessageHandler(previous_); }
  QStringList Taken() const { return messages_; }

private:
  static inline QStringList messages_;
  QtMessageHandler previous_;
};

} // namespace

// An interlaced PNG damaged where only its last passes are read (a chunk whose CRC does not
// An interlaced PNG damaged where only its last passes are read (a chunk whose CRC does not
// match, data that end early), or in its first, is refused as damaged, and not handed to Qt's
// reader, as is a file whose data's header is not deflate's or asks for a dictionary; its data
// split over many chunks reads as when whole.
TEST(DamagedPng, AnInterlacedFileDamagedInItsLastPassesIsRefusedAsDamaged) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray whole = InterlacedPngOf(Gradient(QSize(200, 150), QImage::Format_ARGB32));
  const qsizetype idat = whole.lastIndexOf("IDAT");
  ASSERT_GE(idat, 4);
  const qsizetype length = qFromBigEndian<quint32>(whole.constData() + idat - 4);
  QByteArray changed = whole;
  changed[idat + 4 + length] = char(changed[idat + 4 + length] ^ 0x55); // the last chunk's CRC
  // A byte of the first chunk's data, where the first passes are.
  const qsizetype first = whole.indexOf("IDAT");
  QByteArray early = whole;
  early[first + 20] = char(early[first + 20] ^ 0x55);
  QByteArray split = whole.left(idat - 4);
  for (qsizetype at = 0; at < length; at += 7)
    split += PngChunk("IDAT", whole.mid(idat + 4 + at, std::min<qsizetype>(7, length - at)));
  split += whole.mid(idat + 8 + length);
  // The data's zlib header changed, the first chunk's CRC made again to match.
  const auto header = [&](uchar cmf, uchar flg) {
    const qsizetype firstLength = qFromBigEndian<quint32>(whole.constData() + first - 4);
    QByteArray data = whole.mid(first + 4, firstLength);
    data[0] = char(cmf);
    data[1] = char(flg);
    return whole.left(first - 4) + PngChunk("IDAT", data) + whole.mid(first + 8 + firstLength);
  };
  struct Case {
    const char *name;
    QByteArray bytes;
    bool prints;
  };
  const QList<Case> cases = {
      {"changed.png", changed, false},
      {"ended.png", whole.left(idat + 4 + length - 40), false},
      {"changed-early.png", early, false},
      {"ended-early.png", whole.left(first + 60), false},
      {"dictionary.png", header(0x78, 0xBB), false}, // a multiple of 31, FDICT set
      {"not-deflate.png", header(0x79, 0x18), false},
      {"window-64k.png", header(0x88, 0x1C), false},
      {"split.png", split, true},
  };
  const QImage want =
      platform::ReadPicture(testing_seams::WriteBytes(dir, QStringLiteral("whole.png"), whole), {});
  ASSERT_EQ(want.size(), QSize(200, 150));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = testing_seams::WriteBytes(dir, QString::fromLatin1(c.name), c.bytes);
    QtReaderMessages qtReader;
    platform::PictureReport report;
    const QImage held = platform::ReadPicture(path, {}, &report);
    EXPECT_EQ(qtReader.Taken(), QStringList());
    if (c.prints) {
      EXPECT_EQ(held, want);
    } else {
      EXPECT_TRUE(held.isNull());
      EXPECT_EQ(report.fault, platform::PictureFault::Damaged);
    }
  }
}

// An interlaced file of 16 bits whose data hold a code that is none, its CRC matching, found by
// fuzzing: ISA-L makes the bytes asked for, then finds the code. It is refused as damaged; the
// inflater was gone on from, its input's length run below zero, and copied where the later passes
// start.
TEST(DamagedPng, DataWithACodeThatIsNoneAreRefusedAsDamaged) {
  platform::PictureReport report;
  EXPECT_TRUE(platform::ReadPicture(
                  testing_seams::FixturePath(QStringLiteral("pictures/bad-code-interlaced-16.png")),
                  {}, &report)
                  .isNull());
  EXPECT_EQ(report.fault, platform::PictureFault::Damaged);
}

// The work a file under 1 MB may take: about 0.9 s of a quiet processor of the kind the costs
// were measured on.
constexpr double kSmallFileWork = platform::work::kSmallFileWork;

// Small files that ask for much: each is decoded into its printed size with little more, or
// refused from its header or as its work grows, within the work a small file may take (counted
// as the decoders do it, and no more than the header look estimated for any data the file could
// hold and the writing of the picture printed); none is then handed to Qt's reader, which would
// take the memory they ask for. What a file declares is bounded before any reader sees it, and only
// its picture data counts towards what it can fill.
TEST(PictureBounds, SmallFilesThatAskForMuchAreBoundedInMemoryAndTime) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QByteArray turned = Claiming(QSize(56000, 65500), false);
  turned.insert(2, Exif(6));
  QImage grey(16, 16, QImage::Format_RGB32);
  grey.fill(Qt::gray);
  const auto zeros = [](int, uchar *) {}; // libpng's row starts zeroed and stays so
  const QByteArray smallPng = PngRows(QSize(64, 32), 8, PNG_COLOR_TYPE_GRAY, false,
                                      [](int y, uchar *row) { std::memset(row, y * 8, 64); });
  struct Case {
    const char *name;
    QByteArray bytes;
    QSizeF printedMM;
    QSize held;   // 0 x 0: refused
    QSize looked; // the size the header look gives; invalid: refused there
  };
  const QSizeF box(40, 30); // 945 x 709 pixels
  const QByteArray zeros16 = PngRows(QSize(8000, 8000), 16, PNG_COLOR_TYPE_RGBA, true, zeros);
  const QByteArray arithmetic = ArithmeticGrey(QSize(52000, 60000));
  // Rows of one value each, every one unlike the one before, filtered with Paeth, which the
  // scaling cannot take together.
  const auto bands = [](QSize size, int bytesAPixel) {
    return [=](int y, uchar *row) { std::memset(row, y & 1, size_t(size.width()) * bytesAPixel); };
  };
  // Rows of a ramp a pixel on from the row above's: filtered with Paeth no run of them is zeros,
  // so that each pixel is undone after the one to its left, the slowest rows a PNG has.
  const auto ramp = [](QSize size, int bytesAPixel) {
    return [=](int y, uchar *row) {
      for (qsizetype i = 0; i < qsizetype(size.width()) * bytesAPixel; ++i)
        row[i] = uchar(i / bytesAPixel + y);
    };
  };
  const QSize unknown;
  const auto stripedGif = [](QSize size, bool interlaced, int colours) {
    GifShape g = WholeScreen(size, interlaced);
    g.index = [colours](int, int y) { return y % colours; };
    return GifOf(g);
  };
  const QList<Case> cases = {
      // 1/8 would be 7000 x 8188; the box needs 945 x 709.
      {"huge-baseline.jpg", Claiming(QSize(56000, 65500), false), box, QSize(945, 1106),
       QSize(56000, 65500)},
      {"huge-baseline-turned.jpg", turned, box.transposed(), QSize(1106, 945), QSize(65500, 56000)},
      // Past its data's end every row is grey, restart markers or not.
      {"huge-with-restarts.jpg", WithSize(LibjpegOf(grey, false, false, 1), QSize(56000, 65500)),
       box, QSize(945, 1106), QSize(56000, 65500)},
      // A3 at 600 dpi: 209 MB of coefficients from a few hundred bytes.
      {"a3-progressive.jpg", Claiming(QSize(7016, 9921), true), box, QSize(0, 0),
       QSize(7016, 9921)},
      // 139 MB of coefficients (a grey A3), and comments of more than a bit a block.
      {"a3-progressive-comments.jpg",
       WithComments(Claiming(QSize(7016, 9921), true, QImage::Format_Grayscale8), 140'000), box,
       QSize(0, 0), QSize(7016, 9921)},
      // 562,500 blocks a scan: 300 scans are far more work than any picture asks for, a few are
      // what encoders write.
      {"many-scans.jpg",
       WithScans(Claiming(QSize(6000, 6000), true, QImage::Format_Grayscale8), 300), box,
       QSize(0, 0), QSize(6000, 6000)},
      {"some-scans.jpg",
       WithScans(Claiming(QSize(6000, 6000), true, QImage::Format_Grayscale8), 12), box,
       QSize(945, 945), QSize(6000, 6000)},
      // Scans decoded, then an error in the last: damaged, not handed on.
      // 255 refinements of every AC coefficient of 562,500 blocks, each going over the band of
      // every block: refused before the scan that would pass the blocks any picture needs.
      {"ac-refinements.jpg",
       WithLastScanRepeated(Claiming(QSize(6000, 6000), true, QImage::Format_Grayscale8), 255), box,
       QSize(0, 0), QSize(6000, 6000)},
      // Arithmetic coding codes 57 million blocks of one grey in 50 kB (a restart interval a row
      // of blocks): every one of them is there to decode, each counted as its row comes.
      {"arithmetic-52000.jpg", arithmetic, box, QSize(945, 1091), QSize(52000, 60000)},
      // On A3 it decodes at 2/8, whose blocks cost more: refused before the first. So is one of
      // a few more blocks in the box.
      {"arithmetic-52000-a3.jpg", arithmetic, QSizeF(297, 420), QSize(0, 0), QSize(52000, 60000)},
      {"arithmetic-56000.jpg", ArithmeticGrey(QSize(56000, 65500)), box, QSize(0, 0),
       QSize(56000, 65500)},
      {"damaged-last-scan.jpg",
       WithBadLastScan(WithScans(Claiming(QSize(6000, 6000), true, QImage::Format_Grayscale8), 40)),
       box, QSize(0, 0), QSize(6000, 6000)},
      // 27 million pixels of an interlaced PNG from a few hundred bytes.
      {"interlaced-claiming.png", InterlacedClaiming(QSize(5200, 5200)), box, QSize(0, 0),
       QSize(5200, 5200)},
      // 56 million pixels: text that would fill them is refused; zeros that do print, holding
      // the even pixels of every fourth row while they decode.
      {"interlaced-text.png", InterlacedClaiming(QSize(7500, 7500)).insert(33, TextChunks(230'000)),
       box, QSize(0, 0), QSize(7500, 7500)},
      {"interlaced-zeros.png", PngRows(QSize(7500, 7500), 8, PNG_COLOR_TYPE_RGBA, true, zeros), box,
       QSize(945, 945), QSize(7500, 7500)},
      // Zeros that fill 64 million pixels of 16 bits from under 500 kB, printed in the
      // certificate's box and on A3: the decode holds little more than the picture printed.
      {"interlaced-zeros-16.png", zeros16, QSizeF(194, 281), QSize(6638, 6638), QSize(8000, 8000)},
      {"interlaced-zeros-16-a3.png", zeros16, QSizeF(297, 420), QSize(8000, 8000),
       QSize(8000, 8000)},
      // 121 million pixels of zeros from 470 kB: they print in the box, but not with the picture
      // that the certificate's box would have written, refused before a row is read.
      {"zeros-11000.png", PngRows(QSize(11000, 11000), 8, PNG_COLOR_TYPE_RGBA, false, zeros),
       QSizeF(194, 281), QSize(0, 0), QSize(11000, 11000)},
      // 400 million palette pixels from 450 kB: seconds of rows.
      {"paeth-palette.png",
       PngRows(QSize(20000, 20000), 8, PNG_COLOR_TYPE_PALETTE, false, bands(QSize(20000, 20000), 1),
               {}, PNG_FILTER_PAETH),
       box, QSize(0, 0), unknown},
      // 64 million pixels of 16 bits, interlaced, from 530 kB, each row of a pass unlike the one
      // before: its later passes are not unfiltered again, and its rows repeat in their passes.
      {"interlaced-paeth-16.png",
       PngRows(QSize(8000, 8000), 16, PNG_COLOR_TYPE_RGBA, true, bands(QSize(8000, 8000), 8), {},
               PNG_FILTER_PAETH),
       box, QSize(945, 945), QSize(8000, 8000)},
      // The same of a ramp from 950 kB: its header and its picture in the certificate's box are
      // within the bound, its rows' filters are not, and it is refused as they are undone.
      {"interlaced-ramp-16.png",
       PngRows(QSize(8000, 8000), 16, PNG_COLOR_TYPE_RGBA, true, ramp(QSize(8000, 8000), 8), {},
               PNG_FILTER_PAETH),
       QSizeF(194, 281), QSize(0, 0), QSize(8000, 8000)},
      // 8.1 billion pixels of one bit: minutes of rows for any print.
      {"one-bit-90000.png", PngClaiming(QSize(90000, 90000), 1), box, QSize(0, 0), unknown},
      // Chunks that declare gigabytes, read by no reader; text that is there costs nothing.
      {"text-claiming.png", PngChunkClaiming("tEXt", 0x7ffffff0), box, QSize(0, 0), unknown},
      {"ztxt-claiming.png", PngChunkClaiming("zTXt", 0x7ffffff0), box, QSize(0, 0), unknown},
      {"itxt-claiming.png", PngChunkClaiming("iTXt", 100 << 20), box, QSize(0, 0), unknown},
      {"long-text.png", smallPng.left(33) + TextChunks(600'000) + smallPng.mid(33), box,
       QSize(64, 32), QSize(64, 32)},
      // GIFs that fill 64 million pixels from under 1 MB, decoded into the printed size; their
      // decoders pass over as much again.
      {"blank-8000.gif", stripedGif(QSize(8000, 8000), false, 1), box, QSize(945, 945),
       QSize(8000, 8000)},
      {"stripes-8000-interlaced.gif", stripedGif(QSize(8000, 8000), true, 2), QSizeF(194, 281),
       QSize(6638, 6638), QSize(8000, 8000)},
      // Comments buy no work: 400 million pixels and their passes are refused from the header;
      // 64 million that the data does not fill are the screen's background.
      {"padded-20000-interlaced.gif", GifClaiming(QSize(20000, 20000), true, 300'000), box,
       QSize(0, 0), unknown},
      {"padded-8000.gif", GifClaiming(QSize(8000, 8000), false, 30'000), box, QSize(945, 945),
       QSize(8000, 8000)},
      // 64 million pixels from 1080 bytes: more than its runs can fill.
      {"rle-claiming.bmp", RleBmpClaiming(QSize(8000, 8000)), box, QSize(0, 0), unknown},
      // 128 million pixels that its runs can fill: 8000 rows of 16000 that differ, decoded into
      // the box row by row, and the same left blank by bytes past the picture's end.
      {"rle-rows-differ.bmp",
       RleBmpClaiming(QSize(16000, 8000), RowsThatDiffer(QSize(16000, 8000))), box,
       QSize(1418, 709), QSize(16000, 8000)},
      {"rle-blank.bmp",
       RleBmpClaiming(QSize(16000, 8000), QByteArray("\0\1", 2) + QByteArray(1'020'000, '\0')), box,
       QSize(1418, 709), QSize(16000, 8000)},
  };
  QHash<QByteArray, double> work;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.isEmpty());
    ASSERT_LT(c.bytes.size(), 1 << 20);
    const QString path = testing_seams::WriteBytes(dir, QString::fromLatin1(c.name), c.bytes);
    QtReaderMessages qtReader;
    platform::PictureReport read;
    const QImage held = platform::ReadPicture(path, c.printedMM, &read);
    EXPECT_EQ(held.size(), c.held);
    EXPECT_EQ(qtReader.Taken(), QStringList());
    EXPECT_LE(read.work, kSmallFileWork);
    // The look's estimate leaves out no cost of the decode but the picture's writing, which its
    // printed size decides (a JPEG's work, and the filters of a PNG's rows, none of them filtered
    // here, are bounded as they go).
    if (!QByteArray(c.name).endsWith(".jpg") && !c.held.isEmpty())
      EXPECT_LE(read.work, read.estimate + double(held.width()) * held.height() * held.depth() / 8 *
                                               platform::work::kStorePlainByte);
    platform::PictureReport looked;
    EXPECT_EQ(platform::ReadPictureSize(path, &looked), c.looked);
    EXPECT_EQ(looked.estimate, read.estimate);
    const std::optional<double> peak = testing_seams::PeakMegabytesOf([&] {
      platform::ReadPictureSize(path);
      platform::ReadPicture(path, c.printedMM);
    });
    ASSERT_TRUE(peak.has_value());
    const QSize printed = PaperPixels(c.printedMM, 600);
    EXPECT_LT(*peak, 100 + printed.width() * printed.height() * 4 / 1048576.0);
    work[c.name] = read.work;
    std::printf("%s: %.1f MB peak, work %.3g of %.3g estimated\n", c.name, *peak, read.work,
                read.estimate);
  }
  EXPECT_EQ(work["zeros-11000.png"], 0);
  EXPECT_EQ(work["arithmetic-52000-a3.jpg"], 0);
  EXPECT_EQ(work["arithmetic-56000.jpg"], 0);
  // Restart markers cost no more rows than the same claim without them.
  EXPECT_LT(work["huge-with-restarts.jpg"], 5 * work["huge-baseline.jpg"] + 50e6);
  // Each of the arithmetic file's blocks is counted (at 1/8, some 17 units a block).
  EXPECT_GT(work["arithmetic-52000.jpg"], 48e6 * 15);
}

// A GIF that ends early prints the rows its data holds, as Qt's reader shows it: below them the
// background, or in an interlaced file the rows of its earlier passes standing for the rest. Only
// the row the data ends in may differ: giflib reads the data a block at a time, and Qt's reader
// keeps the first pixels of a row. Noise, so that a block holds less than a row.
TEST(PictureRead, AGifThatEndsEarlyPrintsWhatItHas) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced);
    GifShape shape = WholeScreen(QSize(300, 200), interlaced);
    shape.colours = 16;
    shape.index = [](int x, int y) { return int(qHash(x * 1000 + y) % 16); };
    const QByteArray whole = GifOf(shape);
    const QString path =
        testing_seams::WriteBytes(dir, QStringLiteral("cut.gif"), whole.left(whole.size() * 2 / 3));
    const QImage qt(path);
    ASSERT_EQ(qt.size(), QSize(300, 200));
    QtReaderMessages qtReader;
    const QImage held = platform::ReadPicture(path);
    EXPECT_EQ(qtReader.Taken(), QStringList());
    ASSERT_EQ(held.size(), QSize(300, 200));
    int differing = 0;
    for (int y = 0; y < 200; ++y)
      differing += Difference(held.copy(0, y, 300, 1), qt.copy(0, y, 300, 1)).first > 0;
    EXPECT_LE(differing, 1);
    if (!interlaced) {
      const QImage all(testing_seams::WriteBytes(dir, QStringLiteral("whole.gif"), whole));
      EXPECT_EQ(Difference(held.copy(0, 0, 300, 40), all.copy(0, 0, 300, 40)).first, 0);
    }
  }
}

// An interlaced GIF is decoded once, the rows of its first passes held until their turn, where
// the decode's memory holds them; under a lower limit by one decoder a pass, each reading the
// passes before its own again. Both ways give the same picture, of a whole file and of one that
// ends early, and the second counts the lines it reads again (7/8 of the frame), most of the work.
TEST(PictureRead, AnInterlacedGifReadsAlikeHeldOrAPassAtATime) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // 2400 x 2400 printed 300 x 300: the held passes (2.9 MB) pass what a limit of 1 MB lets the
  // decode hold beyond its picture.
  GifShape shape = WholeScreen(QSize(2400, 2400), true);
  const QSizeF printed(12.7, 12.7);
  const QByteArray whole = GifOf(shape);
  shape.transparent = 2;
  const QByteArray clear = GifOf(shape);
  const QList<QPair<const char *, QByteArray>> files = {
      {"whole.gif", whole},
      {"cut.gif", whole.left(whole.size() / 3)},
      {"cut-transparent.gif", clear.left(clear.size() * 2 / 3)}};
  for (const auto &[name, bytes] : files) {
    SCOPED_TRACE(name);
    const QString path = testing_seams::WriteBytes(dir, QString::fromLatin1(name), bytes);
    platform::PictureReport held;
    const QImage once = platform::ReadPicture(path, printed, &held);
    platform::SetPictureLimit(1);
    platform::PictureReport passes;
    const QImage again = platform::ReadPicture(path, printed, &passes);
    platform::SetPictureLimit();
    ASSERT_EQ(once.size(), QSize(300, 300));
    EXPECT_EQ(again, once);
    // The look counts the held way, which a real file's passes surely fit; a pass at a time
    // reads them again.
    EXPECT_LE(held.work, held.estimate);
    if (bytes == whole)
      EXPECT_GT(passes.work, 1.4 * held.work);
  }
}

// Under a limit too small to hold its first passes, a small interlaced GIF whose passes read
// again would pass the work a small file may take is refused for that before it decodes; held, it
// prints.
TEST(PictureBounds, AnInterlacedGifWhosePassesCannotBeHeldIsRefusedWhereReadingThemAgainWouldPass) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // 71 million pixels: read again, their passes pass the bound by a few percent.
  GifShape shape = WholeScreen(QSize(8400, 8400), true);
  shape.index = [](int, int y) { return y % 2; };
  const QByteArray gif = GifOf(shape);
  ASSERT_LT(gif.size(), 1 << 20);
  const QString path = testing_seams::WriteBytes(dir, QStringLiteral("stripes.gif"), gif);
  const QSizeF printed(5, 5);
  platform::PictureReport held;
  EXPECT_EQ(platform::ReadPicture(path, printed, &held).size(), QSize(119, 119));
  EXPECT_LE(held.work, kSmallFileWork);
  platform::SetPictureLimit(1);
  platform::PictureReport passes;
  const QImage refused = platform::ReadPicture(path, printed, &passes);
  platform::SetPictureLimit();
  EXPECT_TRUE(refused.isNull());
  EXPECT_EQ(passes.fault, platform::PictureFault::TooMuchWork);
  EXPECT_EQ(passes.work, 0);
}

// Real pictures of more pixels than the limit holds print at their printed size, as a JPEG
// does: a 9000 x 9000 grey frame in the sample's frame, A3 scans of 1200 dpi.
TEST(PictureBounds, PngsOfMorePixelsThanTheLimitPrintAtTheirPrintedSize) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QSize frame(9000, 9000);
  const QString path = testing_seams::WriteBytes(
      dir, QStringLiteral("枠.png"),
      PngRows(frame, 8, PNG_COLOR_TYPE_GRAY, false, [&](int y, uchar *row) {
        const bool edge = y < 300 || y >= frame.height() - 300;
        std::memset(row, edge ? 0 : 255, size_t(frame.width()));
        if (!edge) {
          std::memset(row, 0, 300);
          std::memset(row + frame.width() - 300, 0, 300);
        }
      }));
  ASSERT_FALSE(path.isEmpty());
  ASSERT_GT(9000 * 9000 * 4, platform::PictureDecodedMaxMB << 20);
  EXPECT_EQ(platform::ReadPictureSize(path), frame);
  QImage held;
  const std::optional<double> peak = testing_seams::PeakMegabytesOf(
      [&] { EXPECT_EQ(platform::ReadPicture(path, QSizeF(194, 194)).size(), QSize(4583, 4583)); });
  held = platform::ReadPicture(path, QSizeF(194, 194));
  ASSERT_EQ(held.size(), QSize(4583, 4583));
  EXPECT_EQ(held.pixelColor(50, 2000), QColor(Qt::black));
  EXPECT_EQ(held.pixelColor(2000, 2000), QColor(Qt::white));
  ASSERT_TRUE(peak.has_value());
  // The grey picture at one byte a pixel and a few rows.
  EXPECT_LT(*peak, 4583 * 4583 / 1048576.0 + 4);

  // A3 at 1200 dpi in one bit a pixel, printed on A4, interlaced or not: the same picture; and
  // a blank one of grey levels, interlaced. All are under 1 MB.
  const QSize scan = PaperPixels(kA3, 1200);
  const auto stripes = [&](int y, uchar *row) {
    std::memset(row, (y / 64) % 2 ? 0xFF : 0xF0, size_t(scan.width() + 7) / 8);
  };
  struct Scan {
    const char *name;
    QByteArray bytes;
  };
  const QList<Scan> scans = {
      {"scan.png", PngRows(scan, 1, PNG_COLOR_TYPE_GRAY, false, stripes)},
      {"scan-interlaced.png", PngRows(scan, 1, PNG_COLOR_TYPE_GRAY, true, stripes)},
      {"blank-interlaced.png",
       PngRows(scan, 8, PNG_COLOR_TYPE_GRAY, true,
               [&](int, uchar *row) { std::memset(row, 0xFF, size_t(scan.width())); })},
  };
  QImage plain;
  for (const Scan &s : scans) {
    SCOPED_TRACE(s.name);
    ASSERT_LT(s.bytes.size(), 1 << 20);
    const QString path = testing_seams::WriteBytes(dir, QString::fromLatin1(s.name), s.bytes);
    EXPECT_EQ(platform::ReadPictureSize(path), scan);
    const QImage printed = platform::ReadPicture(path, kA4);
    EXPECT_EQ(printed.size(), PaperPixels(kA4, 600));
    if (plain.isNull())
      plain = printed;
    else if (QByteArray(s.name).startsWith("scan"))
      EXPECT_EQ(printed, plain);
    else
      EXPECT_EQ(printed.pixelColor(1000, 1000), QColor(Qt::white));
  }
}

// A JPEG decodes at the smallest scale n/8 that holds its printed size: printed at just the size
// of n/8, it is libjpeg's own n/8 decode, not a finer one scaled down.
TEST(PrintedSize, AJpegDecodesAtTheSmallestScaleThatHoldsIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Stripes of one pixel and a gradient: scaled by area and by libjpeg, they differ.
  QImage image = Gradient(QSize(640, 400), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = y % 2; x < image.width(); x += 3)
      image.setPixel(x, y, qRgb(0, 0, 0));
  const QByteArray bytes = JpegOf(image);
  const QString path = testing_seams::WriteBytes(dir, QStringLiteral("stripes.jpg"), bytes);
  ASSERT_FALSE(path.isEmpty());
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    // libjpeg's own decode at n/8.
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = unsigned(n);
    cinfo.scale_denom = 8;
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    QImage own(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = own.scanLine(int(cinfo.output_scanline));
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    ASSERT_EQ(own.size(), QSize(80 * n, 50 * n));

    const QImage held =
        platform::ReadPicture(path, QSizeF(80 * n * 25.4 / 600, 50 * n * 25.4 / 600));
    ASSERT_EQ(held.size(), own.size());
    EXPECT_EQ(Difference(held, own).first, 0);
  }
}

// Real frames, blank paper inside a border, in well under 1 MB: a progressive A3 600 dpi JPEG
// (its coefficients) passes the small-file allowance, but its own data fills them, so it prints
// where a few bytes claiming the same picture are refused; so does an interlaced PNG (the even
// pixels of every fourth row held while it decodes).
TEST(PictureBounds, BlankFramesUnderOneMegabyteThatNeedMorePrint) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto frame = [](QSize size, QImage::Format format) {
    QImage image(size, format);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(120, 30, 30), 60));
    p.drawRect(image.rect().adjusted(300, 300, -300, -300));
    return image;
  };
  struct Case {
    const char *name;
    QByteArray bytes;
    QSizeF box; // of the picture's shape
  };
  const QSize a4Scan = PaperPixels(kA4, 1200);
  const QList<Case> cases = {
      {"a3-frame.jpg",
       JpegOf(frame(PaperPixels(QSizeF(297, 420), 600), QImage::Format_Grayscale8), true),
       QSizeF(210, 297)},
      // In colour, printed at its own size: its coefficients and the rows' scaling both count.
      {"a3-colour-frame.jpg", ColourFrameJpeg(PaperPixels(QSizeF(297, 420), 600), true),
       QSizeF(297, 420)},
      // 27 million pixels.
      {"interlaced-frame.png", InterlacedPngOf(frame(QSize(5200, 5200), QImage::Format_RGB32)),
       QSizeF(150, 150)},
      // An A3 600 dpi frame in the certificate's smaller box: 35 MB of rows held for a picture
      // of 112 MB.
      {"interlaced-a3-frame.png",
       InterlacedPngOf(frame(PaperPixels(QSizeF(297, 420), 600), QImage::Format_RGB32)),
       QSizeF(194, 194.0 * 420 / 297)},
      // A blank A4 colour scan at 1200 dpi, printed on A4: its rows' scaling and the picture's
      // writing with them.
      {"a4-colour-scan.png",
       PngRows(
           a4Scan, 8, PNG_COLOR_TYPE_RGB, false,
           [&](int, uchar *row) { std::memset(row, 0xF8, size_t(a4Scan.width()) * 3); }, {},
           PNG_FILTER_SUB),
       kA4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.bytes.size(), 0);
    ASSERT_LT(c.bytes.size(), 1 << 20);
    const QString path = testing_seams::WriteBytes(dir, QString::fromLatin1(c.name), c.bytes);
    platform::PictureReport report;
    const QImage held = platform::ReadPicture(path, c.box, &report);
    const QSize want = PaperPixels(c.box, 600);
    EXPECT_NEAR(held.width(), want.width(), 2);
    EXPECT_NEAR(held.height(), want.height(), 2);
    EXPECT_LE(report.work, kSmallFileWork);
  }
  // Colour not subsampled, and A3 with a bleed of 3 mm: its scans and blocks are within what a
  // small file may take, but not with the scaling of its rows, which is held back from the start,
  // so that it is refused before its work passes the bound rather than printed after.
  {
    const QByteArray bytes = ColourFrameJpeg(PaperPixels(QSizeF(303, 426), 600), false);
    ASSERT_LT(bytes.size(), 1 << 20);
    platform::PictureReport report;
    EXPECT_TRUE(platform::ReadPicture(
                    testing_seams::WriteBytes(dir, QStringLiteral("bleed-444.jpg"), bytes),
                    QSizeF(210, 297), &report)
                    .isNull());
    EXPECT_EQ(report.fault, platform::PictureFault::TooMuchWork);
    EXPECT_LE(report.work, kSmallFileWork);
  }
  // The costliest pictures under 1 MB that real users print pass their header's judgement of the
  // work their rows could take, and need most of what a small file may take: an A3 frame at
  // 600 dpi of 16 bits RGBA and an A3 scan at 1200 dpi of one bit, both interlaced.
  const QSize a3 = PaperPixels(QSizeF(297, 420), 600);
  const QSize a3Scan = PaperPixels(QSizeF(297, 420), 1200);
  const struct {
    const char *name;
    QByteArray bytes;
    QSize size;
  } costliest[] = {
      {"a3-deep-interlaced.png", PngRows(a3, 16, PNG_COLOR_TYPE_RGBA, true, [](int, uchar *) {}),
       a3},
      {"a3-scan-1200-interlaced.png",
       PngRows(a3Scan, 1, PNG_COLOR_TYPE_GRAY, true,
               [&](int y, uchar *row) {
                 std::memset(row, (y / 64) % 2 ? 0xFF : 0xF0, size_t(a3Scan.width() + 7) / 8);
               }),
       a3Scan},
  };
  for (const auto &c : costliest) {
    SCOPED_TRACE(c.name);
    ASSERT_LT(c.bytes.size(), 1 << 20);
    platform::PictureReport report;
    EXPECT_EQ(platform::ReadPictureSize(
                  testing_seams::WriteBytes(dir, QString::fromLatin1(c.name), c.bytes), &report),
              c.size);
    EXPECT_GT(report.estimate, 0.7 * kSmallFileWork);
  }
}

// A progressive A3 frame at 600 dpi whose colour is not subsampled holds 418 MB of coefficients,
// which with its picture printed on A3 (278 MB) would pass what any decode may hold: their rows
// are given back as the picture's are written, and it prints as Qt's reader decodes it whole.
// Turned a quarter, every page of its picture would be written at once: it is refused.
TEST(PictureBounds, AnUnsubsampledProgressiveA3FramePrintsOnA3) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QSize a3 = PaperPixels(kA3, 600);
  // Over 1 MB, as such a frame around a photograph is.
  const QByteArray bytes = ColourFrameJpeg(a3, false) + QByteArray(1 << 20, '\0');
  const QString path = testing_seams::WriteBytes(dir, QStringLiteral("frame-444.jpg"), bytes);
  const qint64 givenBefore = platform::WrittenMemory::GivenBackBytes();
  platform::PictureReport report;
  const QImage held = platform::ReadPicture(path, kA3, &report);
  ASSERT_EQ(held.size(), a3) << int(report.fault);
  EXPECT_GT(platform::WrittenMemory::GivenBackBytes() - givenBefore, qint64(380) << 20);
  EXPECT_EQ(held.convertToFormat(QImage::Format_RGB32),
            QImageReader(path).read().convertToFormat(QImage::Format_RGB32));

  QByteArray turned = bytes;
  turned.insert(2, Exif(6));
  EXPECT_TRUE(
      platform::ReadPicture(testing_seams::WriteBytes(dir, QStringLiteral("turned.jpg"), turned),
                            kA3.transposed(), &report)
          .isNull());
  EXPECT_EQ(report.fault, platform::PictureFault::TooMuchWork);
}

// One picture drawn in boxes of two sizes in one document: it is held for the largest box so far
// and drawn smaller from that, so the PDF keeps it once for each size it grew to, not once a
// page, and the larger box never gets a picture read for the smaller one.
TEST(PictureCache, APictureInBoxesOfTwoSizesIsEmbeddedOncePerSizeItGrewTo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString picture = testing_seams::WriteBytes(
      dir, QStringLiteral("frame.jpg"), JpegOf(Gradient(QSize(800, 600), QImage::Format_RGB32)));
  ASSERT_FALSE(picture.isEmpty());
  const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
  {
    platform::QtPrintDevice device(pdf);
    // 10 mm wide holds 237 x 178 pixels; 20 mm, 473 x 355.
    const QList<float> widths = {10, 20, 10, 20, 10};
    for (qsizetype i = 0; i < widths.size(); ++i) {
      if (i > 0)
        device.NewPage();
      ASSERT_TRUE(device.PaintPicture(picture, 10, 10, widths[i], widths[i] * 0.75f));
    }
    ASSERT_TRUE(device.EndDocument());
  }
  QProcess p;
  p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  ASSERT_TRUE(p.waitForFinished(30000));
  // page num type width height color comp bpc enc interp object ID ...
  QList<QPair<int, QSize>> images; // object, size
  for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> f = line.simplified().split(' ');
    if (f.size() > 11 && f[2] == "image")
      images.append({f[10].toInt(), QSize(f[3].toInt(), f[4].toInt())});
  }
  ASSERT_EQ(images.size(), 5);
  EXPECT_EQ(images[0].second, QSize(237, 178));
  for (qsizetype i = 1; i < images.size(); ++i) {
    EXPECT_EQ(images[i].second, QSize(473, 355)) << i;
    EXPECT_EQ(images[i].first, images[1].first) << i;
  }
  EXPECT_NE(images[0].first, images[1].first);
}
