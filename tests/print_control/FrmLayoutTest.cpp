// The layout editor window: fitting the page to the paper, page label and navigation, the full
// drawing of a page with its placement labels, the drawing primitives, and closing.
#include "LayoutFixture.h"
#include "shared/dModLayout.h"

#include <QPushButton>
#include <QScrollBar>
#include <cmath>
#include <limits>

namespace {

using namespace layout_test;

const QColor Grey{192, 192, 192};
const QColor White{255, 255, 255};
const QColor Cyan{0, 255, 255};
const QColor Blue{0, 0, 255};
const QColor Red{255, 0, 0};

using FrmLayoutWindow = LayoutTest;

TEST_F(FrmLayoutWindow, PaperFillsTheBoxHeightInPortraitAndTheWidthInLandscape) {
  // The box: 5625, 30, 5630 x 7950 twips = 375, 2, 375 x 530 pixels.
  struct Case {
    float w, h;
    QRect expected;
  } cases[] = {
      // Portrait: full height, centred across.
      {210, 297, QRect(375, 2, 375, 530)},
      // Landscape: full width, centred down (530 - 265) / 2 below the top.
      {297, 210, QRect(375, 134, 375, 265)},
  };
  for (const Case &c : cases) {
    InsatsuSeigyo.PaperWidth = c.w;
    InsatsuSeigyo.PaperHeight = c.h;
    FrmLayout &f = Open();
    EXPECT_EQ(f.PicPage->geometry(), c.expected) << c.w;
    EXPECT_EQ(f.PicPage->ScaleWidth(), c.w);
    // Grey paper outside the margins, white printable area.
    EXPECT_EQ(Pixel(5, 5), Grey) << c.w;
    EXPECT_EQ(Pixel(c.w / 2, c.h / 2), White) << c.w;
    EXPECT_EQ(Pixel(c.w - 10, c.h / 2), Grey) << c.w;
    w.reset();
  }
}

TEST_F(FrmLayoutWindow, PageLabelCountsFromOneAndTheScrollBarReachesTheEmptyLastPage) {
  FrmLayout &f = Open();
  EXPECT_EQ(f.LblPage->text(), QStringLiteral("1/0頁"));
  EXPECT_EQ(f.HScPage->maximum(), 0);
  w.reset();

  SetPages(3);
  FrmLayout &g = Open();
  EXPECT_EQ(g.HScPage->maximum(), 3);
  g.HScPage->setValue(3);
  EXPECT_EQ(CurPage, 3);
  EXPECT_EQ(g.LblPage->text(), QStringLiteral("4/3頁"));
}

TEST_F(FrmLayoutWindow, OpeningDropsASelectionLeftFromAnEarlierOpening) {
  SetPages(2);
  AddRegion(0, Region(20, 100, 20, 100));
  AddRegion(1, Region(20, 100, 20, 100));
  AddRegion(1, Region(20, 100, 120, 200));
  // The last opening ended on page 2 with its second region selected.
  CurRyoiki = 1;
  Taikai.Shumoku[0].YosenLeaguePage = 999;
  FrmLayout &f = Open();
  EXPECT_EQ(CurPage, 0);
  EXPECT_EQ(CurRyoiki, -1);
  f.CmdHaichi->click();
  EXPECT_EQ(Page(0).Ryoiki[0].HaichiCount, 0);
  EXPECT_EQ(Taikai.Shumoku[0].YosenLeaguePage, 999);
  // Nothing outlined in red on the opened page.
  EXPECT_EQ(Pixel(20, 60), Cyan);
}

TEST_F(FrmLayoutWindow, CaptionsNameTheEventAndTheKindOrTheTemplate) {
  struct Case {
    const char16_t *kind;
    const char16_t *name;
    int32_t event;
    int32_t topNMinus1;
    const char16_t *caption;
  } cases[] = {
      {u"リーグ", u"", 0, 0, u"男子単(リーグ)"},
      {u"トーナメント", u"", 1, 0, u"女子複(トーナメント)"},
      {u"上位", u"", 0, 7, u"男子単(上位8)"},
      {u"文字列", u"閉会のことば", -1, 0, u"閉会のことば"},
      {u"参加者名簿", u"参加者名簿", -1, 0, u"参加者名簿"},
      // An event the tournament does not have: the kind alone.
      {u"リーグ", u"", -1, 0, u"(リーグ)"},
      {u"トーナメント", u"", 3, 0, u"(トーナメント)"},
  };
  for (const Case &c : cases) {
    TypHaichi h;
    h.Kind = QString::fromUtf16(c.kind);
    h.Name = QString::fromUtf16(c.name);
    h.ShumokuIndex = c.event;
    h.TopNMinus1 = c.topNMinus1;
    EXPECT_EQ(FrmLayout::HaichiCaption(h), QString::fromUtf16(c.caption));
  }
}

TEST_F(FrmLayoutWindow, FullDrawingShowsLiveRegionsWithTheirGridAndStackedLabels) {
  SetPages(1);
  TypRyoiki a = Region(20, 100, 20, 100);
  a.BunkatsuH = 2;
  a.BunkatsuV = 2;
  TypHaichi league;
  league.Kind = QStringLiteral("リーグ");
  league.ShumokuIndex = 0;
  TypHaichi top;
  top.Kind = QStringLiteral("上位");
  top.ShumokuIndex = 1;
  top.TopNMinus1 = 1;
  a.Haichi = {league, top};
  a.HaichiCount = 2;
  AddRegion(0, a);
  TypRyoiki gone = Region(120, 180, 20, 100);
  gone.Deleted = true;
  TypHaichi roster;
  roster.Kind = roster.Name = QStringLiteral("参加者名簿");
  gone.Haichi = {roster};
  gone.HaichiCount = 1;
  AddRegion(0, gone);

  FrmLayout &f = Open();
  // Cyan cells, blue grid lines through the middle; the deleted region is not drawn.
  EXPECT_EQ(Pixel(40, 80), Cyan);
  EXPECT_EQ(Pixel(60, 80), Blue);
  EXPECT_EQ(Pixel(40, 60), Blue);
  EXPECT_EQ(Pixel(150, 60), White);
  EXPECT_EQ(VisibleLabels(),
            (QStringList{QStringLiteral("男子単(リーグ)"), QStringLiteral("女子複(上位2)")}));
  // One label height apart, 1 mm inside the region's corner, 2 mm narrower than the region.
  QLabel *first = f.LblHaichi[0];
  QLabel *second = f.LblHaichi[1];
  EXPECT_EQ(first->pos(), f.PicPage->ToPixel(21, 21));
  EXPECT_EQ(second->y() - first->y(), first->height());
  EXPECT_NEAR(first->width(), 78 * 375 / 210.0, 1.0);

  // Redrawn with the region selected: red outline, the selection unchanged; labels reused.
  CurRyoiki = 0;
  f.DrawLayoutPage();
  EXPECT_EQ(Pixel(20, 60), Red);
  EXPECT_EQ(CurRyoiki, 0);
  EXPECT_EQ(f.LblHaichi.size(), 2);
  EXPECT_EQ(VisibleLabels().size(), 2);
}

// 位置=-1e39,1e39,-1e39,1e39 in a results file reads as the infinite edges of a float: the grid
// lines of such a region lie at no number, and are taken far off the picture like any other
// point out of reach.
TEST_F(FrmLayoutWindow, GridOfARegionWithInfiniteEdgesStaysWithinThePaintersRange) {
  const float inf = std::numeric_limits<float>::infinity();
  SetPages(1);
  TypRyoiki r = Region(-inf, inf, -inf, inf);
  r.BunkatsuH = 2;
  r.BunkatsuV = 2;
  AddRegion(0, r);
  FrmLayout &f = Open();
  const float middle = r.X1 + (r.X2 - r.X1) / 2;
  ASSERT_TRUE(std::isnan(middle));
  for (const QPoint p : {f.PicPage->ToPixel(middle, 10), f.PicPage->ToPixel(10, middle)}) {
    EXPECT_GE(p.x(), -100000);
    EXPECT_LE(p.x(), 100000);
    EXPECT_GE(p.y(), -100000);
    EXPECT_LE(p.y(), 100000);
  }
  // The region covers the paper; no grid line crosses it.
  EXPECT_EQ(Pixel(60, 60), Cyan);
  EXPECT_EQ(Pixel(105, 148), Cyan);
}

TEST_F(FrmLayoutWindow, MovingToAPageWhoseRegionsAreAllDeletedSelectsRegionZeroWithoutDrawingIt) {
  SetPages(2);
  TypRyoiki gone = Region(20, 100, 20, 100);
  gone.Deleted = true;
  AddRegion(1, gone);
  FrmLayout &f = Open();
  f.HScPage->setValue(1);
  EXPECT_EQ(CurRyoiki, 0);
  EXPECT_EQ(Pixel(60, 60), White);
  // Dropping that selection does not paint the deleted region either.
  f.CmdRyouiki->click();
  EXPECT_EQ(CurRyoiki, -1);
  EXPECT_EQ(Pixel(60, 60), White);
  f.HScPage->setValue(2);
  EXPECT_EQ(CurRyoiki, -1);
  EXPECT_EQ(f.LblPage->text(), QStringLiteral("3/2頁"));
}

TEST_F(FrmLayoutWindow, RubberBandDrawnTwiceGivesThePictureBack) {
  SetPages(1);
  AddRegion(0, Region(20, 100, 20, 100));
  FrmLayout &f = Open();
  const QImage before = f.PicPage->Canvas();
  // Across the white paper, a region and the grey border.
  const TypLayoutRect band{5, 150, 50, 60};
  f.DrawRubberBand(band);
  EXPECT_NE(f.PicPage->Canvas(), before);
  EXPECT_NE(Pixel(80, 50), Cyan);
  f.DrawRubberBand(band);
  EXPECT_EQ(f.PicPage->Canvas(), before);
  // Corners in either order draw the same band.
  f.DrawRubberBand(band);
  f.DrawRubberBand({150, 5, 60, 50});
  EXPECT_EQ(f.PicPage->Canvas(), before);
}

TEST_F(FrmLayoutWindow, SelectedLookTakesTheGridBoxesWhenTheRegionHasNoColumns) {
  FrmLayout &f = Open();
  f.TxtBunkatsuH->setText(QStringLiteral("2"));
  f.TxtBunkatsuV->setText(QStringLiteral("1"));
  f.DrawRyoikiSelected({20, 100, 20, 100}, 0, 5);
  EXPECT_EQ(Pixel(60, 40), Blue); // the column line from the boxes
  EXPECT_EQ(Pixel(40, 60), Cyan); // no row lines
  EXPECT_EQ(Pixel(100, 40), Red);
  // The plain look draws no lines for a region without columns.
  f.DrawRyoiki({120, 180, 20, 100}, 0, 5);
  EXPECT_EQ(Pixel(150, 60), Cyan);
  // A grid finer than the picture's pixels paints the region blue and takes no time.
  f.DrawRyoiki({120, 180, 120, 200}, 1000000000, 1000000000);
  EXPECT_EQ(Pixel(150, 160), Blue);
}

TEST_F(FrmLayoutWindow, CloseBoxIsRefusedAndReturnCloses) {
  FrmLayout &f = Open();
  f.close();
  EXPECT_TRUE(f.isVisible());
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("終了はメニューを選択して下さい"));
  EXPECT_EQ(seams.messages[0].title, QStringLiteral("画面の終了"));
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_TRUE(f.isVisible());
  f.CmdReturn->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(FrmLayoutWindow, ResizingRefitsThePageIntoTheSameBox) {
  SetPages(1);
  AddRegion(0, Region(20, 100, 20, 100));
  FrmLayout &f = Open();
  const QRect picture = f.PicPage->geometry();
  f.resize(f.width() + 200, f.height() + 100);
  QApplication::processEvents();
  EXPECT_EQ(f.PicPage->geometry(), picture);
  EXPECT_EQ(Pixel(60, 60), Cyan);
}

TEST_F(FrmLayoutWindow, EventListScrollsOnlyBeyondTwelveEvents) {
  FrmLayout &f = Open();
  EXPECT_TRUE(f.VScShumoku->isHidden());
  EXPECT_FALSE(f.TxtShumoku[2]->isHidden());
  EXPECT_TRUE(f.TxtShumoku[3]->isHidden());
  EXPECT_TRUE(f.TxtLeague[3]->isHidden());
  w.reset();

  // No events at all: every row hidden.
  SetEvents({});
  FrmLayout &none = Open();
  for (int i = 0; i < 12; ++i)
    EXPECT_TRUE(none.TxtShumoku[i]->isHidden() && none.TxtTournament[i]->isHidden()) << i;
  w.reset();

  QList<TypShumoku> many;
  for (int i = 0; i < 13; ++i)
    many << Event(QStringLiteral("種目%1").arg(i), 1, 1, 8);
  SetEvents(many);
  FrmLayout &g = Open();
  EXPECT_FALSE(g.VScShumoku->isHidden());
  EXPECT_EQ(g.VScShumoku->maximum(), 1);
  g.VScShumoku->setValue(1);
  EXPECT_EQ(g.TxtShumoku[11]->text(), QStringLiteral("種目12"));
  // Row 11 now marks the thirteenth event.
  g.TxtLeague_Click(11);
  EXPECT_EQ(Taikai.Shumoku[12].YosenLeaguePage, 999);
}

} // namespace
