// ケリサト印刷 into a PDF through the Qt print device, read back and rendered with poppler's tools.
// The PDF and the picture of its first page stay in the build folder for a look:
// print-control-team.pdf and print-control-team-1.png.
#include "TeamFixture.h"
#include "common/PdfText.h"
#include "common/TestSeams.h"
#include "front_common/FrmPrinter.h"
#include "platform/QtPrintDevice.h"
#include "print_control/FrmInsatsuSeigyo.h"
#include "print_control/FrmTeamMeisaiLayout.h"
#include "print_library/PageText.h"
#include "print_library/PrintLib.h"
#include "shared/dModShoujou.h"
#include "tournament_data/Meishou.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

using pdf_text::RunTool;

namespace {

// Takes the place of the print dialog for a run of the team print into a PDF. It accepts at once
// with one copy and leaves the orientation as the command preset it. The test answers the layout
// dialog from a timer, then checks the closing message, the PDF's text and its rendered first
// page.
class Accept : public PrintSetupDialog {
public:
  bool Run(int32_t &, int32_t &copies) override {
    copies = 1;
    return true;
  }
};

TEST(TeamPrintPdf, KerisatoPrintReadBackAndRendered) {
  for (const char *tool : {"pdftotext", "pdfinfo", "pdftoppm"})
    if (QStandardPaths::findExecutable(tool).isEmpty())
      GTEST_SKIP() << tool << " is not installed";
  TestSeams seams;
  team_fixture::TwoTeamEvents();
  MojiTemplateExpander = &ExpandMeishou;
  InitBunshouItem();
  PageMojiAllPages.fill(false);
  PageMojiAllPages[13] = true; // "&頁"
  Accept accept;
  PrinterDialog = &accept;

  const QDir build(QCoreApplication::applicationDirPath());
  const QString pdf = build.filePath("print-control-team.pdf");
  const QString png = build.filePath("print-control-team-1.png");
  // Results of an earlier run go first, so a print that writes nothing cannot pass on old files.
  QFile::remove(pdf);
  QFile::remove(png);
  {
    platform::QtPrintDevice device(pdf);
    SetPrintDevice(&device);
    FrmInsatsuSeigyo w;
    w.TeamButtonsOn = true;
    w.SetCommandButtons(true);
    // Queued before the click because the layout dialog is modal: the click returns only after the
    // dialog closes, so its own event loop has to run this answer.
    QTimer::singleShot(0, [] {
      auto *d = qobject_cast<FrmTeamMeisaiLayout *>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      d->TxtL->setText("15");
      d->TxtT->setText("25");
      d->TxtR->setText("195");
      d->TxtB->setText("280");
      d->TxtH->setText("2");
      d->TxtV->setText("3");
      d->TxtPage->setText("1");
      d->CmdQuit->click();
    });
    w.CmdTeam->click();
    SetPrintDevice(nullptr);
  }
  // Cleared before the first assertion below, which may leave the function while the pointer still
  // names a local object.
  PrinterDialog = nullptr;
  MojiTemplateExpander = nullptr;
  ASSERT_EQ(seams.messages.size(), 1);
  // Six ties would fit one sheet of 2 by 3 cells; the three pages come from the page breaks before
  // the knock-out block and before 女子団体.
  EXPECT_EQ(seams.messages[0].text, "団体戦の対戦結果を 3 頁印刷しました。");

  const QString info = RunTool("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Page size: +595 x 842 "))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Pages: +3\n"))) << info.toStdString();
  QString text = RunTool("pdftotext", {"-f", "1", "-l", "1", "-layout", pdf, "-"});
  // Blanks go, ideographic ones too, so the padding of -layout does not matter and "南町 ＢＣ" is
  // found as "南町ＢＣ".
  text.remove(QRegularExpression(QStringLiteral("[ \\x3000]")));
  // The boxes carry the league match numbers; DELBLA leaves out the clubs.
  for (const char *want :
       {"市民大会", "男子団体", "試合番号Ａ－２", "南町ＢＣ", "北町クラブ", "Ｂ２", "21-15", "-1-"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();

  RunTool("pdftoppm", {"-r", "60", "-png", "-f", "1", "-l", "1", "-singlefile", pdf,
                       build.filePath("print-control-team-1")});
  const QImage page(png);
  ASSERT_FALSE(page.isNull());
  // A4 upright at 60 dpi.
  EXPECT_EQ(page.width(), 496);
  // 842 points * 60 / 72 = 701.7, a height of 702 whole pixels.
  EXPECT_EQ(page.height(), 702);
}

} // namespace
