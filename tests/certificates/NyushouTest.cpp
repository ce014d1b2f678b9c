#include "certificates/Nyushou.h"

#include "ShoujouFixture.h"
#include "results/KaiFile.h"
#include "tournament_data/TaikaiFile.h"

namespace {

using namespace shoujou_fixture;

class NyushouTest : public Base {};

TEST_F(NyushouTest, PlaceNameTables) {
  EXPECT_EQ(JuniName, (std::array<QString, 4>{"優勝", "準優勝", "第三位", "第四位"}));
  EXPECT_EQ(JuniNameA, (std::array<QString, 4>{"優勝", "２位", "３位", "４位"}));
  EXPECT_EQ(JuniName3, (std::array<QString, 4>{"優勝", "準優勝", "第３位", "第４位"}));
  EXPECT_EQ(JuniSuu, (std::array<QString, 4>{"一", "二", "三", "四"}));
  EXPECT_EQ(JuniSuu1, (std::array<QString, 4>{"１", "２", "３", "４"}));
  EXPECT_EQ(DaiJuni, (std::array<QString, 4>{"第一位", "第二位", "第三位", "第四位"}));
  EXPECT_EQ(NyushouCount, 0);
}

TEST_F(NyushouTest, RowsPerEventAndPerLeagueBlock) {
  TypShumoku &singles = AddEvent("男子シングルス", "単", {"a,x", "b,y", "c,z", "d,w"});
  SetBracket4(singles, 0, 3, 3, 1);
  TypShumoku &league = AddEvent("女子リーグ", "単", {"p,x", "q,y", "r,z"});
  SetLeague(league, {{"A", {2, 1, 3}}, {"B", {0, 0, 0}}, {"C", {1, 0, 2}}});
  TypShumoku &one = AddEvent("一般", "複", {"s,t,x,y", "u,v,x,y"});
  SetLeague(one, {{"A", {1, 2}}});
  AddEvent("未実施", "単", {"n,x"});

  MakeShoujouList();
  ASSERT_EQ(NyushouCount, 6);
  QStringList names;
  for (const TypNyushou &r : Nyushou)
    names.append(r.Name);
  EXPECT_EQ(names, QStringList({"男子シングルス", "女子リーグAブロック", "女子リーグBブロック",
                                "女子リーグCブロック", "一般", "未実施"}));
  EXPECT_EQ(Nyushou[3].ShumokuIndex, 1);
  EXPECT_EQ(Nyushou[3].BlockIndex, 2);

  // Places with a result are due (未発行); the others wait (未定).
  EXPECT_EQ(Nyushou[0].Winner, (std::array<int32_t, 4>{3, 0, 1, 2}));
  EXPECT_EQ(Nyushou[0].Status, (std::array<QString, 4>{"未発行", "未発行", "未発行", "未発行"}));
  EXPECT_EQ(Nyushou[1].Winner, (std::array<int32_t, 4>{1, 0, 2, -1}));
  EXPECT_EQ(Nyushou[1].Status, (std::array<QString, 4>{"未発行", "未発行", "未発行", "未定"}));
  EXPECT_EQ(Nyushou[2].Winner, (std::array<int32_t, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(Nyushou[2].Status, (std::array<QString, 4>{"未定", "未定", "未定", "未定"}));
  EXPECT_EQ(Nyushou[5].Status[0], "未定");

  // Built once: a later call keeps the rows and their states, and re-applies the results.
  Nyushou[2].Winner[0] = 2;
  Nyushou[2].Status[0] = "発行済";
  Nyushou[0].Status[0] = "発行済";
  Taikai.Shumoku[1].YosenLeague.Block[1].Juni = {0, 1, 0};
  MakeShoujouList();
  ASSERT_EQ(NyushouCount, 6);
  EXPECT_EQ(Nyushou[2].Winner[0], 1);
  EXPECT_EQ(Nyushou[2].Status[0], "未発行");
  EXPECT_EQ(Nyushou[0].Status[0], "未発行");
  EXPECT_EQ(Nyushou[2].Status[1], "未定");
}

// While the final is open the results name only candidates, and a third-place match still to be
// played leaves third and fourth place open: such places are shown but not issued.
TEST_F(NyushouTest, CandidatesOfUndecidedPlacesAreNotDue) {
  struct Case {
    const char *what;
    int32_t semi1, semi2, final, third, ketteiJuni;
    std::array<int32_t, 4> winners;
    std::array<const char *, 4> states;
  };
  const Case cases[] = {
      {"two thirds, semi-finals played",
       0,
       3,
       -1,
       -1,
       1,
       {0, 3, 1, 2},
       {"未定", "未定", "未発行", "未発行"}},
      {"two thirds, one semi-final played",
       0,
       -1,
       -1,
       -1,
       1,
       {0, 2, 1, 3},
       {"未定", "未定", "未定", "未定"}},
      {"two thirds, no semi-final played",
       -1,
       -1,
       -1,
       -1,
       1,
       {0, 2, 1, 3},
       {"未定", "未定", "未定", "未定"}},
      {"two thirds, final played",
       0,
       3,
       3,
       -1,
       1,
       {3, 0, 2, 1},
       {"未発行", "未発行", "未発行", "未発行"}},
      {"play-off played, final open",
       0,
       3,
       -1,
       2,
       0,
       {0, 3, 1, 2},
       {"未定", "未定", "未定", "未定"}},
      {"final played, play-off open",
       0,
       3,
       3,
       -1,
       0,
       {3, 0, 2, 1},
       {"未発行", "未発行", "未定", "未定"}},
      {"final and play-off played",
       0,
       3,
       3,
       1,
       0,
       {3, 0, 1, 2},
       {"未発行", "未発行", "未発行", "未発行"}},
  };
  for (const Case &c : cases) {
    ResetAllModuleState();
    InitJuniName();
    TypShumoku &ev = AddEvent("男子シングルス", "単", {"a,x", "b,y", "c,z", "d,w"});
    SetBracket4(ev, c.semi1, c.semi2, c.final, c.third, c.ketteiJuni);
    MakeShoujouList();
    ASSERT_EQ(NyushouCount, 1) << c.what;
    EXPECT_EQ(Nyushou[0].Winner, c.winners) << c.what;
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(Nyushou[0].Status[k], QString::fromUtf8(c.states[k])) << c.what << " " << k;
  }
}

// A bye above the real final (the draw's other half is empty): once both semi-finals are played
// their losers are due, while the final's places wait for it.
TEST_F(NyushouTest, SemiFinalLosersAreDueWhenTheFinalStandsBelowABye) {
  TypShumoku &ev = AddEvent("男子シングルス", "単", {"a,x", "b,y", "c,z", "d,w"});
  SetBracket4(ev, -1, -1, -1, -1, 1);
  TypTournament &t = ev.Tournament[0];
  // Eight slots: node 1 a bye over node 2, the final of the semi-finals 4 and 5.
  t.SlotCount = 8;
  t.NodeCount = 15;
  t.Shiai.resize(16);
  for (int k = 1; k < 8; ++k) {
    t.Shiai[k].Taisen1 = 2 * k;
    t.Shiai[k].Taisen2 = 2 * k + 1;
    t.Shiai[k].Shousha = -1;
    t.Shiai[k].HyoujiLevel = k >= 4 ? 1 : k >= 2 ? 2 : 3;
  }
  t.Shiai[1].Taisen2 = -1;
  t.Shiai[3].Taisen1 = t.Shiai[3].Taisen2 = -1;
  for (int k = 6; k < 8; ++k)
    t.Shiai[k].Taisen1 = t.Shiai[k].Taisen2 = -1;
  for (int k = 8; k < 16; ++k) {
    t.Shiai[k].Taisen1 = t.Shiai[k].Taisen2 = -1;
    t.Shiai[k].Shousha = k < 12 ? k - 8 : -1;
    t.Shiai[k].HyoujiLevel = k < 12 ? 0 : -1;
  }
  t.Shiai[4].Shousha = 0; // b lost
  t.Shiai[5].Shousha = 3; // c lost
  MakeShoujouList();
  ASSERT_EQ(NyushouCount, 1);
  EXPECT_EQ(Nyushou[0].Status, (std::array<QString, 4>{"未定", "未定", "未発行", "未発行"}));

  t.Shiai[2].Shousha = t.Shiai[1].Shousha = 3;
  MakeShoujouList();
  // The semi-final loser who lost to the champion is third.
  EXPECT_EQ(Nyushou[0].Winner, (std::array<int32_t, 4>{3, 0, 2, 1}));
  EXPECT_EQ(Nyushou[0].Status, (std::array<QString, 4>{"未発行", "未発行", "未発行", "未発行"}));
}

// 初回戦=5,1,1,2,3,4 with five entrants: the lower half is e alone, so there is one semi-final
// (match 3, a beating d), and d passes through the third-place match without playing it: third
// place is due with his semi-final, and nobody is fourth.
TEST_F(NyushouTest, TheLoneSemiFinalLoserIsThirdOnceHisSemiFinalIsPlayed) {
  struct Case {
    int played; // matches 1 to played, each won by a
    std::array<int32_t, 4> winners;
    std::array<const char *, 4> states;
  };
  const Case cases[] = {
      {2, {4, 0, 3, -1}, {"未定", "未定", "未定", "未定"}},
      {3, {0, 4, 3, -1}, {"未定", "未定", "未発行", "未定"}},
      {4, {0, 4, 3, -1}, {"未発行", "未発行", "未発行", "未定"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.played);
    ResetAllModuleState();
    BasePath = DataPath = dir.path() + u'/';
    InitJuniName();
    testing_seams::WriteCp932(dir.path(), "t.tai",
                              {"【大会データ】", "大会名=春季大会",
                               "種目=男子シングルス,男子,単,MS", "【種目別参加者名簿】",
                               "[男子シングルス]", "1,a,東高,0", "2,b,西高,1", "3,c,南高,2",
                               "4,d,北高,3", "5,e,中高,4"});
    QStringList kai{"Ver=2",
                    "【対戦データ】",
                    "[男子シングルス],MS",
                    "対戦方式=トーナメント",
                    "組合せ数=5",
                    "トーナメント=男子シングルス",
                    "組合せ数=5",
                    "初回戦=5,1,1,2,3,4",
                    "ポイント数=21"};
    for (int n = 1; n <= c.played; ++n)
      kai << QStringLiteral("対戦=%1,21-10,0,,,,,,").arg(n);
    kai << ".eof.";
    testing_seams::WriteCp932(dir.path(), "t.kai", kai);
    try {
      ReadTaikaiFile("t.tai");
      ReadKaiFile();
    } catch (const platform::ProgramEnded &) {
    }
    ASSERT_TRUE(seams.messages.isEmpty()) << seams.messages.first().text.toStdString();
    ASSERT_EQ(Taikai.Shumoku.value(0).Tournament.value(0).KetteiJuni, 0);
    MakeShoujouList();
    ASSERT_EQ(NyushouCount, 1);
    EXPECT_EQ(Nyushou[0].Winner, c.winners);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(Nyushou[0].Status[k], QString::fromUtf8(c.states[k])) << k;
  }
}

TEST_F(NyushouTest, NoBlockOptionKeepsTheBareEventName) {
  TypShumoku &league = AddEvent("女子リーグ", "単", {"p,x"});
  SetLeague(league, {{"A", {1}}, {"B", {1}}});
  Options = {"NOBLOCK"};
  OptionCount = 1;
  MakeShoujouList();
  ASSERT_EQ(NyushouCount, 2);
  EXPECT_EQ(Nyushou[0].Name, "女子リーグ");
  EXPECT_EQ(Nyushou[1].Name, "女子リーグ");
}

TEST_F(NyushouTest, EmptyTournamentsAndEventsWithoutPlacesGiveNoCrash) {
  MakeShoujouList();
  EXPECT_EQ(NyushouCount, 0);
  EXPECT_TRUE(Nyushou.isEmpty());

  // A league without blocks has no rows; block counts beyond the stored blocks read nothing.
  TypShumoku &empty = AddEvent("空リーグ", "単", {});
  SetLeague(empty, {});
  TypShumoku &broken = AddEvent("壊れ", "単", {"a,x"});
  SetLeague(broken, {{"A", {1}}});
  broken.YosenLeague.BlockCount = 3;
  AddEvent("参加者なし", "単", {});
  MakeShoujouList();
  ASSERT_EQ(NyushouCount, 4);
  EXPECT_EQ(Nyushou[1].Name, "壊れブロック");
  EXPECT_EQ(Nyushou[3].Name, "参加者なし");
  EXPECT_EQ(Nyushou[3].Status[0], "未定");
}

TEST_F(NyushouTest, AbbreviatedLabels) {
  const std::pair<const char *, const char *> cases[] = {
      {"女子シングルス", "女子単"},
      {"一般男子ダブルス１部", "一般男子複１部"},
      {"混合団体", "混合団体"},
      {"男子 シングルス A シングルス", "男子単A シングルス"},
      {"ダブルス・シングルス", "ダブルス・単"},
      {"男子　シングルス　Ａ", "男子　単　Ａ"}, // full-width spaces are not trimmed
  };
  for (const auto &[in, out] : cases)
    EXPECT_EQ(AbbrevShumoku(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST_F(NyushouTest, StatesStepOnClick) {
  AddEvent("男子シングルス", "単", {"a,x"});
  AddRow(0, {0, -1, -1, -1});
  Nyushou[0].Status = {"未定", "未発行", "発行済", "その他"};
  for (int k = 0; k < 4; ++k)
    StepNyushouStatus(0, k);
  EXPECT_EQ(Nyushou[0].Status, (std::array<QString, 4>{"未発行", "発行済", "未発行", "その他"}));
  StepNyushouStatus(0, 1); // a reprint, never back to 未定
  EXPECT_EQ(Nyushou[0].Status[1], "未発行");
  StepNyushouStatus(1, 0);
  StepNyushouStatus(0, 4);
  StepNyushouStatus(-1, -1);
}

} // namespace
