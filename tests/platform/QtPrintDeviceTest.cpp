#include "platform/QtPrintDevice.h"
#include "common/PageImages.h"
#include "common/TestSeams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

TEST(QtPrintDevice, WindowsFacesMapToTheInstalledJapaneseFonts) {
  if (!QFontDatabase::families().contains("IPAMincho"))
    GTEST_SKIP() << "the IPA fonts are not installed";
  const QList<QPair<QString, QString>> cases = {
      {"ＭＳ 明朝", "IPAMincho"},      {"@ＭＳ 明朝", "IPAMincho"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"},   {"MS PMincho", "IPAPMincho"},
      {"ＭＳ ゴシック", "IPAGothic"},  {"@ＭＳ Ｐゴシック", "IPAGothic"},
      {"HG正楷書体-PRO", "IPAMincho"}, {"ＨＧ行書体", "IPAMincho"},
      {"IPAexMincho", "IPAexMincho"},  {"", "IPAMincho"},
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
  device.printer()->setOutputFormat(QPrinter::PdfFormat);
  device.printer()->setOutputFileName(dir.filePath("out.pdf"));
  ASSERT_TRUE(device.BeginDocument());
  EXPECT_TRUE(device.printer()->fullPage());
  device.Line(0, 0, 10, 10);
  device.EndDocument();
  EXPECT_TRUE(QFileInfo(dir.filePath("out.pdf")).size() > 0);
}

// The corner of the paper is the file's origin only: when the operator prints to a file and then
// to the printer, the printer's job starts from its printable area as it did before.
TEST(QtPrintDevice, AJobToAFileLeavesThePrintersOriginAsItWas) {
  QTemporaryDir dir;
  platform::QtPrintDevice device;
  QPrinter &printer = *device.printer();
  printer.setFullPage(false);
  printer.setPageMargins(QMarginsF(6, 7, 8, 9), QPageLayout::Millimeter);
  const QPageLayout before = printer.pageLayout();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("out.pdf"));
  ASSERT_TRUE(device.BeginDocument());
  device.Line(0, 0, 10, 10);
  ASSERT_TRUE(device.EndDocument());
  EXPECT_FALSE(printer.fullPage());
  EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Millimeter),
            before.margins(QPageLayout::Millimeter));
  // The same after a document abandoned.
  ASSERT_TRUE(device.BeginDocument());
  device.AbandonDocument();
  EXPECT_FALSE(printer.fullPage());
  EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Millimeter),
            before.margins(QPageLayout::Millimeter));
}

// A PDF that cannot take its name is no document sent: its end says so, what stood under the
// name stays, and no part-written file is left beside it.
TEST(QtPrintDevice, APdfThatCannotBeKeptEndsInFailure) {
  QTemporaryDir dir;
  const QString target = dir.filePath("out.pdf");
  ASSERT_TRUE(QDir().mkdir(target)); // a folder of the PDF's name
  platform::QtPrintDevice device(target);
  ASSERT_TRUE(device.BeginDocument());
  device.Line(0, 0, 10, 10);
  EXPECT_FALSE(device.EndDocument());
  EXPECT_TRUE(QFileInfo(target).isDir());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

  platform::QtPrintDevice good(dir.filePath("good.pdf"));
  ASSERT_TRUE(good.BeginDocument());
  EXPECT_TRUE(good.EndDocument());
  EXPECT_TRUE(good.EndDocument()); // nothing open: nothing to fail
}

TEST(QtPrintDevice, PaperOrientationAndCopies) {
  platform::QtPrintDevice device(QString{});
  device.SetPaperSize(platform::kPaperB4);
  EXPECT_EQ(device.printer()->pageLayout().pageSize().id(), QPageSize::JisB4);
  device.SetPaperSize(platform::kPaperA3);
  EXPECT_EQ(device.printer()->pageLayout().pageSize().id(), QPageSize::A3);
  device.SetOrientation(platform::kLandscape);
  EXPECT_EQ(device.printer()->pageLayout().orientation(), QPageLayout::Landscape);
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

namespace {

// A4 portrait at 5 pixels a millimetre, white.
QImage WhiteA4() {
  QImage image(1050, 1485, QImage::Format_RGB32);
  image.setDotsPerMeterX(5000);
  image.setDotsPerMeterY(5000);
  image.fill(Qt::white);
  return image;
}

// The first page of a PDF at 5 pixels a millimetre.
QImage PdfPage(const QString &pdf) {
  QProcess p;
  const QString out = pdf + QStringLiteral(".page");
  p.start("pdftoppm", {"-png", "-r", "127", "-singlefile", pdf, out});
  if (!p.waitForFinished(30000))
    return {};
  return QImage(out + QStringLiteral(".png"));
}

// Ink box in millimetres (5 pixels a millimetre) of the dark pixels inside a box in millimetres.
QRectF InkMM(const QImage &page, QRectF mm) {
  const QRect area =
      QRect(int(mm.x() * 5), int(mm.y() * 5), int(mm.width() * 5), int(mm.height() * 5)) &
      page.rect();
  const QRect ink = InkBox(page.copy(area));
  if (!ink.isValid())
    return {};
  return QRectF((area.x() + ink.x()) / 5.0, (area.y() + ink.y()) / 5.0, ink.width() / 5.0,
                ink.height() / 5.0);
}

} // namespace

// A PDF of ours, the caller's PDF writer and printer in PDF mode, and an image all take the
// corner of the paper as their origin and the same millimetres.
TEST(QtPrintDevice, EveryDeviceHasItsOriginAtTheCornerOfThePaper) {
  if (!QFontDatabase::families().contains("IPAMincho"))
    GTEST_SKIP() << "the IPA fonts are not installed";
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
    GTEST_SKIP() << "pdftoppm is not installed";
  QTemporaryDir dir;
  const auto draw = [](platform::QtPrintDevice &device) {
    device.SetPaperSize(platform::kPaperA4);
    device.SetOrientation(platform::kPortrait);
    ASSERT_TRUE(device.BeginDocument());
    const float k = device.PixelsPerMM();
    device.SetDrawWidth(int32_t(std::nearbyint(0.6 * k)));
    device.Line(20, 30, 60, 30);
    const int32_t em = int32_t(std::nearbyint(10 * k));
    device.SelectFont({-em, em / 2, 400, QStringLiteral("ＭＳ 明朝")});
    device.TextOut(int32_t(std::nearbyint(100 * k)), int32_t(std::nearbyint(40 * k)),
                   QStringLiteral("田"));
    device.EndDocument();
  };
  struct Case {
    const char *name;
    std::function<QImage()> render;
  };
  const QList<Case> cases = {
      {"own PDF",
       [&] {
         const QString pdf = dir.filePath("own.pdf");
         platform::QtPrintDevice device(pdf);
         draw(device);
         return PdfPage(pdf);
       }},
      {"PDF writer",
       [&] {
         const QString pdf = dir.filePath("writer.pdf");
         {
           QPdfWriter writer(pdf);
           writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
           platform::QtPrintDevice device(&writer);
           EXPECT_EQ(device.printer(), nullptr);
           draw(device);
         }
         return PdfPage(pdf);
       }},
      {"printer in PDF mode",
       [&] {
         const QString pdf = dir.filePath("printer.pdf");
         QPrinter printer(QPrinter::HighResolution);
         printer.setOutputFileName(pdf);
         platform::QtPrintDevice device(&printer);
         EXPECT_EQ(device.printer(), &printer);
         draw(device);
         return PdfPage(pdf);
       }},
      {"image",
       [&] {
         QImage image = WhiteA4();
         platform::QtPrintDevice device(&image);
         draw(device);
         EXPECT_EQ(image.size(), QSize(1050, 1485)); // the image is the paper
         return image;
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QImage page = c.render();
    ASSERT_FALSE(page.isNull());
    ASSERT_NEAR(page.width(), 1050, 1);
    ASSERT_NEAR(page.height(), 1485, 1);
    // The line from 20 to 60 mm, 30 mm down, and nothing on either side of it.
    const QRectF line = InkMM(page, QRectF(0, 20, 100, 20));
    EXPECT_NEAR(line.left(), 20, 0.6);
    EXPECT_NEAR(line.right(), 60, 0.6);
    EXPECT_NEAR(line.center().y(), 30, 0.4);
    // The character inside its 10 mm cell at (100, 40).
    const QRectF glyph = InkMM(page, QRectF(90, 35, 25, 20));
    ASSERT_TRUE(glyph.isValid());
    EXPECT_TRUE(QRectF(100, 40, 10, 10).contains(glyph)) << glyph.x() << "," << glyph.y();
    EXPECT_GT(glyph.width(), 7);
    EXPECT_FALSE(InkMM(page, QRectF(0, 0, 210, 19)).isValid());
  }
}

// An image is one sheet: each finished page goes to the page handler, and the next page starts
// white. The paper settings leave the image as it is.
TEST(QtPrintDevice, AnImageHandsOverEveryPage) {
  QImage image(100, 100, QImage::Format_RGB32);
  image.setDotsPerMeterX(10000);
  image.setDotsPerMeterY(10000);
  image.fill(Qt::white);
  QList<QImage> pages;
  platform::QtPrintDevice device(&image);
  device.SetPageHandler([&](const QImage &page) { pages.append(page.copy()); });
  EXPECT_FLOAT_EQ(device.PixelsPerMM(), 10.0f);
  device.SetPaperSize(platform::kPaperA3);
  device.SetOrientation(platform::kLandscape);
  device.SetDrawWidth(2);
  device.Line(1, 2, 9, 2);
  device.NewPage();
  device.Line(1, 5, 9, 5);
  device.EndDocument();
  EXPECT_EQ(image.size(), QSize(100, 100));
  ASSERT_EQ(pages.size(), 2);
  const auto inkAt = [](const QImage &page, int y) { return qGray(page.pixel(50, y)) < 128; };
  EXPECT_TRUE(inkAt(pages[0], 20));
  EXPECT_FALSE(inkAt(pages[0], 50));
  EXPECT_FALSE(inkAt(pages[1], 20));
  EXPECT_TRUE(inkAt(pages[1], 50));
}

// The PDF is written beside its target and takes the target's name only when the document
// ends; a document abandoned or left open leaves the folder as it was.
TEST(QtPrintDevice, APdfIsThereOnlyWhenItsDocumentEnds) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
    GTEST_SKIP() << "pdfinfo is not installed";
  enum class Finish { End, Abandon, LeftOpen };
  struct Case {
    Finish finish;
    bool earlierFile;
  };
  const QList<Case> cases = {{Finish::End, false},      {Finish::End, true},
                             {Finish::Abandon, false},  {Finish::Abandon, true},
                             {Finish::LeftOpen, false}, {Finish::LeftOpen, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.finish) * 10 + int(c.earlierFile));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("賞状.pdf");
    if (c.earlierFile) {
      QFile old(pdf);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("earlier");
    }
    const auto files = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
    {
      platform::QtPrintDevice device(pdf);
      device.Line(10, 10, 100, 10);
      device.NewPage();
      device.Line(10, 10, 100, 10);
      // Meanwhile the target is what it was.
      EXPECT_EQ(QFileInfo::exists(pdf), c.earlierFile);
      EXPECT_EQ(files().size(), c.earlierFile ? 2 : 1);
      if (c.finish == Finish::End)
        device.EndDocument();
      else if (c.finish == Finish::Abandon)
        device.AbandonDocument();
      if (c.finish != Finish::LeftOpen)
        EXPECT_FALSE(device.DocumentOpen());
    }
    if (c.finish == Finish::End) {
      EXPECT_EQ(files(), QStringList{"賞状.pdf"});
      EXPECT_TRUE(QFileInfo(pdf).permissions() & QFile::ReadOther);
      QProcess p;
      p.start("pdfinfo", {pdf});
      ASSERT_TRUE(p.waitForFinished(30000));
      EXPECT_EQ(p.exitCode(), 0);
      EXPECT_TRUE(
          QString::fromUtf8(p.readAllStandardOutput()).contains(QRegularExpression("Pages: +2\n")));
    } else {
      EXPECT_EQ(files(), c.earlierFile ? QStringList{"賞状.pdf"} : QStringList{});
      if (c.earlierFile) {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("earlier"));
      }
    }
  }
}

// A full-width character of a vertical face is the upright character turned a quarter
// counter-clockwise about the centre of its cell (the em box): its ink covers what the upright
// ink covers, turned the same way.
TEST(QtPrintDevice, TurnedCharactersStandInTheirCellAsTheUprightOnesTurned) {
  if (!QFontDatabase::families().contains("IPAMincho"))
    GTEST_SKIP() << "the IPA fonts are not installed";
  const int em = 200;
  const QPoint cell(100, 100);
  const auto render = [&](const QString &face, const QString &ch) {
    QImage image(400, 400, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    platform::QtPrintDevice device(&image);
    device.SelectFont({-em, em / 2, 400, face});
    device.TextOut(cell.x(), cell.y(), ch);
    device.EndDocument();
    // Relative to the centre of the cell, in pixels; right and bottom are past the last pixel.
    const QRect ink = InkBox(image);
    const QPointF centre(cell.x() + em / 2.0, cell.y() + em / 2.0);
    return QRectF(ink.x() - centre.x(), ink.y() - centre.y(), ink.width(), ink.height());
  };
  for (const QString ch : {QStringLiteral("口"), QStringLiteral("上"), QStringLiteral("永")}) {
    SCOPED_TRACE(ch.toStdString());
    const QRectF upright = render(QStringLiteral("ＭＳ 明朝"), ch);
    const QRectF turned = render(QStringLiteral("@ＭＳ 明朝"), ch);
    ASSERT_FALSE(upright.isEmpty());
    // (x, y) turns to (y, -x).
    EXPECT_NEAR(turned.left(), upright.top(), 1.5);
    EXPECT_NEAR(turned.right(), upright.bottom(), 1.5);
    EXPECT_NEAR(turned.top(), -upright.right(), 1.5);
    EXPECT_NEAR(turned.bottom(), -upright.left(), 1.5);
  }
}

// Characters wait to be drawn together, yet every one keeps its colour, its place and its order
// with what comes after it: a white line drawn across the first square covers it, the square
// after the colour change is blue, and a square on the next page is not drawn on this one.
TEST(QtPrintDevice, WaitingCharactersKeepColourPlaceAndOrder) {
  if (!QFontDatabase::families().contains("IPAMincho"))
    GTEST_SKIP() << "the IPA fonts are not installed";
  QImage image(300, 200, QImage::Format_RGB32);
  image.setDotsPerMeterX(10000);
  image.setDotsPerMeterY(10000);
  image.fill(Qt::white);
  QList<QImage> pages;
  platform::QtPrintDevice device(&image);
  device.SetPageHandler([&](const QImage &page) { pages.append(page.copy()); });
  device.SelectFont({-60, 0, 400, QStringLiteral("ＭＳ 明朝")});
  device.SetForeColor(0x0000FF); // red
  device.TextOut(10, 10, QStringLiteral("■"));
  device.TextOut(80, 10, QStringLiteral("■"));
  device.SetForeColor(0xFF0000); // blue
  device.TextOut(150, 10, QStringLiteral("■"));
  device.SetForeColor(0xFFFFFF);
  device.SetDrawWidth(10);
  device.Line(0, 4, 12, 4); // across the first square, at 40 pixels down
  device.SetForeColor(0x0000FF);
  device.TextOut(220, 10, QStringLiteral("■"));
  device.NewPage();
  device.EndDocument();
  ASSERT_EQ(pages.size(), 2);
  const QImage &first = pages[0];
  const auto colour = [&](int x, int y) { return QColor(first.pixel(x, y)); };
  EXPECT_EQ(colour(40, 40), QColor(Qt::white)); // under the line
  EXPECT_GT(colour(40, 60).red(), 200);         // the red square below the line
  EXPECT_LT(colour(40, 60).blue(), 60);
  EXPECT_GT(colour(110, 40).red(), 200);  // the second red square, not under the line
  EXPECT_GT(colour(180, 40).blue(), 200); // blue after the change of colour
  EXPECT_LT(colour(180, 40).red(), 60);
  EXPECT_GT(colour(250, 40).red(), 200); // red again after the line
  // The new page is white: nothing waited over the page break.
  int ink = 0;
  for (int y = 0; y < pages[1].height(); ++y)
    for (int x = 0; x < pages[1].width(); ++x)
      ink += qGray(pages[1].pixel(x, y)) < 250 ? 1 : 0;
  EXPECT_EQ(ink, 0);
}

// A character the mapped font lacks is drawn by a font that has it, as text drawn directly in
// that font would be.
TEST(QtPrintDevice, ACharacterTheFontLacksComesFromAnotherFont) {
  if (!QFontDatabase::families().contains("IPAMincho"))
    GTEST_SKIP() << "the IPA fonts are not installed";
  const QString ch = QStringLiteral("한");
  QFont font(QStringLiteral("IPAMincho"));
  font.setPixelSize(60);
  if (QRawFont::fromFont(font).supportsCharacter(ch.at(0)))
    GTEST_SKIP() << "the font has the character";
  const auto inkOf = [](const QImage &page) {
    int ink = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        ink += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    return ink;
  };
  QImage direct(100, 100, QImage::Format_RGB32);
  direct.fill(Qt::white);
  {
    QPainter p(&direct);
    p.setFont(font);
    p.drawText(QPointF(10, 10 + QFontMetricsF(font, &direct).ascent()), ch);
  }
  if (inkOf(direct) == 0)
    GTEST_SKIP() << "no installed font has the character";
  QImage image(100, 100, QImage::Format_RGB32);
  image.setDotsPerMeterX(10000);
  image.setDotsPerMeterY(10000);
  image.fill(Qt::white);
  {
    platform::QtPrintDevice device(&image);
    device.SelectFont({-60, 0, 400, QStringLiteral("ＭＳ 明朝")});
    device.TextOut(10, 10, ch);
    device.EndDocument();
  }
  EXPECT_NEAR(inkOf(image), inkOf(direct), inkOf(direct) / 10);
}

namespace {

// The last marks of a job that leave the most behind: a picture, a stretched text and turned
// characters of a vertical face, whose glyph runs wait for the end of the document.
void JobEndingInTurnedText(platform::QtPrintDevice &device, const QString &picture) {
  device.SetOrientation(platform::kLandscape);
  ASSERT_TRUE(device.BeginDocument());
  const int32_t em = int32_t(std::nearbyint(12 * device.PixelsPerMM()));
  device.SetForeColor(0x0000FF);
  device.SetDrawWidth(9);
  device.Line(10, 10, 100, 10);
  device.PaintPicture(picture, 20, 20, 40, 40);
  device.SelectFont({-em, em / 3, 700, QStringLiteral("ＭＳ ゴシック")});
  device.TextOut(100, 300, QStringLiteral("縮めた文字"));
  device.SelectFont({-em, em / 2, 400, QStringLiteral("@ＭＳ 明朝")});
  device.TextOut(300, 600, QStringLiteral("賞状（優勝）"));
  device.EndDocument();
}

// A job whose last text is stretched: its glyph run has a frame of its own.
void JobEndingInStretchedText(platform::QtPrintDevice &device, const QString &) {
  device.SetOrientation(platform::kPortrait);
  ASSERT_TRUE(device.BeginDocument());
  const int32_t em = int32_t(std::nearbyint(6 * device.PixelsPerMM()));
  device.SelectFont({-em, em * 3 / 5, 400, QStringLiteral("ＭＳ ゴシック")});
  device.TextOut(int32_t(20 * device.PixelsPerMM()), int32_t(40 * device.PixelsPerMM()),
                 QStringLiteral("広"));
  device.EndDocument();
}

// A job that begins with lines and a picture, then text, on two pages.
void JobBeginningWithLines(platform::QtPrintDevice &device, const QString &picture) {
  device.SetOrientation(platform::kPortrait);
  ASSERT_TRUE(device.BeginDocument());
  for (int page = 0; page < 2; ++page) {
    if (page > 0)
      device.NewPage();
    device.Line(20, 20, 190, 20);
    device.Line(190, 20, 190, 277);
    device.PaintPicture(picture, 20, 30, 170, 120);
    const int32_t em = int32_t(std::nearbyint(8 * device.PixelsPerMM()));
    device.SelectFont({-em, 0, 400, QStringLiteral("ＭＳ 明朝")});
    device.TextOut(int32_t(30 * device.PixelsPerMM()), int32_t(200 * device.PixelsPerMM()),
                   QStringLiteral("第二の仕事"));
    device.Line(20, 277, 190, 277);
  }
  device.EndDocument();
}

} // namespace

// A document starts from the same drawing state whatever the device printed before: a job after
// another on one device prints as the same job alone, through the PDF path the print dialog
// takes, in either order.
TEST(QtPrintDevice, AJobAfterAnotherPrintsAsTheSameJobAlone) {
  if (!page_images::Available())
    GTEST_SKIP() << "pdftoppm or the IPA fonts are not installed";
  QTemporaryDir dir;
  // A PNG frame goes through Qt's reader, a JPEG one through libjpeg at the scale it prints at.
  const QStringList pictures{dir.filePath("frame.png"), dir.filePath("frame.jpg")};
  {
    QImage frame(200, 140, QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter p(&frame);
    p.fillRect(QRect(0, 0, 200, 10), Qt::black);
    p.fillRect(QRect(0, 130, 200, 10), Qt::darkGray);
    p.fillRect(QRect(0, 0, 10, 140), Qt::black);
    ASSERT_TRUE(p.end());
    for (const QString &picture : pictures)
      ASSERT_TRUE(frame.save(picture));
  }
  using Job = void (*)(platform::QtPrintDevice &, const QString &);
  const struct {
    const char *name;
    Job job;
  } jobs[] = {{"turned", &JobEndingInTurnedText},
              {"stretched", &JobEndingInStretchedText},
              {"lines", &JobBeginningWithLines}};
  QString picture;
  const auto print = [&](platform::QtPrintDevice &device, Job job, const QString &pdf) {
    device.printer()->setOutputFormat(QPrinter::PdfFormat);
    device.printer()->setOutputFileName(pdf);
    job(device, picture);
  };
  for (const QString &frame : pictures)
    for (const auto &first : jobs)
      for (const auto &second : jobs) {
        picture = frame;
        SCOPED_TRACE(frame.toStdString() + ": " + first.name + " then " + second.name);
        const QString alone = dir.filePath(QStringLiteral("alone.pdf"));
        const QString after = dir.filePath(QStringLiteral("after.pdf"));
        {
          platform::QtPrintDevice device;
          print(device, second.job, alone);
        }
        platform::QtPrintDevice device;
        print(device, first.job, dir.filePath(QStringLiteral("before.pdf")));
        print(device, second.job, after);
        page_images::ExpectSameRendering(after, alone, 100);
      }
}
