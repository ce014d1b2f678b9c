// League tables as draw calls: frame, headers, member labels, result cells, ranks and totals.
#include "league_bracket_printing/PrintLeague.h"
#include "common/TestSeams.h"
#include "league_bracket_printing/LeagueFixture.h"
#include "platform/RecordingPrintDevice.h"
#include "print_library/PrintLib.h"
#include "results/SankashaRef.h"
#include "shared/ModuleState.h"
#include "shared/dModLayout.h"

#include <gtest/gtest.h>

using namespace league_fixture;
using platform::PrintCall;
using platform::RecordingPrintDevice;

namespace {

// The table of four singles in 165 x 60 mm with clubs beside and league detail on.
constexpr double kU = 165.0 / 29.6; // 5.574
constexpr double kC = 3.4 * kU;     // 18.95
constexpr double kR = 12;
constexpr double kT = kU;       // names: the unit is below r / 1.4
constexpr double kL = kR / 4.2; // 2.857
constexpr double kT2 = kL;
constexpr double kXName = kX1 + 11 * kU;
constexpr double kA = kR / 2 - kT / 2; // first label line of a one-line member

double CellX(int col) { return kXName + col * kC; }
double RowY(int row) { return kY1 + (row + 1) * kR; }

class PrintLeagueTest : public LeagueTableTest {
protected:
  // Four singles: 0 beats 1 in two games and 2 in three; 3 wins against 0 by walkover;
  // 1 and 2 share the games; 1 - 3 is to come as match 5; 2 - 3 has no number.
  int Singles() {
    const int e = AddEvent(
        "男子シングルス", "MS", "単",
        {"山田　太郎,東高校", "川　一郎,西高校", "佐藤　健,南クラブ", "田中　翔,北クラブ"});
    AddBlock(e, "A", {0, 1, 2, 3}, {1, 2, 3, 999},
             {{"2:0:21-15:21-10"},
              {"2:1:21-15:18-21:21-19"},
              {"Ｘ:0:", "", 0},
              {"1:1:"},
              {""},
              {"", "0"}});
    return e;
  }
  QString Cell(int row, int col) const {
    return TextsIn(dev, CellX(col), RowY(row), CellX(col + 1), RowY(row + 1)).join("");
  }
};

} // namespace

TEST_F(PrintLeagueTest, FrameHeadersAndLinesOfTheTable) {
  Print(Singles());
  const QList<PrintCall> lines = dev.Of("Line");
  ASSERT_GE(lines.size(), 8);
  // The frame and the two heavy lines at 0.5 mm, everything after at 0.2 mm.
  const QList<QList<double>> heavy = {{kX1, kY1, kX1, kY2},           {kX1, kY2, kX2, kY2},
                                      {kX2, kY2, kX2, kY1},           {kX2, kY1, kX1, kY1},
                                      {kX1, kY1 + kR, kX2, kY1 + kR}, {kXName, kY1, kXName, kY2}};
  for (int i = 0; i < heavy.size(); ++i) {
    EXPECT_EQ(lines[i].width, 5) << i;
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(lines[i].n[k], heavy[i][k], 1e-3) << i;
  }
  // The 勝敗 column's left line, then the diagonal through every member's own cell.
  EXPECT_EQ(lines[6].width, 2);
  EXPECT_NEAR(lines[6].n[0], kX2 - 2 * kU, 1e-3);
  EXPECT_NEAR(lines[7].n[0], kXName, 1e-3);
  EXPECT_NEAR(lines[7].n[1], kY1 + kR, 1e-3);
  EXPECT_NEAR(lines[7].n[2], kX2 - 5 * kU, 1e-3);
  EXPECT_NEAR(lines[7].n[3], kY2, 1e-3);
  // Grid: under every row across the table, right of every result column.
  int under = 0, right = 0;
  for (const PrintCall &l : lines.mid(8)) {
    for (int i = 0; i < 4; ++i) {
      under += std::abs(l.n[1] - RowY(i + 1)) < 1e-3 && l.n[0] == kX1 && l.n[2] == kX2;
      right += std::abs(l.n[0] - CellX(i + 1)) < 1e-3 && l.n[1] == kY1 && l.n[3] == kY2;
    }
  }
  EXPECT_EQ(under, 4);
  EXPECT_EQ(right, 4);

  // One block: the event name on one line, at least as high as the header unit.
  EXPECT_TRUE(DrawnAt(dev, "男子シングルス", kX1 + kT / 2, kY1 + kR / 2 - kT / 2));
  EXPECT_NEAR(Find(dev, "男子シングルス")[0].height, 5.6, 0.05);
  EXPECT_TRUE(DrawnAt(dev, "勝敗", kX2 - 5 * kU + 0.3 * kT, kY1 + kR / 2 - kT / 2));
  // 順 over 位, centred in the rank column at the header size 5 mm.
  EXPECT_TRUE(DrawnAt(dev, "順", kX2 - kU - 2.5, kY1 + 6 - 5.5));
  EXPECT_TRUE(DrawnAt(dev, "位", kX2 - kU - 2.5, kY1 + 6 + 0.5));
  EXPECT_EQ(Find(dev, "順")[0].height, 5.0);
}

TEST_F(PrintLeagueTest, NamesAcrossTheLeftAndSurnamesAcrossTheTop) {
  Print(Singles());
  for (int i = 0; i < 4; ++i) {
    const QString name = Taikai.Shumoku[0].Sankasha[i].Hyouji.section(',', 0, 0);
    const QString club = Taikai.Shumoku[0].Sankasha[i].Hyouji.section(',', 1, 1);
    EXPECT_TRUE(DrawnAt(dev, name, kX1 + 0.2 * kT, RowY(i) + kA));
    EXPECT_TRUE(DrawnAt(dev, "（" + club + "）", kX1 + 4.95 * kU, RowY(i) + kA));
    const QString surname = name.section("　", 0, 0);
    // A one-character surname stands in the middle of its box.
    const double x =
        surname.size() == 1 ? CellX(i) + (0.2 * kT + 3.2 * kU) / 2 - kT / 2 : CellX(i) + 0.2 * kT;
    EXPECT_TRUE(DrawnAt(dev, surname, x, kY1 + kA));
  }
  EXPECT_NEAR(Find(dev, "山田太郎")[0].height, kT, 0.05);
  // Full names across the top when asked for.
  dev.calls.clear();
  LeagueNameColumn = QStringLiteral("姓名");
  Print(0);
  EXPECT_TRUE(DrawnAt(dev, "山田太郎", CellX(0) + 0.2 * kT, kY1 + kA));
  // Without clubs the left column is narrower and the names stand in the middle of the row.
  dev.calls.clear();
  ShozokuHyouji = false;
  Print(0);
  const double u = 165.0 / 24.1;
  EXPECT_TRUE(DrawnAt(dev, "山田太郎", kX1 + 0.2 * u, RowY(0) + kR / 2 - u / 2));
  EXPECT_TRUE(Find(dev, "（東高校）").isEmpty());
}

TEST_F(PrintLeagueTest, MarksAndMirroredScores) {
  Print(Singles());
  const double mark = kC / 2 - kT2 / 2, score = kC / 2 - 1.25 * kT2;
  // 0 - 1: two games, two score lines around the middle; the opponent's cell mirrored.
  EXPECT_TRUE(DrawnAt(dev, "○", CellX(1) + mark, RowY(0) + 0.1 * kL));
  EXPECT_TRUE(DrawnAt(dev, "×", CellX(0) + mark, RowY(1) + 0.1 * kL));
  EXPECT_TRUE(DrawnAt(dev, "21-15", CellX(1) + score, RowY(0) + kR / 2 + 0.3 * kL - kT2));
  EXPECT_TRUE(DrawnAt(dev, "21-10", CellX(1) + score, RowY(0) + kR / 2 + 0.5 * kL));
  EXPECT_TRUE(DrawnAt(dev, "15-21", CellX(0) + score, RowY(1) + kR / 2 + 0.3 * kL - kT2));
  EXPECT_TRUE(DrawnAt(dev, "10-21", CellX(0) + score, RowY(1) + kR / 2 + 0.5 * kL));
  EXPECT_NEAR(Find(dev, "○")[0].height, kT2, 0.05);
  // 0 - 2: three games, one under the other.
  EXPECT_EQ(Cell(0, 2), "○21-1518-2121-19");
  EXPECT_EQ(Cell(2, 0), "×15-2121-1819-21");
  EXPECT_TRUE(DrawnAt(dev, "18-21", CellX(2) + score, RowY(0) + 2.1 * kL));
  EXPECT_TRUE(DrawnAt(dev, "21-19", CellX(2) + score, RowY(0) + 3.1 * kL));
  // 0 - 3: the row member did not appear: × for it whatever the winner says; games only.
  EXPECT_EQ(Cell(0, 3), "×Ｘ-0");
  EXPECT_EQ(Cell(3, 0), "○0-Ｘ");
  // 1 - 2: equal games, △ on both sides, the games under them.
  EXPECT_EQ(Cell(1, 2), "△1-1");
  EXPECT_EQ(Cell(2, 1), "△1-1");
  EXPECT_TRUE(DrawnAt(dev, "1-1", CellX(2) + score, RowY(1) + 2.1 * kL));
  // 1 - 3 is to come: its number at the right of both cells; 2 - 3 has none: a dash.
  const double z = 1.5 * kT2, right = kC - 0.75 * kT2;
  EXPECT_TRUE(DrawnAt(dev, "5", CellX(3) + right - 0.75 * kT2, RowY(1) + 0.1 * kL, z));
  EXPECT_TRUE(DrawnAt(dev, "5", CellX(1) + right - 0.75 * kT2, RowY(3) + 0.1 * kL, z));
  EXPECT_EQ(Cell(2, 3), "－");
  // One character in a box stands in its middle.
  EXPECT_TRUE(DrawnAt(dev, "－", CellX(3) + kC / 2 - z / 2, RowY(2) + 0.1 * kL + z));
  // Nothing in the members' own cells.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Cell(i, i), "") << i;
}

TEST_F(PrintLeagueTest, ScoreDisplayModes) {
  const int e = Singles();
  Block(e, 0).Shiai[0].Shousai = "棄権";
  Block(e, 0).Shiai[1].Shousai2 = "負傷";
  struct Case {
    int32_t mode;
    bool small;
    QStringList cells; // (0,1), (0,2), (1,3), (2,3)
  } const cases[] = {
      {1, false, {"1", "2", "5", "－"}},                          // numbers only, also played
      {2, false, {"", "", "", ""}},                               // nothing
      {3, false, {"○21-1521-10棄権", "○21-1518-21負傷", "", ""}}, // remarks, nothing to come
      {0, true, {"○21-1521-10", "○21-1518-2121-19", "5", "－"}},
  };
  for (const Case &c : cases) {
    dev.calls.clear();
    InsatsuSeigyo.PointHyouji = c.mode;
    SetOptions(c.small ? QStringList{"小試合番号"} : QStringList{});
    Print(e);
    EXPECT_EQ((QStringList{Cell(0, 1), Cell(0, 2), Cell(1, 3), Cell(2, 3)}), c.cells)
        << "mode " << c.mode;
  }
  // The remark takes the third score line.
  InsatsuSeigyo.PointHyouji = 3;
  dev.calls.clear();
  Print(e);
  EXPECT_TRUE(DrawnAt(dev, "棄権", CellX(1) + kC / 2 - 1.25 * kT2, RowY(0) + 3.1 * kL));
  // Smaller match numbers keep the full-size right alignment.
  InsatsuSeigyo.PointHyouji = 0;
  SetOptions({"小試合番号"});
  dev.calls.clear();
  Print(e);
  // One digit is then centred on the full-size place.
  const double small = 0.7 * 1.5 * kT2, right = CellX(3) + kC - 0.75 * kT2;
  EXPECT_TRUE(DrawnAt(dev, "5", right - 0.75 * kT2 / 2 - small / 4, RowY(1) + 0.1 * kL, small));
}

TEST_F(PrintLeagueTest, ScheduleTextsInPlaceOfMatchNumbers) {
  const int e = Singles();
  NitteiFile = "日程.csv";
  TypNittei other;
  other.Ryakugou = "MS";
  other.Bangou = 1;
  TypNittei entry;
  entry.Ryakugou = "MS";
  entry.Bangou = 0; // block index
  entry.Count = 5;  // one item short of the six matches
  for (int k = 0; k < 5; ++k) {
    entry.Hiduke << QString("6/%1").arg(k + 1);
    entry.Kaijou << QString("第%1").arg(k + 1);
    entry.Jikoku << QString("%1:00").arg(9 + k);
  }
  Nittei = {other, entry};
  NitteiCount = 2;
  InsatsuSeigyo.PointHyouji = 1;
  Print(e);
  const double hs = kR / 3.8;
  EXPECT_TRUE(DrawnAt(dev, "6/1", CellX(1) + hs / 2, RowY(0) + 0.2 * hs));
  EXPECT_TRUE(DrawnAt(dev, "第1", CellX(1) + hs / 2, RowY(0) + 1.4 * hs));
  EXPECT_TRUE(DrawnAt(dev, "9:00", CellX(1) + hs / 2, RowY(0) + 2.6 * hs));
  EXPECT_EQ(Cell(1, 0), "6/1第19:00");
  EXPECT_EQ(Cell(1, 3), "6/5第513:00");
  // The sixth match has no label: the dash; an entry short of items prints nothing past its end.
  EXPECT_EQ(Cell(2, 3), "－");
  Block(e, 0).Shiai[5].Label = "6";
  dev.calls.clear();
  Print(e);
  EXPECT_EQ(Cell(2, 3), "");
  EXPECT_EQ(Cell(3, 2), "");

  // 実業団TT: neither schedule nor number; a match without number still gets its dash.
  SetOptions({"実業団TT"});
  Block(e, 0).Shiai[5].Label = "0";
  dev.calls.clear();
  Print(e);
  EXPECT_EQ(Cell(0, 1), "");
  EXPECT_EQ(Cell(1, 3), "");
  EXPECT_EQ(Cell(2, 3), "－");
}

TEST_F(PrintLeagueTest, RanksWaitForACompleteBlockAndTotalsShowWithDetail) {
  const int e = Singles();
  Print(e);
  const double mh = 0.8 * kR, mw = kU;
  auto rank = [&](int row) {
    return TextsIn(dev, kX2 - 2 * kU, RowY(row), kX2, RowY(row + 1)).join("");
  };
  // Incomplete: only the member ranked 999, printed as Ｘ.
  EXPECT_EQ((QStringList{rank(0), rank(1), rank(2), rank(3)}), (QStringList{"", "", "", "Ｘ"}));
  EXPECT_TRUE(DrawnAt(dev, "Ｘ", kX2 - kU - mw / 2, RowY(3) + kR / 2 - mh / 2));
  EXPECT_NEAR(Find(dev, "Ｘ").last().height, mh, 0.05);
  // Won, lost, games and points of a member that has played.
  const double x = kX2 - 5 * kU + 0.5;
  EXPECT_TRUE(DrawnAt(dev, "M 2-1", x, RowY(0) + kR / 16));
  EXPECT_TRUE(DrawnAt(dev, "G 4-3", x, RowY(0) + 6 * kR / 16));
  EXPECT_TRUE(DrawnAt(dev, "P 102-122", x, RowY(0) + 11 * kR / 16));
  EXPECT_NEAR(Find(dev, "M 2-1")[0].height, kR / 4, 0.05);

  // A member that has won or lost everything is ranked before the block is complete.
  TypLeagueBlock &blk = Block(e, 0);
  blk.Shiai[2] = TypLeagueShiai{0, 3, "3", "3", "2:0:", 0};
  blk.Shiai[3].Kekka = "0:2:";
  blk.Shiai[3].Shousha = 2;
  blk.Juni = {1, 4, 2, 3};
  dev.calls.clear();
  Print(e);
  EXPECT_EQ((QStringList{rank(0), rank(1), rank(2), rank(3)}), (QStringList{"１", "", "", ""}));
  // Complete: every rank.
  blk.Shiai[4].Kekka = "2:0:";
  blk.Shiai[5].Kekka = "0:2:";
  blk.Shiai[5].Shousha = 3;
  dev.calls.clear();
  Print(e);
  EXPECT_EQ((QStringList{rank(0), rank(1), rank(2), rank(3)}),
            (QStringList{"１", "４", "２", "３"}));

  // No detail: no 勝敗 column and no totals; the result columns reach the rank column.
  LeagueMeisaiMode = 0;
  dev.calls.clear();
  Print(e);
  EXPECT_TRUE(Find(dev, "勝敗").isEmpty());
  EXPECT_TRUE(Find(dev, "M 3-0").isEmpty());
  const double u = 165.0 / 26.6;
  EXPECT_TRUE(DrawnAt(dev, "○", kX1 + 11 * u + 3.4 * u * 1.5 - kR / 4.2 / 2, RowY(0) + kL * 0.1));
}

// Games and points beyond what a total holds print as the largest total, never wrapped to a
// negative number.
TEST_F(PrintLeagueTest, TotalsOfHugeScoresPrintWithoutWrapping) {
  const int e = AddEvent("男子シングルス", "MS", "単", {"山田　太郎,東高校", "川　一郎,西高校"});
  AddBlock(e, "A", {0, 1}, {1, 2}, {{"2147483648:0:2147483647-0:2147483647-1:"}});
  Print(e);
  ASSERT_EQ(Find(dev, "G 2147483647-0").size(), 1);
  ASSERT_EQ(Find(dev, "P 2147483647-1").size(), 1);
  EXPECT_EQ(Find(dev, "P 1-2147483647").size(), 1);
  EXPECT_TRUE(Find(dev, "--").isEmpty());
}
