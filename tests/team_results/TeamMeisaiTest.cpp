#include "team_results/TeamMeisai.h"

#include "TeamEvent.h"

#include <gtest/gtest.h>

using namespace team_event;

namespace {

QStringList Players(const QString &prefix, int n) {
  QStringList p;
  for (int i = 0; i < n; ++i)
    p.append(prefix + QString::number(i));
  return p;
}

TEST(TeamShiaiIndex, LineUpPositionsByKind) {
  struct Case {
    QStringList kinds;
    std::vector<int32_t> offsets;
  } cases[] = {
      {{"単", "複", "単", "３", "複"}, {0, 1, 3, 4, 7}},
      {{"単 ", "単"}, {0, 2}},        // a blank after the kind makes it another kind
      {{"3", "単", "単"}, {0, 2, 3}}, // only the full-width ３ takes three
      {{"", "３", "複", "単"}, {0, 2, 5, 7}},
  };
  for (const Case &c : cases) {
    QList<Match> m;
    for (const QString &k : c.kinds)
      m.append({k});
    Start(m);
    TeamShiaiOffset.fill(99);
    SetTeamShiaiIndex();
    for (size_t i = 0; i < c.offsets.size(); ++i)
      EXPECT_EQ(TeamShiaiOffset[i], c.offsets[i]) << c.kinds.join('/').toStdString() << " " << i;
    EXPECT_EQ(TeamShiaiOffset[c.offsets.size()], 99) << "entries past the matches are kept";
  }
}

TEST(TeamShiaiIndex, EventsWithoutMatchesOrBeyondTheTable) {
  Start({{"単"}, {"複"}});
  SetTeamShiaiIndex();
  const auto before = TeamShiaiOffset;

  TeamTaikai.Shumoku.append(TypTeamShumoku{});
  TeamTaikai.ShumokuCount = 2;
  CurTeamShumoku = 1; // an event without individual matches
  SetTeamShiaiIndex();
  EXPECT_EQ(TeamShiaiOffset, before);
  CurTeamShumoku = 7; // no such team event
  SetTeamShiaiIndex();
  EXPECT_EQ(TeamShiaiOffset, before);

  // More matches than the table holds: the table is filled, nothing beyond it.
  QList<Match> many(30, Match{QStringLiteral("単")});
  TypTeamShumoku &ts = Start(many);
  SetTeamShiaiIndex();
  EXPECT_EQ(TeamShiaiOffset[24], 24);
  AddTeam(ts, "A", {Players("a", 30)});
  AddTeam(ts, "B", {Players("b", 30)});
  AddBlock(ts, {Tie(0, 1)});
  TeamShiaiNo = "1";
  SetTeamShiaiMeisai(0, 3, 0, 1);
  const QStringList before2 = Snapshot();
  SetTeamShiaiMeisai(0, 26, 0, 1);
  EXPECT_EQ(Snapshot(), before2);
}

// The players of each kind, the sides swapped, and the fields a kind does not use keeping the
// values of the call before.
TEST(TeamShiaiMeisai, PlayersOfEachKind) {
  TypTeamShumoku &ts = Start({{"単"}, {"複"}, {"単"}, {"３"}, {"複"}});
  AddTeam(ts, "X", {});
  AddTeam(ts, "A", {Players("x", 9), Players("a", 9)});
  AddTeam(ts, "B", {Players("b", 9)});
  TypTeamTaisen tie = Tie(1, 2);
  tie.OrderNo = {1, 0};
  AddBlock(ts, {tie});
  SetTeamShiaiIndex();
  TeamShiaiNo = "1";

  struct Case {
    int32_t shiai, left, right;
    QStringList expect; // Kind, Hidari1..3, Migi1..3
  } cases[] = {
      {1, 0, 1, {"複", "a1", "a2", "", "b1", "b2", ""}},
      {0, 0, 1, {"単", "a0", "a2", "", "b0", "b2", ""}},
      {3, 0, 1, {"３", "a4", "a5", "a6", "b4", "b5", "b6"}},
      {4, 1, 0, {"複", "b7", "b8", "a6", "a7", "a8", "b6"}},
      {2, 0, 0, {"単", "a3", "b8", "a6", "a3", "a8", "b6"}},
  };
  for (const Case &c : cases) {
    SetTeamShiaiMeisai(0, c.shiai, c.left, c.right);
    const TypTeamShiaiMeisai &m = TeamShiaiMeisai;
    EXPECT_EQ(QStringList({m.Kind, m.Hidari1, m.Hidari2, m.Hidari3, m.Migi1, m.Migi2, m.Migi3}),
              c.expect)
        << "match " << c.shiai;
    EXPECT_EQ(m.TaisenNo, "1");
  }
}

TEST(TeamShiaiMeisai, TieChoiceAndGuards) {
  TypTeamShumoku &ts = Start({{"単"}, {"複"}});
  AddTeam(ts, "A", {{" 甲", "乙", "丙"}});
  AddTeam(ts, "B", {{"丁", "", "己"}});
  AddTeam(ts, "C", {{"c0", "c1", "c2"}});
  AddBlock(ts, {Tie(0, 1, {Result("2", "0", {"21-3", "21-4"})}), Tie(0, 0), Tie(0, 2)});
  AddBlock(ts, {});
  SetTeamShiaiIndex();

  // The last tie is found by its number; a side with team 0 is the event's first team.
  TeamShiaiNo = "3";
  SetTeamShiaiMeisai(0, 1, 0, 1);
  EXPECT_EQ(CurTeamTaisen, 2);
  EXPECT_EQ(TeamShiaiMeisai.Hidari1, "乙");
  EXPECT_EQ(TeamShiaiMeisai.Migi2, "c2");

  // Names are copied as stored; an empty position gives an empty name.
  TeamShiaiNo = "1";
  SetTeamShiaiMeisai(0, 0, 0, 1);
  EXPECT_EQ(TeamShiaiMeisai.Hidari1, " 甲");
  SetTeamShiaiMeisai(0, 1, 0, 1);
  EXPECT_EQ(TeamShiaiMeisai.Migi1, "");
  EXPECT_EQ(TeamShiaiMeisai.Migi2, "己");
  const QStringList filled = Snapshot();

  struct Case {
    const char *no;
    int32_t block, shiai, left, right, curTeam;
  } untouched[] =
      {
          {"", 0, 0, 0, 1, 0},    {"abc", 0, 0, 0, 1, 0}, {"4", 0, 0, 0, 1, 0},
          {"3.6", 0, 0, 0, 1, 0}, {"0", 0, 0, 0, 1, 0},   {"-2", 0, 0, 0, 1, 0},
          {"2", 0, 0, 0, 1, 0}, // both team numbers 0: the tie is not drawn up
          {"1", 1, 0, 0, 1, 0}, // a block without ties
          {"1", 5, 0, 0, 1, 0},   {"1", -1, 0, 0, 1, 0}, // blocks the event does not have
          {"1", 0, 2, 0, 1, 0},   {"1", 0, -1, 0, 1, 0}, // matches the event does not have
          {"1", 0, 0, 2, 1, 0},   {"1", 0, 0, 0, -1, 0}, // sides a tie does not have
          {"1", 0, 0, 0, 1, 3},   {"1", 0, 0, 0, 1, -1}, // team events that do not exist
      };
  for (const Case &c : untouched) {
    TeamShiaiNo = QString::fromUtf8(c.no);
    CurTeamShumoku = c.curTeam;
    SetTeamShiaiMeisai(c.block, c.shiai, c.left, c.right);
    EXPECT_EQ(Snapshot(), filled) << c.no << " block " << c.block << " match " << c.shiai;
  }
}

TEST(TeamShiaiMeisai, MissingLineUpsAndResultsGiveEmptyTexts) {
  TypTeamShumoku &ts = Start({{"単"}, {"３"}});
  AddTeam(ts, "A", {{"a0", "a1"}}); // shorter than the four positions the event needs
  AddTeam(ts, "B", {});             // no line-up at all
  TypTeamTaisen wrongTeam = Tie(0, 9, {Result("2", "1", {"21-1"})});
  TypTeamTaisen shortTie = Tie(0, 1); // read before the matches were defined: no results
  AddBlock(ts, {Tie(0, 1, {Result("2", "0", {"21-5"}), Result("0", "2")}), wrongTeam, shortTie});
  SetTeamShiaiIndex();

  TeamShiaiNo = "1";
  SetTeamShiaiMeisai(0, 1, 0, 1);
  const TypTeamShiaiMeisai &m = TeamShiaiMeisai;
  EXPECT_EQ(QStringList({m.Hidari1, m.Hidari2, m.Hidari3, m.Migi1, m.Migi2, m.Migi3}),
            QStringList({"a1", "", "", "", "", ""}));
  EXPECT_EQ(m.GameKachi[1], "2");

  TeamShiaiNo = "2";
  SetTeamShiaiMeisai(0, 0, 1, 0);
  EXPECT_EQ(m.Hidari1, "");
  EXPECT_EQ(m.Migi1, "a0");
  EXPECT_EQ(m.GameKachi[0], "1");
  EXPECT_EQ(m.Score[0], " 1-21");

  TeamShiaiNo = "3";
  SetTeamShiaiMeisai(0, 0, 0, 1);
  EXPECT_EQ(CurTeamTaisen, 2);
  EXPECT_EQ(m.Hidari1, "a0");
  EXPECT_EQ(m.GameKachi[0], "");
  EXPECT_EQ(m.Score[0], "");
  EXPECT_EQ(m.KikenSide, "");
}

TEST(TeamScore, ReverseAndAlign) {
  const char *reverse[][2] = {
      {"21-15", "15-21"},
      {"21-15X", "15X-21"},
      {"-15", "15-"},
      {"21-", "-21"},
      {"a-b-c", "b-c-a"},
      {"21", "21"},
      {"２１－１５", "２１－１５"},
      {"", ""},
  };
  for (const auto &c : reverse)
    EXPECT_EQ(ReverseScore(QString::fromUtf8(c[0])), QString::fromUtf8(c[1])) << c[0];

  const char *align[][2] = {
      {"5-21", " 5-21"}, {"-21", "  -21"}, {"21-15", "21-15"},  {"100-98", "100-98"},
      {"", ""},          {"21", "21"},     {"５-２", " ５-２"}, {"５－２", "５－２"},
  };
  for (const auto &c : align) {
    QString v = QString::fromUtf8(c[0]);
    AlignScore(v);
    EXPECT_EQ(v, QString::fromUtf8(c[1])) << c[0];
  }
}

// Games won, scores read from the left and retirement marks for matches of two, three and five
// games, with either side on the left.
TEST(TeamShiaiMeisai, GamesScoresAndRetirements) {
  struct Case {
    const char *what;
    QStringList stored; // games of side 0 and side 1, then the scores
    int32_t left;
    QStringList expect; // games of the left and right side, five scores, retired side
  } cases[] = {
      {"two games", {"2", "0", "21-15", "21-18"}, 0, {"2", "0", "21-15", "21-18", "", "", "", ""}},
      {"two games, side 1 left",
       {"2", "0", "21-15", "21-18"},
       1,
       {"0", "2", "15-21", "18-21", "", "", "", ""}},
      {"three games",
       {"2", "1", "21-15", "5-21", "21-19"},
       0,
       {"2", "1", "21-15", " 5-21", "21-19", "", "", ""}},
      {"three games, side 1 left",
       {"2", "1", "21-15", "5-21", "21-19"},
       1,
       {"1", "2", "15-21", "21-5", "19-21", "", "", ""}},
      {"five games, side 1 left",
       {"3", "2", "11-9", "9-11", "11-3", "3-11", "12-10"},
       1,
       {"2", "3", " 9-11", "11-9", " 3-11", "11-3", "10-12", ""}},
      {"right retires",
       {"2", "1", "21-15", "15-21", "10-3X"},
       0,
       {"１", "1", "21-15", "15-21", "10-3", "", "", "右"}},
      {"the same mark, side 1 left",
       {"2", "1", "21-15", "15-21", "10-3X"},
       1,
       {"1", "１", "15-21", "21-15", " 3-10", "", "", "左"}},
      {"lower-case mark", {"1", "0", "21-15x"}, 0, {"０", "0", "21-15", "", "", "", "", "右"}},
      {"full-width mark", {"1", "0", "21-15Ｘ"}, 0, {"０", "0", "21-15", "", "", "", "", "右"}},
      {"full-width score",
       {"1", "0", "２１－１５ｘ"},
       0,
       {"０", "0", "21-15", "", "", "", "", "右"}},
      {"full-width score is not turned",
       {"1", "0", "２１－１５Ｘ"},
       1,
       {"－１", "1", "21-15", "", "", "", "", "右"}},
      {"mark in the middle", {"1", "1", "21X-15"}, 0, {"1", "０", "21-15", "", "", "", "", "左"}},
      {"mark in front", {"1", "1", "X21-15"}, 0, {"1", "０", "21-15", "", "", "", "", "左"}},
      {"only a mark", {"0", "0", "X"}, 0, {"－１", "0", "", "", "", "", "", "右"}},
      {"two marks of one side",
       {"3", "0", "21-15", "10-5X", "X"},
       0,
       {"１", "0", "21-15", "10-5", "", "", "", "右"}},
      {"marks of both sides",
       {"１", "１", "21-15X", "X15-21"},
       0,
       {"０", "０", "21-15", "15-21", "", "", "", "左"}},
      {"unmarked texts as stored",
       {"２", "Ｘ", " 21-15 ", "２１－１５", "-"},
       1,
       {"Ｘ", "２", "15 - 21", "２１－１５", "  -", "", "", ""}},
      {"marked score trimmed",
       {"1", "0", " 21-15X "},
       0,
       {"０", "0", "21-15", "", "", "", "", "右"}},
  };
  for (const Case &c : cases) {
    TypTeamShumoku &ts = Start({{"単"}});
    AddTeam(ts, "A", {{"a"}});
    AddTeam(ts, "B", {{"b"}});
    AddBlock(ts, {Tie(0, 1, {Result(c.stored.at(0), c.stored.at(1), c.stored.mid(2))})});
    SetTeamShiaiIndex();
    TeamShiaiMeisai.KikenSide = "old";
    TeamShiaiNo = "1";
    SetTeamShiaiMeisai(0, 0, c.left, 1 - c.left);
    const TypTeamShiaiMeisai &m = TeamShiaiMeisai;
    QStringList got{m.GameKachi[0], m.GameKachi[1]};
    for (const QString &s : m.Score)
      got.append(s);
    got.append(m.KikenSide);
    EXPECT_EQ(got, c.expect) << c.what;
  }
}

} // namespace
