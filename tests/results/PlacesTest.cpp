#include "results/Juni.h"
#include "results/SankashaRef.h"
#include "results/TestTournament.h"
#include "shared/dModTaikai.h"

#include <gtest/gtest.h>

using namespace test_tournament;

namespace {

class PlacesTest : public ::testing::Test {
protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
};

QList<int32_t> Places(int ev, int block = 0) {
  QList<int32_t> p;
  GetNyushouJuni(ev, block, p);
  return p;
}

// A league-only event with one block whose slots have the given ranks (slot i holds entry i).
int LeagueEvent(const QList<int32_t> &ranks) {
  QStringList names;
  for (int i = 0; i < ranks.size(); ++i)
    names << QStringLiteral("L%1").arg(i);
  const int ev = AddEvent("男子シングルス", "MS", names);
  TypShumoku &e = Taikai.Shumoku[ev];
  e.HasYosenLeague = 1;
  TypLeagueBlock b;
  b.Name = "A";
  b.SankashaSuu = int32_t(ranks.size());
  for (int i = 0; i < ranks.size(); ++i)
    b.SankashaNo << i;
  b.Juni = ranks;
  e.YosenLeague.Block = {b};
  e.YosenLeague.BlockCount = 1;
  return ev;
}

// The worked draw of eight: a = 0 beats b = 2 in semi-final 2 (node 2), c = 4 beats d = 6 in
// semi-final 3 (node 3).
TypTournament &EightWithSemis(int ev, int kettei) {
  TypTournament &t = BuildBracket(ev, 8, kettei);
  for (int n = 1; n <= 4; ++n)
    SetWinner(t, n, 2 * (n - 1));
  SetWinner(t, 5, 0);
  SetWinner(t, 6, 4);
  return t;
}

} // namespace

TEST_F(PlacesTest, LeagueOnlyBlockRanks) {
  struct Case {
    QList<int32_t> ranks;
    QList<int32_t> places;
  };
  const Case cases[] = {
      {{1, 1, 2, 3}, {0, 1, 2, 3}},
      {{1, 2, 2, 2, 2}, {0, 1, 2, 3}},
      {{3, 1, 2}, {1, 2, 0, -1}},
      {{0, 5, 2}, {-1, 2, -1, -1}},
  };
  for (const Case &c : cases) {
    Reset();
    const int ev = LeagueEvent(c.ranks);
    EXPECT_EQ(Places(ev), c.places);
  }
  // A rank-2 slot without an entry leaves second place to a later slot.
  Reset();
  const int ev = LeagueEvent({2, 1, 2});
  Taikai.Shumoku[ev].YosenLeague.Block[0].SankashaNo[0] = -1;
  EXPECT_EQ(Places(ev), (QList<int32_t>{1, 2, -1, -1}));
  EXPECT_EQ(Places(ev, 1), (QList<int32_t>{-1, -1, -1, -1})); // no such block
}

TEST_F(PlacesTest, EventsWithoutASingleBracket) {
  const int ev = AddEvent("男子シングルス", "MS", {"a", "b"});
  EXPECT_EQ(Places(ev), (QList<int32_t>{-1, -1, -1, -1}));
  BuildBracket(ev, 2);
  SetWinner(Taikai.Shumoku[ev].Tournament[0], 1, 1);
  EXPECT_EQ(Places(ev), (QList<int32_t>{1, 0, -1, -1}));
  Taikai.Shumoku[ev].Tournament.append(Taikai.Shumoku[ev].Tournament[0]);
  Taikai.Shumoku[ev].TournamentCount = 2;
  EXPECT_EQ(Places(ev), (QList<int32_t>{-1, -1, -1, -1}));
}

TEST_F(PlacesTest, DecidedFinalOfEight) {
  const int ev = AddEvent("男子シングルス", "MS", QStringList(8, "x"));
  TypTournament &t = EightWithSemis(ev, 1);
  SetWinner(t, 7, 0);
  EXPECT_EQ(Places(ev), (QList<int32_t>{0, 4, 2, 6}));
  SetWinner(t, 7, 4);
  EXPECT_EQ(Places(ev), (QList<int32_t>{4, 0, 6, 2}));
  // The third-place match decides when the bracket plays one.
  t.KetteiJuni = 0;
  SetWinner(t, 7, 0);
  EXPECT_EQ(Places(ev), (QList<int32_t>{0, 4, 2, 6})); // not played yet
  SetWinner(t, 8, 6);
  EXPECT_EQ(Places(ev), (QList<int32_t>{0, 4, 6, 2}));
  // Nobody came out of the final: no champion, never 9999.
  SetWinner(t, 7, 9999);
  EXPECT_EQ(Places(ev)[0], -1);
}

TEST_F(PlacesTest, ProvisionalPlacesBeforeTheFinal) {
  const int ev = AddEvent("男子シングルス", "MS", QStringList(8, "x"));
  TypTournament &t = EightWithSemis(ev, 1);
  EXPECT_EQ(Places(ev), (QList<int32_t>{0, 4, 2, 6}));
  SetWinner(t, 6, -1); // semi-final 3 open: its two players
  EXPECT_EQ(Places(ev), (QList<int32_t>{0, 4, 2, 6}));
  SetWinner(t, 5, -1);
  SetWinner(t, 6, 4); // only semi-final 3 decided
  EXPECT_EQ(Places(ev), (QList<int32_t>{4, 0, 6, 2}));
  SetWinner(t, 6, -1);
  SetWinner(t, 2, -1);
  // No semi-final: the decided quarter-finals in the order 4, 6, 5, 7.
  EXPECT_EQ(Places(ev), (QList<int32_t>{0, 4, 6, -1}));
}

TEST_F(PlacesTest, SmallDraws) {
  const int ev = AddEvent("男子シングルス", "MS", {"a", "b", "c", "d"});
  TypTournament &t2 = BuildBracket(ev, 2);
  SetWinner(t2, 1, 0);
  EXPECT_EQ(Places(ev), (QList<int32_t>{0, 1, -1, -1}));
  // Four lines, one of them empty: the semi-final with a bye has no loser.
  TypTournament &t3 = BuildBracket(ev, 3);
  SetWinner(t3, 1, 1); // the only semi-final: entry 1 beats entry 2
  SetWinner(t3, 2, 0); // the final
  EXPECT_EQ(Places(ev), (QList<int32_t>{0, 1, 2, -1}));
}

TEST_F(PlacesTest, FinalistPlacesAreEntries) {
  const int ev = AddEvent("男子シングルス", "MS", {"e0", "e1", "e2", "e3", "e4"});
  TypShumoku &e = Taikai.Shumoku[ev];
  e.HasYosenLeague = 1;
  e.ShinshutsuCount = 4;
  e.Shinshutsusha = QList<TypKesshouShinshutsusha>(4);
  const char *names[] = {"e3", "誰か", "e1", "不明"};
  const int32_t own[] = {0, 4, 2, -1};
  for (int j = 0; j < 4; ++j) {
    e.Shinshutsusha[j].Hyouji = names[j];
    e.Shinshutsusha[j].Sankasha = own[j];
    e.Shinshutsusha[j].Position = j;
  }
  TypTournament &t = BuildBracket(ev, 4);
  SetWinner(t, 1, 0);
  SetWinner(t, 2, 3);
  SetWinner(t, 3, 0);
  QList<int32_t> p;
  QStringList n, x;
  GetNyushouJuni(ev, 0, p, &n, &x);
  // By name first (e3), else the finalist's own entry (4), else nobody.
  EXPECT_EQ(p, (QList<int32_t>{3, -1, 4, 1}));
  EXPECT_EQ(n, (QStringList{"e3", "", "e4", "e1"}));
  EXPECT_EQ(x, (QStringList{"よみ:e3", "", "よみ:e4", "よみ:e1"}));
}

TEST_F(PlacesTest, TournamentPlacesToSix) {
  const int ev =
      AddEvent("男子シングルス", "MS", {"s0|東", "s1", "s2", "s3", "s4|西", "s5", "s6", "s7"});
  TypTournament &t = EightWithSemis(ev, 1);
  SetWinner(t, 7, 0);
  QList<int32_t> p(32, 77);
  QStringList n(32, "untouched");
  GetTournamentJuni(ev, 6, p, n);
  EXPECT_EQ(p.mid(0, 7), (QList<int32_t>{0, 4, 2, 6, 1, 5, 77}));
  EXPECT_EQ(n.mid(0, 7), (QStringList{"s0[東]", "s4[西]", "s2", "s6", "s1", "s5", "untouched"}));
  EXPECT_EQ(CurGroup, QString());

  // Final open: every open match counts as won by its upper side.
  SetWinner(t, 7, -1);
  SetWinner(t, 6, -1);
  GetTournamentJuni(ev, 4, p, n);
  EXPECT_EQ(p.mid(0, 4), (QList<int32_t>{0, 4, 2, 6}));
  EXPECT_EQ(t.Shiai[3].Shousha, -1); // the bracket itself is unchanged
}

TEST_F(PlacesTest, References) {
  const int ms = AddEvent("男子シングルス", "MS", {"s0|東", "s1|西", "s2", "s3"});
  const int ws = AddEvent("女子シングルス", "WS", {"w0|北", "w1|南", "w2", "MS:1"});
  const int xd = AddEvent("混合ダブルス", "XD", {"x0", "MS:2W", "WS:A-1", "MS:3l"});
  TypTournament &t = BuildBracket(ms, 4);
  SetWinner(t, 1, 1); // entry 1 beats entry 0
  SetWinner(t, 2, 2); // entry 2 beats entry 3
  SetWinner(t, 3, 1);
  t.Shiai[t.MatchNode[3]].Label = "07";
  TypShumoku &w = Taikai.Shumoku[ws];
  w.HasYosenLeague = 1;
  TypLeagueBlock a;
  a.Name = "A";
  a.SankashaSuu = 3;
  a.SankashaNo = {0, 1, 3};
  a.Juni = {2, 1, 1};
  w.YosenLeague.Block = {a};
  w.YosenLeague.BlockCount = 1;

  CurShumoku = xd;
  CurSankasha = 0;
  struct Case {
    QString text;
    QString result;
    QString extra;
    QString group;
  };
  const Case cases[] = {
      {"", "", "in", ""},
      {"x0,MS:1", "x0,MS:1", "in", ""},
      {"WS:A-1", "w1", "よみ:w1", "南"},
      {"ＷＳ：Ａ－２", "w0", "よみ:w0", "北"},
      {"WS:A-x", "WS:A-x", "in", "before"}, // rank 0
      {"WS:B-1", "WS:B-1", "in", "before"},
      {"MS:1W", "s1", "よみ:s1", "西"},
      {"MS:1l", "s0", "よみ:s0", "東"},
      {"ＭＳ：２ｗ,余り", "s2", "よみ:s2", ""},
      {"ＭＳ：２Ｗ，余り", "ＭＳ：２Ｗ，余り", "in",
       "before"},                       // a full-width comma is no field end
      {"MS:7W", "s1", "よみ:s1", "西"}, // label 07
      {"MS:3W", "MS:3W", "", "before"}, // labelled 07, not found by 3
      {"MS:4W", "MS:4W", "", "before"}, // third-place match undecided
      {"MS:1", "s1[西]", "in", "西"},
      {"MS:2", "s2", "in", ""},
      {"MS:5", "MS:5", "in", ""}, // nobody in fifth place
      {"MS:33", "MS:33", "in", "before"},
      {"ZZ:1W", "ZZ:1W", "in", "before"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QString extra = "in";
    CurGroup = "before";
    EXPECT_EQ(ResolveSankashaRef(c.text, extra), c.result);
    EXPECT_EQ(extra, c.extra);
    EXPECT_EQ(CurGroup, c.group);
    // The same from the resolver that printers use, which leaves the module state alone.
    QString pureExtra = "in", group = "before";
    CurGroup = "untouched";
    EXPECT_EQ(ResolveEntrantRef(c.text, xd, 0, pureExtra, group), c.result);
    EXPECT_EQ(pureExtra, c.extra);
    EXPECT_EQ(group, c.group);
    EXPECT_EQ(CurGroup, "untouched");
    EXPECT_EQ(CurShumoku, xd);
    EXPECT_EQ(CurSankasha, 0);
  }

  // Chains: the first of WS block A is entry 3, whose text names the champion of MS.
  TypShumoku &wsEv = Taikai.Shumoku[ws];
  wsEv.YosenLeague.Block[0].Juni = {2, 3, 1};
  QString extra;
  EXPECT_EQ(ResolveSankashaRef("WS:A-1", extra), QStringLiteral("s1[西]"));
  EXPECT_EQ(CurGroup, QStringLiteral("西"));
  // The owner of a plain text gives the group.
  CurShumoku = ws;
  CurSankasha = 1;
  EXPECT_EQ(ResolveSankashaRef("w1", extra), QStringLiteral("w1"));
  EXPECT_EQ(CurGroup, QStringLiteral("南"));
}

TEST_F(PlacesTest, ThirdPlaceMatchAndFinalistReferences) {
  const int ev = AddEvent("男子シングルス", "MS", {"s0", "s1|G", "s2", "s3"});
  TypShumoku &e = Taikai.Shumoku[ev];
  e.HasYosenLeague = 1;
  e.ShinshutsuCount = 4;
  e.Shinshutsusha = QList<TypKesshouShinshutsusha>(4);
  for (int j = 0; j < 4; ++j) {
    e.Shinshutsusha[j].Hyouji = QStringLiteral("F%1").arg(j);
    e.Shinshutsusha[j].Sankasha = 3 - j;
    e.Shinshutsusha[j].Position = j;
  }
  e.Shinshutsusha[2].Group = "組";
  TypTournament &t = BuildBracket(ev, 4, 0);
  SetWinner(t, 1, 1);
  SetWinner(t, 2, 2);
  t.Shiai[0].Taisen1 = 0;
  t.Shiai[0].Taisen2 = 3;
  SetWinner(t, 4, 3);
  CurShumoku = ev;
  CurSankasha = 0;
  QString extra;
  EXPECT_EQ(ResolveSankashaRef("MS:4W", extra), QStringLiteral("F3"));
  EXPECT_EQ(extra, QStringLiteral("よみ:s0"));
  EXPECT_EQ(ResolveSankashaRef("MS:4L", extra), QStringLiteral("F0"));
  EXPECT_EQ(extra, QStringLiteral("よみ:s3"));
  EXPECT_EQ(ResolveSankashaRef("MS:1L", extra), QStringLiteral("F0"));
  EXPECT_EQ(ResolveSankashaRef("MS:2W", extra), QStringLiteral("F2"));
  EXPECT_EQ(CurGroup, QStringLiteral("G")); // the group of the entry behind the finalist
  QList<int32_t> p(32, -1);
  QStringList n(32);
  GetTournamentJuni(ev, 2, p, n);
  EXPECT_EQ(n.mid(0, 2), (QStringList{"F1", "F2[組]"}));
  EXPECT_EQ(p.mid(0, 2), (QList<int32_t>{2, 1})); // finalists' own entries
}

TEST_F(PlacesTest, LoserOfAMatchThatNobodyWon) {
  const int ev = AddEvent("男子シングルス", "MS", {"s0", "s1", "s2", "s3"});
  TypTournament &t = BuildBracket(ev, 4);
  SetWinner(t, 1, 9999); // entries 0 and 1 both lost match 1
  SetWinner(t, 2, 3);    // entry 3 beat entry 2
  CurShumoku = ev;
  CurSankasha = 0;
  QString extra = "in";
  EXPECT_EQ(ResolveSankashaRef("MS:1W", extra), QStringLiteral("MS:1W"));
  EXPECT_EQ(extra, QString());
  // The upper player is named as the loser of a match without winner.
  EXPECT_EQ(ResolveSankashaRef("MS:1L", extra), QStringLiteral("s0"));
  EXPECT_EQ(extra, QStringLiteral("よみ:s0"));
  EXPECT_EQ(ResolveSankashaRef("MS:2L", extra), QStringLiteral("s2"));
}

TEST_F(PlacesTest, ReferenceCyclesEnd) {
  const int ms = AddEvent("男子シングルス", "MS", {"MS:1", "WS:1"});
  const int ws = AddEvent("女子シングルス", "WS", {"MS:1W", "w1"});
  BuildBracket(ms, 2);
  SetWinner(Taikai.Shumoku[ms].Tournament[0], 1, 0);
  BuildBracket(ws, 2);
  SetWinner(Taikai.Shumoku[ws].Tournament[0], 1, 0);
  CurShumoku = ms;
  CurSankasha = 1;
  QString extra = "keep";
  CurGroup = "keep";
  EXPECT_EQ(ResolveSankashaRef("MS:1", extra), QStringLiteral("MS:1"));
  EXPECT_EQ(extra, QStringLiteral("keep"));
  EXPECT_EQ(CurGroup, QStringLiteral("keep"));
  QString group = "keep";
  EXPECT_EQ(ResolveEntrantRef("MS:1", ms, 1, extra, group), QStringLiteral("MS:1"));
  EXPECT_EQ(extra, QStringLiteral("keep"));
  EXPECT_EQ(group, QStringLiteral("keep"));
  // The winner of MS match 1 is the entry whose own text is that place: it stays a reference.
  EXPECT_EQ(ResolveSankashaRef("WS:1", extra), QStringLiteral("MS:1"));
  // Broken out of the cycle, the second place still resolves.
  EXPECT_EQ(ResolveSankashaRef("WS:2", extra), QStringLiteral("w1"));
}

// Stages of one event lead into each other: each later league block is filled from the one
// before, so a chain runs longer than the tournament has events.
TEST_F(PlacesTest, ChainThroughTheStagesOfOneEvent) {
  const int ms = AddEvent("男子シングルス", "MS", {"s0|東", "s1", "MS:A-1", "MS:B-1", "MS:C-1"});
  TypShumoku &e = Taikai.Shumoku[ms];
  e.HasYosenLeague = 1;
  const char *blocks[] = {"A", "B", "C", "D"};
  for (int b = 0; b < 4; ++b) {
    TypLeagueBlock blk;
    blk.Name = blocks[b];
    blk.SankashaSuu = 1;
    blk.SankashaNo = {b == 0 ? 0 : b + 1};
    blk.Juni = {1};
    e.YosenLeague.Block.append(blk);
  }
  e.YosenLeague.BlockCount = 4;
  CurShumoku = ms;
  CurSankasha = 1;
  for (const char *ref : {"MS:B-1", "MS:C-1", "MS:D-1"}) {
    SCOPED_TRACE(ref);
    QString extra = "in";
    CurGroup.clear();
    EXPECT_EQ(ResolveSankashaRef(ref, extra), QStringLiteral("s0"));
    EXPECT_EQ(extra, QStringLiteral("よみ:s0"));
    EXPECT_EQ(CurGroup, QStringLiteral("東"));
  }

  // A damaged file chaining hundreds of blocks ends without exhausting the stack.
  for (int b = 4; b < 400; ++b) {
    TypLeagueBlock blk;
    blk.Name = QString::number(b);
    blk.SankashaSuu = 1;
    blk.SankashaNo = {int32_t(e.Sankasha.size())};
    blk.Juni = {1};
    e.YosenLeague.Block.append(blk);
    TypSankasha entry;
    entry.Hyouji = b == 4 ? QStringLiteral("MS:D-1") : QStringLiteral("MS:%1-1").arg(b - 1);
    e.Sankasha.append(entry);
  }
  e.YosenLeague.BlockCount = int32_t(e.YosenLeague.Block.size());
  e.SankashaCount = int32_t(e.Sankasha.size());
  QString extra;
  EXPECT_EQ(ResolveSankashaRef("MS:399-1", extra), QStringLiteral("MS:399-1"));
}

// A place whose entry still names an undecided place shows that text with its own group, not
// the group of the place listed before it.
TEST_F(PlacesTest, UnresolvedPlaceNameCarriesNoOtherGroup) {
  const int ms = AddEvent("男子シングルス", "MS", {"s0", "WS:A-1", "s2|東", "s3"});
  AddEvent("女子シングルス", "WS", {"w0"});
  TypTournament &t = BuildBracket(ms, 4);
  SetWinner(t, 1, 1); // the entry standing for WS:A-1 beats entry 0
  SetWinner(t, 2, 2);
  SetWinner(t, 3, 2); // entry 2 of 東 wins the final
  QList<int32_t> p(32, -1);
  QStringList n(32);
  GetTournamentJuni(ms, 2, p, n);
  EXPECT_EQ(p.mid(0, 2), (QList<int32_t>{2, 1}));
  EXPECT_EQ(n.mid(0, 2), (QStringList{"s2[東]", "WS:A-1"}));
  Taikai.Shumoku[ms].Sankasha[1].Group = "西";
  GetTournamentJuni(ms, 2, p, n);
  EXPECT_EQ(n[1], QStringLiteral("WS:A-1[西]"));
  EXPECT_EQ(CurGroup, QStringLiteral("西"));
  // Through a reference to the runner-up the same holds.
  Taikai.Shumoku[ms].Sankasha[1].Group.clear();
  CurShumoku = ms;
  CurSankasha = 0;
  QString extra;
  EXPECT_EQ(ResolveSankashaRef("MS:2", extra), QStringLiteral("WS:A-1"));
}

// Every match of a draw of sixteen won by its upper side: each loser of the quarter-finals and
// of the first round stands behind the player who beat them.
TEST_F(PlacesTest, TournamentPlacesOfADrawOfSixteen) {
  const int ev = AddEvent("男子シングルス", "MS", QStringList(16, "x"));
  TypTournament &t = BuildBracket(ev, 16);
  for (int k = 15; k >= 1; --k)
    t.Shiai[k].Shousha = t.Shiai[2 * k].Shousha;
  QList<int32_t> p(32, 77);
  QStringList n(32);
  GetTournamentJuni(ev, 16, p, n);
  EXPECT_EQ(p.mid(0, 17),
            (QList<int32_t>{0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15, 77}));
  GetTournamentJuni(ev, 20, p, n);
  EXPECT_EQ(p.mid(16, 4), (QList<int32_t>{-1, -1, -1, -1})); // no first round of 32
}
