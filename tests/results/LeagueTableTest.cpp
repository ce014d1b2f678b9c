#include "results/LeagueTable.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"

#include <gtest/gtest.h>

namespace {

TypLeagueShiai Match(int32_t a, int32_t b, const QString &kekka, const QString &label = "1") {
  TypLeagueShiai m;
  m.Taisen1 = a;
  m.Taisen2 = b;
  m.ShiaiNo = label;
  m.Label = label;
  m.Kekka = kekka;
  return m;
}

TypLeagueBlock Block(int32_t slotCount, int32_t pointSuu, const QList<TypLeagueShiai> &matches) {
  TypLeagueBlock blk;
  blk.Name = "A";
  blk.SankashaSuu = slotCount;
  for (int32_t i = 0; i < slotCount; ++i) {
    blk.SankashaNo.append(i);
    blk.Juni.append(0);
  }
  blk.PointSuu = pointSuu;
  blk.ShiaiCount = int32_t(matches.size());
  blk.Shiai = matches;
  blk.Shiai.append(TypLeagueShiai{});
  for (int32_t n = 0; n < blk.ShiaiCount; ++n)
    blk.MatchShiai.append(n);
  return blk;
}

// A tournament whose events have the given kinds, each with a league of the given blocks.
void SetEvents(const QList<QPair<QString, QList<TypLeagueBlock>>> &events) {
  dModTaikai::reset();
  dModTeam::reset();
  Taikai.Shumoku.clear();
  for (const auto &[kind, blocks] : events) {
    TypShumoku ev;
    ev.Name = kind;
    ev.Kind = kind;
    ev.HasYosenLeague = blocks.isEmpty() ? 0 : 1;
    ev.YosenLeague.BlockCount = int32_t(blocks.size());
    ev.YosenLeague.Block = blocks;
    Taikai.Shumoku.append(ev);
  }
  Taikai.ShumokuCount = int32_t(Taikai.Shumoku.size());
}

struct Expect {
  float kachi, make;
  int32_t kachiSuu, makeSuu, kachiGame, makeGame, kachiPoint, makePoint;
  const char *hoshitori;
  int32_t played;
};

void ExpectSlot(const TypLeagueBlock &blk, int slot, const Expect &e) {
  SCOPED_TRACE(testing::Message() << "slot " << slot);
  ASSERT_LT(slot, blk.Seiseki.size());
  const TypLeagueSeiseki &s = blk.Seiseki[slot];
  EXPECT_FLOAT_EQ(s.Kachi, e.kachi);
  EXPECT_FLOAT_EQ(s.Make, e.make);
  EXPECT_EQ(s.KachiSuu, e.kachiSuu);
  EXPECT_EQ(s.MakeSuu, e.makeSuu);
  EXPECT_EQ(s.KachiGame, e.kachiGame);
  EXPECT_EQ(s.MakeGame, e.makeGame);
  EXPECT_EQ(s.KachiPoint, e.kachiPoint);
  EXPECT_EQ(s.MakePoint, e.makePoint);
  EXPECT_EQ(s.Hoshitori, QString::fromUtf8(e.hoshitori));
  EXPECT_EQ(blk.PlayedCount.value(slot, -99), e.played);
}

} // namespace

TEST(SplitGameScore, ScoresRetirementsAndForfeits) {
  struct Case {
    const char *score;
    int32_t a, b;
  } cases[] = {
      {"21-15", 21, 15}, {"X-21", 0, 21},       {"21-X", 21, 0},    {"X-X", 0, 0},
      {"", 0, 0},        {"15X-21", 15, 21},    {"22X-20", 22, 23}, {"15-21X", 21, 21},
      {"21", 0, 0},      {" 21 - 19 ", 21, 19}, {"X-", 0, 21},      {"15x-21", 0, 21},
  };
  for (const Case &c : cases) {
    int32_t a = -1, b = -1;
    SplitGameScore(QString::fromUtf8(c.score), a, b, 21);
    EXPECT_EQ(a, c.a) << c.score;
    EXPECT_EQ(b, c.b) << c.score;
  }
}

TEST(MakeLeagueTable, WinsForfeitsAndHalfWins) {
  SetEvents(
      {{"単",
        {Block(3, 21, {Match(0, 1, "2:0:21-15:21-18"), Match(0, 2, "X:X"), Match(1, 2, "Ｘ:")})}}});
  MakeLeagueTable(0, 0);
  const TypLeagueBlock &blk = Taikai.Shumoku[0].YosenLeague.Block[0];
  // Slot 0: a win, then half a win that lifts the whole count from 1 to 2 (1.5 to even).
  ExpectSlot(blk, 0, {1.5f, 0.5f, 2, 0, 2, 0, 42, 33, "-W-", 2});
  ExpectSlot(blk, 1, {0, 2, 0, 2, 0, 4, 33, 84, "L-L", 2});
  // Slot 2: half a win first (0.5 rounds to 0), then a walkover with w = 2 games, 42 points.
  ExpectSlot(blk, 2, {1.5f, 0.5f, 1, 0, 2, 0, 42, 0, "-W-", 2});
}

TEST(MakeLeagueTable, RoundsTheWholeCountsAtEachStep) {
  SetEvents(
      {{"複",
        {Block(2, 153,
               {Match(0, 1, "2:1:15-10:10-15:15-3:15-0"), Match(0, 1, "X:X"), Match(0, 1, "X:X"),
                Match(0, 1, "X:X"), Match(1, 0, "0:2:10-15:11-15", "0"), Match(0, 1, "", "7")})}}});
  MakeLeagueTable(0, 0);
  const TypLeagueBlock &blk = Taikai.Shumoku[0].YosenLeague.Block[0];
  // Whole wins 1, 2 (1.5), 2 (2.5), 2 (2.5), then the win of the match labelled "0": 3, while
  // the shares add up to 3.5. That match is not played-counted; only three game scores count.
  ExpectSlot(blk, 0, {3.5f, 1.5f, 3, 0, 4, 1, 70, 49, "-W", 5});
  ExpectSlot(blk, 1, {1.5f, 3.5f, 0, 3, 1, 4, 49, 70, "L-", 5});
}

TEST(MakeLeagueTable, RecountReplacesAndBadDataIsSkipped) {
  TypLeagueBlock blk = Block(3, 21,
                             {Match(0, 1, "2:0:21-1:21-2"), Match(0, 7, "2:0:21-1:21-2"),
                              Match(-1, 1, "2:0"), Match(2, 1, "0:2")});
  blk.Shiai.removeLast();
  blk.ShiaiCount = 9;  // more than the table holds
  blk.Seiseki.clear(); // standings not created yet
  blk.PlayedCount.clear();
  TypLeagueBlock dummy = Block(2, 21, {Match(0, 1, "2:0")});
  dummy.Dummy = true;
  dummy.Seiseki = {TypLeagueSeiseki{}, TypLeagueSeiseki{}};
  dummy.Seiseki[0].KachiSuu = 42;
  SetEvents({{"単", {blk, dummy}}});

  MakeLeagueTable(0, 0);
  MakeLeagueTable(0, 0); // a second count starts afresh
  MakeLeagueTable(0, 1);
  MakeLeagueTable(0, 5);
  MakeLeagueTable(3, 0);
  MakeLeagueTable(-1, 0);

  const TypLeagueBlock &b = Taikai.Shumoku[0].YosenLeague.Block[0];
  ExpectSlot(b, 0, {1, 0, 1, 0, 2, 0, 42, 3, "-W-", 1});
  ExpectSlot(b, 1, {1, 1, 1, 1, 2, 2, 3, 42, "L-W", 2});
  ExpectSlot(b, 2, {0, 1, 0, 1, 0, 2, 0, 0, "-L-", 1});
  EXPECT_EQ(Taikai.Shumoku[0].YosenLeague.Block[1].Seiseki[0].KachiSuu, 42); // dummy untouched
}

namespace {

TypTeamShiaiKekka Game(const QString &g0, const QString &g1, const QStringList &scores = {}) {
  TypTeamShiaiKekka r;
  r.GameKachi = {g0, g1};
  for (int i = 0; i < scores.size() && i < 5; ++i)
    r.Score[i] = scores[i];
  return r;
}

TypTeamTaisen Tie(int32_t t0, int32_t t1, const QString &k0, const QString &k1,
                  const QList<TypTeamShiaiKekka> &games, int32_t kousei) {
  TypTeamTaisen tie;
  tie.TeamNo = {t0, t1};
  tie.Kekka0 = k0;
  tie.Kekka1 = k1;
  tie.ShiaiCount = kousei;
  tie.Shiai = games;
  while (tie.Shiai.size() < kousei)
    tie.Shiai.append(TypTeamShiaiKekka{});
  return tie;
}

// An individual event first, then a team event of five individual matches of 21 points,
// three games: its team record is record 0 although the event is event 1.
void SetTeamEvent(const QList<TypTeamTaisen> &ties, const QString &code = "21") {
  SetEvents({{"単", {}},
             {"団体", {Block(3, 21, {Match(0, 1, ""), Match(0, 2, ""), Match(1, 2, "", "0")})}}});
  TypTeamShumoku ts;
  ts.Name = "団体";
  ts.KouseiCount = 5;
  for (int j = 0; j < 5; ++j)
    ts.Kousei.append(TypTeamKousei{"", "", "単", code});
  ts.TeamCount = 3;
  ts.Team = {TypTeam{}, TypTeam{}, TypTeam{}};
  TypTeamBlock tb;
  tb.TaisenCount = int32_t(ties.size());
  tb.Taisen = ties;
  ts.BlockCount = 1;
  ts.Block = {tb};
  TeamTaikai.ShumokuCount = 1;
  TeamTaikai.Shumoku = {ts};
}

} // namespace

TEST(MakeTeamLeagueTable, TiesWalkoversAndDoubleForfeits) {
  SetTeamEvent({
      Tie(0, 1, "３", "2",
          {Game("2", "0", {"21-15", "21-10"}), Game("1", "2", {"21-19", "15-21", "18-21"}),
           Game("", ""),                            // not played: adds nothing
           Game("Ｘ", ""),                          // side 1 wins it by walkover
           Game("2", "1", {"21-19", "", "21-10"})}, // an empty score ends the points
          5),
      Tie(0, 2, "", "Ｘ", {}, 5), // side 0 wins the whole tie by walkover
      Tie(1, 2, "X", "X", {}, 5), // both forfeit: half each, no mark
      Tie(1, 2, "5", "0", {}, 5), // a tie beyond the block's matches
  });
  MakeAllLeagueTables();
  const TypLeagueBlock &blk = Taikai.Shumoku[1].YosenLeague.Block[0];
  ExpectSlot(blk, 0, {2, 0, 8, 2, 15, 5, 327, 147, "-WW", 2});
  ExpectSlot(blk, 1, {0.5f, 1.5f, 2, 3, 5, 5, 147, 117, "L--", 1});
  ExpectSlot(blk, 2, {0.5f, 1.5f, 0, 5, 0, 10, 0, 210, "L--", 1});
}

TEST(MakeTeamLeagueTable, UnsetTiesAndOversizedCodesAreSafe) {
  // Tie 0 is not set up; tie 1 has a code promising seven games, of which five are kept.
  SetTeamEvent({Tie(1, 1, "3", "0", {}, 5),
                Tie(0, 2, "1", "0", {Game("4", "0", {"21-1", "21-2", "21-3", "21-4", "21-5"})}, 1)},
               "217");
  MakeLeagueTable(1, 0); // hands over to the team count
  const TypLeagueBlock &blk = Taikai.Shumoku[1].YosenLeague.Block[0];
  ExpectSlot(blk, 0, {1, 0, 1, 0, 4, 0, 105, 15, "--W", 1});
  ExpectSlot(blk, 1, {0, 0, 0, 0, 0, 0, 0, 0, "---", 0});
  ExpectSlot(blk, 2, {0, 1, 0, 1, 0, 4, 15, 105, "L--", 1});

  // Without a team record the block is only emptied.
  TeamTaikai = TypTeamTaikai{};
  MakeLeagueTable(1, 0);
  ExpectSlot(Taikai.Shumoku[1].YosenLeague.Block[0], 0, {0, 0, 0, 0, 0, 0, 0, 0, "---", 0});
}

// Results, games and points are numbers as the files give them: at and beyond 2^31 the totals
// stop at the edge of their field instead of wrapping to the other sign.
TEST(MakeLeagueTable, HugeGamesAndPointsStopAtTheEdgeOfTheirField) {
  constexpr int32_t kMax = 2147483647, kMin = -2147483647 - 1;
  SetEvents({{"単",
              {Block(2, 21,
                     {Match(0, 1, "2147483648:0:2147483647-0:2147483647-1"),
                      Match(0, 1, "2147483647:1:3000000000-5:")})}}});
  MakeLeagueTable(0, 0);
  const TypLeagueBlock &blk = Taikai.Shumoku[0].YosenLeague.Block[0];
  ExpectSlot(blk, 0, {2, 0, 2, 0, kMax, 1, kMax, 6, "-W", 2});
  ExpectSlot(blk, 1, {0, 2, 0, 2, 1, kMax, 6, kMax, "L-", 2});

  // A walkover is worth the points of the code's games, however large the code.
  for (const int32_t code : {kMin, kMax}) {
    SetEvents({{"単", {Block(2, code, {Match(0, 1, "X:"), Match(0, 1, "X:")})}}});
    MakeLeagueTable(0, 0);
    const TypLeagueSeiseki &s = Taikai.Shumoku[0].YosenLeague.Block[0].Seiseki[1];
    EXPECT_EQ(s.KachiPoint, code < 0 ? kMin : 2 * 3 * 2147483) << code;
  }
}

TEST(MakeTeamLeagueTable, HugeResultsGamesAndPointsStopAtTheEdgeOfTheirField) {
  constexpr int32_t kMax = 2147483647, kMin = -2147483647 - 1;
  SetTeamEvent({Tie(0, 1, "4294967296", "0",
                    {Game("2147483648", "0", {"2147483647-0", "2147483647-0"}),
                     Game("2147483647", "1", {"3000000000-5"})},
                    5)});
  MakeAllLeagueTables();
  const TypLeagueBlock &blk = Taikai.Shumoku[1].YosenLeague.Block[0];
  ExpectSlot(blk, 0, {1, 0, kMax, 0, kMax, 1, kMax, 5, "-W-", 1});
  ExpectSlot(blk, 1, {0, 1, 0, kMax, 1, kMax, 5, kMax, "L--", 1});

  // A walkover of the whole tie at codes whose games are worth more points than a field holds.
  for (const QString code : {"-2147483648", "2147483647"}) {
    SetTeamEvent({Tie(0, 1, "", "X", {}, 5), Tie(0, 2, "", "X", {}, 5)}, code);
    MakeAllLeagueTables();
    const TypLeagueSeiseki &s = Taikai.Shumoku[1].YosenLeague.Block[0].Seiseki[0];
    EXPECT_EQ(s.KachiPoint, code.startsWith(u'-') ? kMin : 2 * 5 * 3 * 2147483)
        << code.toStdString();
  }
}
