#include "common/TestSeams.h"
#include "platform/QtPrintDevice.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(QtPrintDevice, WindowsFacesMapToTheInstalledJapaneseFonts) {
  if (!QFontDatabase::families().contains("IPAMincho"))
    GTEST_SKIP() << "the IPA fonts are not installed";
  const QList<QPair<QString, QString>> cases = {
      {"ＭＳ 明朝", "IPAMincho"},          {"@ＭＳ 明朝", "IPAMincho"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"},        {"MS PMincho", "IPAPMincho"},
      {"ＭＳ ゴシック", "IPAGothic"},       {"@ＭＳ Ｐゴシック", "IPAGothic"},
      {"HG正楷書体-PRO", "IPAMincho"},      {"ＨＧ行書体", "IPAMincho"},
      {"IPAexMincho", "IPAexMincho"},      {"", "IPAMincho"},
      {"Unknown Face", "IPAMincho"},
  };
  for (const auto &[face, family] : cases)
    EXPECT_EQ(platform::QtPrintDevice::MapFaceName(face), family) << face.toStdString();
}

TEST(QtPrintDevice, NoPrinterMeansNoDocument) {
  if (!QPrinterInfo::availablePrinters().isEmpty())
    GTEST_SKIP() << "a printer is installed; nothing is sent to it from a test";
  platform::QtPrintDevice device;
  EXPECT_FALSE(device.BeginDocument());
  device.Line(0, 0, 10, 10); // no crash, nothing drawn
  EXPECT_FALSE(device.DocumentOpen());
  device.EndDocument();
}

// What the print dialog does when the operator prints to a file: the printer device writes the
// PDF, with its origin at the corner of the paper, also where no printer is installed.
TEST(QtPrintDevice, ThePrintDialogCanSendTheJobToAFile) {
  QTemporaryDir dir;
  platform::QtPrintDevice device;
  device.printer().setOutputFormat(QPrinter::PdfFormat);
  device.printer().setOutputFileName(dir.filePath("out.pdf"));
  ASSERT_TRUE(device.BeginDocument());
  EXPECT_TRUE(device.printer().fullPage());
  device.Line(0, 0, 10, 10);
  device.EndDocument();
  EXPECT_TRUE(QFileInfo(dir.filePath("out.pdf")).size() > 0);
}

TEST(QtPrintDevice, PaperOrientationAndCopies) {
  platform::QtPrintDevice device(QString{});
  device.SetPaperSize(platform::kPaperB4);
  EXPECT_EQ(device.printer().pageLayout().pageSize().id(), QPageSize::JisB4);
  device.SetPaperSize(platform::kPaperA3);
  EXPECT_EQ(device.printer().pageLayout().pageSize().id(), QPageSize::A3);
  device.SetOrientation(platform::kLandscape);
  EXPECT_EQ(device.printer().pageLayout().orientation(), QPageLayout::Landscape);
  device.SetCopies(3);
  EXPECT_EQ(device.Copies(), 3);
  EXPECT_GT(device.PixelsPerMM(), 10.0f);
}

// Ink box, in pixels, of the dark pixels of an image.
QRect InkBox(const QImage &image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128)
        box |= QRect(x, y, 1, 1);
  return box;
}

// In a vertical face the long-vowel mark and brackets take the font's vertical forms: on the
// sheet turned to read, "ー" is a stroke down the column and "（" an arch over it (︵).
TEST(QtPrintDevice, VerticalFaceUsesTheVerticalFormsOfTheFont) {
  if (!QFontDatabase::families().contains("IPAMincho"))
    GTEST_SKIP() << "the IPA fonts are not installed";
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
    GTEST_SKIP() << "pdftoppm is not installed";
  QTemporaryDir dir;
  const QString pdf = dir.filePath("v.pdf");
  struct Case {
    QString ch;
    bool tallWhenRead;
  };
  const QList<Case> cases = {{QStringLiteral("ー"), true}, {QStringLiteral("（"), false}};
  {
    platform::QtPrintDevice device(pdf);
    device.SetOrientation(platform::kLandscape);
    ASSERT_TRUE(device.BeginDocument());
    const int32_t em = int32_t(std::nearbyint(40 * device.PixelsPerMM()));
    device.SelectFont({-em, em / 2, 400, QStringLiteral("@ＭＳ 明朝")});
    // One character a page, in a 40 mm cell at the top-left.
    for (qsizetype i = 0; i < cases.size(); ++i) {
      if (i > 0)
        device.NewPage();
      device.TextOut(0, 0, cases[i].ch);
    }
    device.EndDocument();
  }
  QProcess p;
  p.start("pdftoppm", {"-png", "-r", "25", "-x", "0", "-y", "0", "-W", "40", "-H", "40", pdf,
                       dir.filePath("page")});
  ASSERT_TRUE(p.waitForFinished(30000));
  for (qsizetype i = 0; i < cases.size(); ++i) {
    const QImage page(dir.filePath(QStringLiteral("page-%1.png").arg(i + 1)));
    ASSERT_FALSE(page.isNull()) << i;
    const QRect ink = InkBox(page);
    ASSERT_TRUE(ink.isValid()) << cases[i].ch.toStdString();
    // The sheet is read turned a quarter clockwise: its x runs down the column.
    const int down = ink.width(), across = ink.height();
    if (cases[i].tallWhenRead)
      EXPECT_GT(down, 2 * across) << cases[i].ch.toStdString() << " " << down << "x" << across;
    else
      EXPECT_GT(across, 2 * down) << cases[i].ch.toStdString() << " " << down << "x" << across;
  }
}
