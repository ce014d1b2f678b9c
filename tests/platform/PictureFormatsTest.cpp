// Pictures as users have them: every kind of JPEG, PNG, BMP (run-length coded too), GIF and ICO
// prints, whatever its pixel format, whatever the letter case of its name and even under the
// extension of another format.
#include "platform/PrintDevice.h"
#include "platform/QtPrintDevice.h"
#include "platform/picture/Picture.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// 16 x 8 pixels: red on the left, blue on the right.
QImage Halves() {
  QImage image(16, 8, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QPainter p(&image);
  p.fillRect(0, 0, 8, 8, Qt::red);
  return image;
}

// A GIF of 1 x 1 pixel, red (the only format here that Qt does not write).
const unsigned char kRedGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01,
                                 0x00, 0x80, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00,
                                 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};

// The halves as a run-length coded BMP of 8 or 4 bits a pixel (Qt writes none): each row a run
// of red and one of blue, from the bottom.
QByteArray RleHalves(int depth) {
  QByteArray f(54, 0);
  f[0] = 'B';
  f[1] = 'M';
  qToLittleEndian<quint32>(54 + 8, f.data() + 10);
  qToLittleEndian<quint32>(40, f.data() + 14);
  qToLittleEndian<qint32>(16, f.data() + 18);
  qToLittleEndian<qint32>(8, f.data() + 22);
  qToLittleEndian<quint16>(1, f.data() + 26);
  qToLittleEndian<quint16>(quint16(depth), f.data() + 28);
  qToLittleEndian<quint32>(depth == 8 ? 1 : 2, f.data() + 30);
  qToLittleEndian<quint32>(2, f.data() + 46);
  f += QByteArray::fromHex("0000ff00"
                           "ff000000"); // red, blue
  for (int y = 0; y < 8; ++y)
    f += QByteArray::fromHex(depth == 8 ? "0800 0801 0000" : "0800 0811 0000");
  f += QByteArray::fromHex("0001");
  qToLittleEndian<quint32>(quint32(f.size()), f.data() + 2);
  return f;
}

// The colour printed at the middle of each half of an A4 image over which the picture is printed
// whole; invalid colours when it did not print.
std::pair<QColor, QColor> Printed(const QString &picture) {
  QImage page(210, 297, QImage::Format_RGB32);
  page.setDotsPerMeterX(1000);
  page.setDotsPerMeterY(1000);
  page.fill(Qt::white);
  platform::QtPrintDevice device(&page);
  QImage printed;
  device.SetPageHandler([&](const QImage &done) { printed = done; });
  const bool painted = device.PaintPicture(picture, 0, 0, 210, 297);
  EXPECT_TRUE(device.EndDocument());
  if (!painted || printed.isNull())
    return {};
  return {printed.pixelColor(52, 148), printed.pixelColor(157, 148)};
}

bool Near(QColor got, QColor want) {
  return got.isValid() && qAbs(got.red() - want.red()) < 60 &&
         qAbs(got.green() - want.green()) < 60 && qAbs(got.blue() - want.blue()) < 60;
}

} // namespace

TEST(PictureFormats, EveryKindOfPictureUsersHavePrints) {
  QTemporaryDir dir;
  const QImage halves = Halves();
  struct Case {
    const char *name;
    const char *format; // as written; the name's extension may tell another
    QImage image;
    bool progressive = false;
    bool grey = false; // the halves print in the greys of red and blue
  };
  const QImage grey = halves.convertToFormat(QImage::Format_Grayscale8);
  const QImage palette = halves.convertToFormat(QImage::Format_Indexed8);
  QImage mono(16, 8, QImage::Format_Mono);
  mono.setColorTable({QColor(Qt::red).rgb(), QColor(Qt::blue).rgb()});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      mono.setPixel(x, y, x < 8 ? 0 : 1);
  const QImage alpha = halves.convertToFormat(QImage::Format_ARGB32);
  const QList<Case> cases = {
      {"plain.jpg", "jpeg", halves},
      {"progressive.jpg", "jpeg", halves, true},
      {"grey.jpg", "jpeg", grey, false, true},
      {"UPPER.JPG", "jpeg", halves},
      {"upper.JPEG", "jpeg", halves},
      {"png-named.jpg", "png", halves},
      {"jpeg-named.png", "jpeg", halves},
      {"bmp-named.jpg", "bmp", halves},
      {"palette.png", "png", palette},
      {"grey.png", "png", grey, false, true},
      {"mono.png", "png", mono},
      {"alpha.png", "png", alpha},
      {"UPPER.PNG", "png", halves},
      {"rgb.bmp", "bmp", halves},
      {"palette.bmp", "bmp", palette},
      {"grey.bmp", "bmp", grey, false, true},
      {"mono.bmp", "bmp", mono},
      {"UPPER.BMP", "bmp", halves},
      {"icon.ico", "ico", alpha},
      {"UPPER.ICO", "ico", alpha},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    QImageWriter writer(path, c.format);
    writer.setQuality(95);
    writer.setProgressiveScanWrite(c.progressive);
    ASSERT_TRUE(writer.write(c.image)) << writer.errorString().toStdString();
    EXPECT_EQ(platform::ReadPictureSize(path), QSize(16, 8));
    platform::QtPrintDevice sizer(static_cast<QPaintDevice *>(nullptr));
    EXPECT_EQ(sizer.PictureSize(path), QSizeF(16, 8));
    const auto [left, right] = Printed(path);
    const QColor red = c.grey ? QColor(qGray(QColor(Qt::red).rgb()), qGray(QColor(Qt::red).rgb()),
                                       qGray(QColor(Qt::red).rgb()))
                              : QColor(Qt::red);
    const QColor blue = c.grey
                            ? QColor(qGray(QColor(Qt::blue).rgb()), qGray(QColor(Qt::blue).rgb()),
                                     qGray(QColor(Qt::blue).rgb()))
                            : QColor(Qt::blue);
    EXPECT_TRUE(Near(left, red)) << left.name().toStdString();
    EXPECT_TRUE(Near(right, blue)) << right.name().toStdString();
  }
  // Run-length coded BMPs, under their own name and under another.
  for (const int depth : {8, 4}) {
    for (const QString &name : {QStringLiteral("rle%1.bmp"), QStringLiteral("rle%1-named.png")}) {
      SCOPED_TRACE(name.arg(depth).toStdString());
      const QString path = dir.filePath(name.arg(depth));
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(RleHalves(depth));
      f.close();
      EXPECT_EQ(platform::ReadPictureSize(path), QSize(16, 8));
      const auto [left, right] = Printed(path);
      EXPECT_TRUE(Near(left, Qt::red)) << left.name().toStdString();
      EXPECT_TRUE(Near(right, Qt::blue)) << right.name().toStdString();
    }
  }
  // GIFs, under their own name and under another.
  for (const char *name : {"red.gif", "RED.GIF", "gif-named.png"}) {
    SCOPED_TRACE(name);
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char *>(kRedGif), sizeof kRedGif);
    f.close();
    EXPECT_EQ(platform::ReadPictureSize(path), QSize(1, 1));
    const auto [left, right] = Printed(path);
    EXPECT_TRUE(Near(left, Qt::red));
    EXPECT_TRUE(Near(right, Qt::red));
  }
}
