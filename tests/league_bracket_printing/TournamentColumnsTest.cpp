// Column geometry of a bracket from its plan and size.
#include "league_bracket_printing/TournamentColumns.h"
#include "shared/ModuleState.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class Columns : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    KesshouLabel = QStringLiteral("決勝戦");
  }
  void TearDown() override { ResetAllModuleState(); }

  void Plan(const char *mode, int32_t pages, float x1, float x2, float y1, float y2, float nameRate,
            float clubRate) {
    TournamentInsatsu.PageMode = QString::fromUtf8(mode);
    TournamentInsatsu.PageCount = pages;
    TournamentInsatsu.X1 = x1;
    TournamentInsatsu.X2 = x2;
    TournamentInsatsu.Y1 = y1;
    TournamentInsatsu.Y2 = y2;
    shares = {nameRate, clubRate};
  }
  static void ExpectSide(int side, std::initializer_list<double> want) {
    int j = 0;
    for (double x : want) {
      EXPECT_NEAR(TournamentColumnX[side][j], x, 1e-3) << "side " << side << " column " << j;
      ++j;
    }
  }

  TournamentShares shares;
};

} // namespace

TEST_F(Columns, SixteenOnTwoSidesOfOnePage) {
  Plan("左右", 1, 20, 190, 15, 285, 0.2f, 0.3f);
  SetTournamentColumns(16, 5, 0, 0.95f, shares);
  EXPECT_EQ(TournamentSides, 2);
  EXPECT_EQ(TournamentPageMode, QStringLiteral("左右"));
  EXPECT_FLOAT_EQ(TournamentRowPitch, 26.5f); // 8 rows + 2 caption rows
  EXPECT_FLOAT_EQ(TournamentTopY, 33.25f);
  EXPECT_FLOAT_EQ(TournamentRoundWidth, 10.125f);
  ExpectSide(0, {20, 37, 38, 63.5, 64.5, 74.11875, 83.7375, 93.35625, 102.975, 112.59375});
  ExpectSide(1,
             {146.5, 163.5, 164.5, 190, 145.5, 135.88125, 126.2625, 116.64375, 107.025, 97.40625});
}

TEST_F(Columns, OneSideKeepsTheRightColumnsOfTheLastTwoSidedBracket) {
  Plan("左右", 1, 20, 190, 15, 285, 0.2f, 0.3f);
  SetTournamentColumns(16, 5, 0, 0.95f, shares);
  const auto right = TournamentColumnX[1];

  // 64 entrants, one side on one page, no third-place match: 64 rows, 7 levels.
  Plan("左", 1, 20, 190, 15, 285, 0.2f, 0.3f);
  SetTournamentColumns(64, 7, 1, 0.95f, shares);
  EXPECT_EQ(TournamentSides, 1);
  EXPECT_FLOAT_EQ(TournamentRowPitch, 265.0f / 64);
  const float w = 170, rw = (w - 0.2f * w - 0.3f * w - 2) / (7 + 2 - 1 - 1);
  EXPECT_FLOAT_EQ(TournamentRoundWidth, rw);
  ExpectSide(0, {20, 54, 55, 106, 107});
  // Rounds run from column 5 to Lv - S + 6 = 12.
  EXPECT_NEAR(TournamentColumnX[0][12], 107 + 8 * rw * 0.95, 1e-3);
  EXPECT_EQ(TournamentColumnX[0][13], 0.0f);
  EXPECT_EQ(TournamentColumnX[1], right);
}

TEST_F(Columns, RowsAndHiddenRoundsBySplit) {
  struct Case {
    const char *mode;
    int32_t pages, entrants, levels, kettei;
    QString label;
    int32_t rows;    // rows per side
    int32_t divisor; // Lv + 2 - S - H
  } const cases[] = {
      {"左", 1, 8, 4, 1, "決勝戦", 8, 4},     // no caption rows without a third-place match
      {"左右", 2, 8, 4, 1, "決勝戦", 4, 2},   // 8 / 4 = 2 plus the caption
      {"左右", 2, 8, 4, 1, "", 2, 2},         // no caption under P2NULL
      {"左右", 2, 8, 4, 2, "決勝戦", 2, 2},   // K = 2 leaves no caption
      {"左右", 2, 16, 5, 1, "決勝戦", 6, 3},  // 16 / 4 = 4 plus the caption
      {"左右", 16, 64, 7, 0, "決勝戦", 2, 2}, // H = 5
      {"左", 4, 64, 7, 0, "決勝戦", 16, 5},   // H = 3
      {"左", 8, 64, 7, 0, "決勝戦", 8, 4},    // H = 4
  };
  for (const Case &c : cases) {
    KesshouLabel = c.label;
    Plan(c.mode, c.pages, 0, 100, 0, 105, 0.2f, 0.3f);
    SetTournamentColumns(c.entrants, c.levels, c.kettei, 1.0f, shares);
    const float W = 100.0f / TournamentSides;
    EXPECT_FLOAT_EQ(TournamentRowPitch, 100.0f / c.rows) << c.mode << c.pages << c.entrants;
    EXPECT_FLOAT_EQ(TournamentRoundWidth, (W - 0.2f * W - 0.3f * W - 2) / c.divisor)
        << c.mode << c.pages << c.entrants;
  }
}

TEST_F(Columns, SmallRectangleNoNameShareAndDegenerateBrackets) {
  // 10 rows in 20 mm: pitch 1.5, the first row 5.75 below the top.
  Plan("左", 1, 0, 100, 10, 30, 0.0f, 0.3f);
  SetTournamentColumns(8, 4, 0, 0.95f, shares);
  EXPECT_FLOAT_EQ(TournamentRowPitch, 1.5f);
  EXPECT_FLOAT_EQ(TournamentTopY, 15.75f);
  // A name share of 0: no name column, the club column 1 mm further.
  ExpectSide(0, {0, 0, 1, 31, 32});

  // No entrants and no caption, or more pages than rounds: finite geometry all the same.
  Plan("左右", 16, 0, 100, 0, 100, 0.2f, 0.3f);
  SetTournamentColumns(0, 1, 1, 0.95f, shares);
  EXPECT_TRUE(std::isfinite(TournamentRowPitch));
  EXPECT_TRUE(std::isfinite(TournamentRoundWidth));
  for (float x : TournamentColumnX[0])
    EXPECT_TRUE(std::isfinite(x));
  // Levels beyond the table stop at its last column.
  SetTournamentColumns(4, 40, 1, 0.95f, shares);
  EXPECT_TRUE(std::isfinite(TournamentColumnX[1][18]));
}
