// A frame printed on every sheet of a document is read once and embedded once, from its first
// sheet on: the document that its first sheet begins keeps the picture read for that sheet, and
// keeps it beside the other pictures of the sheet.
#include "platform/QtPrintDevice.h"
#include "platform/picture/Picture.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A picture file of a coloured panel with a white border.
bool WriteFrame(const QString &path, QSize size, QColor colour) {
  QImage frame(size, QImage::Format_RGB32);
  frame.fill(Qt::white);
  {
    QPainter p(&frame);
    p.fillRect(frame.rect().adjusted(40, 40, -40, -40), colour);
  }
  return frame.save(path, "JPEG");
}

// The PDF object of each picture drawn in a PDF, in the order drawn.
QList<int> ImageObjects(const QString &pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  if (!p.waitForFinished(30000))
    return {};
  // page num type width height color comp bpc enc interp object ID ...
  QList<int> objects;
  for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> f = line.simplified().split(' ');
    if (f.size() > 11 && f[2] == "image")
      objects.append(f[10].toInt());
  }
  return objects;
}

} // namespace

TEST(PictureCache, APictureOnEverySheetFromTheFirstIsEmbeddedOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString picture = dir.filePath(QStringLiteral("frame.jpg"));
  ASSERT_TRUE(WriteFrame(picture, QSize(800, 600), Qt::darkGreen));
  const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
  {
    platform::QtPrintDevice device(pdf);
    for (int sheet = 0; sheet < 3; ++sheet) {
      if (sheet > 0)
        device.NewPage();
      // The picture is the first mark of each sheet, as a certificate's frame is.
      ASSERT_TRUE(device.PaintPicture(picture, 10, 10, 40, 30));
    }
    ASSERT_TRUE(device.EndDocument());
  }
  const QList<int> objects = ImageObjects(pdf);
  ASSERT_EQ(objects.size(), 3);
  EXPECT_EQ(objects[1], objects[0]);
  EXPECT_EQ(objects[2], objects[0]);
}

// A sheet of a frame and a seal, printed five times: each picture is read and embedded once for
// the document, not once a sheet.
TEST(PictureCache, PicturesOfEverySheetAreEmbeddedOnceEach) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString frame = dir.filePath(QStringLiteral("frame.jpg"));
  const QString seal = dir.filePath(QStringLiteral("seal.jpg"));
  ASSERT_TRUE(WriteFrame(frame, QSize(800, 600), Qt::darkGreen));
  ASSERT_TRUE(WriteFrame(seal, QSize(300, 300), Qt::red));
  const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
  {
    platform::QtPrintDevice device(pdf);
    for (int sheet = 0; sheet < 5; ++sheet) {
      if (sheet > 0)
        device.NewPage();
      ASSERT_TRUE(device.PaintPicture(frame, 10, 10, 40, 30));
      ASSERT_TRUE(device.PaintPicture(seal, 30, 20, 10, 10));
    }
    ASSERT_TRUE(device.EndDocument());
  }
  const QList<int> objects = ImageObjects(pdf);
  ASSERT_EQ(objects.size(), 10);
  for (qsizetype i = 2; i < objects.size(); ++i)
    EXPECT_EQ(objects[i], objects[i % 2]) << i;
  EXPECT_NE(objects[0], objects[1]);
}

// Pictures together past the limit: the one drawn longest ago is given up and read again when it
// is next drawn, while the one drawn since is kept. Three pictures of 400 kB under a limit of 1 MB.
TEST(PictureCache, PastTheLimitThePictureDrawnLongestAgoIsGivenUp) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString a = dir.filePath(QStringLiteral("a.jpg"));
  const QString b = dir.filePath(QStringLiteral("b.jpg"));
  const QString c = dir.filePath(QStringLiteral("c.jpg"));
  ASSERT_TRUE(WriteFrame(a, QSize(320, 320), Qt::darkGreen));
  ASSERT_TRUE(WriteFrame(b, QSize(320, 320), Qt::red));
  ASSERT_TRUE(WriteFrame(c, QSize(320, 320), Qt::blue));
  const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
  platform::SetPictureLimit(1);
  const std::shared_ptr<void> restore(nullptr, [](void *) { platform::SetPictureLimit(); });
  // Two are held together, not three.
  constexpr qint64 kHeld = 320 * 320 * 4;
  ASSERT_LE(2 * kHeld, platform::PictureLimitBytes());
  ASSERT_GT(3 * kHeld, platform::PictureLimitBytes());
  {
    platform::QtPrintDevice device(pdf);
    // a, b, then a again: b is now the one drawn longest ago, and c's reading gives it up.
    const QStringList drawn = {a, b, a, c, a, b};
    for (qsizetype i = 0; i < drawn.size(); ++i) {
      if (i > 0)
        device.NewPage();
      ASSERT_TRUE(device.PaintPicture(drawn[i], 10, 10, 40, 30));
    }
    ASSERT_TRUE(device.EndDocument());
  }
  const QList<int> objects = ImageObjects(pdf);
  ASSERT_EQ(objects.size(), 6);
  // a is embedded once; b twice, read again after it was given up; c once.
  EXPECT_EQ(objects[2], objects[0]);
  EXPECT_EQ(objects[4], objects[0]);
  EXPECT_NE(objects[5], objects[1]);
  EXPECT_EQ(QSet<int>(objects.begin(), objects.end()).size(), 4);
}
