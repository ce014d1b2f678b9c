// One job through the Qt print device into a PDF, read back with poppler's tools.
#include "common/PdfText.h"
#include "common/TestSeams.h"
#include "platform/QtPrintDevice.h"
#include "platform/RecordingPrintDevice.h"
#include "platform/Ui.h"
#include "print_library/PrintLib.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using pdf_text::RunTool;
using pdf_text::Squeezed;

TEST(PdfOutput, TextVerticalTextCompositeLineAndPicture) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "pdftotext is not installed";
  TestSeams seams;
  QTemporaryDir dir;
  dModPrint::reset();
  BasePath = dir.path() + "/";
  InsatsuFont = QStringLiteral("ＭＳ 明朝");
  // The composite 髙 is built from two parts, each given as x, y, width and height in percent of
  // the cell, then its character: 十 in the left half, 口 in the right.
  testing_seams::WriteCp932(dir.path(), QStringLiteral("外字定義.txt"),
                            {QStringLiteral("髙,2,0,0,50,100,十,50,0,50,100,口")});
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    // The painter has to be gone before the picture is saved, hence the block. Blue on the left
    // and green at the upper right only make a turned or mirrored picture easy to see.
    QPainter p(&picture);
    p.fillRect(0, 0, 20, 20, Qt::blue);
    p.fillRect(20, 0, 20, 10, Qt::green);
  }
  picture.save(dir.filePath("pic.png"));

  // Set TOWAREKA_KEEP_PDF to a file name to keep the PDF for a look.
  const QString keep = qEnvironmentVariable("TOWAREKA_KEEP_PDF");
  const QString pdf = keep.isEmpty() ? dir.filePath("out.pdf") : keep;
  {
    // The device lives in this block only, so the PDF is read after the device has gone.
    platform::QtPrintDevice device(pdf);
    SetPrintDevice(&device);
    InsatsuStart();
    device.SetPaperSize(platform::kPaperA4);
    // This takes effect because nothing is drawn yet: InsatsuStart alone does not open the
    // document, the first mark does.
    device.SetOrientation(platform::kLandscape);
    PrintMoji(20, 20, 10, 10, 10, 0, "賞状テスト ABC", "");
    // With a pitch of 10 mm, 高 stands at 20 mm and the cell of 髙 begins at 30, so 十 is drawn at 30
    // and 口 at 35.
    PrintMoji(20, 40, 10, 10, 10, 0, "高髙", "");
    SetFont("ＭＳ ゴシック");
    // Height 10 and width 5 at pitch 10: the characters are narrowed but keep their full distance.
    PrintMoji(20, 60, 10, 5, 10, 0, "幅半分の文字", "");
    device.SetOrientation(platform::kPortrait); // too late: the first mark is made
    EXPECT_EQ(device.Orientation(), platform::kLandscape);
    SetFont("@ＭＳ 明朝");
    PrintMoji(20, 85, 12, 12, 12, 0, "縦書き、ゃっ。「Ab」ー", "");
    SetLineWidth(0.8f);
    SetColor(255, 0, 0);
    PrintLine(20, 110, 200, 110);
    SetColor(0, 0, 0);
    SetLineWidth(0.3f);
    PrintRect(15, 15, 270, 190);
    // The picture is twice as wide as high, so it fills the 80 mm width at a height of 40 and is
    // centred in the 60 mm box, from y = 130.
    PrintImage(150, 120, 80, 60, dir.filePath("pic.png"));
    InsatsuEnd();
    // The library holds a pointer to the device, which dies at the end of this block.
    SetPrintDevice(nullptr);
  }
  EXPECT_TRUE(seams.messages.isEmpty());

  const QString text = Squeezed(RunTool("pdftotext", {"-layout", pdf, "-"}));
  EXPECT_TRUE(text.contains(QStringLiteral("賞状テスト"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("ABC"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("幅半分の文字"))) << text.toStdString();
  // The parts are found in the text in place of the composite they draw.
  EXPECT_TRUE(text.contains(QStringLiteral("十口"))) << text.toStdString();
  const QString info = RunTool("pdfinfo", {pdf});
  // A4 on its side, 297 x 210 mm, in points of 1/72 inch.
  EXPECT_TRUE(info.contains(QRegularExpression("Page size: +842 x 595 "))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Pages: +1\n"))) << info.toStdString();
}

TEST(PdfOutput, JisB4PaperAndAJobWithoutOutputWritesNothing) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
    GTEST_SKIP() << "pdfinfo is not installed";
  TestSeams seams;
  QTemporaryDir dir;
  dModPrint::reset();
  BasePath = dir.path() + "/";
  const QString pdf = dir.filePath("b4.pdf");
  platform::QtPrintDevice device(pdf);
  SetPrintDevice(&device);
  InsatsuStart();
  InsatsuEnd();
  // Neither making the device nor a job without a mark creates the file. The same device then
  // takes the next job.
  EXPECT_FALSE(QFileInfo::exists(pdf));
  InsatsuStart();
  device.SetPaperSize(platform::kPaperB4);
  device.SetCopies(2);
  PrintLine(10, 10, 100, 10);
  NewPage();
  PrintLine(10, 10, 100, 10);
  InsatsuEnd();
  SetPrintDevice(nullptr);
  const QString info = RunTool("pdfinfo", {pdf});
  // JIS B4 is 257 x 364 mm.
  EXPECT_TRUE(info.contains(QRegularExpression("Page size: +729 x 1032 "))) << info.toStdString();
  // Two pages drawn, not four: the two copies asked for do not repeat pages in the file.
  EXPECT_TRUE(info.contains(QRegularExpression("Pages: +2\n"))) << info.toStdString();
}

// A fatal message ends the program in the middle of a job: the job is abandoned first, so no
// PDF claims to hold the whole job, and a recorder sees the document dropped, not sent.
TEST(PdfOutput, TheEndOfTheProgramAbandonsTheOpenJob) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
    GTEST_SKIP() << "pdfinfo is not installed";
  TestSeams seams;
  QTemporaryDir dir;
  dModPrint::reset();
  BasePath = dir.path() + "/";
  InsatsuFont = QStringLiteral("ＭＳ 明朝");
  const QString pdf = dir.filePath("job.pdf");
  {
    platform::QtPrintDevice device(pdf);
    SetPrintDevice(&device);
    InsatsuStart();
    PrintMoji(20, 20, 10, 10, 10, 0, "途中まで", "");
    // The first page is complete and the second has a mark when the end comes, so there is real
    // output to throw away.
    NewPage();
    PrintLine(10, 10, 100, 10);
    // In the tests the end of the program is an exception, so what it leaves behind can be looked
    // at.
    EXPECT_THROW(platform::EndProgram(1), platform::ProgramEnded);
    EXPECT_FALSE(device.DocumentOpen());
    EXPECT_FALSE(DocStarted);
    // Hidden files are listed too, so a half-written file under a dot name would also be noticed.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // The next job of the same run is written whole.
    InsatsuStart();
    PrintMoji(20, 20, 10, 10, 10, 0, "次の賞状", "");
    InsatsuEnd();
    SetPrintDevice(nullptr);
  }
  // The finished PDF stands alone, with no working file beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"job.pdf"});
  // One page: nothing of the abandoned job's two has got into this one.
  EXPECT_TRUE(RunTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages: +1\n")));

  // The recorder counts documents sent and abandoned separately, which a missing file cannot tell
  // apart.
  platform::RecordingPrintDevice recorder;
  SetPrintDevice(&recorder);
  InsatsuStart();
  PrintLine(10, 10, 100, 10);
  EXPECT_THROW(platform::EndProgram(1), platform::ProgramEnded);
  EXPECT_EQ(recorder.documentsAbandoned, 1);
  EXPECT_EQ(recorder.documentsSent, 0);
  // Without a device nothing is left to abandon.
  SetPrintDevice(nullptr);
  // The program still ends, and the recorder, no longer the current device, hears nothing of it.
  EXPECT_THROW(platform::EndProgram(1), platform::ProgramEnded);
  EXPECT_EQ(recorder.documentsAbandoned, 1);
  // One end each for the PDF job, the recorded job and the run without a device.
  EXPECT_EQ(seams.endCount, 3);
}
