/*
 * Writes small detail files into a temporary folder, loads them with ReadDanFile or ReadDanShogen,
 * and checks either the team records in the global TeamTaikai or the message that ended the
 * program. The events must be set up before the reader runs, through StandardTournament or
 * AddEvent, because headers and team lines are matched by name against what is already there.
 * Start and Dan come from the shared fixture, and a TestSeams object catches messages and program
 * ends. Apart from SplitNameNumber, which works on a plain string, the tests share this global
 * state, so the order of the set-up calls matters.
 */
#include "tournament_data/DanFile.h"
#include "TeamFixture.h"
#include "common/PeakMemory.h"
#include "shared/dModTeam.h"

#include <gtest/gtest.h>

using namespace team_fixture;

namespace {

// A full detail file in the order the reader needs: header, definitions, divisions, teams with
// members, readings and line-ups, then a block and its ties. The odd lines are here on purpose:
// text before the first header, an empty line, blanks around names, player numbers written in
// three ways, a reading too many and a lone "!".
const QStringList kDetail = {
    "* comment and save time before the first header",
    "保存時刻=2019/04/01 10:00",
    "",
    "[団体戦],DT",
    "構成種目=第1単,S1,x,単,21",
    "構成種目=第1複,D1,x,複,21",
    "構成種目=第2単,S2,x,単,152",
    "区分=監督,000,1,1",
    "区分=選手,5,5",
    "団体,東高Ａ ",
    "監督,校長先生",
    "選手,選手Ａ@12,選手Ｂ１２",
    "ふりがな,せんしゅえー,,ignored",
    "付加,1,2",
    "選手,選手Ｃ＠,Ａ２",
    "ふりがな,しーよみ",
    "オーダー=1,x,選手Ａ,選手Ｂ,選手Ｃ,選手Ａ",
    "オーダー=-2,x,選手Ｃ,選手Ａ,選手Ｂ,選手Ｃ",
    "団体,西高",
    "選手,西1,西2,西3",
    "オーダー=1,x,西1,西2,西3,西1",
    "オーダー=2,x,西3,西2,西1,西3",
    "ブロック= Ａブロック ",
    "対戦=1,0,0,1,0,2,1,2:0:21-10:21-5,0:2:10-21:5-21,2:1:21-10:10-21:21-19,unused",
    "対戦=2,0,1,1,1",
    "対戦=3,0,0,0,0",
    "[女子団体],WT",
    "!",
    "団体,存在しない",
};

} // namespace

TEST(DanFile, LoadsDefinitionsDivisionsMembersLineUpsBlocksAndTies) {
  QTemporaryDir dir;
  TestSeams seams;
  Start(dir);
  StandardTournament();
  Dan(dir, kDetail);
  ReadDanFile();
  // The unknown team after "!" would end the program if it were read, as the "unknown team" case
  // further down shows. Silence here therefore proves that reading stops at that mark.
  EXPECT_TRUE(seams.messages.isEmpty());

  // The team event is the third tournament event, its record the first.
  EXPECT_EQ(TeamShumokuIndex(0), -1);
  EXPECT_EQ(TeamShumokuIndex(1), -1);
  // Asserted, not just expected, because the result is used as a subscript below. Events 2 and 4
  // are the team events and get records 0 and 1 in that order; the other indexes tried, -1
  // included, answer -1.
  ASSERT_EQ(TeamShumokuIndex(2), 0);
  EXPECT_EQ(TeamShumokuIndex(3), -1);
  EXPECT_EQ(TeamShumokuIndex(4), 1);
  EXPECT_EQ(TeamShumokuIndex(5), -1);
  EXPECT_EQ(TeamShumokuIndex(-1), -1);
  const TypTeamShumoku &ts = TeamTaikai.Shumoku[TeamShumokuIndex(2)];
  EXPECT_EQ(ts.Name, QStringLiteral("団体戦"));
  EXPECT_EQ(ts.Ryakugou, QStringLiteral("DT"));

  // "第1単,S1,x,単,21" is split by place: Label, Label2, a field not checked here, Kind and GameCode.
  // The code stays text, so 152 is compared as a string.
  ASSERT_EQ(ts.KouseiCount, 3);
  EXPECT_EQ(ts.Kousei[0].Label, QStringLiteral("第1単"));
  EXPECT_EQ(ts.Kousei[0].Label2, QStringLiteral("S1"));
  EXPECT_EQ(ts.Kousei[1].Kind, QStringLiteral("複"));
  EXPECT_EQ(ts.Kousei[2].GameCode, QStringLiteral("152"));

  ASSERT_EQ(ts.Waku.Count, 2);
  EXPECT_EQ(ts.Waku.Name, (QStringList{"監督", "選手"}));
  // A 区分 line of four fields brings its own flags, here "000". One of three fields has none, so a
  // "1" is made for each definition, and three definitions give "111". The remaining two numbers
  // fill MaxCount and WorkCount.
  EXPECT_EQ(ts.Waku.Flags, (QStringList{"000", "111"}));
  EXPECT_EQ(ts.Waku.MaxCount, (QList<int32_t>{1, 5}));
  EXPECT_EQ(ts.Waku.WorkCount, (QList<int32_t>{1, 5}));

  // "東高Ａ " finds the team "東高A": trimmed, both compared in full width.
  const TypTeam &higashi = ts.Team[0];
  // The team line creates one member list per division in the order of the divisions, so Member[0]
  // belongs to 監督 and Member[1] to 選手.
  ASSERT_EQ(higashi.DivCount, 2);
  EXPECT_EQ(higashi.Member[0].Count, 1);
  EXPECT_EQ(higashi.Member[0].Name, (QStringList{"校長先生"}));
  const TypTeamMember &players = higashi.Member[1];
  EXPECT_EQ(players.Count, 4);
  // A second 選手 line adds to the first instead of replacing it. LineStart remembers where the
  // latest line began, 2 after 選手Ａ and 選手Ｂ, and the ふりがな line that follows is placed from there:
  // しーよみ goes to index 2, 選手Ｃ.
  EXPECT_EQ(players.LineStart, 2);
  // The lists keep the division's capacity of 5 with empty places at the end, and Count says how
  // many are taken. "@12", "１２" and a bare "＠" are cut from the names, while Ａ２ keeps its digit.
  EXPECT_EQ(players.Name, (QStringList{"選手Ａ", "選手Ｂ", "選手Ｃ", "Ａ２", ""}));
  // The first member line had two players, so the third reading on its ふりがな line is dropped and
  // does not run on to 選手Ｃ.
  EXPECT_EQ(players.Yomi, (QStringList{"せんしゅえー", "", "しーよみ", "", ""}));
  ASSERT_EQ(higashi.OrderCount, 2);
  // The sign is kept in No; the tie check further down relies on -2 being accepted for tie 2.
  EXPECT_EQ(higashi.Order[1].No, -2);
  EXPECT_EQ(higashi.Order[1].Senshu, (QStringList{"選手Ｃ", "選手Ａ", "選手Ｂ", "選手Ｃ"}));
  EXPECT_EQ(ts.Team[1].Member[1].Name, (QStringList{"西1", "西2", "西3", "", ""}));
  // A team the file does not name has no member lists.
  EXPECT_EQ(ts.Team[2].DivCount, 0);
  EXPECT_TRUE(ts.Team[2].Member.isEmpty());

  // The block named by the file is the only one. The block named after the event, as the women's
  // event has below, is not added in front of it.
  ASSERT_EQ(ts.BlockCount, 1);
  const TypTeamBlock &b = ts.Block[0];
  EXPECT_EQ(b.Name, QStringLiteral("Ａブロック"));
  ASSERT_EQ(b.TaisenCount, 3);
  const TypTeamTaisen &t0 = b.Taisen[0];
  // In "1,0,0,1,0,2,1" the tie number comes first, then team 0 with line-up 0, team 1 with line-up
  // 0, and the results 2 and 1. Team and line-up numbers are indexes from 0, not the numbers
  // written on the オーダー lines.
  EXPECT_EQ(t0.TeamNo, (std::array<int32_t, 2>{0, 1}));
  EXPECT_EQ(t0.OrderNo, (std::array<int32_t, 2>{0, 0}));
  EXPECT_EQ(t0.Kekka0, QStringLiteral("2"));
  EXPECT_EQ(t0.Kekka1, QStringLiteral("1"));
  // One match field is taken per definition, so with three definitions the fourth, "unused", is
  // left out.
  ASSERT_EQ(t0.ShiaiCount, 3);
  // "2:0:21-10:21-5" is cut at the colons: the first two parts are the games won by either side,
  // the rest are scores, and the places up to five stay empty.
  EXPECT_EQ(t0.Shiai[0].GameKachi, (std::array<QString, 2>{"2", "0"}));
  EXPECT_EQ(t0.Shiai[0].Score, (std::array<QString, 5>{"21-10", "21-5", "", "", ""}));
  EXPECT_EQ(t0.Shiai[2].Score, (std::array<QString, 5>{"21-10", "10-21", "21-19", "", ""}));
  // A short tie line: results empty; line-up -2 serves tie 2.
  const TypTeamTaisen &t1 = b.Taisen[1];
  EXPECT_EQ(t1.OrderNo, (std::array<int32_t, 2>{1, 1}));
  EXPECT_EQ(t1.Kekka0, QString());
  // The line ends after the line-ups, yet the tie still has one match per definition, with empty
  // games.
  ASSERT_EQ(t1.ShiaiCount, 3);
  EXPECT_EQ(t1.Shiai[2].GameKachi, (std::array<QString, 2>{}));
  // Both sides team 0 with line-up 0: a tie not set up, no line-up check.
  EXPECT_EQ(b.Taisen[2].TeamNo, (std::array<int32_t, 2>{0, 0}));

  // A header alone: the abbreviation and one block named after the event.
  const TypTeamShumoku &women = TeamTaikai.Shumoku[TeamShumokuIndex(4)];
  EXPECT_EQ(women.Ryakugou, QStringLiteral("WT"));
  EXPECT_EQ(women.KouseiCount, 0);
  ASSERT_EQ(women.BlockCount, 1);
  EXPECT_EQ(women.Block[0].Name, QStringLiteral("女子団体"));
  EXPECT_EQ(women.Block[0].TaisenCount, 0);
}

TEST(DanFile, MissingFileChangesNothing) {
  QTemporaryDir dir;
  TestSeams seams;
  Start(dir);
  StandardTournament();
  // Without a file not even the block named after the event is made, which tells this state apart
  // from an event that has just a header. No message is shown, since a tournament may have no
  // detail file.
  ReadDanFile();
  EXPECT_EQ(TeamTaikai.Shumoku[0].BlockCount, 0);
  EXPECT_EQ(TeamTaikai.Shumoku[0].Ryakugou, QString());
  EXPECT_TRUE(seams.messages.isEmpty());
}

TEST(DanFile, SetUpOnlyLoadReadsDefinitionsAndDivisions) {
  QTemporaryDir dir;
  TestSeams seams;
  Start(dir);
  StandardTournament();
  QStringList lines = kDetail;
  lines.insert(lines.indexOf("団体,西高"), "団体,知らない高校"); // not interpreted here
  Dan(dir, lines);
  // Reads the same file as ReadDanFile but takes in just the header, definitions and divisions, so
  // the unknown team inserted above passes without a message.
  ReadDanShogen();
  EXPECT_TRUE(seams.messages.isEmpty());
  const TypTeamShumoku &ts = TeamTaikai.Shumoku[0];
  EXPECT_EQ(ts.Ryakugou, QStringLiteral("DT"));
  EXPECT_EQ(ts.KouseiCount, 3);
  EXPECT_EQ(ts.Waku.Count, 2);
  EXPECT_EQ(ts.Team[0].DivCount, 0);
  EXPECT_EQ(ts.Team[0].OrderCount, 0);
  // The ブロック line is passed over too, so the event gets the block named after itself and no ties.
  ASSERT_EQ(ts.BlockCount, 1);
  EXPECT_EQ(ts.Block[0].Name, QStringLiteral("団体戦"));
  EXPECT_EQ(ts.Block[0].TaisenCount, 0);

  // Lines that this load otherwise skips still need a header above them: a member line at the very
  // top ends the program. The text ends in a blank because there is no event name to add.
  Dan(dir, {"選手,A"});
  EXPECT_THROW(ReadDanShogen(), platform::ProgramEnded);
  EXPECT_EQ(seams.messages.last().text, QStringLiteral("団体戦種目名が記述されていません "));
}

TEST(DanFile, DivisionFlagsAndCapacityTotal) {
  QTemporaryDir dir;
  TestSeams seams;
  Start(dir);
  StandardTournament();
  // "00" under three definitions is not "000", so it counts.
  Dan(dir, {"[団体戦],DT", "構成種目=a,,,単,21", "構成種目=b,,,単,21", "構成種目=c,,,単,21",
            "区分=選手,5000,1", "区分=控え,00,4920,1", "区分=監督,000,9000,1", "[女子団体],WT",
            "区分=選手,3,1"});
  // 5000 and 4920 add up to 9920, the largest total accepted; 4921 in the fault cases below makes
  // 9921 and fails. The 9000 of 監督 stays out of the sum because its flags are zero for all three
  // definitions.
  ReadDanFile();
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(TeamTaikai.Shumoku[0].Waku.Flags, (QStringList{"111", "00", "000"}));
  // No definition yet: the flags are empty.
  EXPECT_EQ(TeamTaikai.Shumoku[1].Waku.Flags, (QStringList{""}));
}

TEST(DanFile, FaultsAreReportedWithTheirTitleAndText) {
  // This start is valid to its last line, so a case that extends it fails on the line it adds. Its
  // first five lines leave 東高A with all three places taken, because the empty name between 選手Ａ and
  // 選手Ｃ uses one; a fourth player is then too many.
  const QStringList head = {"[団体戦],DT", "構成種目=a,,,単,21",    "区分=選手,3,3",
                            "団体,東高Ａ", "選手,選手Ａ@3,,選手Ｃ", "オーダー=1,x,選手Ａ",
                            "団体,西高",   "オーダー=1,x,西1"};
  // The title is the file name in most cases. Where the fault belongs to a team's members or to
  // the capacity, it holds the team's name or the event with its total instead.
  struct Case {
    const char *what;
    QStringList lines;
    QString text;
    QString title;
  };
  const QString dan = QStringLiteral("2019春季.dan");
  // Several cases rest on what the reader remembers between lines. A new header and a 区分 line both
  // drop the current team, so member and line-up lines after them have none. A tie is checked
  // against its teams' line-ups: 南高 has none, so even index 0 fails, and tie 3 cannot use line-up
  // 0 of 東高A because its number is 1. A division with zero flags is left out of the total, yet
  // 100000 on its own is still reported.
  const QList<Case> cases = {
      {"unknown event", {"[無い種目],X"}, "団体戦種目名が見つかりません 無い種目", dan},
      {"line before any header",
       {"構成種目=a,b,c,単,21"},
       "団体戦種目名が記述されていません ",
       dan},
      {"capacity total",
       {"[団体戦],DT", "構成種目=a,,,単,21", "区分=選手,5000,1", "区分=控え,4921,1"},
       "団体戦の出場選手数が20人を超えているため処理できません",
       "種目＝団体戦　最大枠＝9921"},
      {"huge division outside the count",
       {"[団体戦],DT", "構成種目=a,,,単,21", "区分=監督,0,100000,1"},
       "団体戦の出場選手数が20人を超えているため処理できません",
       "種目＝団体戦　最大枠＝100000"},
      {"unknown team", {"[団体戦],DT", "団体, 北高 "}, "団体名が見つかりません  北高 ", dan},
      {"team line without a name", {"[団体戦],DT", "団体,"}, "団体名が見つかりません ", dan},
      {"unknown division", head + QStringList{"補欠,X"}, "メンバー枠区分名が見つかりません 補欠",
       "西高"},
      {"too many members", head.mid(0, 5) + QStringList{"選手,選手Ｄ"},
       "選手の参加者数が枠を超えています", "東高A"},
      {"member line before its team",
       {"[団体戦],DT", "区分=選手,3,3", "選手,X"},
       "団体名が記述されていません ",
       dan},
      {"member line after a division line",
       {"[団体戦],DT", "区分=選手,3,3", "団体,東高A", "区分=補欠,1,1", "選手,X"},
       "団体名が記述されていません ",
       dan},
      {"line-up before its team",
       {"[団体戦],DT", "オーダー=1,x,A"},
       "団体名が記述されていません ",
       dan},
      {"reading before its team",
       {"[団体戦],DT", "ふりがな,a"},
       "団体名が記述されていません ",
       dan},
      {"tie before its block", head + QStringList{"対戦=1,0,0,1,0"},
       "ブロックが記述されていません ", dan},
      {"tie naming no team", head + QStringList{"ブロック=A", "対戦=1,0,0,7,0"},
       "対戦の団体が見つかりません 対戦=1 団体番号=7", dan},
      {"tie naming no line-up", head + QStringList{"ブロック=A", "対戦=1,0,0,1,5"},
       "対戦のオーダーが見つかりません 対戦=1 西高 オーダー番号=5", dan},
      {"tie naming a team without line-ups", head + QStringList{"ブロック=A", "対戦=1,0,0,2,0"},
       "対戦のオーダーが見つかりません 対戦=1 南高 オーダー番号=0", dan},
      {"line-up of another tie", head + QStringList{"ブロック=A", "対戦=3,0,0,1,0"},
       "オーダーが対戦と一致しません 対戦=3 東高A オーダー=1", dan},
      {"header of a new event forgets the team",
       head + QStringList{"[女子団体],WT", "オーダー=1,x,A"}, "団体名が記述されていません ", dan},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, because the load before it ended midway and the message and end
    // counts have to start from zero.
    QTemporaryDir dir;
    TestSeams seams;
    Start(dir);
    StandardTournament();
    Dan(dir, c.lines);
    // Under the test seams the end of the program arrives as an exception, which lets the test go
    // on and look at the message.
    EXPECT_THROW(ReadDanFile(), platform::ProgramEnded);
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].text, c.text);
    EXPECT_EQ(seams.messages[0].title, c.title);
    EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(seams.endCount, 1);
  }
}

TEST(DanFile, SplitNameNumber) {
  // The number is cut together with its mark or blank, and the rest is trimmed. A text of digits
  // alone stays whole, as does Ａ２. With two marks the cut is at the first, so a@b@1 gives a.
  const QList<QPair<QString, QString>> cases = {
      {"選手Ａ@12", "選手Ａ"},
      {"選手Ａ１２", "選手Ａ"},
      {" 選手Ｂ＠ ", "選手Ｂ"},
      {"選手Ｃ 7", "選手Ｃ"},
      {"Ａ２", "Ａ２"},
      {"123", "123"},
      {"", ""},
      {"選手", "選手"},
      {"a@b@1", "a"},
  };
  for (const auto &[in, out] : cases)
    EXPECT_EQ(SplitNameNumber(in), out) << in.toStdString();
}

// Tie numbers, line-up numbers, results, games and scores of 2^31 and more load; the results
// are kept as written for the totals to count.
TEST(DanFile, HugeNumbersLoad) {
  QTemporaryDir dir;
  TestSeams seams;
  Start(dir);
  StandardTournament();
  Dan(dir, {"[団体戦],DT", "構成種目=第1単,S1,x,単,2147483648", "区分=選手,5,5", "団体,東高Ａ",
            "選手,選手Ａ", "オーダー=4294967296,x,選手Ａ", "オーダー=-2147483647,x,選手Ａ",
            "団体,西高", "選手,西1", "オーダー=2147483647,x,西1", "ブロック=Ａ",
            "対戦=2147483648,0,0,1,0,4294967296,0,2147483648:0:2147483647-0:3000000000-1",
            "対戦=4294967296,0,1,1,0,0,0"});
  // 2147483648 is one more than the largest int32_t and 4294967296 is 2^32, so the file mixes
  // values that fit 32 bits with others that do not. None of them may end the load.
  ReadDanFile();
  EXPECT_TRUE(seams.messages.isEmpty());
  const TypTeamShumoku &ts = TeamTaikai.Shumoku[TeamShumokuIndex(2)];
  // value(0) yields an empty block if none was loaded, so a failed load shows as a wrong size here
  // and not as a subscript out of range.
  ASSERT_EQ(ts.Block.value(0).Taisen.size(), 2);
  const TypTeamTaisen &tie = ts.Block[0].Taisen[0];
  EXPECT_EQ(tie.Kekka0, QStringLiteral("4294967296"));
  EXPECT_EQ(tie.Shiai.value(0).GameKachi[0], QStringLiteral("2147483648"));
  EXPECT_EQ(tie.Shiai.value(0).Score[1], QStringLiteral("3000000000-1"));
}

// Short lines that ask for long tables: a team line makes member lists as long as its event's
// capacity, a tie line one result per definition. Past what any tournament needs the file is
// reported like the reader's other faults, and the load stays small; a team named again takes
// no more than once.
TEST(DanFile, TablesBeyondAnyTournamentAreReported) {
  // Makes n entries named 高0, 高1 and so on, matching the team lines built below; a team line
  // without its entry would be reported as unknown and hide the fault under test.
  auto teams = [](int n) {
    QList<QPair<QString, QString>> entries;
    for (int i = 0; i < n; ++i)
      entries.append({QStringLiteral("高%1").arg(i), QString()});
    return entries;
  };
  struct Case {
    const char *what;
    int teamCount;
    QStringList lines;
    bool reported;
  };
  QStringList named, renamed, renamedSmall, ties, fewTies;
  named << "[団体戦],DT"
        << "構成種目=第1単,S1,x,単,21"
        << "区分=選手,9920,9920";
  // Copied while the list holds just its three opening lines; the loop then gives both lists
  // different team lines.
  renamed = named;
  renamedSmall << "[団体戦],DT"
               << "構成種目=第1単,S1,x,単,21"
               << "区分=選手,20,20";
  // 4000 teams of 9920 places would need 39,680,000 names. The renamed lists go round three teams
  // by i % 3, so they ask for little memory at a time but repeat the work 4000 times; with
  // capacity 20 that is 80,000 places in all and is accepted.
  for (int i = 0; i < 4000; ++i) {
    named << QStringLiteral("団体,高%1").arg(i);
    renamed << QStringLiteral("団体,高%1").arg(i % 3);
    renamedSmall << QStringLiteral("団体,高%1").arg(i % 3);
  }
  ties << "[団体戦],DT";
  for (int i = 0; i < 3000; ++i)
    ties << "構成種目=第1単,S1,x,単,21";
  ties << "区分=選手,5,5"
       << "ブロック=Ａ";
  fewTies = ties;
  // Both sides are team 0 with line-up 0, a tie not set up, so no team or line-up lines are
  // needed. 20000 ties of 3000 matches make 60,000,000 results; the 100 of the shorter list make
  // 300,000 and load.
  for (int i = 0; i < 20000; ++i)
    ties << "対戦=1,0,0,0,0,,";
  for (int i = 0; i < 100; ++i)
    fewTies << "対戦=1,0,0,0,0,,";
  // Short lines that make long tables: a division without flags takes one flag per definition,
  // and a team line makes a member list per division, also for divisions of no capacity.
  QStringList flagged, divided;
  flagged << "[団体戦],DT";
  for (int i = 0; i < 30000; ++i)
    flagged << "構成種目=";
  // 60000 divisions times 30000 definitions would be 1,800,000,000 flags. Below, 20000 team lines
  // over 50000 divisions would be 1,000,000,000 member lists, although the file itself stays
  // small.
  for (int i = 0; i < 60000; ++i)
    flagged << "区分=a,0";
  divided << "[団体戦],DT"
          << "構成種目=";
  for (int i = 0; i < 50000; ++i)
    divided << "区分=a,1,0,0";
  for (int i = 0; i < 20000; ++i)
    divided << "団体,高0";
  const Case cases[] = {
      {"4000 teams of capacity 9920", 4000, named, true},
      // Each naming makes the lists anew: at the largest capacity that is work without bound.
      {"three teams of capacity 9920 named again and again", 3, renamed, true},
      {"three teams of capacity 20 named again and again", 3, renamedSmall, false},
      {"20000 ties of 3000 matches", 3, ties, true},
      {"100 ties of 3000 matches", 3, fewTies, false},
      {"60000 divisions flagged for 30000 definitions", 3, flagged, true},
      {"a team named 20000 times over 50000 divisions", 3, divided, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    Start(dir);
    AddEvent("団体戦", "団体", "DT", teams(c.teamCount));
    Dan(dir, c.lines);
    // The load runs twice: here for its memory, then again below for its messages, because the
    // seams of the first run live inside the lambda. The bound of 100 megabytes holds for the
    // accepted files as well as the reported ones.
    const std::optional<double> peak = testing_seams::PeakMegabytesOf([] {
      TestSeams seams;
      ReadDanFile();
    });
    ASSERT_TRUE(peak.has_value()) << "the load did not finish";
    EXPECT_LT(*peak, 100);
    TestSeams seams;
    if (c.reported) {
      EXPECT_THROW(ReadDanFile(), platform::ProgramEnded);
      ASSERT_EQ(seams.messages.size(), 1);
      EXPECT_EQ(seams.messages[0].text, QStringLiteral("団体戦の明細が多すぎるため処理できません"));
      EXPECT_EQ(seams.messages[0].title, QStringLiteral("2019春季.dan"));
    } else {
      ReadDanFile();
      EXPECT_TRUE(seams.messages.isEmpty());
    }
  }
}

// Of two divisions of one name, member lines fill the first.
TEST(DanFile, MemberLinesFillTheFirstDivisionOfTheirName) {
  QTemporaryDir dir;
  Start(dir);
  AddEvent("団体戦", "団体", "DT", {{"高0", QString()}});
  Dan(dir, {"[団体戦],DT", "構成種目=第1単,S1,x,単,21", "区分=選手,1,1,1", "区分=選手,2,2,2",
            "区分=補欠,1,1,1", "団体,高0", "選手,甲", "補欠,乙"});
  TestSeams seams;
  ReadDanFile();
  EXPECT_TRUE(seams.messages.isEmpty());
  const TypTeam &team = TeamTaikai.Shumoku[0].Team[0];
  // Both 選手 lines keep a list of their own, so later divisions do not move up. The second one
  // stays empty even though it has room for two.
  ASSERT_EQ(team.Member.size(), 3);
  EXPECT_EQ(team.Member[0].Name, QStringList{"甲"});
  EXPECT_EQ(team.Member[1].Count, 0);
  EXPECT_EQ(team.Member[2].Name, QStringList{"乙"});
}
