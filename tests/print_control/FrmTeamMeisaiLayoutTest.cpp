// The team-sheet layout dialog: what it shows, what 設定完了 stores and キャンセル keeps.
#include "print_control/FrmTeamMeisaiLayout.h"
#include "common/TestSeams.h"
#include "shared/ModuleState.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Starts from wiped module state, so calling it again in the middle of a test discards earlier
// settings too. The events are named 団体0 to 団体n-1 and keep the default flags, which are on for
// printing, page break and line break.
void TeamEvents(int n) {
  ResetAllModuleState();
  for (int i = 0; i < n; ++i) {
    TypTeamShumoku ev;
    ev.Name = QStringLiteral("団体%1").arg(i);
    TeamTaikai.Shumoku.append(ev);
  }
  // Kept by hand beside the list; the two must agree.
  TeamTaikai.ShumokuCount = n;
}

void Click(QAbstractButton *b) {
  // A check box reacts to clicks on its mark and caption, while mouseClick aims at the widget's
  // centre by default. In a wide box the centre may be empty, so the click goes near the left end.
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

void Type(QLineEdit *box, const QString &text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
  // keyClicks sends nothing for an empty string, so the selected text is removed with the Delete
  // key instead.
  if (text.isEmpty())
    QTest::keyClick(box, Qt::Key_Delete);
}

struct Shown {
  QString l, t, r, b, h, v, page;
};

Shown Boxes(const FrmTeamMeisaiLayout &w) {
  return {w.TxtL->text(), w.TxtT->text(), w.TxtR->text(),   w.TxtB->text(),
          w.TxtH->text(), w.TxtV->text(), w.TxtPage->text()};
}

// The seven boxes are compared as one list, in the order left, top, right, bottom, columns, rows,
// first page, so a failure prints them together.
void ExpectShown(const FrmTeamMeisaiLayout &w, const QStringList &want) {
  const Shown s = Boxes(w);
  EXPECT_EQ(QStringList({s.l, s.t, s.r, s.b, s.h, s.v, s.page}), want);
}

class LayoutDialog : public ::testing::Test {
protected:
  void SetUp() override { TeamEvents(3); }
  TestSeams seams;
};

TEST_F(LayoutDialog, FirstOpeningShowsTheDefaultsAndStoredValuesComeBack) {
  {
    FrmTeamMeisaiLayout w;
    w.show();
    ExpectShown(w, {"15", "15", "190", "275", "3", "4", "-999"});
    EXPECT_FALSE(w.ChkBlock->isChecked());
    // Opening the dialog already sets the print order, before any button is pressed.
    EXPECT_EQ(TeamMeisaiLayout.Order, "種目連記");
    Type(w.TxtL, "20");
    Type(w.TxtT, "12.5");
    Type(w.TxtR, "180");
    Type(w.TxtB, "270");
    // 2.5 becomes 2, where rounding half up would give 3.
    Type(w.TxtH, "2.5"); // rounded, halves to the even number
    Type(w.TxtV, "5");
    Click(w.CmdQuit);
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  EXPECT_EQ(TeamMeisaiLayout.Left, 20.0f);
  EXPECT_EQ(TeamMeisaiLayout.Top, 12.5f);
  EXPECT_EQ(TeamMeisaiLayout.Cols, 2);
  EXPECT_EQ(TeamMeisaiLayout.Rows, 5);
  EXPECT_EQ(FirstPageNo, -999);
  FrmTeamMeisaiLayout again;
  // This dialog is never shown: the boxes are filled when it is constructed.
  ExpectShown(again, {"20", "12.5", "180", "270", "2", "5", "-999"});
  EXPECT_TRUE(seams.messages.isEmpty());
}

TEST_F(LayoutDialog, FirstPageNumberIsTheLeadingNumberOfItsBox) {
  // The number at the start of the text counts and the rest is dropped, so 12abc gives 12 and text
  // without one gives 0. Halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
  const struct {
    const char *text;
    int32_t want;
  } cases[] = {{"1", 1},   {"2.5", 2}, {"3.5", 4},    {"12abc", 12},
               {"abc", 0}, {"", 0},    {"-999", -999}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // 77 is none of the expected results, so even the cases that expect 0 prove that a value was
    // stored.
    FirstPageNo = 77;
    FrmTeamMeisaiLayout w;
    w.show();
    Type(w.TxtPage, QString::fromUtf8(c.text));
    Click(w.CmdQuit);
    EXPECT_EQ(FirstPageNo, c.want);
  }
}

TEST_F(LayoutDialog, BadLayoutBoxesAreRefusedWithAMessageAndNothingStored) {
  const struct {
    // A pointer to member, because the table is built before any dialog exists; w.*c.box picks the
    // box from the dialog of the current case.
    QLineEdit *FrmTeamMeisaiLayout::*box;
    const char *text;
    const char *message;
  } cases[] = {
      {&FrmTeamMeisaiLayout::TxtL, "abc", "左位置mmに数値を入力して下さい"},
      {&FrmTeamMeisaiLayout::TxtB, "", "下位置mmに数値を入力して下さい"},
      {&FrmTeamMeisaiLayout::TxtR, "1000000000000000000000000000000000000000",
       "右位置mmに数値を入力して下さい"},
      {&FrmTeamMeisaiLayout::TxtH, "0", "横分割数と縦分割数は1以上にして下さい"},
      {&FrmTeamMeisaiLayout::TxtV, "0.4", "横分割数と縦分割数は1以上にして下さい"},
      {&FrmTeamMeisaiLayout::TxtR, "15", "右位置は左位置より、下位置は上位置より大きくして下さい"},
      {&FrmTeamMeisaiLayout::TxtB, "10", "右位置は左位置より、下位置は上位置より大きくして下さい"},
  };
  // With the default edges of 15, a right edge of 15 is refused because equal is not enough, and a
  // bottom of 10 because it lies above the top. 0.4 is rounded to 0 before the check for at least
  // 1.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    seams.messages.clear();
    TeamMeisaiLayout = {};
    FirstPageNo = 77;
    FrmTeamMeisaiLayout w;
    w.show();
    // A cleared tick and a valid page number go in beside the bad box. Neither may be stored,
    // since one bad box holds back the whole dialog.
    Click(w.ChkPrint[1]);
    Type(w.TxtPage, "5");
    Type(w.*c.box, QString::fromUtf8(c.text));
    Click(w.CmdQuit);
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(seams.messages[0].title, "団体戦対戦結果詳細印刷レイアウト");
    // The dialog stays open for a correction; the layout keeps its defaults.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(TeamMeisaiLayout.Right, 190.0f);
    EXPECT_EQ(TeamMeisaiLayout.Cols, 3);
    EXPECT_TRUE(TeamTaikai.Shumoku[1].Insatsu);
    EXPECT_EQ(FirstPageNo, 77);
  }
}

TEST_F(LayoutDialog, CancelKeepsTheFlagsButTheOrderTickStays) {
  {
    FrmTeamMeisaiLayout w;
    w.show();
    Click(w.ChkPrint[0]);
    Click(w.ChkPage[1]);
    Click(w.ChkBlock);
    // The order is written at the click itself, not by 設定完了, which is why キャンセル does not take it
    // back.
    EXPECT_EQ(TeamMeisaiLayout.Order, "ブロック");
    Type(w.TxtH, "1");
    Type(w.TxtPage, "3");
    Click(w.CmdCancel);
    EXPECT_EQ(w.result(), QDialog::Rejected);
  }
  for (const TypTeamShumoku &ev : TeamTaikai.Shumoku)
    EXPECT_TRUE(ev.Insatsu && ev.Kaipage && ev.Kaigyou);
  EXPECT_EQ(TeamMeisaiLayout.Cols, 3);
  // Neither the typed 3 nor the -999 shown at first opening is stored.
  EXPECT_EQ(FirstPageNo, 0);
  EXPECT_EQ(TeamMeisaiLayout.Order, "ブロック"); // the print that follows goes by blocks

  // The next opening is in running order again; its 設定完了 stores the flags as ticked.
  FrmTeamMeisaiLayout w;
  w.show();
  EXPECT_FALSE(w.ChkBlock->isChecked());
  EXPECT_EQ(TeamMeisaiLayout.Order, "種目連記");
  Click(w.ChkPrint[0]);
  Click(w.ChkCR[2]);
  Click(w.CmdQuit);
  // A tick cleared here is stored, while the page tick cleared in the cancelled dialog is back on
  // for event 1: each dialog starts from the stored flags.
  EXPECT_FALSE(TeamTaikai.Shumoku[0].Insatsu);
  EXPECT_FALSE(TeamTaikai.Shumoku[2].Kaigyou);
  EXPECT_TRUE(TeamTaikai.Shumoku[1].Kaipage);
}

TEST_F(LayoutDialog, RowsFollowTheScrollBar) {
  {
    FrmTeamMeisaiLayout w;
    w.show();
    EXPECT_TRUE(w.VScShumoku->isHidden());
    // Three events fill rows 0 to 2; the rows from 3 on are hidden.
    for (int k = 0; k < FrmTeamMeisaiLayout::RowCount; ++k) {
      EXPECT_EQ(w.TxtShumoku[k]->isHidden(), k >= 3) << k;
      EXPECT_EQ(w.ChkCR[k]->isHidden(), k >= 3) << k;
    }
    EXPECT_EQ(w.TxtShumoku[2]->text(), "団体2");
    // The names are only shown: typing into one changes nothing that could be lost.
    w.TxtShumoku[2]->setFocus();
    QTest::keyClicks(w.TxtShumoku[2], QStringLiteral("x"));
    QTest::keyClick(w.TxtShumoku[2], Qt::Key_Backspace);
    EXPECT_EQ(w.TxtShumoku[2]->text(), "団体2");
  }

  TeamEvents(20);
  // Changed before the dialog is made, because the dialog works on its own copies of the flags.
  TeamTaikai.Shumoku[19].Kaipage = false;
  FrmTeamMeisaiLayout w;
  w.show();
  EXPECT_FALSE(w.VScShumoku->isHidden());
  // Twenty events in 14 rows leave 6 steps to scroll.
  EXPECT_EQ(w.VScShumoku->maximum(), 6);
  w.VScShumoku->setValue(6);
  // Row k shows event k plus the scroll value, so at 6 row 0 is event 6 and row 13 is event 19.
  EXPECT_EQ(w.TxtShumoku[0]->text(), "団体6");
  EXPECT_EQ(w.TxtShumoku[13]->text(), "団体19");
  EXPECT_FALSE(w.ChkPage[13]->isChecked());
  // Filling the rows changed no working copy.
  EXPECT_TRUE(w.PageOn[13]);
  // Row 2 at scroll value 6 stands for event 8, so entry 8 changes and entry 2 does not.
  Click(w.ChkCR[2]);
  EXPECT_FALSE(w.LineOn[8]);
  EXPECT_TRUE(w.LineOn[2]);
  Click(w.CmdQuit);
  EXPECT_FALSE(TeamTaikai.Shumoku[8].Kaigyou);
  EXPECT_TRUE(TeamTaikai.Shumoku[2].Kaigyou);
}

} // namespace
