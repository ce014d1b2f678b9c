// The layout editor's event list and its placement commands.
#include "LayoutFixture.h"
#include "print_control/FrmBunshou.h"
#include "shared/dModLayout.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <functional>

namespace {

using namespace layout_test;

using Placements = LayoutTest;

// Gives each placement as "kind:event index" in stored order. It goes by HaichiCount and not by
// the list's length, so the count must not exceed the list.
QStringList Kinds(const TypRyoiki &r) {
  QStringList out;
  for (int i = 0; i < r.HaichiCount; ++i)
    out << r.Haichi[i].Kind + u':' + QString::number(r.Haichi[i].ShumokuIndex);
  return out;
}

// Focus into a box and out again, as the operator's click elsewhere would.
void Leave(EditBox *box, QWidget *elsewhere) {
  // Events are processed after each move, so that the box really receives the focus before it
  // loses it.
  box->setFocus();
  QApplication::processEvents();
  elsewhere->setFocus();
  QApplication::processEvents();
}

// The count is halved until it fits the entrants: 10 with 6 entrants gives 5, and 16 with 16
// stays. Entries and finalists count together, so 2 + 6 allows 8. 7 with 3 entrants gives 2 and
// not 3, so the halves are not simply cut down.
TEST_F(Placements, TopPlacesHalveDownToTheEntrantsWhenTheListIsDrawn) {
  struct Case {
    int32_t jouiCount, entries, finalists;
    int32_t shown;
  } cases[] = {
      {0, 5, 0, 4}, {0, 0, 0, 0},    {10, 6, 0, 5}, {7, 3, 0, 2},
      {0, 2, 6, 8}, {16, 16, 0, 16}, {0, -5, 0, 0}, // a count below zero from a damaged file ends
                                                    // the halving at 0
  };
  for (const Case &c : cases) {
    TypShumoku e = Event(QStringLiteral("男子単"), 0, 1, c.entries);
    e.JouiCount = c.jouiCount;
    e.ShinshutsuCount = c.finalists;
    SetEvents({e});
    FrmLayout &f = Open();
    EXPECT_EQ(f.TxtTop[0]->text(), QString::number(c.shown)) << c.jouiCount << "/" << c.entries;
    // Drawing the list also writes the reduced count back to the event, so opening the editor can
    // change the data.
    EXPECT_EQ(Taikai.Shumoku[0].JouiCount, c.shown);
    EXPECT_FALSE(f.TxtTop[0]->isHidden());
    EXPECT_FALSE(f.LblTop->isHidden());
    EXPECT_TRUE(f.TxtLeague[0]->isHidden());
    // Drops the window before the next case replaces the events it shows.
    w.reset();
  }
}

TEST_F(Placements, MarkedLeaguesAndBracketsOfTwoEventsArePlacedInEventOrderOnANewPage) {
  FrmLayout &f = Open();
  EXPECT_EQ(f.TxtLeague[0]->text(), QStringLiteral("2"));
  EXPECT_TRUE(f.TxtLeague[2]->isHidden());
  EXPECT_TRUE(f.TxtTournament[2]->isHidden());
  // The second event first: the order of placement is the order of the events.
  QTest::mouseClick(f.TxtShumoku[1], Qt::LeftButton);
  QTest::mouseClick(f.TxtShumoku[0], Qt::LeftButton);
  // 999 stands for marked but not yet placed. Placing replaces it with the page number, counted
  // from 1, and 0 means neither marked nor placed.
  EXPECT_EQ(Taikai.Shumoku[0].YosenLeaguePage, 999);
  EXPECT_EQ(Taikai.Shumoku[1].TournamentPage, 999);
  EXPECT_EQ(f.TxtLeague[0]->palette().color(QPalette::Base), f.ColorMarked);
  QTest::mouseClick(f.TxtShumoku[2], Qt::LeftButton); // nothing to mark
  EXPECT_EQ(Taikai.Shumoku[2].YosenLeaguePage, 0);

  f.TxtBunkatsuH->setText(QStringLiteral("2"));
  f.TxtBunkatsuV->setText(QStringLiteral("x"));
  f.OptTournament[3]->setChecked(true);
  // The drag creates the region that the placing command then fills.
  Drag(20, 20, 190, 200);
  f.CmdHaichi->click();

  // Taken only after the command, because placing can append a page and a growing list may move
  // its elements.
  const TypRyoiki &r = Page(0).Ryoiki[0];
  EXPECT_EQ(Kinds(r), (QStringList{QStringLiteral("リーグ:0"), QStringLiteral("トーナメント:0"),
                                   QStringLiteral("リーグ:1"), QStringLiteral("トーナメント:1")}));
  EXPECT_EQ(r.TournamentForm, 3);
  EXPECT_EQ(r.BunkatsuH, 2);
  EXPECT_EQ(r.BunkatsuV, 4); // not a number: one row per placement
  for (int e = 0; e < 2; ++e) {
    EXPECT_EQ(Taikai.Shumoku[e].YosenLeaguePage, 1);
    EXPECT_EQ(Taikai.Shumoku[e].TournamentPage, 1);
  }
  EXPECT_EQ(InsatsuSeigyo.PageCount, 1);
  // One page more than PageCount: the last page is an empty one kept ready for the next placement,
  // and it is neither counted nor switched on for printing.
  EXPECT_EQ(InsatsuSeigyo.Pages.size(), 2);
  EXPECT_TRUE(Page(0).InsatsuOn);
  EXPECT_FALSE(Page(1).InsatsuOn);
  EXPECT_EQ(f.LblPage->text(), QStringLiteral("1/1頁"));
  EXPECT_EQ(
      VisibleLabels(),
      (QStringList{QStringLiteral("男子単(リーグ)"), QStringLiteral("男子単(トーナメント)"),
                   QStringLiteral("女子複(リーグ)"), QStringLiteral("女子複(トーナメント)")}));
  for (int k = 1; k < 4; ++k)
    EXPECT_GT(f.LblHaichi[k]->y(), f.LblHaichi[k - 1]->y());
  // Placing drops the selection, so the region has to be selected again before the next command,
  // as is done below.
  EXPECT_EQ(CurRyoiki, -1);
  EXPECT_EQ(f.Mode, QStringLiteral("領域変更"));
  EXPECT_EQ(f.TxtLeague[0]->palette().color(QPalette::Base), f.ColorPlaced);

  // A placed item is not marked again.
  f.TxtLeague_Click(0);
  // Still the page number and not 999; a mark here would let the same league be placed twice.
  EXPECT_EQ(Taikai.Shumoku[0].YosenLeaguePage, 1);

  // The second page, on the page that is not the last: no page appended.
  f.TxtTop_Click(0);
  Move(100, 100); // the choosing mode selects under the pointer
  ASSERT_EQ(CurRyoiki, 0);
  f.CmdHaichi->click();
  EXPECT_EQ(InsatsuSeigyo.PageCount, 1);
  // Index 4 because the new placement is added after the four already in the region. The reference
  // is taken anew after the second placing.
  const TypHaichi &top = Page(0).Ryoiki[0].Haichi[4];
  EXPECT_EQ(top.Kind, QStringLiteral("上位"));
  // Stored as one less than the count: the top 4 are kept as 3, and the label adds the one back.
  EXPECT_EQ(top.TopNMinus1, 3);
  EXPECT_EQ(VisibleLabels().last(), QStringLiteral("男子単(上位4)"));
}

TEST_F(Placements, ClickingAMarkTwiceTakesItBack) {
  FrmLayout &f = Open();
  f.TxtTournament_Click(1);
  EXPECT_EQ(Taikai.Shumoku[1].TournamentPage, 999);
  // The second click turns 999 back into 0, and the box returns to its normal colour.
  f.TxtTournament_Click(1);
  EXPECT_EQ(Taikai.Shumoku[1].TournamentPage, 0);
  EXPECT_EQ(f.TxtTournament[1]->palette().color(QPalette::Base), f.ColorNormal);
}

TEST_F(Placements, PlacingOnTheEmptyLastPageWithNothingMarkedStillAppendsAPage) {
  FrmLayout &f = Open();
  Drag(20, 20, 100, 100);
  f.CmdHaichi->click();
  EXPECT_EQ(InsatsuSeigyo.PageCount, 1);
  EXPECT_TRUE(Page(0).InsatsuOn);
  // The page is used up by the command itself, even though the region holds nothing.
  EXPECT_EQ(Page(0).Ryoiki[0].HaichiCount, 0);
  EXPECT_EQ(Page(0).Ryoiki[0].BunkatsuV, 1);
}

TEST_F(Placements, ClearingAPageReleasesItsEventsAndDeletesItsRegions) {
  SetPages(1);
  Page(0).InsatsuOn = true;
  TypRyoiki a = Region(20, 100, 20, 100);
  TypHaichi league;
  league.Kind = QStringLiteral("リーグ");
  league.ShumokuIndex = 0;
  TypHaichi bracket;
  bracket.Kind = QStringLiteral("トーナメント");
  bracket.ShumokuIndex = 1;
  a.Haichi = {league, bracket};
  a.HaichiCount = 2;
  AddRegion(0, a);
  TypRyoiki b = Region(20, 100, 120, 200);
  TypHaichi top;
  top.Kind = QStringLiteral("上位");
  top.ShumokuIndex = 0;
  b.Haichi = {top};
  b.HaichiCount = 1;
  AddRegion(0, b);
  // Page numbers in the events count from 1, so 1 means Page(0).
  Taikai.Shumoku[0].YosenLeaguePage = 1;
  Taikai.Shumoku[0].JouiPage = 1;
  Taikai.Shumoku[1].TournamentPage = 1;
  // Marked but named by no placement on the page, so it shows whether clearing releases only what
  // the page holds.
  Taikai.Shumoku[1].YosenLeaguePage = 999;

  FrmLayout &f = Open();
  EXPECT_EQ(VisibleLabels().size(), 3);
  f.CmdClear->click();
  EXPECT_EQ(Taikai.Shumoku[0].YosenLeaguePage, 0);
  EXPECT_EQ(Taikai.Shumoku[0].JouiPage, 0);
  EXPECT_EQ(Taikai.Shumoku[1].TournamentPage, 0);
  EXPECT_EQ(Taikai.Shumoku[1].YosenLeaguePage, 999); // a mark elsewhere stays
  for (const TypRyoiki &r : Page(0).Ryoiki) {
    // Regions are flagged and emptied but stay in the list, so RyoikiCount remains 2 and anything
    // walking the regions has to skip the deleted ones.
    EXPECT_TRUE(r.Deleted);
    EXPECT_EQ(r.HaichiCount, 0);
  }
  EXPECT_EQ(Page(0).RyoikiCount, 2);
  // Clearing takes back neither the print switch nor the page count.
  EXPECT_TRUE(Page(0).InsatsuOn);
  EXPECT_EQ(InsatsuSeigyo.PageCount, 1);
  EXPECT_EQ(CurRyoiki, -1);
  EXPECT_TRUE(VisibleLabels().isEmpty());
  EXPECT_EQ(f.Mode, QStringLiteral("領域変更"));
  // The released league can be marked again.
  f.TxtLeague_Click(0);
  EXPECT_EQ(Taikai.Shumoku[0].YosenLeaguePage, 999);
}

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
  int shows = 0;
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Show)
      ++shows;
    // False passes the event on, so the watched label behaves as it would without the counter.
    return false;
  }
};

// A page read with thousands of regions: clearing it redraws the event list once for the page,
// not once per region (which kept the window busy for seconds), and the list shows the events
// released.
TEST_F(Placements, ClearingAPageOfManyRegionsDrawsTheListOnce) {
  SetPages(1);
  TypHaichi league;
  league.Kind = QStringLiteral("リーグ");
  league.ShumokuIndex = 0;
  TypRyoiki placed = Region(20, 100, 20, 100);
  placed.Haichi = {league};
  placed.HaichiCount = 1;
  AddRegion(0, placed);
  for (int i = 0; i < 2000; ++i)
    AddRegion(0, Region(20, 30, 120, 130));
  Taikai.Shumoku[0].YosenLeaguePage = 1;

  FrmLayout &f = Open();
  // The placed colour at the start makes the normal colour at the end proof that the list was
  // redrawn after the release.
  ASSERT_EQ(f.TxtLeague[0]->palette().color(QPalette::Base), f.ColorPlaced);
  ASSERT_TRUE(f.LblTop->isVisible());
  ShowCounter counter;
  // Installed after Open, so the drawing done while opening is not counted.
  f.LblTop->installEventFilter(&counter);
  f.CmdClear->click();
  f.LblTop->removeEventFilter(&counter);
  // A label being shown again stands for one redraw of the list. Zero passes too, since a redraw
  // need not hide the label first; the colour check below covers that case.
  EXPECT_LE(counter.shows, 1);
  EXPECT_EQ(Taikai.Shumoku[0].YosenLeaguePage, 0);
  EXPECT_EQ(f.TxtLeague[0]->palette().color(QPalette::Base), f.ColorNormal);
  EXPECT_TRUE(std::all_of(Page(0).Ryoiki.begin(), Page(0).Ryoiki.end(),
                          [](const TypRyoiki &r) { return r.Deleted && r.HaichiCount == 0; }));
}

TEST_F(Placements, CancelEmptiesTheRegionAndDeleteRemovesIt) {
  SetPages(1);
  for (int i = 0; i < 2; ++i) {
    // The two regions lie one below the other, at 20 to 100 and at 120 to 200, so the points (50,
    // 50) and (50, 150) used below each hit just one of them.
    TypRyoiki r = Region(20, 100, 20 + 100 * i, 100 + 100 * i);
    TypHaichi h;
    h.Kind = QStringLiteral("トーナメント");
    h.ShumokuIndex = i;
    r.Haichi = {h};
    r.HaichiCount = 1;
    AddRegion(0, r);
    Taikai.Shumoku[i].TournamentPage = 1;
  }
  FrmLayout &f = Open();
  f.SelectRyoikiAt(50, 50);
  f.CmdTorikeshi->click();
  // Cancel empties the region and releases its event but keeps the region itself; the event placed
  // in the other region stays on its page.
  EXPECT_EQ(Page(0).Ryoiki[0].HaichiCount, 0);
  EXPECT_FALSE(Page(0).Ryoiki[0].Deleted);
  EXPECT_EQ(Taikai.Shumoku[0].TournamentPage, 0);
  EXPECT_EQ(Taikai.Shumoku[1].TournamentPage, 1);
  EXPECT_EQ(CurRyoiki, -1);

  f.SelectRyoikiAt(50, 150);
  f.CmdSakujo->click();
  EXPECT_TRUE(Page(0).Ryoiki[1].Deleted);
  EXPECT_EQ(Taikai.Shumoku[1].TournamentPage, 0);
  EXPECT_EQ(CurRyoiki, -1);
  EXPECT_EQ(f.Mode, QStringLiteral("領域変更"));
  // White again where the region was, so deleting also repaints the page.
  EXPECT_EQ(Pixel(50, 150), QColor(255, 255, 255));

  // Without a selection the commands do nothing.
  f.CmdTorikeshi->click();
  f.CmdSakujo->click();
  EXPECT_FALSE(Page(0).Ryoiki[0].Deleted);
}

TEST_F(Placements, APlacementNamingNoEventReleasesNoEvent) {
  SetPages(1);
  TypRyoiki r = Region(20, 100, 20, 100);
  TypHaichi lost;
  lost.Kind = QStringLiteral("リーグ");
  lost.ShumokuIndex = -1;
  TypHaichi far;
  far.Kind = QStringLiteral("上位");
  // Out of range like the -1 above. Both placements still get a label, but without an event name
  // in front.
  far.ShumokuIndex = 7;
  TypHaichi ok;
  ok.Kind = QStringLiteral("リーグ");
  ok.ShumokuIndex = 1;
  r.Haichi = {lost, far, ok};
  r.HaichiCount = 3;
  AddRegion(0, r);
  // Event 0 is on this page although no placement names it. If a bad index were taken for 0, its
  // page number would be lost.
  Taikai.Shumoku[0].YosenLeaguePage = 1;
  Taikai.Shumoku[1].YosenLeaguePage = 1;
  FrmLayout &f = Open();
  EXPECT_EQ(VisibleLabels(), (QStringList{QStringLiteral("(リーグ)"), QStringLiteral("(上位1)"),
                                          QStringLiteral("女子複(リーグ)")}));
  f.SelectRyoikiAt(50, 50);
  f.CmdTorikeshi->click();
  EXPECT_EQ(Taikai.Shumoku[0].YosenLeaguePage, 1);
  EXPECT_EQ(Taikai.Shumoku[1].YosenLeaguePage, 0);
}

TEST_F(Placements, ADeletedRegionSelectedByAPageChangeTakesNoPlacement) {
  SetPages(1);
  TypRyoiki gone = Region(20, 100, 20, 100);
  gone.Deleted = true;
  AddRegion(1, gone);
  Taikai.Shumoku[0].YosenLeaguePage = 999;
  FrmLayout &f = Open();
  f.HScPage->setValue(1);
  // A page change selects region 0 without regard to its Deleted flag, so each command has to
  // check the flag itself.
  ASSERT_EQ(CurRyoiki, 0);
  f.CmdHaichi->click();
  f.CmdSankasha->click();
  f.CmdMojiretsu->click(); // would open the template dialog; the test would hang if it did
  f.CmdTorikeshi->click();
  EXPECT_EQ(Page(1).Ryoiki[0].HaichiCount, 0);
  // The mark survives, so the league can still be placed in another region.
  EXPECT_EQ(Taikai.Shumoku[0].YosenLeaguePage, 999);
  EXPECT_EQ(InsatsuSeigyo.PageCount, 1);
  EXPECT_FALSE(Page(1).InsatsuOn);
}

TEST_F(Placements, RosterGoesIntoAnEmptyRegionOnly) {
  FrmLayout &f = Open();
  Drag(20, 20, 190, 280);
  f.CmdSankasha->click();
  const TypRyoiki &r = Page(0).Ryoiki[0];
  ASSERT_EQ(r.HaichiCount, 1);
  EXPECT_EQ(r.Haichi[0].Kind, QStringLiteral("参加者名簿"));
  EXPECT_EQ(r.Haichi[0].Name, QStringLiteral("参加者名簿"));
  // A roster belongs to no event, so code that uses the index has to allow for -1.
  EXPECT_EQ(r.Haichi[0].ShumokuIndex, -1);
  EXPECT_EQ(InsatsuSeigyo.PageCount, 1);
  EXPECT_TRUE(Page(0).InsatsuOn);
  EXPECT_EQ(VisibleLabels(), QStringList{QStringLiteral("参加者名簿")});
  // Still selected; a second roster is refused.
  EXPECT_EQ(CurRyoiki, 0);
  f.CmdSankasha->click();
  EXPECT_EQ(Page(0).Ryoiki[0].HaichiCount, 1);
}

// Runs `step` on the template dialog once it is shown modally.
void OnTemplateDialog(std::function<void(FrmBunshou &)> step) {
  // Call it before the click that opens the dialog: that click returns only once the dialog is
  // closed, so the step has to run from the dialog's own event loop. A step must close the dialog,
  // or the caller waits on.
  QTimer::singleShot(0, [step] {
    auto *d = qobject_cast<FrmBunshou *>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    step(*d);
  });
}

TEST_F(Placements, ATemplateOfTwoLinesBecomesATextPlacement) {
  Bunshou.Count = 2;
  Bunshou.Head = 0;
  Bunshou.Name = {QStringLiteral("表彰のことば"), QStringLiteral("閉会のことば")};
  Bunshou.Text = {QStringLiteral("あなたは\r\n優秀な成績を"), QStringLiteral("ありがとう")};
  Bunshou.Flag = {false, false};
  Bunshou.NextIndex = {1, -1};
  FrmLayout &f = Open();
  Drag(20, 20, 190, 100);
  OnTemplateDialog([](FrmBunshou &d) {
    d.CmbFont->setCurrentText(QStringLiteral("ＭＳ ゴシック"));
    d.CmdReturn->click();
  });
  f.CmdMojiretsu->click();
  const TypRyoiki &r = Page(0).Ryoiki[0];
  ASSERT_EQ(r.HaichiCount, 1);
  const TypHaichi &h = r.Haichi[0];
  EXPECT_EQ(h.Kind, QStringLiteral("文字列"));
  EXPECT_EQ(h.Name, QStringLiteral("表彰のことば"));
  // The "\r\n" in the template splits its text into two lines, and neither keeps the break.
  EXPECT_EQ(h.Block.LineCount, 2);
  EXPECT_EQ(h.Block.Lines,
            (QStringList{QStringLiteral("あなたは"), QStringLiteral("優秀な成績を")}));
  EXPECT_EQ(h.Block.Font, QStringLiteral("ＭＳ ゴシック"));
  EXPECT_EQ(h.ShumokuIndex, -1);
  EXPECT_EQ(InsatsuSeigyo.PageCount, 1);
  EXPECT_TRUE(Page(0).InsatsuOn);
  EXPECT_EQ(VisibleLabels(), QStringList{QStringLiteral("表彰のことば")});
  EXPECT_TRUE(f.CmdReturn->isEnabled());
  // Differs from the placing of events, which ends in 領域変更.
  EXPECT_EQ(f.Mode, QStringLiteral("領域変形"));

  // The region holds a placement now: no second text.
  f.CmdMojiretsu->click();
  EXPECT_EQ(Page(0).Ryoiki[0].HaichiCount, 1);
}

TEST_F(Placements, ClosingTheTemplateDialogWithItsCloseBoxPlacesNothing) {
  // What an earlier 戻　る handed back must not be placed again.
  SelBunshouName = QStringLiteral("閉会のことば");
  // The table is left empty here, so only these leftover results could end up in the region. The
  // close box has to empty the text for the command to see that nothing was chosen.
  SelBunshouText = QStringLiteral("ありがとう");
  FrmLayout &f = Open();
  Drag(20, 20, 190, 100);
  OnTemplateDialog([](FrmBunshou &d) { d.close(); });
  f.CmdMojiretsu->click();
  EXPECT_EQ(Page(0).Ryoiki[0].HaichiCount, 0);
  EXPECT_EQ(InsatsuSeigyo.PageCount, 0);
}

// A scroll bar takes no focus: a count typed into a top-places box and followed by a page or
// list scroll belongs to the event the row showed while it was typed, and no other event's.
TEST_F(Placements, ATopCountTypedBeforeAScrollIsKeptForItsOwnEvent) {
  QList<TypShumoku> events;
  for (int i = 0; i < 14; ++i)
    events << Event(QStringLiteral("種目%1").arg(i), 0, i == 13 ? 0 : 1, 16);
  SetEvents(events);
  SetPages(1);
  struct Case {
    const char *what;
    std::function<void(FrmLayout &)> scroll;
  };
  // Scrolling the list by 2 puts event 13 into row 11, where event 11 was. A count saved by the
  // row's new event would land on 13.
  const QList<Case> cases = {
      {"page", [](FrmLayout &f) { f.HScPage->setValue(1); }},
      {"list", [](FrmLayout &f) { f.VScShumoku->setValue(2); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Restored for each case, because the one before leaves event 11 at 2.
    for (TypShumoku &e : Taikai.Shumoku)
      e.JouiCount = 8;
    FrmLayout &f = Open();
    f.TxtTop[11]->setFocus();
    QApplication::processEvents();
    // Selects the 8 shown, so that the typed 2 replaces it and does not make 82 or 28.
    f.TxtTop[11]->selectAll();
    QTest::keyClicks(f.TxtTop[11], QStringLiteral("2"));
    c.scroll(f);
    QApplication::processEvents();
    // The box loses the focus only now, after the scroll. Its leave handling must not store the 2
    // again for whichever event the row shows by then.
    f.CmdReturn->setFocus();
    QApplication::processEvents();
    for (int e = 0; e < 14; ++e)
      EXPECT_EQ(Taikai.Shumoku[e].JouiCount, e == 11 ? 2 : 8) << e;
    w.reset();
  }
}

TEST_F(Placements, BadNumbersInTheGridAndTopBoxesAreRefused) {
  FrmLayout &f = Open();
  QWidget *elsewhere = f.CmdReturn;
  f.TxtBunkatsuH->setFocus();
  QApplication::processEvents();
  // Not a number, empty, below zero and too large: each puts the box back to 1.
  for (const char *bad : {"x", "", "-1", "1000"}) {
    f.TxtBunkatsuH->setFocus();
    f.TxtBunkatsuH->setText(QString::fromLatin1(bad));
    elsewhere->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.TxtBunkatsuH->text(), QStringLiteral("1")) << bad;
  }
  f.TxtBunkatsuV->setFocus();
  // A full-width digit counts as a number and stays as typed; it is not rewritten to a plain 3.
  f.TxtBunkatsuV->setText(QStringLiteral("３"));
  elsewhere->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(f.TxtBunkatsuV->text(), QStringLiteral("３"));

  // Top places: the stored count stays and shows again.
  ASSERT_EQ(Taikai.Shumoku[0].JouiCount, 4);
  for (const char *bad : {"abc", "", "-2"}) {
    f.TxtTop[0]->setFocus();
    f.TxtTop[0]->setText(QString::fromLatin1(bad));
    Leave(f.TxtTop[0], elsewhere);
    EXPECT_EQ(Taikai.Shumoku[0].JouiCount, 4) << bad;
    EXPECT_EQ(f.TxtTop[0]->text(), QStringLiteral("4")) << bad;
  }
  f.TxtTop[0]->setFocus();
  f.TxtTop[0]->setText(QStringLiteral("2"));
  elsewhere->setFocus();
  QApplication::processEvents();
  // A valid count is stored when the focus leaves the box, with no further command needed.
  EXPECT_EQ(Taikai.Shumoku[0].JouiCount, 2);
}

} // namespace
