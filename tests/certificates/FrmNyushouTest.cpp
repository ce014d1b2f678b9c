/*
 * Drives the winners window with simulated clicks and checks what its lines show and what reaches
 * Nyushou. The tests set up events and rows first, because the window takes them over when it
 * opens. Choose clicks a line's place cell and then a menu item. Edits stay in the window's own
 * Winner until another row is chosen or the window closes; only then are the row's Winner and
 * Status written.
 */
#include "certificates/FrmNyushou.h"

#include "ShoujouFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

using namespace shoujou_fixture;

using Places = std::array<int32_t, 4>;
using States = std::array<QString, 4>;

const QColor Pink{255, 192, 255};

// arg() replaces both %1 markers with the same number, so entry 4 reads "選手4,クラブ4" and a line's
// text tells which entry it shows.
QStringList Entries(int n) {
  QStringList out;
  for (int i = 0; i < n; ++i)
    out.append(QStringLiteral("選手%1,クラブ%1").arg(i));
  return out;
}

class FrmNyushouTest : public Base {
protected:
  // A click on the place cell of a line, then a click on an item of the pop-up menu.
  static void Choose(FrmNyushou &w, int line, QAction *item) {
    QTest::mouseClick(w.TxtJuni[line], Qt::LeftButton, {}, QPoint(5, 5));
    // The click has to return with the menu still open, so this depends on a menu that opens
    // without blocking. An ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(w.MnuJuni->isVisible());
    QTest::mouseClick(w.MnuJuni, Qt::LeftButton, {}, w.MnuJuni->actionGeometry(item).center());
    EXPECT_FALSE(w.MnuJuni->isVisible());
  }
  static QColor Background(const QLineEdit *cell) { return cell->palette().color(QPalette::Base); }
};

TEST_F(FrmNyushouTest, LinesAndScrollRangeFollowTheEntryCount) {
  struct Case {
    int entries;
    bool scroll;
    int maximum;
  };
  // The maximum is the number of entries that do not fit on 14 lines: 20 gives 6, 15 gives 1, and
  // up to 14 there is nothing to scroll.
  for (const Case c :
       {Case{20, true, 6}, Case{3, false, 0}, Case{14, false, 0}, Case{15, true, 1}}) {
    SCOPED_TRACE(c.entries);
    // The cases share one fixture, so events and rows of the previous case are removed, and the
    // place names are set up again after that.
    ResetAllModuleState();
    InitJuniName();
    AddEvent("男子シングルス", "単", Entries(c.entries));
    AddRow(0, {-1, -1, -1, -1});
    FrmNyushou w;
    // A child widget counts as visible only once its window is shown, so this comes before the
    // isVisible checks.
    w.show();
    EXPECT_EQ(w.VScSankasha->isVisible(), c.scroll);
    EXPECT_EQ(w.VScSankasha->minimum(), 0);
    EXPECT_EQ(w.VScSankasha->maximum(), c.maximum);
    for (int i = 0; i < FrmNyushou::LineCount; ++i) {
      EXPECT_EQ(w.TxtSankasha[i]->isVisible(), i < c.entries) << i;
      EXPECT_EQ(w.TxtJuni[i]->isVisible(), i < c.entries) << i;
      if (i < c.entries)
        EXPECT_EQ(w.TxtSankasha[i]->text(), QStringLiteral("選手%1,クラブ%1").arg(i));
    }
    if (c.scroll) {
      w.VScSankasha->setValue(c.maximum);
      EXPECT_EQ(w.TxtSankasha[0]->text(), QStringLiteral("選手%1,クラブ%1").arg(c.maximum));
      EXPECT_EQ(w.TxtSankasha[13]->text(), QStringLiteral("選手%1,クラブ%1").arg(c.entries - 1));
      EXPECT_TRUE(w.TxtSankasha[13]->isVisible());
    }
  }
}

TEST_F(FrmNyushouTest, GivingATakenPlaceMovesItAndLeavingWritesTheRow) {
  AddEvent("男子シングルス", "単", Entries(20));
  // The index is the place and the value the entry: entries 0, 1 and 2 are first to third, and -1
  // leaves fourth place open.
  AddRow(0, {0, 1, 2, -1});
  Nyushou[0].Status = {"未発行", "発行済", "発行済", "未定"};
  FrmNyushou w;
  w.show();
  EXPECT_EQ(w.TxtJuni[0]->text(), "優勝");
  EXPECT_EQ(Background(w.TxtJuni[0]), Pink);
  EXPECT_EQ(Background(w.TxtSankasha[0]), Pink);
  EXPECT_EQ(w.TxtJuni[3]->text(), "");
  EXPECT_EQ(Background(w.TxtSankasha[3]), w.ColorNone);
  // If the two colours were equal, the background checks would prove nothing.
  EXPECT_NE(w.ColorNone, Pink);

  // 優勝 to entry 4 while entry 0 holds it.
  Choose(w, 4, w.Mnu1);
  EXPECT_EQ(w.TxtJuni[0]->text(), "");
  EXPECT_EQ(Background(w.TxtJuni[0]), w.ColorNone);
  EXPECT_EQ(w.TxtJuni[4]->text(), "優勝");
  EXPECT_EQ(Background(w.TxtSankasha[4]), Pink);
  EXPECT_TRUE(w.Changed);
  EXPECT_EQ(Nyushou[0].Winner, (Places{0, 1, 2, -1})); // nothing written before leaving

  // 四位 to an entry scrolled into view.
  w.VScSankasha->setValue(6);
  Choose(w, 13, w.Mnu4);
  EXPECT_EQ(w.TxtJuni[13]->text(), "第四位");

  QTest::mouseClick(w.CmdQuit, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Nyushou[0].Winner, (Places{4, 1, 2, 19}));
  // Unchanged places keep their state, printed ones included.
  EXPECT_EQ(Nyushou[0].Status, (States{"未発行", "発行済", "発行済", "未発行"}));
}

TEST_F(FrmNyushouTest, AnEntryGivenASecondPlaceGivesUpItsFirst) {
  AddEvent("女子ダブルス", "複", Entries(5));
  AddRow(0, {0, 1, -1, -1});
  Nyushou[0].Status = {"発行済", "未発行", "未定", "未定"};
  FrmNyushou w;
  w.show();

  Choose(w, 0, w.Mnu3); // the winner becomes third
  EXPECT_EQ(w.TxtJuni[0]->text(), "第三位");
  // First place stays open; the runner-up does not move up.
  EXPECT_EQ(w.Winner, (Places{-1, 1, 0, -1}));
  Choose(w, 0, w.Mnu3); // the same place again changes nothing
  EXPECT_EQ(w.Winner, (Places{-1, 1, 0, -1}));

  w.close(); // the close box keeps the edits too
  EXPECT_EQ(Nyushou[0].Winner, (Places{-1, 1, 0, -1}));
  // A place that lost its winner falls back to 未定 even if it was printed, a newly filled one
  // becomes 未発行, and the untouched second place keeps its state.
  EXPECT_EQ(Nyushou[0].Status, (States{"未定", "未発行", "未発行", "未定"}));
}

TEST_F(FrmNyushouTest, AnEntryLoadedWithTwoPlacesShowsTheLowerAndKeepsOnlyTheNewOne) {
  AddEvent("混合団体", "単", Entries(4));
  // Entry 2 holds first and third place. Its line can show one of them, and choosing second place
  // then has to clear both.
  AddRow(0, {2, -1, 2, -1});
  FrmNyushou w;
  w.show();
  EXPECT_EQ(w.TxtJuni[2]->text(), "第三位");

  Choose(w, 2, w.Mnu2);
  EXPECT_EQ(w.Winner, (Places{-1, 2, -1, -1}));
  EXPECT_EQ(w.TxtJuni[2]->text(), "準優勝");

  // な　し takes every place the entry holds.
  w.CmbShumoku->setCurrentIndex(-1);
  EXPECT_EQ(Nyushou[0].Winner, (Places{-1, 2, -1, -1}));
  EXPECT_FALSE(w.TxtSankasha[0]->isVisible());
  // The window works on its own copy, so a direct change is seen only when the row is loaded
  // again; that is why the selection went to -1 first.
  Nyushou[0].Winner = {3, -1, -1, 3};
  w.CmbShumoku->setCurrentIndex(0);
  EXPECT_EQ(w.TxtJuni[3]->text(), "第四位");
  Choose(w, 3, w.Mnu0);
  EXPECT_EQ(w.TxtJuni[3]->text(), "");
  EXPECT_EQ(w.Winner, (Places{-1, -1, -1, -1}));
}

TEST_F(FrmNyushouTest, NoneAndClearRemoveWinnersOnly) {
  AddEvent("男子シングルス", "単", Entries(6));
  AddRow(0, {0, 1, 2, -1});
  Nyushou[0].Status = {"発行済", "未発行", "未発行", "未発行"}; // place 3 due without a winner
  // A second row of the same event, there to show that edits stay within their own row.
  AddRow(0, {3, 4, -1, -1});
  {
    FrmNyushou w;
    w.show();
    Choose(w, 5, w.Mnu0); // a line without a place: nothing happens
    EXPECT_FALSE(w.Changed);
    Choose(w, 1, w.Mnu0);
    EXPECT_EQ(w.TxtJuni[1]->text(), "");
    EXPECT_EQ(Background(w.TxtSankasha[1]), w.ColorNone);
    QTest::mouseClick(w.CmdQuit, Qt::LeftButton);
  }
  EXPECT_EQ(Nyushou[0].Winner, (Places{0, -1, 2, -1}));
  // The state follows a change of winner, not an empty place: place 2 lost its winner and becomes
  // 未定, while place 4 had none before or after and keeps 未発行.
  EXPECT_EQ(Nyushou[0].Status, (States{"発行済", "未定", "未発行", "未発行"}));

  {
    FrmNyushou w;
    w.show();
    QTest::mouseClick(w.CmdClear, Qt::LeftButton);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(w.TxtJuni[i]->text(), "") << i;
    QTest::mouseClick(w.CmdQuit, Qt::LeftButton);
  }
  EXPECT_EQ(Nyushou[0].Winner, (Places{-1, -1, -1, -1}));
  EXPECT_EQ(Nyushou[0].Status, (States{"未定", "未定", "未定", "未発行"}));
  // The other row was never edited.
  EXPECT_EQ(Nyushou[1].Winner, (Places{3, 4, -1, -1}));
  EXPECT_EQ(Nyushou[1].Status, (States{"未発行", "未発行", "未定", "未定"}));
}

TEST_F(FrmNyushouTest, ChoosingAnotherRowWritesTheEditsFirst) {
  AddEvent("男子シングルス", "単", Entries(4));
  AddEvent("女子シングルス", "単", {"花子,東", "桜,西"});
  AddRow(0, {-1, -1, -1, -1});
  AddRow(1, {-1, -1, -1, -1});
  FrmNyushou w;
  w.show();
  ASSERT_EQ(w.CmbShumoku->count(), 2);
  EXPECT_EQ(w.CmbShumoku->itemText(1), "女子シングルス");
  Choose(w, 3, w.Mnu1);
  // Changing the selection writes row 0 before row 1 is loaded; in the other order the edit would
  // be lost or land in the wrong row.
  w.CmbShumoku->setCurrentIndex(1);
  EXPECT_EQ(Nyushou[0].Winner, (Places{3, -1, -1, -1}));
  EXPECT_EQ(Nyushou[0].Status[0], "未発行");
  EXPECT_FALSE(w.Changed);
  EXPECT_EQ(w.CurRow, 1);
  EXPECT_EQ(w.TxtSankasha[1]->text(), "桜,西");
  EXPECT_FALSE(w.TxtSankasha[2]->isVisible());
  EXPECT_EQ(w.TxtJuni[0]->text(), "");

  Choose(w, 1, w.Mnu2);
  QTest::mouseClick(w.CmdQuit, Qt::LeftButton);
  EXPECT_EQ(Nyushou[1].Winner, (Places{-1, 1, -1, -1}));
  // Quitting writes the current row only, so row 0 keeps what was stored at the change of
  // selection.
  EXPECT_EQ(Nyushou[0].Winner, (Places{3, -1, -1, -1}));
}

TEST_F(FrmNyushouTest, ALeagueOnlyRowListsItsBlockMembers) {
  TypShumoku &ev = AddEvent("女子リーグ", "単", Entries(9));
  SetLeague(ev, {{"A", {0, 0, 0}}, {"B", {0, 0, 0}}, {"C", {0, 0, 0, 0}}});
  // Block C holds entries 7, 2 and 8, an empty slot and an index beyond the entries.
  ev.YosenLeague.Block[2].SankashaNo = {7, 2, -1, 8};
  ev.YosenLeague.Block[2].SankashaSuu = 5;
  ev.YosenLeague.Block[2].SankashaNo.append(40);
  // The last argument is the league block. The three rows of this event come first in the combo
  // box, which puts the second event's row at index 3.
  AddRow(0, {-1, -1, -1, -1}, 0);
  AddRow(0, {8, -1, -1, -1}, 2);
  AddRow(0, {-1, -1, -1, -1}, 7); // a block the league does not hold

  // An event with neither league nor bracket lists all its entries.
  AddEvent("未実施", "単", Entries(3));
  AddRow(1, {-1, -1, -1, -1});

  FrmNyushou w;
  w.show();
  w.CmbShumoku->setCurrentIndex(1);
  QStringList shown;
  for (int i = 0; i < FrmNyushou::LineCount; ++i)
    if (w.TxtSankasha[i]->isVisible())
      shown.append(w.TxtSankasha[i]->text());
  EXPECT_EQ(shown, QStringList({"選手7,クラブ7", "選手2,クラブ2", "選手8,クラブ8"}));
  EXPECT_EQ(w.TxtJuni[2]->text(), "優勝");
  Choose(w, 1, w.Mnu2);

  w.CmbShumoku->setCurrentIndex(2);
  EXPECT_FALSE(w.TxtSankasha[0]->isVisible());
  EXPECT_EQ(Nyushou[1].Winner, (Places{8, 2, -1, -1}));

  w.CmbShumoku->setCurrentIndex(3);
  EXPECT_TRUE(w.TxtSankasha[2]->isVisible());
  EXPECT_FALSE(w.TxtSankasha[3]->isVisible());
}

TEST_F(FrmNyushouTest, WithoutRowsTheWindowOpensEmpty) {
  FrmNyushou w;
  w.show();
  EXPECT_EQ(w.CmbShumoku->count(), 0);
  EXPECT_EQ(w.CurRow, -1);
  EXPECT_FALSE(w.VScSankasha->isVisible());
  for (int i = 0; i < FrmNyushou::LineCount; ++i) {
    EXPECT_FALSE(w.TxtJuni[i]->isVisible());
    EXPECT_FALSE(w.TxtSankasha[i]->isVisible());
  }
  QTest::mouseClick(w.CmdClear, Qt::LeftButton);
  // Without rows there is no visible cell to open the menu from, so the actions are triggered
  // directly; they must do nothing while CurRow is -1.
  w.Mnu1->trigger();
  w.Mnu0->trigger();
  QTest::mouseClick(w.CmdQuit, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(NyushouCount, 0);

  // A row whose event the tournament does not hold lists nobody.
  AddEvent("男子シングルス", "単", Entries(3));
  AddRow(0, {-1, -1, -1, -1});
  // Only event 0 exists, so index 5 points past the end of the event list.
  Nyushou[0].ShumokuIndex = 5;
  FrmNyushou again;
  again.show();
  EXPECT_FALSE(again.TxtSankasha[0]->isVisible());
}

} // namespace
