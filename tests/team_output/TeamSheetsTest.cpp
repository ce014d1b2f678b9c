// The team sheets in block order, in running order and per team, on a recorder.
#include "team_output/TeamSheets.h"
#include "SheetFixture.h"
#include "common/TestSeams.h"
#include "print_library/PageText.h"
#include "print_library/PrintLib.h"
#include "tournament_data/Meishou.h"

#include <gtest/gtest.h>

using namespace sheet_fixture;
using league_fixture::DrawnAt;
using league_fixture::Find;
using platform::PrintCall;
using platform::RecordingPrintDevice;

namespace {

// The sheet area of every test: 190 x 240 mm.
constexpr float kLeft = 10, kTop = 30, kRight = 200, kBottom = 270;

// Where a box stands: page, column and row of its cell.
struct Cell {
  int page, col, row;
  bool operator==(const Cell &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Cell &c) {
  return os << "(page " << c.page << ", col " << c.col << ", row " << c.row << ")";
}

class TeamSheets : public ::testing::Test {
protected:
  void SetUp() override {
    Fresh();
    SetPrintDevice(&dev);
    MojiTemplateExpander = &ExpandMeishou;
    InitBunshouItem();
    PageMojiAllPages.fill(false);
  }
  void TearDown() override {
    SetPrintDevice(nullptr);
    MojiTemplateExpander = nullptr;
    ResetAllModuleState();
  }

  // The cells of the boxes drawn, for a grid of cols x rows from `gridTop`.
  QList<Cell> Cells(int cols, int rows, float gridTop = kTop) const {
    const double W = (kRight - kLeft) / cols, H = (kBottom - gridTop) / rows;
    QList<Cell> out;
    for (const Box &b : Boxes(dev))
      out.append({b.page, int((b.x - kLeft) / W), int((b.y - gridTop) / H)});
    return out;
  }
  // Ends the job as the print command does, and starts afresh.
  void NextJob() {
    InsatsuEnd();
    Fresh();
    dev.calls.clear();
    pages = 0;
  }
  QStringList Labels() const {
    QStringList out;
    for (const Box &b : Boxes(dev))
      out.append(b.label);
    return out;
  }
  bool HasLine(double x1, double y1, double x2, double y2) const {
    for (const PrintCall &l : dev.Of("Line"))
      if (std::abs(l.n[0] - x1) < 1e-3 && std::abs(l.n[1] - y1) < 1e-3 &&
          std::abs(l.n[2] - x2) < 1e-3 && std::abs(l.n[3] - y2) < 1e-3)
        return true;
    return false;
  }

  RecordingPrintDevice dev{10.0f};
  TestSeams seams;
  int32_t pages = 0;
};

// --- block order ---

// Six teams in two league blocks of three, then a knock-out block of three ties.
void LeagueEvent() {
  AddTeamEvent("団体戦", "DT", {{"単"}, {"単"}, {"単"}}, {"甲", "乙", "丙", "丁", "戊", "己"});
  AddLeagueBlock(0, "A", {0, 1, 2});
  AddLeagueBlock(0, "B", {3, 4, 5});
  AddBlock(0, "A", {Played(0, 1, 3, 2), Played(0, 2, 3, 3), Played(1, 2, 3, 1)});
  AddBlock(0, "B", {Played(3, 4, 3, 2), Played(3, 5, 3, 0), Played(4, 5, 3, 2)});
  AddBlock(0, "決勝トーナメント", {Played(0, 3, 3, 2), Played(1, 4, 3, 2), Played(0, 1, 3, 2)});
  TypShumoku &ev = Taikai.Shumoku[0];
  TypTournament tn;
  tn.MatchNode = {0, 2, 3, 1};
  tn.Shiai = QList<TypTournamentShiai>(4);
  tn.Shiai[1].Label = "F";
  tn.Shiai[2].Label = "S1";
  tn.Shiai[3].Label = "S2";
  ev.Tournament = {tn};
  ev.TournamentCount = 1;
}

TEST_F(TeamSheets, BlockOrderStripsBesideLeagueTablesThenTheKnockOut) {
  LeagueEvent();
  TeamBoxCount = 9;
  PrintTeamMeisaiBlock(0, pages, kLeft, kTop, kRight, kBottom, 4, 3);
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(dev.pages(), 2);
  // Three matches over two box rows: strips of two columns, side by side on page 1.
  const QList<Cell> want = {{1, 0, 1}, {1, 1, 1}, {1, 0, 2}, {1, 2, 1}, {1, 3, 1},
                            {1, 2, 2}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}};
  EXPECT_EQ(Cells(4, 3), want);
  EXPECT_EQ(Labels(), QStringList({"Ａ－１", "Ａ－２", "Ａ－３", "Ｂ－１", "Ｂ－２", "Ｂ－３",
                                   "Ｓ１", "Ｓ２", "Ｆ"}));
  // Each league table spans its strip's first row (its frame at 0.5 mm).
  EXPECT_TRUE(HasLine(10, 30, 10, 110));
  EXPECT_TRUE(HasLine(105, 30, 105, 110));
  EXPECT_TRUE(HasLine(200, 110, 200, 30));
  EXPECT_TRUE(TextIn(dev, 1, 10, 30, 105, 110).contains("丙"));
  EXPECT_TRUE(TextIn(dev, 1, 105, 30, 200, 110).contains("己"));
  EXPECT_EQ(TeamBoxCount, 3);
}

TEST_F(TeamSheets, BlockOrderPassesOverDummyBlocksAndTiesWithoutLineUps) {
  LeagueEvent();
  Taikai.Shumoku[0].YosenLeague.Block[0].Dummy = true;
  TypTeamBlock &b = TeamEvent(0).Block[1];
  b.Taisen[0].OrderNo[1] = 3; // a line-up the team does not have
  TypTeam &team5 = TeamEvent(0).Team[5];
  team5.Order.append(TypTeamOrder{0, {"", "己２", "己３"}});
  team5.OrderCount = 2;
  b.Taisen[1].OrderNo[1] = 1; // a line-up without its first player
  PrintTeamMeisaiBlock(0, pages, kLeft, kTop, kRight, kBottom, 4, 3);
  // Block B's strip takes the dummy block's place; only its last tie is drawn.
  EXPECT_EQ(Cells(4, 3).first(), (Cell{1, 0, 1}));
  EXPECT_EQ(Labels().first(), "Ｂ－３");
  EXPECT_TRUE(HasLine(10, 30, 10, 110));
  EXPECT_TRUE(TextIn(dev, 1, 105, 0, 200, 300).isEmpty());
  EXPECT_EQ(Cells(4, 3).size(), 1 + 3);
}

TEST_F(TeamSheets, BlockOrderPrintsNothingWithoutALeagueOrWithoutAGrid) {
  AddTeamEvent("団体戦", "DT", {{"単"}}, {"甲", "乙"});
  AddBlock(0, "A", {Played(0, 1, 1, 1)});
  TeamBoxCount = 5;
  PrintTeamMeisaiBlock(0, pages, kLeft, kTop, kRight, kBottom, 4, 3);
  EXPECT_EQ(pages, 0);
  EXPECT_TRUE(dev.calls.isEmpty());
  EXPECT_EQ(TeamBoxCount, 0);

  // With a league: no columns, no rows, or a single row leaves no room for the boxes.
  Fresh();
  LeagueEvent();
  for (const auto &[cols, rows] : {std::pair{0, 3}, {4, 0}, {4, 1}, {-1, 3}}) {
    PrintTeamMeisaiBlock(0, pages, kLeft, kTop, kRight, kBottom, cols, rows);
    PrintTeamMeisaiRenki(0, pages, kLeft, kTop, kRight, kBottom, cols, rows == 1 ? 0 : rows, 0);
    PrintTeamMeisaiByTeam(pages, kLeft, kTop, kRight, kBottom, cols, rows == 1 ? 0 : rows, "甲");
    EXPECT_EQ(pages, 0) << cols << " x " << rows;
  }
  EXPECT_TRUE(dev.calls.isEmpty());
  // One row is enough for an event whose blocks are all plain.
  Taikai.Shumoku[0].HasYosenLeague = 1;
  Taikai.Shumoku[0].YosenLeague = {};
  PrintTeamMeisaiBlock(0, pages, kLeft, kTop, kRight, kBottom, 4, 1);
  EXPECT_EQ(pages, 3); // nine ties in rows of four
}

TEST_F(TeamSheets, PageHeadingPageNumberAndPortrait) {
  LeagueEvent();
  PageMojiAllPages[13] = true;
  dev.SetOrientation(platform::kLandscape);
  PrintTeamMeisaiBlock(0, pages, kLeft, kTop, kRight, kBottom, 4, 3);
  EXPECT_EQ(dev.Orientation(), platform::kPortrait);
  EXPECT_TRUE(DrawnAt(dev, "市民大会　　令和元年５月１日　　市民体育館", kLeft + 5, kTop - 6, 4));
  EXPECT_TRUE(DrawnAt(dev, "-1-", 100, 282, 3.5));
  EXPECT_TRUE(DrawnAt(dev, "-2-", 100, 282, 3.5));

  // The layout dialog's default first page number prints none; a second team event names the
  // event in the heading.
  dev.calls.clear();
  pages = 0;
  FirstPageNo = -999;
  AddTeamEvent("女子団体", "WT", {{"単"}}, {"Ａ", "Ｂ"});
  PrintTeamMeisaiBlock(0, pages, kLeft, kTop, kRight, kBottom, 4, 3);
  EXPECT_EQ(pages, 2);
  EXPECT_TRUE(Find(dev, "-1-").isEmpty());
  EXPECT_TRUE(
      DrawnAt(dev, "市民大会　　令和元年５月１日　　市民体育館  団体戦", kLeft + 5, kTop - 6));

  // The date of 2002 names the event and leaves out the venue.
  dev.calls.clear();
  pages = 0;
  Taikai.Kaisaibi = "2002.05.3-4";
  PrintTeamMeisaiBlock(0, pages, kLeft, kTop, kRight, kBottom, 4, 3);
  const QList<league_fixture::Drawn> h = Find(dev, "市民大会団体戦平成１４年５月３日－４日");
  ASSERT_EQ(h.size(), 2);
  EXPECT_TRUE(Find(dev, "市民体育館").isEmpty());
}

// --- running order ---

// A team event without a league: block A of three ties between three teams, with clubs.
void PlainEvent(const QString &name = "団体戦") {
  AddTeamEvent(name, "DT", {{"単"}, {"複"}},
               {"甲中学校（東市）|甲", "乙中学校（西市）|乙", "丙中学校（南市）|丙"});
  const int32_t i = CurTeamShumoku;
  AddBlock(i, "A", {Played(0, 1, 2, 2), Played(0, 2, 2, 1), Played(1, 2, 2, 0)});
}

// The layout dialog takes any grid it can read: a wide grid still begins the job's first page
// for the first strip (a page of a thousand columns and more is no page of the call yet), and
// grids at the end of the count's range lay out as any other.
TEST_F(TeamSheets, BlockOrderOnGridsAsWideAsTheDialogReads) {
  for (const auto &[cols, rows] :
       {std::pair{5000, 3}, {2147483647, 3}, {4, 2147483647}, {2147483647, 2147483647}}) {
    SCOPED_TRACE(::testing::Message() << cols << " x " << rows);
    NextJob();
    LeagueEvent();
    PrintTeamMeisaiBlock(0, pages, kLeft, kTop, kRight, kBottom, cols, rows);
    // Both league strips share the first page; the knock-out block takes a page of its own.
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(dev.pages(), 2);
    EXPECT_EQ(Labels().size(), 9);
    EXPECT_EQ(TeamBoxCount, 3);
  }
}

// A league strip that cannot hold all its ties (a league wider than the page, or a team block
// with more ties than its league has matches) goes on at the top box row of a new page; no box
// is drawn over another.
TEST_F(TeamSheets, BlockOrderFullStripGoesOnOnANewPage) {
  struct Case {
    int members;   // of the league block
    int extraTies; // ties beyond the league's matches
    int cols, rows;
    QList<Cell> tail; // cells of the last boxes
  };
  const Case cases[] = {
      // Ten matches over three box rows want four columns; the page has three.
      {5, 0, 3, 4, {{1, 2, 3}, {2, 0, 1}}},
      // Three matches in two columns of two box rows leave no cell for a fifth tie.
      {3, 2, 4, 3, {{1, 1, 2}, {2, 0, 1}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.members << " members, " << c.cols << " x " << c.rows);
    NextJob();
    QStringList teams;
    QList<int32_t> members;
    for (int i = 0; i < c.members; ++i) {
      teams.append(QString(QChar(u'Ａ' + i)));
      members.append(i);
    }
    AddTeamEvent("団体戦", "DT", {{"単"}}, teams);
    AddLeagueBlock(0, "A", members);
    QList<TypTeamTaisen> ties;
    for (int a = 0; a < c.members; ++a)
      for (int b = a + 1; b < c.members; ++b)
        ties.append(Played(a, b, 1, 1));
    for (int x = 0; x < c.extraTies; ++x)
      ties.append(Played(0, 1, 1, 1));
    AddBlock(0, "A", ties);
    PrintTeamMeisaiBlock(0, pages, kLeft, kTop, kRight, kBottom, c.cols, c.rows);
    const QList<Cell> cells = Cells(c.cols, c.rows);
    ASSERT_EQ(cells.size(), ties.size());
    EXPECT_EQ(cells.mid(cells.size() - 2), c.tail);
    for (qsizetype i = 0; i < cells.size(); ++i)
      for (qsizetype j = i + 1; j < cells.size(); ++j)
        EXPECT_FALSE(cells[i] == cells[j]) << "boxes " << i << " and " << j << " at " << cells[i];
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(TeamBoxCount, ties.size());
  }
}

TEST_F(TeamSheets, RunningOrderStartsByModeFromWhereTheLastCallStopped) {
  struct Case {
    int32_t mode, boxCount;
    Cell first;
    int32_t start; // running index of the first box
  };
  const Case cases[] = {
      {0, 7, {2, 0, 0}, 0},                           // new page
      {10, 7, {2, 0, 0}, 0},   {1, 5, {1, 0, 2}, 8},  // the next row
      {1, 8, {1, 0, 2}, 8},                           // already a row start
      {1, 0, {2, 0, 0}, 0},    {11, 7, {1, 3, 1}, 7}, // the next cell, on the same page
      {11, 12, {2, 0, 0}, 12}, {3, 6, {1, 2, 1}, 6},  // any other mode goes on
  };
  for (const Case &c : cases) {
    NextJob();
    PlainEvent();
    PrintTeamMeisaiRenki(0, pages, kLeft, kTop, kRight, kBottom, 4, 3, 0); // page 1 of the job
    ASSERT_EQ(TeamBoxCount, 3);
    TeamBoxCount = c.boxCount;
    dev.calls.clear();
    PrintTeamMeisaiRenki(0, pages, kLeft, kTop, kRight, kBottom, 4, 3, c.mode);
    const QList<Cell> cells = Cells(4, 3);
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells.first(), c.first) << "mode " << c.mode << " from " << c.boxCount;
    EXPECT_EQ(pages, c.first.page);
    EXPECT_EQ(TeamBoxCount, c.start + 3);
  }
}

// A row as wide as the dialog reads: the next row of a later call lies past the range of the
// stored count and still begins on a page of its own, in its first column.
TEST_F(TeamSheets, RunningOrderNextRowOfTheWidestGrid) {
  const int32_t cols = 2147483647;
  PlainEvent();
  PrintTeamMeisaiRenki(0, pages, kLeft, kTop, kRight, kBottom, cols, 1, 0);
  ASSERT_EQ(pages, 1);
  ASSERT_EQ(TeamBoxCount, 3);
  dev.calls.clear();
  PrintTeamMeisaiRenki(0, pages, kLeft, kTop, kRight, kBottom, cols, 1, 1);
  EXPECT_EQ(pages, 2);
  const QList<Box> boxes = Boxes(dev);
  ASSERT_EQ(boxes.size(), 3);
  EXPECT_EQ(boxes.first().page, 2);
  EXPECT_NEAR(boxes.first().x, kLeft, 1e-3);
  EXPECT_EQ(TeamBoxCount, 3);
  // From the row's last cell the next row ends past the stored range: only the place in the
  // page is kept for the call after.
  TeamBoxCount = cols - 1;
  dev.calls.clear();
  PrintTeamMeisaiRenki(0, pages, kLeft, kTop, kRight, kBottom, cols, 1, 1);
  EXPECT_EQ(pages, 3);
  ASSERT_FALSE(Boxes(dev).isEmpty());
  EXPECT_NEAR(Boxes(dev).first().x, kLeft, 1e-3);
  EXPECT_EQ(TeamBoxCount, 3);
}

TEST_F(TeamSheets, RunningOrderFirstBoxOfAJobBeginsItsFirstPage) {
  PlainEvent();
  TeamBoxCount = 5; // left by an earlier job
  PrintTeamMeisaiRenki(0, pages, kLeft, kTop, kRight, kBottom, 4, 3, 11);
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(dev.pages(), 1);
  EXPECT_EQ(Cells(4, 3), QList<Cell>({{1, 0, 0}, {1, 1, 0}, {1, 2, 0}}));
  for (const PrintCall &c : dev.calls)
    ASSERT_TRUE(c.page == 1 || c.op == "Orientation") << c.op.toStdString();
  EXPECT_EQ(TeamBoxCount, 3);
}

TEST_F(TeamSheets, RunningOrderEventsShareAPageAndTheFirstEventHeadsIt) {
  PlainEvent();
  PlainEvent("女子団体");
  PrintTeamMeisaiRenki(0, pages, kLeft, kTop, kRight, kBottom, 2, 2, 0);
  PrintTeamMeisaiRenki(1, pages, kLeft, kTop, kRight, kBottom, 2, 2, 11);
  // The second event's first box fills the last cell of page 1, its second begins page 2.
  EXPECT_EQ(Cells(2, 2),
            QList<Cell>({{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}, {2, 0, 0}, {2, 1, 0}}));
  EXPECT_TRUE(
      DrawnAt(dev, "市民大会　　令和元年５月１日　　市民体育館  団体戦", kLeft + 5, kTop - 6));
  EXPECT_TRUE(
      DrawnAt(dev, "市民大会　　令和元年５月１日　　市民体育館  女子団体", kLeft + 5, kTop - 6));
  EXPECT_EQ(pages, 2);
}

TEST_F(TeamSheets, RunningOrderLastBlockOptionsAndTheFinalKnockOut) {
  struct Case {
    QStringList options;
    int firstTies; // ties of each of the two blocks before the last
    QString lastName;
    Cell lastStart;
  };
  const Case cases[] = {
      {{}, 3, "C", {1, 2, 1}},
      {{"決勝トーナメント改行"}, 3, "C", {1, 0, 2}}, // k 6 -> 8
      {{"決勝トーナメント改行"}, 4, "C", {2, 0, 0}}, // k 8 -> 12, a row left empty
      // k 12: the first page is full, and the block begins the next, not over the full one.
      {{"決勝トーナメント改行"}, 6, "C", {2, 0, 0}},
      {{"決勝トーナメント改頁"}, 3, "C", {2, 0, 0}},
      {{"決勝トーナメント改行", "決勝トーナメント改頁"}, 3, "C", {2, 0, 0}},
      {{}, 3, "決勝トーナメント", {2, 0, 0}},
  };
  for (const Case &c : cases) {
    NextJob();
    league_fixture::SetOptions(c.options);
    AddTeamEvent("団体戦", "DT", {{"単"}}, {"甲", "乙", "丙", "丁"});
    QList<TypTeamTaisen> ties;
    for (int t = 0; t < c.firstTies; ++t)
      ties.append(Played(t % 4, (t + 1) % 4, 1, 1));
    AddBlock(0, "A", ties);
    AddBlock(0, "B", ties);
    AddBlock(0, c.lastName, {Played(0, 2, 1, 1), Played(1, 3, 1, 0)});
    PrintTeamMeisaiRenki(0, pages, kLeft, kTop, kRight, kBottom, 4, 3, 0);
    const QList<Cell> cells = Cells(4, 3);
    ASSERT_EQ(cells.size(), 2 * c.firstTies + 2);
    EXPECT_EQ(cells[2 * c.firstTies], c.lastStart)
        << c.options.join("+").toStdString() << " " << c.firstTies << " "
        << c.lastName.toStdString();
  }
  // One block: the options change nothing.
  NextJob();
  league_fixture::SetOptions({"決勝トーナメント改行", "決勝トーナメント改頁"});
  PlainEvent();
  TeamBoxCount = 1;
  PrintTeamMeisaiRenki(0, pages, kLeft, kTop, kRight, kBottom, 4, 3, 0);
  PrintTeamMeisaiRenki(0, pages, kLeft, kTop, kRight, kBottom, 4, 3, 11);
  EXPECT_EQ(Cells(4, 3)[3], (Cell{1, 3, 0}));
}

TEST_F(TeamSheets, RunningOrderLabelsWithoutALeagueAndClubsUnderDelBla) {
  PlainEvent();
  PrintTeamMeisaiRenki(0, pages, kLeft, kTop, kRight, kBottom, 4, 3, 0);
  EXPECT_EQ(Labels(), QStringList({"ＤＴ－１", "ＤＴ－２", "ＤＴ－３"}));
  // 甲's two boxes: the club line, and the name that keeps its bracket.
  EXPECT_EQ(Find(dev, "東市").size(), 4);
  EXPECT_EQ(Find(dev, "甲中学校（東市）").size(), 2);

  // Two teams: the abbreviation alone. DELBLA: no club line, names cut at the bracket.
  NextJob();
  DelBla = true;
  AddTeamEvent("団体戦", "DT", {{"単"}}, {"甲中学校（東市）|甲", "乙中学校（西市）|乙"});
  AddBlock(0, "A", {Played(0, 1, 1, 1), Played(1, 0, 1, 1)});
  PrintTeamMeisaiRenki(0, pages, kLeft, kTop, kRight, kBottom, 4, 3, 0);
  EXPECT_EQ(Labels(), QStringList({"ＤＴ", "ＤＴ"}));
  EXPECT_TRUE(Find(dev, "東市").isEmpty());
  EXPECT_TRUE(Find(dev, "西市").isEmpty());
  EXPECT_EQ(Find(dev, "甲中").size(), 2);
}

// --- per team ---

// Team 甲 plays seven ties over two blocks, once from side 1; block C's first tie is not drawn up.
void ByTeamEvent() {
  AddTeamEvent("団体戦", "DT", {{"単"}, {"単"}, {"単"}},
               {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛"});
  AddBlock(0, "A",
           {Played(0, 1, 3, 2), Played(2, 0, 3, 3), Played(0, 3, 3, 2), Played(1, 2, 3, 2),
            Played(0, 4, 3, 1)});
  AddBlock(0, "B", {Played(5, 0, 3, 2), Played(0, 6, 3, 2), Played(0, 7, 3, 2)});
  AddBlock(0, "C", {Tie(0, 0), Played(0, 1, 3, 2)});
}

TEST_F(TeamSheets, PerTeamPagesHeadingsAndTheTeamOnTheLeft) {
  ByTeamEvent();
  PrintTeamMeisaiByTeam(pages, kLeft, kTop, kRight, kBottom, 2, 3, "甲");
  EXPECT_EQ(pages, 2);
  const float g = kTop + 8;
  EXPECT_EQ(
      Cells(2, 3, g),
      QList<Cell>({{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}, {1, 0, 2}, {1, 1, 2}, {2, 0, 0}}));
  EXPECT_EQ(Labels(), QStringList({"１", "２", "３", "５", "１", "２", "３"}));
  const QList<league_fixture::Drawn> titles = Find(dev, "【甲】");
  ASSERT_EQ(titles.size(), 2);
  EXPECT_TRUE(DrawnAt(dev, "【甲】", kLeft + 5, kTop - 6, 6));
  EXPECT_TRUE(DrawnAt(dev, "市民大会　　令和元年５月１日　　市民体育館", kLeft, kTop + 2, 4));
  EXPECT_TRUE(Find(dev, "-1-").isEmpty());

  // Tie 2 (丙 - 甲, 丙 won all three): 甲 stands on the left with its result and players.
  const double W = 95, H = (kBottom - g) / 3, p = 0.9 * W / 16;
  const double X = kLeft + W + (W - 16 * p) / 2, Y = g + (H - 13.8 * p) / 2;
  // One-character names stand in the middle of their space.
  EXPECT_TRUE(DrawnAt(dev, "甲", X + 1.9 * p, Y + 1.5 * p, 1.2 * p));
  EXPECT_TRUE(DrawnAt(dev, "丙", X + 12.9 * p, Y + 1.5 * p, 1.2 * p));
  EXPECT_TRUE(DrawnAt(dev, "0", X + 5.9 * p, Y + 1.5 * p));
  EXPECT_TRUE(DrawnAt(dev, "3", X + 8.9 * p, Y + 1.5 * p));
  EXPECT_TRUE(DrawnAt(dev, "甲１", X, Y + 3.3 * p + p));
  EXPECT_TRUE(DrawnAt(dev, "丙１", X + 11 * p, Y + 3.3 * p + p));
  EXPECT_TRUE(DrawnAt(dev, "10-21", X + 7 * p, Y + 3.3 * p + 0.4 * p));
  EXPECT_TRUE(DrawnAt(dev, "12-21", X + 7 * p, Y + 3.3 * p + 1.8 * p));

  // A second team in the same job starts on a page of its own.
  PrintTeamMeisaiByTeam(pages, kLeft, kTop, kRight, kBottom, 2, 3, "乙");
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(Boxes(dev)[7].page, 3);
  // A name that no tie bears prints nothing.
  PrintTeamMeisaiByTeam(pages, kLeft, kTop, kRight, kBottom, 2, 3, "");
  EXPECT_EQ(pages, 3);
}

TEST_F(TeamSheets, PerTeamEveryEventWithItsOwnCompositionAndLeagueLabels) {
  // Event 0: three singles with a league block; event 1: doubles then singles of five games.
  AddTeamEvent("団体戦", "DT", {{"単"}, {"単"}, {"単"}}, {"甲", "乙", "丙"});
  AddLeagueBlock(0, "A", {0, 1, 2});
  Taikai.Shumoku[0].YosenLeague.Block[0].Shiai[1].ShiaiNo = "9";
  AddBlock(0, "A", {Played(0, 1, 3, 2), Played(2, 0, 3, 2), Played(1, 2, 3, 2)});
  AddBlock(0, "決勝", {Played(0, 2, 3, 2)});
  AddTeamEvent("混合団体", "XT", {{"複", "75"}, {"単", "75"}}, {"甲|あ", "乙|い"});
  AddBlock(1, "A",
           {Tie(1, 0,
                {Result("1", "3", {"11-5", "9-11", "5-11", "8-11"}),
                 Result("3", "0", {"11-1", "11-2", "11-3"})},
                "1", "1")});
  // The event current before the call is neither read nor changed by it.
  CurTeamShumoku = 0;
  PrintTeamMeisaiByTeam(pages, kLeft, kTop, kRight, kBottom, 1, 4, "甲");
  EXPECT_EQ(CurTeamShumoku, 0);
  // League ties by their league match, the rest by number.
  EXPECT_EQ(Labels(), QStringList({"Ａ－１", "Ａ－９", "１", "１"}));

  // The mixed event's box: two rows, doubles names on two lines, five-game scores. At the unit of
  // the cell's width the box would be 109 mm high in a cell of 58 mm: the unit is lowered to fit.
  const float g = kTop + 8;
  const double W = 190, H = (kBottom - g) / 4, p = H / (3.6 * 2 + 5);
  const double X = kLeft + (W - 16 * p) / 2, Y = g + 3 * H + (H - 10.2 * p) / 2;
  const double r0 = Y + 3.3 * p, r1 = r0 + 3.6 * p;
  EXPECT_TRUE(DrawnAt(dev, "あ１", X, r0 + 0.35 * p));
  EXPECT_TRUE(DrawnAt(dev, "あ２", X, r0 + 1.65 * p));
  EXPECT_TRUE(DrawnAt(dev, "い２", X + 11 * p, r0 + 1.65 * p));
  EXPECT_TRUE(DrawnAt(dev, "あ３", X, r1 + p));
  EXPECT_TRUE(DrawnAt(dev, "い３", X + 11 * p, r1 + p));
  // 甲 is side 1: its scores read from its side, in the five-game column.
  EXPECT_TRUE(DrawnAt(dev, "5-11", X + 7.2 * p + 0.3 * p, r0, 0.6 * p));
  EXPECT_TRUE(DrawnAt(dev, "11-9", X + 7.2 * p, r0 + 0.6 * p, 0.6 * p));
  EXPECT_TRUE(DrawnAt(dev, "11-8", X + 7.2 * p, r0 + 1.8 * p, 0.6 * p));
  EXPECT_TRUE(DrawnAt(dev, "3", X + 5.5 * p, r0 + p));
}

// A league whose matches are not stored in the order of their numbers (as a round robin lists
// them by pairing): a tie keeps the number of its own league match on every sheet.
TEST_F(TeamSheets, PerTeamLabelsLeagueTiesByTheirOwnMatch) {
  AddTeamEvent("団体戦", "DT", {{"単"}}, {"甲", "乙", "丙"});
  AddLeagueBlock(0, "A", {0, 1, 2});
  TypLeagueBlock &lb = Taikai.Shumoku[0].YosenLeague.Block[0];
  lb.Shiai[1].ShiaiNo = "3"; // 甲-丙, played third
  lb.Shiai[2].ShiaiNo = "2"; // 乙-丙, played second
  lb.MatchShiai = {0, 2, 1};
  AddBlock(0, "A", {Played(0, 1, 1, 1), Played(1, 2, 1, 1), Played(0, 2, 1, 1)});
  PrintTeamMeisaiBlock(0, pages, kLeft, kTop, kRight, kBottom, 2, 4);
  EXPECT_EQ(Labels(), QStringList({"Ａ－１", "Ａ－２", "Ａ－３"}));

  dev.Clear();
  pages = 0;
  PrintTeamMeisaiByTeam(pages, kLeft, kTop, kRight, kBottom, 1, 4, "丙");
  EXPECT_EQ(Labels(), QStringList({"Ａ－２", "Ａ－３"}));
}

// The sheets' texts stand in the print font at normal weight: a page number in a bold face of
// its own, or a bold weight left by an earlier job, does not carry over to the boxes and headings.
TEST_F(TeamSheets, SheetTextsInThePrintFontWhateverThePageNumberOrAnEarlierJobLeft) {
  enum Kind { kBlock, kRenki, kByTeam };
  auto run = [&](Kind kind, bool styled) {
    Fresh();
    InitBunshouItem();
    PageMojiAllPages.fill(false);
    PageMojiAllPages[13] = true;
    LeagueEvent();
    if (styled) {
      PageMoji[13].Font = "ＭＳ ゴシック";
      PageMoji[13].BoldStyle = 900;
      // An earlier job whose last text was bold, in a face of its own.
      InsatsuStart();
      PrintMojiItem(TypMojiItem{20, 20, 5, 5, 5, 0, "賞状", "ＭＳ ゴシック", 900});
      InsatsuEnd();
    }
    dev.Clear();
    pages = 0;
    if (kind == kBlock)
      PrintTeamMeisaiBlock(0, pages, kLeft, kTop, kRight, kBottom, 4, 3);
    else if (kind == kRenki)
      PrintTeamMeisaiRenki(0, pages, kLeft, kTop, kRight, kBottom, 2, 2, 0);
    else
      PrintTeamMeisaiByTeam(pages, kLeft, kTop, kRight, kBottom, 1, 2, "甲");
    InsatsuEnd();
    EXPECT_GE(pages, 2);
    // Every text but the page numbers (at the foot of the page).
    QStringList out;
    for (const PrintCall &c : dev.Of("TextOut"))
      if (c.n[1] / dev.PixelsPerMM() < 280)
        out.append(QStringLiteral("%1 p%2 %3 %4 %5")
                       .arg(c.text)
                       .arg(c.page)
                       .arg(c.font.face)
                       .arg(c.font.weight)
                       .arg(c.font.height));
    return out;
  };
  for (Kind kind : {kBlock, kRenki, kByTeam}) {
    SCOPED_TRACE(::testing::Message() << "sheet " << int(kind));
    const QStringList plain = run(kind, false);
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_EQ(run(kind, true), plain);
  }
}

} // namespace
