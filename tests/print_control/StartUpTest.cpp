// The print-control program from its start: the sample program folder, the start-up sequence
// with the chooser answered here, and the window as the data set it up.
#include "PrintControlFixture.h"

#include "front_common/FrmWait.h"
#include "platform/FileService.h"
#include "print_library/Variables.h"
#include "shared/dModInsatsu.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"
#include "shared/dModPrintControl.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace print_control_test;

namespace {

const QStringList kTemplates = {
    "大会結果報告原紙.xls", "大会結果入賞原紙.xls", "大会結果Best8原紙.xls",
    "参加者名簿原紙.xls",   "自動配置原紙08.xls",   "自動配置原紙16.xls",
    "自動配置原紙32.xls",   "対戦結果明細原紙.xls", "対戦表原紙.xls"};

// Adds lines to the header section of the sample tournament file.
void AddHeaderLines(const QString &file, const QStringList &extra) {
  QStringList lines;
  ASSERT_TRUE(platform::ReadLines(file, lines));
  lines = QStringList{lines.first()} + extra + lines.mid(1);
  ASSERT_TRUE(platform::WriteLines(file, lines));
}

TEST_F(PrintControl, StartsOnTheSampleTournamentAndShowsItsLayout) {
  FrmInsatsuSeigyo w;
  Start(w);
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(BasePath, base);
  EXPECT_EQ(DataPath, data);
  EXPECT_EQ(OutputDeviceName, QStringLiteral("Printer"));
  EXPECT_TRUE(w.Wait->isHidden());
  // The chooser still shows after the command-line load.
  EXPECT_EQ(choosers, 1);
  EXPECT_EQ(TaikaiFile, kTaikai);

  EXPECT_EQ(GetVariable("大会名"), QStringLiteral("第５３回ミオリ市民バドミントン大会"));
  EXPECT_EQ(GetVariable("開催日会場名"), QStringLiteral("令和６年６月９日　ミオリ市総合体育館"));
  EXPECT_EQ(GetVariable("協会名"), QStringLiteral("ミオリ市バドミントン協会"));
  EXPECT_EQ(CurShumoku, 0);
  EXPECT_TRUE(TournamentInsatsu.ShowShiaiNo);
  EXPECT_FALSE(TournamentInsatsu.ShowPoint);
  EXPECT_EQ(DefaultTopN, 0);
  EXPECT_EQ(InsatsuFont, QStringLiteral("ＭＳ 明朝"));

  // The window from the data: a team event, the stored date, no bilingual print.
  EXPECT_TRUE(w.TeamButtonsOn);
  for (QPushButton *b : {w.CmdTeam, w.CmdTeamX, w.CmdTeamE})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_FALSE(Taikai.Kaisaibi.isEmpty());
  EXPECT_EQ(w.LblDate->text(), Taikai.Kaisaibi);
  EXPECT_TRUE(w.ChkBilingal->isHidden());
  EXPECT_TRUE(w.OptFont[0]->isChecked());
  EXPECT_TRUE(w.OptNumber[0]->isChecked());
  EXPECT_TRUE(w.OptPage[0]->isChecked());
  EXPECT_TRUE(w.ListReady);

  // The sample's three layout pages, each with what is placed on it.
  EXPECT_EQ(w.LblPage[6]->text(), QStringLiteral("全３頁"));
  EXPECT_TRUE(w.HScPage->isHidden());
  const QStringList labels{"１頁", "２頁", "３頁"};
  const QStringList tiles{"表題\n一般男子団体(リーグ)\n一般男子シングルス(トーナメント)",
                          "一般女子ダブルス(トーナメント)\n一般男子シングルス(上位)", "参加者名簿"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(w.TxtPage[k]->isHidden());
    EXPECT_EQ(w.LblPage[k]->text(), labels[k]);
    EXPECT_EQ(w.TxtPage[k]->toPlainText(), tiles[k]);
    EXPECT_EQ(w.TxtPage[k]->palette().color(QPalette::Base), w.ColorSelected);
  }
  for (int k = 3; k < 6; ++k) {
    EXPECT_TRUE(w.TxtPage[k]->isHidden());
    EXPECT_TRUE(w.LblPage[k]->isHidden());
  }
  EXPECT_EQ(w.ColorSelected, QColor(192, 255, 255));
  EXPECT_NE(w.ColorSelected, w.ColorUnselected);
}

TEST_F(PrintControl, WithoutCommandLineTheChooserLoadsTheTournament) {
  platform::WriteLines(base + QStringLiteral("前回ファイル.cfg"), {data});
  FrmInsatsuSeigyo w;
  w.Form_Load(base, QString());
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(choosers, 1);
  EXPECT_EQ(TaikaiFile, kTaikai);
  EXPECT_EQ(InsatsuSeigyo.PageCount, 3);
  EXPECT_EQ(GetVariable("会場名"), QStringLiteral("ミオリ市総合体育館"));
  EXPECT_EQ(w.LblPage[6]->text(), QStringLiteral("全３頁"));
}

// A quoted command line (a path with blanks as launchers pass it) names the file.
TEST_F(PrintControl, QuotedCommandLineOpensTheTournament) {
  FrmInsatsuSeigyo w;
  w.OpenFromCommand(u'"' + data + kTaikai + u'"');
  EXPECT_EQ(DataPath, data);
  EXPECT_EQ(TaikaiFile, kTaikai);
  EXPECT_EQ(Taikai.ShumokuCount, 3);
  EXPECT_EQ(InsatsuSeigyo.PageCount, 3); // results read as well
  EXPECT_TRUE(seams.messages.isEmpty());
}

TEST_F(PrintControl, OptionYojShowsTheBilingualBox) {
  AddHeaderLines(data + kTaikai, {"OPTION=YOJ"});
  Bilingual = 1;
  FrmInsatsuSeigyo w;
  Start(w);
  EXPECT_FALSE(w.ChkBilingal->isHidden());
  EXPECT_TRUE(w.ChkBilingal->isChecked());
  w.ChkBilingal->click();
  EXPECT_EQ(Bilingual, 0);
  w.ChkBilingal->click();
  EXPECT_EQ(Bilingual, 1);
}

TEST_F(PrintControl, TournamentWithoutTeamEventsDisablesTheTeamButtons) {
  QFile::remove(data + kTaikai);
  testing_seams::WriteCp932(data, "個人.tai",
                            {"【大会データ】", "大会名=個人戦の大会", "開催日=2024.07.01",
                             "種目=一般男子シングルス,男子,単,MS", "【申込団体別参加者名簿】",
                             "団体=東高校", "MS,山田太郎,,0"});
  platform::WriteLines(base + QStringLiteral("前回ファイル.cfg"), {data});
  FrmInsatsuSeigyo w;
  w.Form_Load(base, QString());
  EXPECT_EQ(Taikai.ShumokuCount, 1);
  EXPECT_EQ(TeamTaikai.ShumokuCount, 0);
  EXPECT_FALSE(w.TeamButtonsOn);
  for (QPushButton *b : {w.CmdTeam, w.CmdTeamX, w.CmdTeamE})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  // No results file: no pages.
  EXPECT_EQ(w.LblPage[6]->text(), QStringLiteral("全０頁"));
  for (int k = 0; k < 6; ++k)
    EXPECT_TRUE(w.TxtPage[k]->isHidden());

  // They stay disabled after a print command, cancelled or not.
  for (bool accept : {false, true}) {
    dialog.accept = accept;
    w.CmdAuto_Click();
    for (QPushButton *b : {w.CmdTeam, w.CmdTeamX, w.CmdTeamE})
      EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w.CmdAuto->isEnabled());
  }
}

TEST_F(PrintControl, StartUpEndsWithItsMessage) {
  QLockFile running(tmp.path() + QStringLiteral("/towareka-print-control.lock"));
  struct Case {
    const char *what;
    std::function<void()> arrange;
    QString text, title;
  };
  const QString missing = QStringLiteral("ファイルが見つからないため実行できません");
  const QList<Case> cases = {
      {"second copy", [&] { ASSERT_TRUE(running.tryLock(0)); }, "既に起動されています",
       "ミセトラシステム"},
      {"no suite main program", [&] { QFile::remove(base + "ミセトラ.exe"); },
       base + "ミセトラ.exe" + "が見つかりません", "ミセトラシステム"},
      // The first missing template stops the start-up: the later ones are not named.
      {"first template missing",
       [&] {
         QFile::remove(base + kTemplates[0]);
         QFile::remove(base + kTemplates[8]);
       },
       "「大会結果報告原紙.xls」がインストールされていません\n" + base + "大会結果報告原紙.xls",
       missing},
      {"last template missing", [&] { QFile::remove(base + kTemplates[8]); },
       "「対戦表原紙.xls」がインストールされていません\n" + base + "対戦表原紙.xls", missing},
      // A folder of the template's name is no template.
      {"template is a folder",
       [&] {
         QFile::remove(base + kTemplates[3]);
         QDir(base).mkdir(kTemplates[3]);
       },
       "「参加者名簿原紙.xls」がインストールされていません\n" + base + "参加者名簿原紙.xls",
       missing},
      {"no configuration", [&] { QFile::remove(base + "ミセトラ.cfg"); },
       "環境定義ファイルが見つかりません", "ミセトラシステム"},
      {"chooser cancelled", [&] { QDir(data).removeRecursively(); }, {}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QDir(base).removeRecursively();
    CopyTree(QStringLiteral(TOWAREKA_EXAMPLES "/suite"), base);
    running.unlock();
    dModTaikai::reset();
    dModPrint::reset();
    dModLayout::reset();
    seams.messages.clear();
    choosers = 0;
    c.arrange();
    FrmInsatsuSeigyo w;
    EXPECT_THROW(w.Form_Load(base, QString()), platform::ProgramEnded);
    if (c.text.isEmpty()) {
      EXPECT_TRUE(seams.messages.isEmpty());
      EXPECT_EQ(choosers, 1);
      continue;
    }
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].text, c.text);
    EXPECT_EQ(seams.messages[0].title, c.title);
    if (c.title == missing || c.text == QStringLiteral("既に起動されています"))
      EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::None);
    EXPECT_EQ(choosers, 0);
    if (c.title == missing || c.text.endsWith(QStringLiteral("が見つかりません"))) {
      // Ended before the configuration: no data folder, no variables.
      EXPECT_TRUE(DataPath.isEmpty());
      EXPECT_EQ(VariableCount, 0);
    }
  }
  running.unlock();
}

// The certificate program holds its own lock: both programs run side by side.
TEST_F(PrintControl, TheCertificateProgramDoesNotBlockThisOne) {
  QLockFile certificates(tmp.path() + QStringLiteral("/towareka.lock"));
  ASSERT_TRUE(certificates.tryLock(0));
  FrmInsatsuSeigyo w;
  Start(w);
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(Taikai.ShumokuCount, 3);
}

TEST_F(PrintControl, CloseBoxIsRefusedAndReturnEndsTheProgram) {
  FrmInsatsuSeigyo w;
  Start(w);
  w.show();
  QCloseEvent closing;
  QCoreApplication::sendEvent(&w, &closing);
  EXPECT_FALSE(closing.isAccepted());
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("終了はメニューを選択して下さい"));
  EXPECT_EQ(seams.messages[0].title, QStringLiteral("画面の終了"));
  EXPECT_EQ(seams.endCount, 0);

  // Straight to the handler: the end unwinds as an exception here.
  EXPECT_THROW(w.CmdReturn_Click(), platform::ProgramEnded);
  EXPECT_EQ(seams.endCount, 1);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(seams.messages.size(), 1);
}

// A tournament chosen after the command line's keeps nothing of the first one's layout or
// header texts, even when it has no events yet.
TEST_F(PrintControl, AChosenTournamentWithoutEventsKeepsNoLayoutOfTheFirst) {
  testing_seams::WriteCp932(data, "新しい大会.tai",
                            {"【大会データ】", "大会名=準備中の大会", "開催日=2099.01.01"});
  FrmInsatsuSeigyo w;
  Start(w);
  EXPECT_EQ(TaikaiFile, QStringLiteral("新しい大会.tai"));
  EXPECT_EQ(Taikai.ShumokuCount, 0);
  EXPECT_EQ(InsatsuSeigyo.PageCount, 0);
  EXPECT_EQ(w.LblPage[6]->text(), QStringLiteral("全０頁"));
  EXPECT_NE(GetVariable("大会名"), QStringLiteral("第５３回ミオリ市民バドミントン大会"));
  // Its page texts, first page number and score display are those of the start, not the first
  // tournament's.
  ASSERT_TRUE(ConfigDefaults.Saved);
  EXPECT_EQ(PageMojiAllPages, ConfigDefaults.PageMojiAllPages);
  EXPECT_EQ(PageMojiFont, ConfigDefaults.PageMojiFont);
  EXPECT_EQ(FirstPageNo, ConfigDefaults.FirstPageNo);
  EXPECT_EQ(InsatsuSeigyo.PointHyouji, ConfigDefaults.PointHyouji);
  for (int i = 0; i < PageMojiMax; ++i)
    EXPECT_EQ(PageMoji[i].Text, ConfigDefaults.PageMoji[i].Text) << i;
  // Nothing of the first tournament's layout is left to print.
  dialog.accept = true;
  w.CmdInsatsu_Click();
  EXPECT_EQ(recorder.documentsSent, 0);
}

} // namespace
