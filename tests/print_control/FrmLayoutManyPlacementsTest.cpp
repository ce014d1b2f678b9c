// The layout editor on pages crowded with placements: which labels it shows, and that a page of
// 100,000 placements opens and redraws within bounded memory.
#include "LayoutFixture.h"
#include "common/AllocatedMemory.h"
#include "shared/dModLayout.h"

#include <iostream>

namespace {

using namespace layout_test;

using ManyPlacements = LayoutTest;

TypHaichi League(int32_t event) {
  TypHaichi h;
  h.Kind = QStringLiteral("リーグ");
  h.ShumokuIndex = event;
  return h;
}

// A list running on below the page: the labels that reach into the picture are shown, in
// order and one label height apart, down to the last one the picture cuts; none past it.
TEST_F(ManyPlacements, LabelsBelowThePictureAreNotShown) {
  SetPages(1);
  TypRyoiki r = Region(20, 100, 250, 290);
  for (int32_t k = 0; k < 40; ++k)
    r.Haichi.append(League(k % 2));
  r.HaichiCount = 40;
  AddRegion(0, r);
  // A region without width shows no label at all.
  TypRyoiki thin = Region(150, 151, 20, 100);
  thin.Haichi = {League(0)};
  thin.HaichiCount = 1;
  AddRegion(0, thin);

  FrmLayout &f = Open();
  const QStringList shown = VisibleLabels();
  const int height = f.PicPage->height();
  const int labelPx = f.LblHaichi[0]->height();
  const int top = f.PicPage->ToPixel(21, 251).y();
  // Rows from the region's top to the picture's bottom edge, the last one cut by it.
  const int rows = (height - top + labelPx - 1) / labelPx;
  ASSERT_GT(rows, 1);
  ASSERT_LT(rows, 40);
  ASSERT_EQ(shown.size(), rows);
  for (int k = 0; k < rows; ++k) {
    EXPECT_EQ(shown[k],
              k % 2 == 0 ? QStringLiteral("男子単(リーグ)") : QStringLiteral("女子複(リーグ)"));
    EXPECT_EQ(f.LblHaichi[k]->y(), top + k * labelPx);
  }
  EXPECT_GE(f.LblHaichi[rows - 1]->y() + labelPx, height);
  // Each label in the font and colour of the first, and in front of every label before it.
  const QObjectList stack = f.PicPage->children();
  for (int k = 1; k < rows; ++k) {
    EXPECT_EQ(f.LblHaichi[k]->font(), f.LblHaichi[0]->font());
    EXPECT_EQ(f.LblHaichi[k]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_GT(stack.indexOf(f.LblHaichi[k]), stack.indexOf(f.LblHaichi[k - 1]));
  }

  // Fewer labels at the next drawing: the ones left over are hidden, none is made anew.
  Page(0).Ryoiki[0].HaichiCount = 2;
  Page(0).Ryoiki[0].Haichi.resize(2);
  f.DrawLayoutPage();
  EXPECT_EQ(VisibleLabels().size(), 2);
  EXPECT_EQ(f.LblHaichi.size(), rows);
}

// 100,000 placements on one page, in the shapes that cost the editor most: all in one region
// (a list far longer than the picture), and each in a region of its own, all in view. The
// editor opens and redraws within 100 MB allocated at its peak (its time is measured by the
// benchmark); in the second shape it shows one label per pixel column and label row of the
// picture and no more.
TEST_F(ManyPlacements, AHundredThousandPlacementsOpenAndRedrawWithinTheMemoryBound) {
  constexpr int32_t kPlacements = 100000;
  for (const bool spread : {false, true}) {
    SCOPED_TRACE(spread ? "one region each" : "one region");
    const int64_t before = testing_seams::RestartAllocatedPeak();
    SetPages(1);
    TypInsatsuPage &page = Page(0);
    if (spread) {
      page.Ryoiki = QList<TypRyoiki>(kPlacements);
      page.RyoikiCount = kPlacements;
      for (int32_t i = 0; i < kPlacements; ++i) {
        // A 400 x 250 grid of small regions over the printable area.
        TypRyoiki &r = page.Ryoiki[i];
        r = Region(20 + float(i % 400) * 0.4f, 20 + float(i % 400) * 0.4f + 10, 15 + float(i / 400),
                   15 + float(i / 400) + 5);
        r.Haichi = {League(i % 3)};
        r.HaichiCount = 1;
      }
    } else {
      TypRyoiki r = Region(20, 190, 20, 280);
      r.Haichi.reserve(kPlacements);
      for (int32_t k = 0; k < kPlacements; ++k)
        r.Haichi.append(League(k % 3));
      r.HaichiCount = kPlacements;
      AddRegion(0, r);
    }
    FrmLayout &f = Open();
    f.DrawLayoutPage();
    QApplication::processEvents();
    const double peak = double(testing_seams::AllocatedPeakBytes() - before) / 1048576;
    const double held = double(testing_seams::AllocatedBytes() - before) / 1048576;
    std::cout << "[ figures  ] " << (spread ? "one region each" : "one region") << ": "
              << f.LabelsUsed << " labels shown, held " << held << " MB, allocated at the peak "
              << peak << " MB\n";

    const QRect picture = f.PicPage->rect();
    for (int32_t i = 0; i < f.LabelsUsed; ++i)
      ASSERT_TRUE(f.LblHaichi[i]->geometry().intersects(picture)) << i;
    EXPECT_EQ(VisibleLabels().size(), f.LabelsUsed);
    if (spread)
      EXPECT_EQ(f.LabelsUsed, f.MaxHaichiLabels());
    else
      EXPECT_LT(f.LabelsUsed, 40);
    EXPECT_LT(peak, 100.0);
    w.reset();
    InsatsuSeigyo.Pages.clear();
  }
}

} // namespace
