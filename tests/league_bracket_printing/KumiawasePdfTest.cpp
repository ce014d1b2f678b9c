// The sample program folder's booklet printed to PDF by the layout print and read back page by
// page with poppler's tools. The PDF stays in the build folder for a look: booklet-sample.pdf.
#include "common/PdfText.h"
#include "common/TestSeams.h"
#include "league_bracket_printing/Kumiawase.h"
#include "league_bracket_printing/SampleBooklet.h"
#include "platform/QtPrintDevice.h"
#include "print_library/PrintLib.h"
#include "shared/dModLayout.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString PageText(const QString &pdf, int page) {
  return pdf_text::PdfText(pdf, pdf_text::Layout::Physical, page);
}

} // namespace

TEST(KumiawasePdf, SampleSuiteBooklet) {
  // Both tools are needed, one for the text and one for the number of pages; without them the test
  // is skipped before anything is loaded or printed.
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
    GTEST_SKIP() << "poppler's tools are not installed";
  TestSeams seams;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(LoadSampleBooklet(dir.path()));
  ASSERT_TRUE(seams.messages.isEmpty());
  // These are layout pages. One of them may run on to further sheets, which is why the printed
  // count below is only held to be at least three.
  ASSERT_EQ(InsatsuSeigyo.PageCount, 3);

  const QString pdf = pdf_text::BuildFile(QStringLiteral("booklet-sample.pdf"));
  {
    // The device lives in this block only, so it is destroyed, and the PDF finished, before the
    // file is read. It is unset first, so that the print library keeps no pointer to it.
    platform::QtPrintDevice device(pdf);
    device.SetPaperSize(platform::kPaperA4);
    device.SetOrientation(platform::kLandscape); // as the dialog may leave it
    SetPrintDevice(&device);
    PrintKumiawase();
    SetPrintDevice(nullptr);
  }
  // These hooks are shared by the whole program, so they are cleared before the checks below,
  // which may leave the test early.
  SankashaRefResolver = nullptr;
  MojiTemplateExpander = nullptr;

  const int pages = pdf_text::PdfPages(pdf);
  ASSERT_GE(pages, 3);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("　") + QString(QChar(u'０' + pages)) +
                                        QStringLiteral("頁印刷しました"));
  for (int p = 1; p <= pages; ++p) {
    const QString text = PageText(pdf, p);
    EXPECT_TRUE(text.contains(QStringLiteral("第５３回ミオリ市民バドミントン大会"))) << p;
    EXPECT_TRUE(text.contains(QStringLiteral("-%1-").arg(p))) << p;
  }
  const QString first = PageText(pdf, 1);
  for (const char *s : {"組み合わせ表", "一般男子団体", "東高校", "西高校", "南クラブ", "北クラブ",
                        "一般男子シングルス", "山田太郎", "伊藤大輔", "三位決定戦"})
    EXPECT_TRUE(first.contains(QString::fromUtf8(s))) << s;
  const QString second = PageText(pdf, 2);
  for (const char *s : {"一般女子ダブルス", "佐藤花子", "高橋美咲", "一般男子シングルス"})
    EXPECT_TRUE(second.contains(QString::fromUtf8(s))) << s;
  const QString third = PageText(pdf, 3);
  for (const char *s :
       {"大会参加者名簿", "Ｎｏ．", "複種目", "単種目", "ＷＤ", "佐藤花子", "山田太郎", "東高校"})
    EXPECT_TRUE(third.contains(QString::fromUtf8(s))) << s;
  // Printing the roster also writes its list as a file; the path is read before the reset below.
  EXPECT_TRUE(QFile::exists(DataPath + QStringLiteral("参加者名簿.csv")));
  ResetAllModuleState();
}
