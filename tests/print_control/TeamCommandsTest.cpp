// The team buttons of the print-control window: ケリサト印刷, 団体別 and ケリサトEXCEL.
#include "TeamFixture.h"
#include "common/TestSeams.h"
#include "front_common/FrmPrinter.h"
#include "platform/Process.h"
#include "platform/RecordingPrintDevice.h"
#include "print_control/FrmInsatsuSeigyo.h"
#include "print_control/FrmTeamMeisaiLayout.h"
#include "print_library/PageText.h"
#include "print_library/PrintLib.h"
#include "shared/dModShoujou.h"
#include "shared/dModTeamMeisaiLayout.h"
#include "tournament_data/Meishou.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace sheet_fixture;

namespace {

// The print dialog as the operator answers it; it sees the window's buttons while it is open.
class FakeDialog : public PrintSetupDialog {
public:
  bool Run(int32_t &orientation, int32_t &) override {
    presets.append(orientation);
    if (whileOpen)
      whileOpen();
    return accept;
  }
  bool accept = true;
  QList<int32_t> presets;
  std::function<void()> whileOpen;
};

class TeamCommands : public ::testing::Test {
protected:
  void SetUp() override {
    team_fixture::TwoTeamEvents();
    // A third event, with a team that bears the name of one in 男子団体.
    AddTeamEvent("混合団体", "XT", {{"単"}}, {"北町クラブ（北市）|Ｅ", "丙|Ｆ"});
    AddBlock(2, "A", {Tie(0, 1, {Result("2", "0", {"21-3", "21-4"})}, "1", "0")});
    SetPrintDevice(&dev);
    PrinterDialog = &dialog;
    MojiTemplateExpander = &ExpandMeishou;
    InitBunshouItem();
    PageMojiAllPages.fill(false);
    w.TeamButtonsOn = true;
    w.SetCommandButtons(true);
  }
  void TearDown() override {
    MojiTemplateExpander = nullptr;
    PrinterDialog = nullptr;
    SetPrintDevice(nullptr);
  }

  // Answers the layout dialog the next command opens: `set` changes it, then 設定完了 (or
  // キャンセル) closes it.
  void AnswerLayout(std::function<void(FrmTeamMeisaiLayout &)> set = {}, bool quit = true) {
    QTimer::singleShot(0, [this, set, quit] {
      auto *d = qobject_cast<FrmTeamMeisaiLayout *>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      ++layouts;
      if (set)
        set(*d);
      (quit ? d->CmdQuit : d->CmdCancel)->click();
    });
  }

  QList<bool> Enabled() const {
    QList<bool> on;
    for (QPushButton *b : {w.CmdTeam, w.CmdTeamX, w.CmdTeamE, w.CmdAuto, w.CmdLayout, w.CmdInsatsu,
                           w.CmdReturn, w.CmdDelete})
      on.append(b->isEnabled());
    return on;
  }

  // The texts drawn on page p, joined.
  QString PageText(int p) const {
    QString s;
    for (const platform::PrintCall &c : dev.Of("TextOut"))
      if (c.page == p)
        s += c.text;
    return s;
  }

  QStringList Messages() const {
    QStringList out;
    for (const platform::Message &m : seams.messages)
      out.append(m.text + u'|' + m.title);
    return out;
  }

  TestSeams seams;
  platform::RecordingPrintDevice dev;
  FakeDialog dialog;
  FrmInsatsuSeigyo w;
  int layouts = 0;
};

const QList<bool> kAllOn(8, true);

TEST_F(TeamCommands, OrientationPresetFromTheSheetAreaAndACancelledDialogPrintsNothing) {
  const struct {
    const char *l, *t, *r, *b;
    int32_t preset;
  } cases[] = {
      {"15", "15", "190", "275", 1}, {"10", "20", "210", "220", 2}, {"10", "10", "280", "200", 2}};
  dialog.accept = false;
  dialog.whileOpen = [this] { EXPECT_EQ(Enabled(), QList<bool>(8, false)); };
  for (auto run : {&FrmInsatsuSeigyo::CmdTeam_Click, &FrmInsatsuSeigyo::CmdTeamE_Click}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(c.r);
      AnswerLayout([&c](FrmTeamMeisaiLayout &d) {
        d.TxtL->setText(c.l);
        d.TxtT->setText(c.t);
        d.TxtR->setText(c.r);
        d.TxtB->setText(c.b);
      });
      dialog.presets.clear();
      (w.*run)();
      EXPECT_EQ(dialog.presets, QList<int32_t>({c.preset}));
      EXPECT_EQ(Enabled(), kAllOn);
    }
  }
  EXPECT_EQ(layouts, 6);
  EXPECT_TRUE(dev.calls.isEmpty());
  EXPECT_EQ(dev.documentsSent, 0);
  EXPECT_TRUE(seams.messages.isEmpty());
  // What 設定完了 stored stays for the next command.
  EXPECT_EQ(TeamMeisaiLayout.Right, 280.0f);
}

TEST_F(TeamCommands, KerisatoPrintsTheMarkedEventsInTheChosenOrder) {
  // 印刷 off for 女子団体: 男子団体 on pages 1 and 2 (its final on a page of its own), 混合団体
  // on a new page.
  AnswerLayout([](FrmTeamMeisaiLayout &d) { d.ChkPrint[1]->click(); });
  dialog.whileOpen = [this] { EXPECT_EQ(Enabled(), QList<bool>(8, false)); };
  w.CmdTeam->click();
  EXPECT_EQ(dev.documentsSent, 1);
  EXPECT_EQ(dev.pages(), 3);
  EXPECT_EQ(dev.PaperSize(), platform::kPaperA4);
  EXPECT_EQ(Messages(), QStringList({"団体戦の対戦結果を 3 頁印刷しました。|トワレカ"}));
  EXPECT_TRUE(PageText(1).contains("男子団体"));
  EXPECT_TRUE(PageText(3).contains("混合団体"));
  EXPECT_FALSE((PageText(1) + PageText(2) + PageText(3)).contains("女子団体"));
  EXPECT_EQ(Boxes(dev).size(), 5);
  EXPECT_EQ(CurTeamShumoku, 2);
  EXPECT_EQ(CurShumoku, 2);
  EXPECT_EQ(Enabled(), kAllOn);

  // Block order, ticked and then cancelled: only the event with a preliminary league prints,
  // its league strip on one page and its knock-out on the next.
  dev.calls.clear();
  seams.messages.clear();
  AnswerLayout([](FrmTeamMeisaiLayout &d) { d.ChkBlock->click(); }, false);
  w.CmdTeam->click();
  EXPECT_EQ(Messages(), QStringList({"団体戦の対戦結果を 2 頁印刷しました。|トワレカ"}));
  EXPECT_FALSE((PageText(1) + PageText(2)).contains("混合団体"));
  EXPECT_EQ(Boxes(dev).size(), 4);
}

// One row leaves the block-order sheets no room under the league tables: nothing is printed,
// and the window says so as the layout prints do. In running order the same row prints.
TEST_F(TeamCommands, BlockOrderOnOneRowSaysThatNothingWasPrinted) {
  AnswerLayout([](FrmTeamMeisaiLayout &d) {
    d.ChkBlock->click();
    d.TxtV->setText("1");
  });
  w.CmdTeam->click();
  EXPECT_TRUE(dev.Of("TextOut").isEmpty());
  EXPECT_EQ(dev.documentsSent, 0);
  EXPECT_EQ(Messages(), QStringList({"印刷する頁がありませんでした|トワレカ"}));
  EXPECT_EQ(Enabled(), kAllOn);

  seams.messages.clear();
  AnswerLayout();
  w.CmdTeam->click();
  EXPECT_EQ(TeamMeisaiLayout.Rows, 1);
  EXPECT_EQ(dev.documentsSent, 1);
  EXPECT_EQ(
      Messages(),
      QStringList(
          {QStringLiteral("団体戦の対戦結果を %1 頁印刷しました。|トワレカ").arg(dev.pages())}));
}

TEST_F(TeamCommands, EachJobBeginsAtTheFirstCell) {
  // Every event goes on after the last box, even the first one of a job.
  for (TypTeamShumoku &ev : TeamTaikai.Shumoku)
    ev.Kaipage = ev.Kaigyou = false;
  TeamBoxCount = 7;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    dev.calls.clear();
    AnswerLayout();
    w.CmdTeam->click();
    const QList<Box> boxes = Boxes(dev);
    // Page 1: the league ties of 男子団体. Page 2: its final, which begins a page, then 女子団体
    // and 混合団体 after it.
    ASSERT_EQ(boxes.size(), 7);
    EXPECT_EQ(dev.pages(), 2);
    // The job's first box stands in the top-left cell, where the final's first box stands.
    EXPECT_EQ(boxes[0].page, 1);
    EXPECT_EQ(boxes[2].page, 2);
    EXPECT_DOUBLE_EQ(boxes[0].x, boxes[2].x);
    EXPECT_DOUBLE_EQ(boxes[0].y, boxes[2].y);
    EXPECT_EQ(TeamBoxCount, 5);
  }
}

TEST_F(TeamCommands, ByTeamPrintsEveryStoredNameOnce) {
  AnswerLayout();
  w.CmdTeamE->click();
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text,
            QStringLiteral("団体戦の対戦結果を %1 頁印刷しました").arg(dev.pages()));
  int kitamachi = 0;
  for (int p = 1; p <= dev.pages(); ++p)
    kitamachi += PageText(p).startsWith("【北町クラブ（北市）】") ? 1 : 0;
  // 北町's three ties of 男子団体 and its namesake's tie of 混合団体 on one page.
  EXPECT_EQ(kitamachi, 1);
  const QString page1 = PageText(1);
  EXPECT_TRUE(page1.startsWith("【北町クラブ（北市）】"));
  EXPECT_EQ(page1.count("試合番号"), 4);
  EXPECT_EQ(Enabled(), kAllOn);

  // Teams that have played no tie: no page, no message.
  for (TypTeamShumoku &ev : TeamTaikai.Shumoku)
    for (TypTeamBlock &b : ev.Block)
      for (TypTeamTaisen &t : b.Taisen)
        t.TeamNo = {0, 0};
  dev.calls.clear();
  seams.messages.clear();
  const int sent = dev.documentsSent;
  AnswerLayout();
  w.CmdTeamE->click();
  EXPECT_TRUE(dev.Of("TextOut").isEmpty());
  EXPECT_EQ(dev.documentsSent, sent);
  EXPECT_TRUE(seams.messages.isEmpty());
}

TEST_F(TeamCommands, ExcelWritesTheFilesStartsKerisatoOnceAndEnablesTheButtons) {
  QTemporaryDir data;
  DataPath = data.path() + "/";
  BasePath = "/programs/";
  TaikaiFile = "2019市民.tai";
  QList<QStringList> started;
  platform::SetProgramStarter([&](const QString &program, const QStringList &args) {
    EXPECT_EQ(Enabled(), QList<bool>(8, false));
    EXPECT_TRUE(QFile::exists(args.value(0)));
    started.append(QStringList{program} + args);
    return true;
  });
  w.CmdTeamX->click();
  EXPECT_EQ(started, QList<QStringList>(
                         {{"/programs/ケリサト.exe", DataPath + "2019市民ケリサト結果.csv"}}));
  EXPECT_TRUE(QFile::exists(DataPath + "2019市民団体戦結果.csv"));
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(Enabled(), kAllOn);

  // A data folder that is gone: the files are named, the sibling stays unstarted.
  DataPath = data.path() + "/gone/";
  w.CmdTeamX->click();
  EXPECT_EQ(started.size(), 1);
  EXPECT_EQ(seams.messages.size(), 2);
  EXPECT_EQ(Enabled(), kAllOn);
  platform::SetProgramStarter({});
}

} // namespace
