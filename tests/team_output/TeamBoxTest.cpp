// The tie box: its measures, the individual-match rows and the heading with the tie label.
#include "team_output/TeamBox.h"
#include "SheetFixture.h"
#include "common/TestSeams.h"
#include "print_library/PrintLib.h"
#include "team_results/TeamMeisai.h"

#include <array>
#include <gtest/gtest.h>

using namespace sheet_fixture;
using league_fixture::Drawn;
using league_fixture::DrawnAt;
using league_fixture::Find;
using platform::PrintCall;
using platform::RecordingPrintDevice;

namespace {

std::array<float, 24> Fields(const TypTeamBoxMetrics &m) {
  return {m.NameLeftX,  m.NameRightX,  m.NameLeftEnd,  m.NameRightEnd,  m.NamePairY1,
          m.NamePairY2, m.NameSingleY, m.NameSize,     m.GamesLeftX,    m.GamesRightX,
          m.GamesY,     m.GamesSize,   m.BracketLeftX, m.BracketRightX, m.BracketTop,
          m.BracketCut, m.RowHeight,   m.ScoreX,       m.ScoreY[0],     m.ScoreY[1],
          m.ScoreY[2],  m.ScoreY[3],   m.ScoreY[4],    m.ScoreSize};
}

TEST(TeamBoxMetrics, ThreeAndFiveGameLayoutsForSeveralUnits) {
  const std::array<double, 24> three = {0,   11, 5, 16,  0.35, 1.65, 1,   1,   5.5, 9.5, 1,   1,
                                        6.5, 9,  0, 0.5, 3,    7,    0.1, 1.1, 2.1, 0.4, 1.8, 0.8};
  std::array<double, 24> five = three;
  five[17] = 7.2;
  const std::array<double, 5> fiveY = {0, 0.6, 1.2, 1.8, 2.4};
  std::copy(fiveY.begin(), fiveY.end(), five.begin() + 18);
  five[23] = 0.6;

  struct Case {
    QString firstCode; // game code of the first individual match; "none": no matches at all
    bool five;
  };
  // Besides the code 75, any code of more than three games takes the five score lines it needs.
  const Case cases[] = {{"21", false},  {"75", true},    {"1075", false},
                        {"abc", false}, {"none", false}, {"153", false},
                        {"115", true},  {"114", true},   {"21530", true}};
  for (const Case &c : cases) {
    for (const float p : {1.0f, 40.0f / 23, 2.5f}) {
      Fresh();
      QList<Match> matches;
      if (c.firstCode != "none")
        matches = {{"単", c.firstCode}, {"単", "75"}};
      AddTeamEvent("団体", "DT", matches, {"甲", "乙"});
      TeamRowX = 5;
      TeamRowY = 6;
      SetTeamMeisaiSize(TeamEvent(0), p);
      const auto got = Fields(TeamBoxMetrics);
      const auto &want = c.five ? five : three;
      for (int i = 0; i < 24; ++i)
        EXPECT_NEAR(got[i], want[i] * p, 1e-5)
            << c.firstCode.toStdString() << " p " << p << " #" << i;
      EXPECT_EQ(TeamRowX, 0.0f);
      EXPECT_EQ(TeamRowY, 0.0f);
    }
  }
}

TEST(TeamBoxPlacement, UnitFromTheCellWidthLoweredToFitItsHeight) {
  struct Case {
    float W, H;
    TeamBoxFit fit;
    double p; // with 5 matches the box is 16p x 21p
  };
  const Case cases[] = {
      // 60 x 40: the height decides, p = 40 / 23; the box is 27.83 x 36.52.
      {60, 40, TeamBoxFit::Margin, 40.0 / 23},
      {60, 40, TeamBoxFit::Overflow, 40.0 / 23},
      // A tall cell: the width decides.
      {40, 200, TeamBoxFit::Margin, 2.25},
      {40, 200, TeamBoxFit::Overflow, 2.25},
      // The box of the width's unit (70.9 mm high) fits a cell of 72 mm, with less than a unit
      // above and below: lowered for the margin only.
      {60, 72, TeamBoxFit::Margin, 72.0 / 23},
      {60, 72, TeamBoxFit::Overflow, 3.375},
      // The layout dialog's default grid per team: 58.3 x 63 mm, where the box of the width's
      // unit would be 68.9 mm high.
      {175.0f / 3, 63, TeamBoxFit::Overflow, 63.0 / 23},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.W << " x " << c.H << " fit " << int(c.fit));
    const TeamBoxPlacement pl = PlaceTeamBox(c.W, c.H, 5, c.fit);
    EXPECT_NEAR(pl.p, c.p, 1e-5);
    EXPECT_NEAR(pl.marginX, (c.W - 16 * c.p) / 2, 1e-4);
    EXPECT_NEAR(pl.marginY, (c.H - 21 * c.p) / 2, 1e-4);
    EXPECT_GE(pl.marginY, 0);
  }
}

class TeamBoxDraw : public ::testing::Test {
protected:
  void SetUp() override {
    Fresh();
    SetPrintDevice(&dev);
  }
  void TearDown() override {
    SetPrintDevice(nullptr);
    ResetAllModuleState();
  }
  // A row at (10, 20) with the unit 2 in the layout of the first game code.
  void Row(const TypTeamShiaiMeisai &m, const QString &code = "21") {
    AddTeamEvent("団体", "DT", {{"単", code}}, {"甲", "乙"});
    SetTeamMeisaiSize(TeamEvent(0), 2);
    TeamRowX = 10;
    TeamRowY = 20;
    TeamShiaiMeisai = m;
    InsatsuStart();
    PrintTeamShiaiLine();
    InsatsuEnd();
  }
  static TypTeamShiaiMeisai Match(const QString &kind) {
    TypTeamShiaiMeisai m;
    m.Kind = kind;
    m.Hidari1 = "左一郎";
    m.Hidari2 = "左二郎";
    m.Hidari3 = "左三郎";
    m.Migi1 = "右一郎";
    m.Migi2 = "右二郎";
    m.Migi3 = "右三郎";
    return m;
  }

  RecordingPrintDevice dev{10.0f};
  TestSeams seams;
};

TEST_F(TeamBoxDraw, NamesOfSinglesDoublesTrioAndOtherKinds) {
  struct Case {
    QString kind;
    QList<double> ys; // name lines, top to bottom
  };
  const Case cases[] = {
      {"単", {22}}, {"複", {20.7, 23.3}}, {"３", {19.9, 22.1, 24.3}}, {"", {20.7}}};
  const QStringList ordinals = {"一", "二", "三"};
  for (const Case &c : cases) {
    dev.calls.clear();
    Fresh();
    Row(Match(c.kind));
    for (int i = 0; i < 3; ++i) {
      const QString left = "左" + ordinals[i] + "郎", right = "右" + ordinals[i] + "郎";
      if (i < c.ys.size()) {
        EXPECT_TRUE(DrawnAt(dev, left, 10, c.ys[i], 2)) << c.kind.toStdString();
        EXPECT_TRUE(DrawnAt(dev, right, 32, c.ys[i], 2)) << c.kind.toStdString();
      } else {
        EXPECT_TRUE(Find(dev, left).isEmpty()) << c.kind.toStdString() << " " << i;
        EXPECT_TRUE(Find(dev, right).isEmpty()) << c.kind.toStdString() << " " << i;
      }
    }
  }
}

TEST_F(TeamBoxDraw, ScoresOfTwoThreeAndFiveGames) {
  TypTeamShiaiMeisai m = Match("単");
  m.Score = {"21-15", " 9-21", "", "", ""};
  Row(m);
  // Two games stand apart: at 0.4p and 1.8p, from x + 7p in characters of 0.8p.
  EXPECT_TRUE(DrawnAt(dev, "21-15", 24, 20.8, 1.6));
  EXPECT_TRUE(DrawnAt(dev, "9-21", 24 + 0.8, 23.6, 1.6)); // its blank keeps the "-" column

  dev.calls.clear();
  m.Score = {"21-15", "18-21", "21-19", "", ""};
  Row(m);
  EXPECT_TRUE(DrawnAt(dev, "21-15", 24, 20.2));
  EXPECT_TRUE(DrawnAt(dev, "18-21", 24, 22.2));
  EXPECT_TRUE(DrawnAt(dev, "21-19", 24, 24.2));

  // Five-game layout (code 75, or any format of more than three games): from x + 7.2p every
  // 0.6p in characters of 0.6p, up to the first empty game.
  const struct {
    const char *code;
    std::array<QString, 5> scores;
  } fiveGames[] = {{"75", {"11-5", "7-11", "11-9", "", "11-3"}},
                   {"115", {"11-5", "7-11", "11-9", "9-11", "12-10"}}};
  for (const auto &c : fiveGames) {
    SCOPED_TRACE(c.code);
    dev.calls.clear();
    Fresh();
    m.Score = c.scores;
    Row(m, c.code);
    bool ended = false;
    for (int g = 0; g < 5; ++g) {
      ended = ended || c.scores[g].isEmpty();
      if (ended)
        EXPECT_TRUE(c.scores[g].isEmpty() || Find(dev, c.scores[g]).isEmpty()) << g;
      else
        EXPECT_TRUE(DrawnAt(dev, c.scores[g], 24.4, 20 + 1.2 * g, 1.2)) << g;
    }
  }
}

TEST_F(TeamBoxDraw, GamesWonRetirementMarkAndBrackets) {
  for (const QString side : {"左", "右", ""}) {
    dev.calls.clear();
    Fresh();
    TypTeamShiaiMeisai m = Match("単");
    m.GameKachi = {"2", "１"};
    m.KikenSide = side;
    Row(m);
    EXPECT_TRUE(DrawnAt(dev, "2", 21, 22, 2));
    EXPECT_TRUE(DrawnAt(dev, "１", 29, 22, 2));
    const QList<Drawn> marks = Find(dev, "ｷｹﾝ");
    if (side.isEmpty()) {
      EXPECT_TRUE(marks.isEmpty());
    } else {
      // Just left of the left bracket, or just right of the right one, under the games.
      EXPECT_TRUE(DrawnAt(dev, "ｷｹﾝ", side == "左" ? 20 : 29, 24.4, 2)) << side.toStdString();
      EXPECT_EQ(marks.size(), 1);
    }
  }
  // An opening bracket from 6.5p to 6.75p and a closing one from 9.25p to 9.5p, 3p high.
  const QList<PrintCall> lines = dev.Of("Line");
  const QList<QList<double>> want = {{23.5, 20, 23, 21}, {23, 21, 23, 25}, {23, 25, 23.5, 26},
                                     {28.5, 20, 29, 21}, {29, 21, 29, 25}, {29, 25, 28.5, 26}};
  ASSERT_EQ(lines.size(), want.size());
  for (int i = 0; i < want.size(); ++i) {
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(lines[i].n[k], want[i][k], 1e-4) << i;
    EXPECT_EQ(lines[i].width, 2);
  }
}

TEST(TeamTieLabel, LeagueMatchBracketLabelOrPlainNumberInFullWidth) {
  Fresh();
  AddTeamEvent("団体", "DT", {{"単"}}, {"甲", "乙", "丙"});
  TypShumoku &ev = Taikai.Shumoku[0];
  // No preliminary league: the number.
  EXPECT_EQ(TeamTieLabel(0, 0, 1), "２");

  AddLeagueBlock(0, "A", {0, 1, 2});
  // Match numbered 1 is stored third.
  TypLeagueBlock &blk = ev.YosenLeague.Block[0];
  blk.MatchShiai = {2, 0, 1};
  TypTournament tn;
  tn.MatchNode = {0, 3, 2};
  tn.Shiai = QList<TypTournamentShiai>(4);
  tn.Shiai[3].Label = "SF-1";
  tn.Shiai[2].Label = "";
  ev.Tournament = {tn};
  ev.TournamentCount = 1;

  struct Case {
    int g, t;
    QString label;
  };
  const Case cases[] = {
      {0, 0, "Ａ－３"},                 // league block 0, match numbered 1
      {0, 1, "Ａ－１"},   {0, 3, "４"}, // the league block has no match numbered 4
      {1, 0, "ＳＦ－１"},               // a later block: the bracket's match 1
      {1, 1, "２"},                     // bracket node without a match line
      {1, 2, "３"},                     // the bracket has no match 3
  };
  for (const Case &c : cases)
    EXPECT_EQ(TeamTieLabel(0, c.g, c.t), c.label) << c.g << "/" << c.t;

  blk.MatchShiai = {7}; // names a match the block does not hold
  EXPECT_EQ(TeamTieLabel(0, 0, 0), "１");
  ev.Tournament.clear(); // the count says one bracket, the list has none
  EXPECT_EQ(TeamTieLabel(0, 1, 0), "１");
  EXPECT_EQ(TeamTieLabel(5, 0, 0), "１");
}

TEST_F(TeamBoxDraw, FrameHeadingAndRowsOfATie) {
  // Two singles and one doubles; side 1 won, so it stands on the left with its own players.
  AddTeamEvent("団体", "DT", {{"単"}, {"複"}, {"単"}},
               {"桜台中学校（南市）|桜", "北町クラブ（北市）|北"});
  AddBlock(0, "A",
           {Tie(0, 1,
                {Result("0", "2", {"15-21", "10-21"}), Result("0", "2", {"5-21", "6-21"}),
                 Result("2", "0", {"21-19", "21-17"})},
                "1", "2")});
  const TypTeamShumoku &tev = TeamEvent(0);
  const TypTeamTaisen &tie = tev.Block[0].Taisen[0];
  SetTeamShiaiIndex(tev);
  const TeamBoxPlacement pl = PlaceTeamBox(80, 90, 3, TeamBoxFit::Margin); // p = 4.5
  SetTeamMeisaiSize(tev, pl.p);
  InsatsuStart();
  PrintTeamBox(tev, 10, 30, 80, 90, pl, 0, 0, 1,
               MakeTeamBoxHeading(tev, CurShumoku, tie, 1, "Ａ－３", true));
  InsatsuEnd();

  const double p = 4.5, X = 10 + pl.marginX, Y = 30 + pl.marginY;
  EXPECT_EQ(TeamShiaiNo, "1");
  const QList<PrintCall> lines = dev.Of("Line");
  const QList<QList<double>> frame = {
      {10, 30, 90, 30}, {90, 30, 90, 120}, {90, 120, 10, 120}, {10, 120, 10, 30}};
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(lines[i].n[k], frame[i][k], 1e-4);
  EXPECT_EQ(lines[0].width, 2);

  // The heading label is spread from X + 5p to X + 11p; the clubs small above the names.
  EXPECT_TRUE(DrawnAt(dev, "試合番号Ａ－３", X + 5 * p, Y, p));
  EXPECT_TRUE(DrawnAt(dev, "北市", X, Y + 0.5 * p, 0.84 * p));
  EXPECT_TRUE(DrawnAt(dev, "南市", X + 16 * p - 0.5 * p * 4, Y + 0.5 * p, 0.84 * p));
  EXPECT_TRUE(DrawnAt(dev, "北町クラブ", X, Y + 1.5 * p, 1.2 * p));
  EXPECT_TRUE(DrawnAt(dev, "桜台中", X + 11 * p, Y + 1.5 * p, 1.2 * p)); // school suffix cut
  EXPECT_TRUE(DrawnAt(dev, "2", X + 5.9 * p, Y + 1.5 * p, 1.2 * p));
  EXPECT_TRUE(DrawnAt(dev, "－", X + 7.25 * p, Y + 1.6 * p, p));
  EXPECT_TRUE(DrawnAt(dev, "1", X + 8.9 * p, Y + 1.5 * p, 1.2 * p));

  // Rows every 3.6p from 3.3p below the heading, read from the left side's point of view.
  const double r0 = Y + 3.3 * p, r1 = r0 + 3.6 * p, r2 = r1 + 3.6 * p;
  EXPECT_TRUE(DrawnAt(dev, "北１", X, r0 + p));
  EXPECT_TRUE(DrawnAt(dev, "桜１", X + 11 * p, r0 + p));
  EXPECT_TRUE(DrawnAt(dev, "21-15", X + 7 * p, r0 + 0.4 * p));
  EXPECT_TRUE(DrawnAt(dev, "北２", X, r1 + 0.35 * p));
  EXPECT_TRUE(DrawnAt(dev, "北３", X, r1 + 1.65 * p));
  EXPECT_TRUE(DrawnAt(dev, "桜３", X + 11 * p, r1 + 1.65 * p));
  EXPECT_TRUE(DrawnAt(dev, "北４", X, r2 + p));
  EXPECT_TRUE(DrawnAt(dev, "19-21", X + 7 * p, r2 + 0.4 * p));
  EXPECT_NEAR(TeamRowY, r2 + 3.6 * p, 1e-3);
}

} // namespace
