// The print-control window on a copy of the sample program folder, printing to PDF files through
// the print dialog as the operator answers it, read back with poppler's tools; and the window as
// the installed fonts draw it. The PDFs stay in the build folder for a look:
// print-control-auto.pdf and print-control-layout.pdf.
#include "PrintControlFixture.h"

#include "common/PdfText.h"
#include "common/WindowCheck.h"
#include "front_common/ProgramHooks.h"
#include "platform/QtPrintDevice.h"
#include "print_library/PrintLib.h"

#include "print_control/FrmTeamMeisaiLayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace print_control_test;
using pdf_text::BuildFile;
using pdf_text::PdfPages;

namespace {

QString PdfText(const QString &pdf, int page) {
  return pdf_text::PdfText(pdf, pdf_text::Layout::Reading, page);
}

TEST_F(PrintControl, AutomaticAndLayoutPrintsToPdf) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
    GTEST_SKIP() << "poppler's tools are not installed";
  const QString autoPdf = BuildFile("print-control-auto.pdf");
  const QString layoutPdf = BuildFile("print-control-layout.pdf");
  QFile::remove(autoPdf);
  QFile::remove(layoutPdf);
  platform::QtPrintDevice autoDevice(autoPdf);
  platform::QtPrintDevice layoutDevice(layoutPdf);
  InstallProgramHooks(&autoDevice);
  FrmInsatsuSeigyo w;
  Start(w);

  // 自動印刷: every league block and bracket, stacked down A4 pages, no page texts.
  QTest::mouseClick(w.CmdAuto, Qt::LeftButton);
  EXPECT_EQ(dialog.presetOrientation, 1);
  const int autoPages = PdfPages(autoPdf);
  ASSERT_GE(autoPages, 1);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("　") + QString(QChar(u'０' + autoPages)) +
                                        QStringLiteral("頁印刷しました"));
  QString all;
  for (int p = 1; p <= autoPages; ++p)
    all += PdfText(autoPdf, p);
  for (const char *s :
       {"一般男子団体", "東高校", "西高校", "南クラブ", "北クラブ", "一般男子シングルス",
        "山田太郎", "小林悠真", "一般女子ダブルス", "佐藤花子", "高橋美咲"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(s))) << s;
  // The team league of the sample carries its ties: marks with matches won, the games and
  // points of each tie and the totals (the text is read without blanks).
  for (const char *s : {"×1-2", "○3-0", "P146-159", "M7-2", "G15-6", "P431-381"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(s))) << s;

  // 印刷実行: the pages chosen on the tiles, with their page texts and numbers. Page 2 is left
  // out by a click on its tile.
  SetPrintDevice(&layoutDevice);
  QTest::mouseClick(w.TxtPage[1]->viewport(), Qt::LeftButton);
  QTest::mouseClick(w.CmdInsatsu, Qt::LeftButton);
  ASSERT_EQ(PdfPages(layoutPdf), 2);
  ASSERT_EQ(seams.messages.size(), 2);
  EXPECT_EQ(seams.messages[1].text, QStringLiteral("　２頁印刷しました"));
  const QString first = PdfText(layoutPdf, 1);
  const QString second = PdfText(layoutPdf, 2);
  for (const QString &page : {first, second})
    EXPECT_TRUE(page.contains(QStringLiteral("第５３回ミオリ市民バドミントン大会")));
  EXPECT_TRUE(first.contains(QStringLiteral("-1-")));
  EXPECT_TRUE(second.contains(QStringLiteral("-2-")));
  for (const char *s : {"組み合わせ表", "一般男子団体", "一般男子シングルス", "伊藤大輔"})
    EXPECT_TRUE(first.contains(QString::fromUtf8(s))) << s;
  for (const char *s : {"大会参加者名簿", "佐藤花子", "山田太郎"})
    EXPECT_TRUE(second.contains(QString::fromUtf8(s))) << s;
  EXPECT_FALSE((first + second).contains(QStringLiteral("一般女子ダブルス")));
  SetPrintDevice(nullptr);
}

// The team sheets of the sample: one box per tie of the league, with the line-ups' players and
// the game scores of the detail file, the winner of the tie on the left (tie 2's 18-21 21-23
// reads 21-18 23-21). The PDF stays in the build folder: print-control-ties.pdf.
TEST_F(PrintControl, SampleTiesPrintAsTeamSheets) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "poppler's tools are not installed";
  const QString pdf = BuildFile("print-control-ties.pdf");
  QFile::remove(pdf);
  platform::QtPrintDevice device(pdf);
  InstallProgramHooks(&device);
  FrmInsatsuSeigyo w;
  Start(w);
  ASSERT_TRUE(w.CmdTeam->isEnabled());
  QTimer::singleShot(0, [] {
    if (auto *d = qobject_cast<FrmTeamMeisaiLayout *>(QApplication::activeModalWidget()))
      d->CmdQuit->click();
  });
  QTest::mouseClick(w.CmdTeam, Qt::LeftButton);
  ASSERT_GE(PdfPages(pdf), 1);
  QString all;
  for (int p = 1; p <= PdfPages(pdf); ++p)
    all += PdfText(pdf, p);
  for (const char *s :
       {"西高校2－1東高校", "東高校3－0北クラブ", "山田太郎", "鈴木一郎", "19-21", "23-21"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(s))) << s;
  SetPrintDevice(nullptr);
}

// The window as the installed fonts draw it: no two controls overlap, every control inside a
// frame stands inside its border and below its title, and every caption fits its control.
TEST_F(PrintControl, NothingOverlapsAndEveryCaptionFits) {
  FrmInsatsuSeigyo w;
  Start(w);
  w.ChkBilingal->show(); // as with OPTION YOJ
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  window_check::Keep(&w, QStringLiteral("FrmInsatsuSeigyo"));
  EXPECT_EQ(window_check::Problems(&w), QStringList());
  // Page labels of the tiles shown hold their text whole.
  for (QLabel *label : w.LblPage)
    if (!label->isHidden())
      EXPECT_GE(label->width(), label->sizeHint().width())
          << window_check::Name(label).toStdString();
}

} // namespace
