// The page tiles of the print-control window: what they show at each scroll position, the
// choice of pages to print and the deletion of the chosen pages.
#include "PrintControlFixture.h"

#include "shared/dModLayout.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using namespace print_control_test;

namespace {

QColor TileColour(const QPlainTextEdit *tile) { return tile->palette().color(QPalette::Base); }

QList<bool> Flags() {
  QList<bool> out;
  for (int32_t i = 0; i < InsatsuSeigyo.PageCount; ++i)
    out << InsatsuSeigyo.Pages[i].InsatsuOn;
  return out;
}

// The first placement's name on each page in use.
QStringList PageNames() {
  QStringList out;
  for (int32_t i = 0; i < InsatsuSeigyo.PageCount; ++i)
    out << InsatsuSeigyo.Pages[i].Ryoiki.value(0).Haichi.value(0).Name;
  return out;
}

// Labels of the tiles shown, in tile order.
QStringList ShownLabels(const FrmInsatsuSeigyo &w) {
  QStringList out;
  for (int k = 0; k < FrmInsatsuSeigyo::TileCount; ++k) {
    EXPECT_EQ(w.TxtPage[k]->isHidden(), w.LblPage[k]->isHidden()) << k;
    if (!w.TxtPage[k]->isHidden())
      out << w.LblPage[k]->text();
  }
  return out;
}

TEST_F(PrintControl, TilesAndScrollBarFollowThePageCount) {
  FrmInsatsuSeigyo w;
  Start(w);
  struct Case {
    int32_t pages;
    bool scroll;
    int maximum;
    QString count;
    QStringList first; // labels at position 0
    QStringList last;  // labels at the last position
  };
  const QList<Case> cases = {
      {0, false, 0, "全０頁", {}, {}},
      {4, false, 0, "全４頁", {"１頁", "２頁", "３頁", "４頁"}, {}},
      {6, false, 0, "全６頁", {"１頁", "２頁", "３頁", "４頁", "５頁", "６頁"}, {}},
      {7,
       true,
       1,
       "全７頁",
       {"１頁", "２頁", "３頁", "４頁", "５頁", "６頁"},
       {"４頁", "５頁", "６頁", "７頁"}},
      {9,
       true,
       1,
       "全９頁",
       {"１頁", "２頁", "３頁", "４頁", "５頁", "６頁"},
       {"４頁", "５頁", "６頁", "７頁", "８頁", "９頁"}},
      {10,
       true,
       2,
       "全１０頁",
       {"１頁", "２頁", "３頁", "４頁", "５頁", "６頁"},
       {"７頁", "８頁", "９頁", "１０頁"}},
      {13,
       true,
       3,
       "全１３頁",
       {"１頁", "２頁", "３頁", "４頁", "５頁", "６頁"},
       {"１０頁", "１１頁", "１２頁", "１３頁"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.pages);
    MakePages(c.pages);
    w.HScPage->setValue(0);
    w.ShowPageList();
    EXPECT_EQ(w.HScPage->isHidden(), !c.scroll);
    EXPECT_EQ(w.HScPage->minimum(), 0);
    EXPECT_EQ(w.HScPage->maximum(), c.maximum);
    EXPECT_EQ(w.LblPage[6]->text(), c.count);
    EXPECT_EQ(ShownLabels(w), c.first);
    if (!c.scroll)
      continue;
    // Moving the scroll bar redraws the tiles, one column of three pages a step.
    w.HScPage->setValue(c.maximum);
    EXPECT_EQ(ShownLabels(w), c.last);
    EXPECT_EQ(w.TxtPage[0]->toPlainText(), QStringLiteral("P%1").arg(3 * c.maximum + 1));
  }
}

TEST_F(PrintControl, TileTextsListThePlacementsOfLiveRegions) {
  FrmInsatsuSeigyo w;
  Start(w);
  TypInsatsuPage &page = InsatsuSeigyo.Pages[0];
  // A deleted region is not listed; a placement of an event the tournament lacks still is.
  page.Ryoiki[1].Deleted = true;
  TypHaichi unknown;
  unknown.Kind = QStringLiteral("リーグ");
  unknown.ShumokuIndex = -1;
  page.Ryoiki[2].Haichi.append(unknown);
  page.Ryoiki[2].HaichiCount = 2;
  TypHaichi beyond = unknown;
  beyond.ShumokuIndex = 7;
  page.Ryoiki[2].Haichi.append(beyond);
  page.Ryoiki[2].HaichiCount = 3;
  page.Ryoiki[0].Haichi[0].Name = QStringLiteral("組み合わせ表");
  w.ShowPageList();
  EXPECT_EQ(
      w.TxtPage[0]->toPlainText(),
      QStringLiteral("組み合わせ表\n一般男子シングルス(トーナメント)\n？(リーグ)\n？(リーグ)"));
}

TEST_F(PrintControl, PageSelectionOptionsAndTileClicks) {
  FrmInsatsuSeigyo w;
  Start(w);
  MakePages(5);
  for (int32_t i = 0; i < 5; ++i)
    InsatsuSeigyo.Pages[i].InsatsuOn = false;
  w.ShowPageList();
  EXPECT_EQ(TileColour(w.TxtPage[0]), w.ColorUnselected);

  // 全頁 selects every page.
  w.OptPage[0]->click();
  EXPECT_EQ(InsatsuSeigyo.PageSelect, 0);
  EXPECT_EQ(Flags(), QList<bool>(5, true));
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(TileColour(w.TxtPage[k]), w.ColorSelected) << k;

  // 範囲指定 reads the two boxes when it is chosen.
  struct Range {
    QString from, to;
    int32_t pageFrom, pageTo;
    QList<bool> flags;
  };
  const QList<Range> ranges = {
      {"2", "3", 2, 3, {false, true, true, false, false}},
      {"x", "", 0, 0, {false, false, false, false, false}},   // no numbers: nothing
      {"４", " 5 ", 4, 5, {false, false, false, true, true}}, // full-width digits, blanks
      {"2.5", "3.5", 2, 4, {false, true, true, true, false}}, // halves to the even neighbour
      {"-1", "1", -1, 1, {true, false, false, false, false}},
  };
  for (const Range &r : ranges) {
    SCOPED_TRACE(r.from.toStdString() + "~" + r.to.toStdString());
    w.TxtPS->setText(r.from);
    w.TxtPE->setText(r.to);
    w.OptPage[1]->click();
    EXPECT_EQ(InsatsuSeigyo.PageSelect, 1);
    EXPECT_EQ(InsatsuSeigyo.PageFrom, r.pageFrom);
    EXPECT_EQ(InsatsuSeigyo.PageTo, r.pageTo);
    EXPECT_EQ(Flags(), r.flags);
    // The redraw puts the stored numbers back into the boxes.
    EXPECT_EQ(w.TxtPS->text(), QString::number(r.pageFrom));
    EXPECT_EQ(w.TxtPE->text(), QString::number(r.pageTo));
  }

  // A tile click toggles its page and switches to 選択頁; twice restores the page.
  w.OptPage[0]->click();
  QTest::mouseClick(w.TxtPage[2]->viewport(), Qt::LeftButton);
  EXPECT_FALSE(InsatsuSeigyo.Pages[2].InsatsuOn);
  EXPECT_EQ(TileColour(w.TxtPage[2]), w.ColorUnselected);
  EXPECT_EQ(InsatsuSeigyo.PageSelect, 2);
  EXPECT_TRUE(w.OptPage[2]->isChecked());
  QTest::mouseClick(w.TxtPage[2]->viewport(), Qt::LeftButton);
  EXPECT_TRUE(InsatsuSeigyo.Pages[2].InsatsuOn);
  EXPECT_EQ(TileColour(w.TxtPage[2]), w.ColorSelected);
  EXPECT_TRUE(w.OptPage[2]->isChecked());
  // 選択頁 itself keeps the flags.
  InsatsuSeigyo.Pages[0].InsatsuOn = false;
  w.OptPage[2]->click();
  EXPECT_EQ(Flags(), (QList<bool>{false, true, true, true, true}));

  // A click on a scrolled tile acts on the page it shows.
  MakePages(8);
  w.ShowPageList();
  w.HScPage->setValue(1);
  QTest::mouseClick(w.TxtPage[4]->viewport(), Qt::LeftButton);
  EXPECT_FALSE(InsatsuSeigyo.Pages[7].InsatsuOn);
  EXPECT_TRUE(InsatsuSeigyo.Pages[4].InsatsuOn);
}

// A range typed into the boxes and left is not lost: with 範囲指定 chosen it selects its pages at
// once (印刷実行 prints what the tiles show), otherwise it waits for 範囲指定; a redraw keeps it.
TEST_F(PrintControl, ATypedRangeIsKeptAndAppliedWhileRangeIsChosen) {
  FrmInsatsuSeigyo w;
  Start(w);
  MakePages(5);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QApplication::setActiveWindow(&w);
  const auto type = [&](QLineEdit *box, const QString &text) {
    box->setFocus();
    QApplication::processEvents();
    box->selectAll();
    QTest::keyClicks(box, text);
  };
  const auto leave = [&] {
    w.ChkMEntry->setFocus(); // the focus goes elsewhere, as a click on another control takes it
    QApplication::processEvents();
  };

  w.OptPage[1]->click(); // 0～0: nothing
  EXPECT_EQ(Flags(), QList<bool>(5, false));
  type(w.TxtPS, QStringLiteral("2"));
  type(w.TxtPE, QStringLiteral("3"));
  leave();
  EXPECT_EQ(InsatsuSeigyo.PageFrom, 2);
  EXPECT_EQ(InsatsuSeigyo.PageTo, 3);
  EXPECT_EQ(Flags(), (QList<bool>{false, true, true, false, false}));
  EXPECT_EQ(TileColour(w.TxtPage[1]), w.ColorSelected);
  EXPECT_EQ(TileColour(w.TxtPage[3]), w.ColorUnselected);
  // Enter in a box does the same.
  type(w.TxtPE, QStringLiteral("4"));
  QTest::keyClick(w.TxtPE, Qt::Key_Return);
  EXPECT_EQ(Flags(), (QList<bool>{false, true, true, true, false}));

  // With 全頁 chosen the typed range only waits: the pages stay chosen and a redraw keeps it.
  w.OptPage[0]->click();
  type(w.TxtPS, QStringLiteral("5"));
  type(w.TxtPE, QStringLiteral("5"));
  leave();
  EXPECT_EQ(Flags(), QList<bool>(5, true));
  EXPECT_TRUE(w.OptPage[0]->isChecked());
  w.ShowPageList();
  EXPECT_EQ(w.TxtPS->text(), QStringLiteral("5"));
  EXPECT_EQ(w.TxtPE->text(), QStringLiteral("5"));
  w.OptPage[1]->click();
  EXPECT_EQ(Flags(), (QList<bool>{false, false, false, false, true}));

  // Scrolling the tiles (the scroll bar takes no focus) keeps a range still being typed.
  MakePages(8);
  w.ShowPageList();
  type(w.TxtPS, QStringLiteral("7"));
  type(w.TxtPE, QStringLiteral("8"));
  w.HScPage->setValue(1);
  EXPECT_EQ(w.TxtPS->text(), QStringLiteral("7"));
  EXPECT_EQ(w.TxtPE->text(), QStringLiteral("8"));
  EXPECT_EQ(Flags(), (QList<bool>{false, false, false, false, false, false, true, true}));
  EXPECT_TRUE(seams.messages.isEmpty());
}

// A number no page count reaches is refused: the range keeps its ends and the box shows them.
TEST_F(PrintControl, RangeBoxRefusesNumbersBeyondAnyPage) {
  FrmInsatsuSeigyo w;
  Start(w);
  MakePages(5);
  w.TxtPS->setText(QStringLiteral("2"));
  w.TxtPE->setText(QStringLiteral("3"));
  w.OptPage[1]->click();
  for (const QString &bad : {QStringLiteral("99999999999"), QStringLiteral("-3000000000"),
                             QStringLiteral("１２３４５６７８９０１２")}) {
    SCOPED_TRACE(bad.toStdString());
    w.TxtPE->setText(bad);
    w.OptPage[1]->click();
    EXPECT_EQ(InsatsuSeigyo.PageFrom, 2);
    EXPECT_EQ(InsatsuSeigyo.PageTo, 3);
    EXPECT_EQ(w.TxtPE->text(), QStringLiteral("3"));
    EXPECT_EQ(Flags(), (QList<bool>{false, true, true, false, false}));
  }
  // The largest page number a range can name still counts.
  w.TxtPE->setText(QStringLiteral("2147483647"));
  w.OptPage[1]->click();
  EXPECT_EQ(InsatsuSeigyo.PageTo, 2147483647);
  EXPECT_EQ(Flags(), (QList<bool>{false, true, true, true, true}));
  EXPECT_TRUE(seams.messages.isEmpty());
}

TEST_F(PrintControl, DeletionRemovesTheChosenPagesAndRenumbersThePlacements) {
  FrmInsatsuSeigyo w;
  Start(w);
  ASSERT_EQ(InsatsuSeigyo.PageCount, 3);
  // League on page 2, bracket on page 3, top places on page 1 (removed), the doubles marked.
  TypShumoku &team = Taikai.Shumoku[0];
  team.YosenLeaguePage = 2;
  team.TournamentPage = 3;
  team.JouiPage = 1;
  Taikai.Shumoku[1].YosenLeaguePage = 4; // beyond the layout
  Taikai.Shumoku[2].TournamentPage = 999;
  const TypInsatsuPage second = InsatsuSeigyo.Pages[1];
  const TypInsatsuPage third = InsatsuSeigyo.Pages[2];
  InsatsuSeigyo.Pages[1].InsatsuOn = false;
  InsatsuSeigyo.Pages[2].InsatsuOn = false;
  w.ShowPageList();

  // キャンセル changes nothing.
  seams.answer = platform::MsgResult::Cancel;
  QTest::mouseClick(w.CmdDelete, Qt::LeftButton);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("選択頁を削除します。よろしいですね。"));
  EXPECT_EQ(seams.messages[0].title, QStringLiteral("レイアウトの削除"));
  EXPECT_EQ(seams.messages[0].buttons, platform::MsgButtons::OkCancel);
  EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::None);
  EXPECT_EQ(InsatsuSeigyo.PageCount, 3);
  EXPECT_EQ(team.YosenLeaguePage, 2);
  EXPECT_EQ(Taikai.Shumoku[2].TournamentPage, 999);

  seams.answer = platform::MsgResult::Ok;
  QTest::mouseClick(w.CmdDelete, Qt::LeftButton);
  ASSERT_EQ(InsatsuSeigyo.PageCount, 2);
  ASSERT_EQ(InsatsuSeigyo.Pages.size(), 3);
  // The pages that stayed moved down whole; the empty page still ends the table.
  EXPECT_EQ(InsatsuSeigyo.Pages[0].RyoikiCount, second.RyoikiCount);
  EXPECT_EQ(InsatsuSeigyo.Pages[0].Ryoiki[0].Haichi[0].Kind, second.Ryoiki[0].Haichi[0].Kind);
  EXPECT_EQ(InsatsuSeigyo.Pages[1].Ryoiki[0].Haichi[0].Kind, third.Ryoiki[0].Haichi[0].Kind);
  EXPECT_EQ(InsatsuSeigyo.Pages[2].RyoikiCount, 0);
  EXPECT_EQ(team.YosenLeaguePage, 1);
  EXPECT_EQ(team.TournamentPage, 2);
  EXPECT_EQ(team.JouiPage, 0);
  EXPECT_EQ(Taikai.Shumoku[1].YosenLeaguePage, 0);
  EXPECT_EQ(Taikai.Shumoku[2].TournamentPage, 0);
  EXPECT_EQ(w.LblPage[6]->text(), QStringLiteral("全２頁"));
  EXPECT_EQ(w.TxtPage[1]->toPlainText(), QStringLiteral("参加者名簿"));
  EXPECT_TRUE(w.TxtPage[2]->isHidden());

  // Nothing chosen: no page goes, but the marks are cleared.
  Taikai.Shumoku[1].JouiPage = 999;
  QTest::mouseClick(w.CmdDelete, Qt::LeftButton);
  EXPECT_EQ(InsatsuSeigyo.PageCount, 2);
  EXPECT_EQ(team.YosenLeaguePage, 1);
  EXPECT_EQ(team.TournamentPage, 2);
  EXPECT_EQ(Taikai.Shumoku[1].JouiPage, 0);

  // 全頁 then 選択頁削除 removes every page and every reference.
  w.OptPage[0]->click();
  QTest::mouseClick(w.CmdDelete, Qt::LeftButton);
  EXPECT_EQ(InsatsuSeigyo.PageCount, 0);
  EXPECT_EQ(InsatsuSeigyo.Pages.size(), 1);
  EXPECT_EQ(team.YosenLeaguePage, 0);
  EXPECT_EQ(team.TournamentPage, 0);
  EXPECT_EQ(w.LblPage[6]->text(), QStringLiteral("全０頁"));
  for (int k = 0; k < FrmInsatsuSeigyo::TileCount; ++k)
    EXPECT_TRUE(w.TxtPage[k]->isHidden());
}

// After a deletion the tiles scroll back as far as needed: every remaining page can be shown.
TEST_F(PrintControl, DeletionWhileScrolledKeepsEveryPageReachable) {
  FrmInsatsuSeigyo w;
  Start(w);
  struct Case {
    int32_t pages;
    QList<int32_t> removed;
    int position;      // after the deletion
    QStringList shown; // tile texts after it
  };
  const QList<Case> cases = {
      // 13 pages at the last column, 8 removed: 5 pages, no scroll bar, back to the start.
      {13, {0, 1, 2, 3, 4, 5, 6, 7}, 0, {"P9", "P10", "P11", "P12", "P13"}},
      // 10 pages at the last column, 1 removed: the bar's end moves in by one column.
      {10, {0}, 1, {"P5", "P6", "P7", "P8", "P9", "P10"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.pages);
    MakePages(c.pages);
    w.ShowPageList();
    w.HScPage->setValue(w.HScPage->maximum());
    w.OptPage[0]->click();
    for (int32_t i = 0; i < c.pages; ++i)
      InsatsuSeigyo.Pages[i].InsatsuOn = c.removed.contains(i);
    QTest::mouseClick(w.CmdDelete, Qt::LeftButton);
    EXPECT_EQ(w.HScPage->value(), c.position);
    QStringList shown;
    for (QPlainTextEdit *tile : w.TxtPage)
      if (!tile->isHidden())
        shown << tile->toPlainText();
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(PageNames().size(), c.pages - c.removed.size());
  }
}

} // namespace
