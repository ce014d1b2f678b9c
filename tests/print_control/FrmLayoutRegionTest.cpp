// Region editing on the layout editor's page picture, driven by mouse events in millimetres.
#include "LayoutFixture.h"
#include "shared/dModLayout.h"

#include <QPushButton>
#include <QScrollBar>

namespace {

using namespace layout_test;

const QColor Cyan{0, 255, 255};
const QColor Red{255, 0, 0};
const QColor White{255, 255, 255};

using RegionEditing = LayoutTest;

// The arguments go both X edges first, then both Y edges, the order Region() takes too, and not
// corner by corner as LblRyouiki prints them. The floats are compared exactly, which works because
// the editor stores whole millimetres.
void ExpectRect(const TypRyoiki &r, float x1, float x2, float y1, float y2) {
  EXPECT_EQ(r.X1, x1);
  EXPECT_EQ(r.X2, x2);
  EXPECT_EQ(r.Y1, y1);
  EXPECT_EQ(r.Y2, y2);
}

TEST_F(RegionEditing, PressAndReleaseAtOnePointAddsAZeroSizeRegionWithAnyButton) {
  FrmLayout &f = Open();
  // A page without regions: the press starts a new one whatever the mode.
  EXPECT_EQ(f.Mode, QStringLiteral("領域変形"));
  // The right button is used on purpose: the press must start a region without looking at which
  // button it was.
  Press(50, 60, Qt::RightButton);
  EXPECT_EQ(f.Mode, QStringLiteral("領域作成中"));
  Release(50, 60, Qt::RightButton);
  // Asserted rather than expected, since the next lines index Ryoiki[0].
  ASSERT_EQ(Page(0).RyoikiCount, 1);
  ExpectRect(Page(0).Ryoiki[0], 50, 50, 60, 60);
  EXPECT_EQ(Page(0).Ryoiki[0].TournamentForm, 0);
  EXPECT_EQ(CurRyoiki, 0);
  EXPECT_EQ(f.Mode, QStringLiteral("領域変形"));
  EXPECT_TRUE(f.Handle.isEmpty());
}

TEST_F(RegionEditing, DragAddsARegionWithTheGridOfTheBoxesAndShowsItsCorners) {
  FrmLayout &f = Open();
  // The grid boxes are filled before the drag because the new region takes its columns and rows
  // from them when it is stored.
  f.TxtBunkatsuH->setText(QStringLiteral("2"));
  f.TxtBunkatsuV->setText(QStringLiteral("3"));
  Move(30, 30);
  Press(30, 30);
  // With the button down the label shows both corners of the band; with no drag going on it shows
  // just the pointer's position, as checked further down.
  Move(80, 60);
  EXPECT_EQ(f.LblRyouiki->text(), QStringLiteral("(30,30)-(80,60)"));
  Release(80, 60);
  ASSERT_EQ(Page(0).RyoikiCount, 1);
  const TypRyoiki &r = Page(0).Ryoiki[0];
  ExpectRect(r, 30, 80, 30, 60);
  EXPECT_EQ(r.BunkatsuH, 2);
  EXPECT_EQ(r.BunkatsuV, 3);
  EXPECT_EQ(r.HaichiCount, 0);
  EXPECT_FALSE(r.Deleted);
  EXPECT_EQ(CurRyoiki, 0);
  // Drawn selected: cyan inside, red outline; the band is gone from the white paper.
  EXPECT_EQ(Pixel(40, 35), Cyan);
  // x = 30 is the left edge itself, and y = 45 lies midway between 30 and 60, clear of the
  // corners.
  EXPECT_EQ(Pixel(30, 45), Red);
  EXPECT_EQ(Pixel(100, 30), White);

  // A second region from the button; not-numeric grid boxes give no grid.
  f.CmdRyouiki->click();
  EXPECT_EQ(CurRyoiki, -1);
  EXPECT_EQ(f.Mode, QStringLiteral("領域作成"));
  Move(100, 100);
  EXPECT_EQ(f.LblRyouiki->text(), QStringLiteral("(100,100)"));
  f.TxtBunkatsuH->setText(QString());
  // The column box is empty at this point, so the new region gets 0 columns rather than the 2 used
  // before.
  Drag(100, 100, 150, 140);
  ASSERT_EQ(Page(0).RyoikiCount, 2);
  EXPECT_EQ(Page(0).Ryoiki[1].BunkatsuH, 0);
  EXPECT_EQ(CurRyoiki, 1);
}

TEST_F(RegionEditing, RegionsDrawnOrReshapedBackwardsAreStoredInOrderAndCanBeSelectedAgain) {
  FrmLayout &f = Open();
  // Drawn from the bottom right to the top left: the press gives 80,60 and the release 30,30, and
  // storing swaps both pairs so that X1 <= X2 and Y1 <= Y2.
  Drag(80, 60, 30, 30);
  ASSERT_EQ(Page(0).RyoikiCount, 1);
  ExpectRect(Page(0).Ryoiki[0], 30, 80, 30, 60);
  // A new region stays selected, so it is unselected first; otherwise CurRyoiki would be 0 whether
  // or not the hit test found anything.
  f.UnselectRyoiki();
  f.SelectRyoikiAt(50, 45);
  EXPECT_EQ(CurRyoiki, 0);

  // The left edge dragged past the right one.
  Move(31, 45);
  ASSERT_EQ(f.Handle, QStringLiteral("左"));
  // The pointer is 1 mm inside the left edge and 15 mm from top and bottom, so just X1 follows it.
  // Released at 100, X1 has passed X2 = 80, and the pair is stored as 80 to 100.
  Press(31, 45);
  Move(100, 45);
  Release(100, 45);
  ExpectRect(Page(0).Ryoiki[0], 80, 100, 30, 60);
  f.UnselectRyoiki();
  f.SelectRyoikiAt(90, 45);
  EXPECT_EQ(CurRyoiki, 0);
}

TEST_F(RegionEditing, ALoadedBackwardsRegionStaysAsStored) {
  SetPages(1);
  // Put straight into the page data, so the ordering done when a mouse drag ends does not apply:
  // X1 = 80 and X2 = 30 stay reversed.
  AddRegion(0, Region(80, 30, 60, 30));
  FrmLayout &f = Open();
  // The point lies within the painted area, yet the hit test finds no region there, and neither
  // opening nor selecting reorders the stored edges.
  f.SelectRyoikiAt(50, 45);
  EXPECT_EQ(CurRyoiki, -1);
  ExpectRect(Page(0).Ryoiki[0], 80, 30, 60, 30);
  // Still drawn, whatever the corners' order.
  EXPECT_EQ(Pixel(50, 45), Cyan);
}

TEST_F(RegionEditing, GrabZonesSetTheHandleAndThePointer) {
  // Points 2 mm inside an edge of the 20 to 70 square grab that edge, and near two edges they grab
  // the corner. In the 8 mm square the point 102,104 is 4 mm from both top and bottom, and the
  // bottom is chosen.
  struct Case {
    TypRyoiki region;
    float x, y;
    const char16_t *handle;
    Qt::CursorShape shape;
  } cases[] = {
      {Region(20, 70, 20, 70), 45, 45, u"移動", Qt::SizeAllCursor},
      {Region(20, 70, 20, 70), 22, 45, u"左", Qt::SizeHorCursor},
      {Region(20, 70, 20, 70), 68, 45, u"右", Qt::SizeHorCursor},
      {Region(20, 70, 20, 70), 45, 22, u"上", Qt::SizeVerCursor},
      {Region(20, 70, 20, 70), 45, 68, u"下", Qt::SizeVerCursor},
      {Region(20, 70, 20, 70), 22, 22, u"左上", Qt::SizeFDiagCursor},
      {Region(20, 70, 20, 70), 22, 68, u"左下", Qt::SizeBDiagCursor},
      {Region(20, 70, 20, 70), 68, 22, u"右上", Qt::SizeBDiagCursor},
      {Region(20, 70, 20, 70), 68, 68, u"右下", Qt::SizeFDiagCursor},
      {Region(20, 70, 20, 70), 25, 45, u"移動", Qt::SizeAllCursor}, // 5 mm is outside the zone
      {Region(20, 70, 20, 70), 90, 45, u"", Qt::ArrowCursor},
      // Narrow regions: the left edge wins over the right, the bottom over the top.
      {Region(100, 108, 100, 140), 103, 120, u"左", Qt::SizeHorCursor},
      {Region(100, 108, 100, 108), 102, 104, u"左下", Qt::SizeBDiagCursor},
  };
  for (const Case &c : cases) {
    SetPages(1);
    AddRegion(0, c.region);
    FrmLayout &f = Open();
    // Handles belong to the selected region, so it is selected first, 1 mm inside its top left
    // corner; for the narrow ones that is 101,101.
    f.SelectRyoikiAt(int32_t(c.region.X1 + 1), int32_t(c.region.Y1 + 1));
    ASSERT_EQ(CurRyoiki, 0);
    Move(c.x, c.y);
    EXPECT_EQ(f.Handle, QString::fromUtf16(c.handle)) << c.x << "," << c.y;
    EXPECT_EQ(f.PicPage->cursor().shape(), c.shape) << c.x << "," << c.y;
    // The window goes before the next case sets up its page and opens a new one.
    w.reset();
  }
}

TEST_F(RegionEditing, MoveHandleMovesAllFourEdges) {
  SetPages(1);
  AddRegion(0, Region(30, 80, 30, 60));
  FrmLayout &f = Open();
  f.SelectRyoikiAt(55, 45);
  Move(55, 45);
  ASSERT_EQ(f.Handle, QStringLiteral("移動"));
  Press(55, 45);
  EXPECT_EQ(f.Mode, QStringLiteral("変形処理"));
  // The shift is counted from the press point: 58 - 55 = +3 across and 43 - 45 = -2 down turn
  // 30,30 and 80,60 into 33,28 and 83,58.
  Move(58, 43);
  EXPECT_EQ(f.LblRyouiki->text(), QStringLiteral("(33,28)-(83,58)"));
  // The stored region changes only on release.
  ExpectRect(Page(0).Ryoiki[0], 30, 80, 30, 60);
  Move(60, 40);
  Release(60, 40);
  // The last position alone counts, +5 and -5 from the press; the earlier move is not added to it.
  ExpectRect(Page(0).Ryoiki[0], 35, 85, 25, 55);
  EXPECT_EQ(f.Mode, QStringLiteral("領域変形"));
  EXPECT_EQ(CurRyoiki, 0);
  // x = 84 is covered only by the new place (35 to 85) and x = 32 only by the old one (30 to 80),
  // so the pair shows that the page was redrawn and not just painted over.
  EXPECT_EQ(Pixel(84, 40), Cyan);
  EXPECT_EQ(Pixel(32, 40), White);
}

TEST_F(RegionEditing, CornerHandleMovesTwoEdgesToThePointer) {
  SetPages(1);
  AddRegion(0, Region(30, 80, 30, 60));
  FrmLayout &f = Open();
  f.SelectRyoikiAt(55, 45);
  Move(78, 58);
  ASSERT_EQ(f.Handle, QStringLiteral("右下"));
  Press(78, 58);
  Move(120, 90);
  Release(120, 90);
  // The grabbed edges jump to the pointer and do not keep the 2 mm between press and edge:
  // shifting by the distance moved would give 122 and 92.
  ExpectRect(Page(0).Ryoiki[0], 30, 120, 30, 90);
}

TEST_F(RegionEditing, HitTestPicksTheRegionWithTheNearestEdgeAndTheLowerIndexOnATie) {
  SetPages(1);
  AddRegion(0, Region(20, 70, 20, 70));
  AddRegion(0, Region(40, 60, 30, 60));
  AddRegion(0, Region(40, 60, 30, 60));
  struct Case {
    int32_t x, y;
    int32_t hit;
  } cases[] = {
      {45, 45,
       1}, // 5 mm from the left edge of regions 1 and 2, 25 from region 0's: the lower index
      {39, 45, 0},  // only region 0 holds it
      {70, 70, 0},  // edges belong to the region
      {90, 90, -1}, // no region
  };
  FrmLayout &f = Open();
  for (const Case &c : cases) {
    // Cleared before each case, so a hit left from the previous one cannot pass for a new one.
    f.UnselectRyoiki();
    f.SelectRyoikiAt(c.x, c.y);
    EXPECT_EQ(CurRyoiki, c.hit) << c.x << "," << c.y;
  }
  // A deleted region is never hit.
  Page(0).Ryoiki[1].Deleted = true;
  f.UnselectRyoiki();
  f.SelectRyoikiAt(45, 45);
  // Region 2 has the same edges as the deleted region 1 and takes its place in the tie. Deleting
  // leaves a marked entry in the list, so the index stays 2.
  EXPECT_EQ(CurRyoiki, 2);
}

TEST_F(RegionEditing, ChoosingModeSelectsUnderThePointerAndTheNextPressEditsAgain) {
  SetPages(1);
  AddRegion(0, Region(20, 70, 20, 70));
  FrmLayout &f = Open();
  f.Mode = QStringLiteral("領域変更");
  // In this mode moving the pointer is enough to select; no button is pressed.
  Move(45, 45);
  EXPECT_EQ(CurRyoiki, 0);
  EXPECT_EQ(f.LblRyouiki->text(), QStringLiteral("(45,45)"));
  EXPECT_EQ(Pixel(20, 45), Red);
  Move(46, 46);
  EXPECT_EQ(CurRyoiki, 0);
  // Onto empty paper: unselected and drawn plain.
  Move(100, 100);
  EXPECT_EQ(CurRyoiki, -1);
  EXPECT_EQ(Pixel(20, 45), Cyan);
  // This press just ends the choosing. It falls on empty paper, but the page has a region, so no
  // new one is started.
  Press(100, 100);
  EXPECT_EQ(f.Mode, QStringLiteral("領域変形"));
  EXPECT_EQ(Page(0).RyoikiCount, 1);
}

TEST_F(RegionEditing, OnAPageOfDeletedRegionsOnlyTheButtonStartsANewRegion) {
  SetPages(1);
  TypRyoiki gone = Region(20, 70, 20, 70);
  gone.Deleted = true;
  AddRegion(0, gone);
  FrmLayout &f = Open();
  Drag(100, 100, 150, 150);
  // RyoikiCount includes deleted entries, so this page does not count as one without regions and
  // the drag creates nothing.
  EXPECT_EQ(Page(0).RyoikiCount, 1);
  f.CmdRyouiki->click();
  Drag(100, 100, 150, 150);
  ASSERT_EQ(Page(0).RyoikiCount, 2);
  // The new region is appended at index 1; the deleted entry at 0 is not reused.
  ExpectRect(Page(0).Ryoiki[1], 100, 150, 100, 150);
}

TEST_F(RegionEditing, PositionsRoundHalfToEvenMillimetres) {
  FrmLayout &f = Open();
  // 30.5 tells this rounding from half-up, which would give 31, and 31.5 tells it from cutting
  // off, which would give 31 as well.
  struct Case {
    float x;
    int32_t whole;
  } cases[] = {{30.5f, 30}, {31.5f, 32}, {30.49f, 30}, {30.51f, 31}};
  for (const Case &c : cases) {
    f.CmdRyouiki->click();
    // The handlers are called directly with millimetres, since a pixel is about 0.56 mm wide (210
    // mm over 375 pixels) and could not tell 30.49 from 30.51.
    f.PicPage_MouseDown(c.x, c.x);
    f.PicPage_MouseUp(c.x, c.x);
    const TypRyoiki &r = Page(0).Ryoiki.last();
    EXPECT_EQ(r.X1, float(c.whole)) << c.x;
    EXPECT_EQ(r.Y2, float(c.whole)) << c.x;
  }
}

} // namespace
