// Grids of regions and text blocks fitted to a region.
#include "league_bracket_printing/RyoikiGrid.h"
#include "shared/ModuleState.h"
#include "shared/dModLayout.h"

#include <gtest/gtest.h>

namespace {

class Grid : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    // As the configuration reader sets them.
    GridGapX1 = 10;
    GridGapX2 = 5;
    GridGapY1 = 10;
    GridGapY2 = 5;
  }
  void TearDown() override { ResetAllModuleState(); }
};

} // namespace

TEST_F(Grid, CountsGapsAndCellSizes) {
  struct Case {
    TypDrawArea area;
    int32_t wantCols, wantRows;
    int32_t cols, rows;
    float gapX, gapY, cellW, cellH;
  } const cases[] = {
      {{20, 185, 15, 285}, 1, 4, 1, 4, 10, 10, 165, 60},        // the automatic layout
      {{20, 185, 15, 285}, 0, -2, 1, 1, 10, 10, 165, 270},      // nothing wanted: one cell
      {{0, 110, 0, 100}, 2, 5, 2, 5, 10, 5, 50, 16},            // 2 columns 10, 5 rows 5
      {{0, 110, 0, 100}, 3, 4, 3, 4, 5, 10, 100.0f / 3, 17.5f}, // 3 columns 5, 4 rows 10
      {{0, 8, 0, 8}, 2, 2, 2, 2, 10, 10, -1, -1},               // too small: handed on
  };
  for (const Case &c : cases) {
    int32_t cols = -1, rows = -1;
    float w = -9, h = -9, gx = -9, gy = -9;
    CalcRyoikiGrid(c.area, c.wantCols, c.wantRows, cols, rows, w, h, gx, gy);
    EXPECT_EQ(cols, c.cols);
    EXPECT_EQ(rows, c.rows);
    EXPECT_FLOAT_EQ(gx, c.gapX);
    EXPECT_FLOAT_EQ(gy, c.gapY);
    EXPECT_FLOAT_EQ(w, c.cellW) << c.wantCols << "x" << c.wantRows;
    EXPECT_FLOAT_EQ(h, c.cellH) << c.wantCols << "x" << c.wantRows;
  }
}

TEST_F(Grid, CellsRunRowByRowInsideTheRegion) {
  TypRyoiki r;
  r.X1 = 10, r.X2 = 120, r.Y1 = 20, r.Y2 = 120;
  const TypDrawArea area = RyoikiArea(r);
  int32_t cols, rows;
  float w, h, gx, gy;
  CalcRyoikiGrid(area, 2, 2, cols, rows, w, h, gx, gy);
  const TypDrawArea c0 = GridCellArea(area, 0, cols, w, h, gx, gy);
  const TypDrawArea c3 = GridCellArea(area, 3, cols, w, h, gx, gy);
  EXPECT_FLOAT_EQ(c0.X1, 10);
  EXPECT_FLOAT_EQ(c0.X2, 60);
  EXPECT_FLOAT_EQ(c0.Y2, 65);
  // The last cell ends on the region's corner.
  EXPECT_FLOAT_EQ(c3.X1, 70);
  EXPECT_FLOAT_EQ(c3.X2, 120);
  EXPECT_FLOAT_EQ(c3.Y1, 75);
  EXPECT_FLOAT_EQ(c3.Y2, 120);
}

TEST_F(Grid, FittedBlocks) {
  struct Case {
    TypDrawArea area;
    QStringList lines;
    float size, pitch, linePitch;
  } const cases[] = {
      // Line pitch limits the size: the characters stand apart.
      {{10, 110, 5, 35}, {"あいうえ", "かき"}, 10.5f, 25, 15},
      // Pitch limits the size.
      {{0, 40, 0, 100}, {"あいうえお"}, 8, 8, 100},
      // Lines shorter than 2 bytes count as 2.
      {{0, 30, 0, 100}, {"a", ""}, 30, 30, 50},
      // Ten lines in 5 mm: 0.35 mm raised to 1 mm, the lines overlap.
      {{0, 100, 0, 5}, QStringList(10, "あ"), 1, 100, 0.5f},
  };
  for (const Case &c : cases) {
    TypMojiBlock b;
    b.Lines = c.lines;
    b.LineCount = int32_t(c.lines.size());
    b.Right = 77;
    b.Font = "ＭＳ ゴシック";
    b.BoldStyle = 700;
    FitMojiBlock(c.area, b);
    EXPECT_FLOAT_EQ(b.X, c.area.X1);
    EXPECT_FLOAT_EQ(b.Y, c.area.Y1);
    EXPECT_FLOAT_EQ(b.Height, c.size) << c.lines.join('/').toStdString();
    EXPECT_FLOAT_EQ(b.Width, c.size);
    EXPECT_FLOAT_EQ(b.Pitch, c.pitch);
    EXPECT_FLOAT_EQ(b.LinePitch, c.linePitch);
    EXPECT_EQ(b.Right, 77.0f);
    EXPECT_EQ(b.Font, "ＭＳ ゴシック");
    EXPECT_EQ(b.BoldStyle, 700);
  }
}
