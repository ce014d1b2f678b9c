// A frame printed on every sheet of a document is read once and embedded once, from its first
// sheet on: the document that its first sheet begins keeps the picture read for that sheet, and
// keeps it beside the other pictures of the sheet.
#include "platform/QtPrintDevice.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
