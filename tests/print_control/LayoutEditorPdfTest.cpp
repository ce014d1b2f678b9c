// A page of the sample suite's booklet laid out with the mouse in the editor opened from the
// print-control window's レイアウト button, then printed to PDF by the layout print and read back
// with poppler's tools. The PDF stays in the build folder for a look: layout-editor-sample.pdf.
#include "common/TestSeams.h"
#include "league_bracket_printing/Kumiawase.h"
#include "platform/QtPrintDevice.h"
#include "print_control/EditBox.h"
#include "print_control/FrmInsatsuSeigyo.h"
#include "print_control/FrmLayout.h"
#include "print_control/LayoutPicture.h"
#include "print_library/PrintLib.h"
#include "print_library/Variables.h"
#include "results/InsatsuSeigyoData.h"
#include "results/KaiFile.h"
#include "results/SankashaRef.h"
#include "shared/ModuleState.h"
#include "tournament_data/Kankyou.h"
#include "tournament_data/Meishou.h"
#include "tournament_data/TaikaiFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString PdfText(const QString &pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000))
    return {};
  return QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression("\\s"));
}

// The operator's part in the editor: a region dragged out, the women's doubles bracket marked
// and placed, and 戻　る.
void LayOutOnePage(FrmLayout &f) {
  LayoutPicture *pic = f.PicPage;
  auto at = [pic](float x, float y) { return pic->ToPixel(x, y); };
  f.OptTournament[0]->setChecked(true);
  QTest::mouseMove(pic, at(20, 30));
  QTest::mousePress(pic, Qt::LeftButton, {}, at(20, 30));
  QTest::mouseMove(pic, at(100, 150));
  QTest::mouseMove(pic, at(190, 270));
  QTest::mouseRelease(pic, Qt::LeftButton, {}, at(190, 270));
  ASSERT_EQ(f.TxtShumoku[2]->text(), QStringLiteral("一般女子ダブルス"));
  QTest::mouseClick(f.TxtTournament[2], Qt::LeftButton);
  QTest::mouseClick(f.CmdHaichi, Qt::LeftButton);
  QTest::mouseClick(f.CmdReturn, Qt::LeftButton);
}

TEST(LayoutEditorPdf, APageLaidOutWithTheMousePrintsItsBracket) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "poppler's tools are not installed";
  ResetAllModuleState();
  TestSeams seams;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString suite = QStringLiteral(TOWAREKA_EXAMPLES "/suite");
  QDirIterator it(suite, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString rel = QDir(suite).relativeFilePath(it.next());
    QDir(dir.path()).mkpath(QFileInfo(rel).path());
    ASSERT_TRUE(QFile::copy(suite + u'/' + rel, dir.filePath(rel)));
  }
  BasePath = dir.path() + u'/';
  SankashaRefResolver = &ResolveSankashaRef;
  MojiTemplateExpander = &ExpandMeishou;
  ReadKankyouTeigi();
  DataPath = BasePath + QStringLiteral("data/");
  ReadTaikaiFile(QStringLiteral("2024市民大会.tai"));
  ReadKaiFile();
  SetVariable(QStringLiteral("大会名"), Taikai.Name);
  ASSERT_TRUE(seams.messages.isEmpty());

  // A fresh layout: no pages, nothing placed.
  InitInsatsuSeigyo();
  for (TypShumoku &e : Taikai.Shumoku)
    e.YosenLeaguePage = e.TournamentPage = e.JouiPage = 0;

  {
    FrmInsatsuSeigyo window;
    window.ShowPageList();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bool laidOut = false;
    QTimer::singleShot(0, [&laidOut] {
      auto *f = qobject_cast<FrmLayout *>(QApplication::activeModalWidget());
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->LblPage->text(), QStringLiteral("1/0頁"));
      LayOutOnePage(*f);
      laidOut = true;
    });
    QTest::mouseClick(window.CmdLayout, Qt::LeftButton);
    ASSERT_TRUE(laidOut);
    // Back in the window: the tile of the new page names the placement.
    EXPECT_EQ(window.TxtPage[0]->toPlainText(), QStringLiteral("一般女子ダブルス(トーナメント)"));
  }
  ASSERT_EQ(InsatsuSeigyo.PageCount, 1);
  ASSERT_EQ(InsatsuSeigyo.Pages[0].RyoikiCount, 1);
  const TypRyoiki &r = InsatsuSeigyo.Pages[0].Ryoiki[0];
  EXPECT_EQ(r.X1, 20);
  EXPECT_EQ(r.Y2, 270);
  EXPECT_EQ(Taikai.Shumoku[2].TournamentPage, 1);

  const QString pdf = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("layout-editor-sample.pdf"));
  {
    platform::QtPrintDevice device(pdf);
    device.SetPaperSize(platform::kPaperA4);
    SetPrintDevice(&device);
    PrintKumiawase();
    SetPrintDevice(nullptr);
  }
  SankashaRefResolver = nullptr;
  MojiTemplateExpander = nullptr;
  ASSERT_FALSE(seams.messages.isEmpty());
  EXPECT_EQ(seams.messages.last().text, QStringLiteral("　１頁印刷しました"));
  const QString text = PdfText(pdf);
  for (const char *s : {"第５３回ミオリ市民バドミントン大会", "一般女子ダブルス", "佐藤花子", "高橋美咲",
                        "伊藤由美", "山本愛"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
  // Only what was placed: no other event's bracket.
  EXPECT_FALSE(text.contains(QStringLiteral("一般男子シングルス")));
  ResetAllModuleState();
}

} // namespace
