#include "team_results/TeamTotal.h"

#include "TeamEvent.h"
#include "team_results/TeamMeisai.h"

#include <gtest/gtest.h>

using namespace team_event;

namespace {

// res0, games0, points0, res1, games1, points1
QStringList Total(int32_t block, int32_t taisenNo, const QString &noText) {
  QStringList o(6, QStringLiteral("old"));
  GetTeamTaisenTotal(CurTeamShumoku, block, taisenNo, noText, o[0], o[1], o[2], o[3], o[4], o[5]);
  return o;
}

// Three singles of 21 points; tie 1 is the worked example, tie 2 a plain loss of side 0, tie 3
// not drawn up.
TypTeamShumoku &League() {
  TypTeamShumoku &ts = Start({{"単"}, {"複"}, {"単"}});
  AddTeam(ts, "A", {{"a0", "a1", "a2", "a3"}});
  AddTeam(ts, "B", {{"b0", "b1", "b2", "b3"}});
  AddBlock(ts, {Tie(0, 1, {Result("2", "0", {"21-15", "21-18"}), Result("", "X"), Result("", "")},
                    "2", "0"),
                Tie(0, 1,
                    {Result("0", "2", {"10-21", "12-21"}), Result("0", "2", {"5-21", "6-21"}),
                     Result("1", "2", {"21-19", "18-21", "20-22"})},
                    "0", "3"),
                Tie(0, 0, {}, "1", "0")});
  return ts;
}

TEST(TeamTaisenTotal, WorkedTie) {
  League();
  Taikai.Shumoku[1].RallyPoint = true;
  EXPECT_EQ(Total(0, 1, "1"), QStringList({"2", "4", "84", "0", "0", "33"}));
  EXPECT_EQ(TeamShiaiNo, "1");
  EXPECT_TRUE(RallyPoint); // the team event's flag, though it is tournament event 1
  EXPECT_EQ(MaxPoint, 30);
}

// Whatever the label, results, games and points are those of the tie the number names, never of
// the record an earlier call left.
TEST(TeamTaisenTotal, LabelThatIsNotItsNumber) {
  struct Case {
    int32_t taisenNo;
    const char *noText;
    QStringList expect;
  } cases[] = {
      {2, "A2", {"0", "1", "92", "3", "6", "146"}},
      {2, "1", {"0", "1", "92", "3", "6", "146"}},
      {1, "", {"2", "4", "84", "0", "0", "33"}},
      {1, "第2試合", {"2", "4", "84", "0", "0", "33"}},
  };
  for (const Case &c : cases) {
    League();
    SetTeamShiaiIndex();
    TeamShiaiNo = QString::number(3 - c.taisenNo); // the other tie, as a previous cell left it
    SetTeamShiaiMeisai(0, 2, 0, 1);
    const QString noText = QString::fromUtf8(c.noText);
    EXPECT_EQ(Total(0, c.taisenNo, noText), c.expect) << c.noText;
    EXPECT_EQ(TeamShiaiNo, noText);
    EXPECT_EQ(CurTeamTaisen, c.taisenNo - 1);
  }
}

// The totals are those of the team event asked for, whichever team event is being printed.
TEST(TeamTaisenTotal, TheTeamEventGivenNotTheCurrentOne) {
  League();
  SetTeamShiaiIndex();
  TeamTaikai.Shumoku.append(TypTeamShumoku{}); // a second team event, without ties
  TeamTaikai.ShumokuCount = 2;
  QStringList o(6);
  CurTeamShumoku = 1;
  GetTeamTaisenTotal(0, 0, 1, "1", o[0], o[1], o[2], o[3], o[4], o[5]);
  EXPECT_EQ(o, QStringList({"2", "4", "84", "0", "0", "33"}));
  EXPECT_EQ(CurTeamShumoku, 1);
  CurTeamShumoku = 0;
  GetTeamTaisenTotal(1, 0, 1, "1", o[0], o[1], o[2], o[3], o[4], o[5]);
  EXPECT_EQ(o, QStringList(6, QString()));
}

// The totals of the one tie of teams A and B, with these matches, results and tie results.
QStringList TotalOfOneTie(const QList<Match> &matches, const QList<TypTeamShiaiKekka> &results,
                          const QString &kekka0, const QString &kekka1) {
  TypTeamShumoku &ts = Start(matches);
  AddTeam(ts, "A", {{}});
  AddTeam(ts, "B", {{}});
  AddBlock(ts, {Tie(0, 1, results, kekka0, kekka1)});
  return Total(0, 1, "1");
}

TEST(TeamTaisenTotal, WalkoversByGameFormat) {
  struct Case {
    const char *what;
    QList<Match> matches;
    QList<TypTeamShiaiKekka> results;
    QStringList expect;
  } cases[] = {
      {"each walkover its own format",
       {{"単", "21"}, {"単", "152"}, {"単", "115"}},
       {Result("", "X"), Result("X", ""),
        Result("3", "2", {"11-9", "9-11", "11-3", "3-11", "12-10"})},
       {"r0", "5", "88", "r1", "3", "59"}},
      {"full-width texts, lower-case mark and a retirement",
       {{"単"}, {"単"}, {"単"}},
       {Result("２", "１", {"２１－１５", "１５－２１", "２１－１９"}), Result("　", "ｘ"),
        Result("2", "1", {"21-15", "15-21", "10-3X"})},
       {"r0", "5", "145", "r1", "2", "94"}},
      {"nobody played",
       {{"単"}, {"複"}},
       {Result("X", "X"), Result("Ｘ", "x")},
       {"r0", "", "", "r1", "", ""}},
      {"not played yet",
       {{"単"}, {"複"}},
       {Result("", ""), Result("", "")},
       {"r0", "", "", "r1", "", ""}},
      {"fewer results than matches",
       {{"単"}, {"単"}},
       {Result("", "X")},
       {"r0", "2", "42", "r1", "0", "0"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TotalOfOneTie(c.matches, c.results, "r0", "r1"), c.expect) << c.what;
}

TEST(TeamTaisenTotal, OutOfRangeGivesEmptyResults) {
  struct Case {
    const char *what;
    int32_t block, taisenNo, curTeam;
  } cases[] = {
      {"no tie", -1, 1, 0},
      {"a bracket block the league-only event does not have", 1, 1, 0},
      {"tie 0", 0, 0, 0},
      {"a league match beyond the block's ties", 0, 4, 0},
      {"a team event that does not exist", 0, 1, 4},
  };
  for (const Case &c : cases) {
    League();
    SetTeamShiaiIndex();
    TeamShiaiNo = "2";
    SetTeamShiaiMeisai(0, 1, 1, 0);
    const QStringList record = Snapshot();
    CurTeamShumoku = c.curTeam;
    EXPECT_EQ(Total(c.block, c.taisenNo, "9"), QStringList(6, QString())) << c.what;
    EXPECT_EQ(Snapshot(), record) << c.what;
    if (c.block < 0)
      EXPECT_EQ(TeamShiaiNo, "2");
  }

  // A tie not drawn up keeps its stored results but counts nothing from an earlier record.
  League();
  SetTeamShiaiIndex();
  TeamShiaiNo = "1";
  SetTeamShiaiMeisai(0, 0, 0, 1);
  EXPECT_EQ(Total(0, 3, "3"), QStringList({"1", "", "", "0", "", ""}));
}

} // namespace

// Tie results, games and scores of 2^31 and more, as a detail file may hold them: the results
// are shown as written, the totals stop at the largest value a total holds.
TEST(TeamTaisenTotal, HugeGamesAndScoresStopAtTheEdgeOfTheirField) {
  struct Case {
    const char *what;
    QList<Match> matches;
    QList<TypTeamShiaiKekka> results;
    QStringList expect;
  } cases[] = {
      {"games and scores",
       {{"単"}, {"単"}},
       {Result("2147483648", "0", {"2147483647-0", "2147483647-0"}),
        Result("4294967296", "1", {"3000000000-5", "-3000000000-6"})},
       {"4294967296", "2147483647", "2147483647", "0", "1", "5"}},
      // Three games of 2147483 points each (a six-game format), twice; a negative code's
      // points pull the sum down to the bottom of its field, so no points are shown.
      {"walkovers at the largest codes",
       {{"単", "2147483647"}, {"単", "2147483647"}, {"単", "-2147483648"}},
       {Result("", "X"), Result("", "X"), Result("", "X")},
       {"4294967296", "8", "", "0", "0", ""}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TotalOfOneTie(c.matches, c.results, "4294967296", "0"), c.expect) << c.what;
}
