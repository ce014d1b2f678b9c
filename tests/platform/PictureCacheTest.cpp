// A frame printed on every sheet of a document is read once and embedded once, from its first
// sheet on: the document that its first sheet begins keeps the picture read for that sheet.
#include "platform/QtPrintDevice.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PictureCache, APictureOnEverySheetFromTheFirstIsEmbeddedOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage frame(800, 600, QImage::Format_RGB32);
  frame.fill(Qt::white);
  {
    QPainter p(&frame);
    p.fillRect(40, 40, 720, 520, Qt::darkGreen);
  }
  const QString picture = dir.filePath(QStringLiteral("frame.jpg"));
  ASSERT_TRUE(frame.save(picture, "JPEG"));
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
  QProcess p;
  p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  ASSERT_TRUE(p.waitForFinished(30000));
  // page num type width height color comp bpc enc interp object ID ...
  QList<int> objects;
  for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> f = line.simplified().split(' ');
    if (f.size() > 11 && f[2] == "image")
      objects.append(f[10].toInt());
  }
  ASSERT_EQ(objects.size(), 3);
  EXPECT_EQ(objects[1], objects[0]);
  EXPECT_EQ(objects[2], objects[0]);
}
