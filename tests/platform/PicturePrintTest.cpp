// Pictures of real print resolution, made here at run time, print whole; a picture whose header
// asks for absurd memory is refused before anything is allocated.
#include "common/PeakMemory.h"
#include "common/ResidentMemory.h"
#include "platform/PrintDevice.h"
#include "platform/QtPrintDevice.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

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

// A JPEG is decoded no finer than the printer needs at the size it is printed at: memory follows
// the paper, not the file. Other formats and pictures coarser than that decode whole.
TEST_F(PicturePrint, AJpegIsDecodedAtTheResolutionItIsPrintedAt) {
  const QString jpeg = Picture("a3-600.jpg", PaperPixels(kA3, 600));
  const QString small = Picture("small.jpg", QSize(800, 600));
  const QString png = Picture("a3-300.png", PaperPixels(kA3, 300));
  ASSERT_FALSE(jpeg.isEmpty());
  ASSERT_FALSE(small.isEmpty());
  ASSERT_FALSE(png.isEmpty());

  // Aspect kept: the side that needs more pixels decides.
  struct Case {
    QSizeF printedMM;
    QSize decoded;
  };
  const QList<Case> cases = {
      {kA4, PaperPixels(kA4, platform::PictureDpiMax)},
      {QSizeF(50, 70), QSize(1182, 1671)},
  };
  for (const Case &c : cases) {
    const QSize got = platform::ReadPicture(jpeg, c.printedMM).size();
    EXPECT_LE(qAbs(got.width() - c.decoded.width()), 2) << c.printedMM.width();
    EXPECT_LE(qAbs(got.height() - c.decoded.height()), 2) << c.printedMM.width();
  }
  // Coarser than the paper needs: whole. A format that cannot decode smaller: whole.
  EXPECT_EQ(platform::ReadPicture(small, kA3).size(), QSize(800, 600));
  EXPECT_EQ(platform::ReadPicture(png, QSizeF(10, 10)).size(), PaperPixels(kA3, 300));

  // Printed at a post card's size, the A3 picture takes what the card needs (with the decoder's
  // step between), well under the 266 MiB of the whole. Measured in place: the scaling works on
  // threads, which a child process would not have.
  const long before = resident_memory::RestartPeakKb();
  if (before < 0)
    GTEST_SKIP() << "the system does not tell the peak of a process";
  EXPECT_FALSE(platform::ReadPicture(jpeg, QSizeF(100, 148)).isNull());
  EXPECT_LT(double(resident_memory::PeakKb() - before) / 1024, testing_seams::PeakBoundMB(130));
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
    EXPECT_LT(*peak, testing_seams::PeakBoundMB(20));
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
