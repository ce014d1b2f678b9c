#include "results/Bracket.h"
#include "common/TestSeams.h"
#include "results/KaiFile.h"
#include "results/TestTournament.h"
#include "shared/dModTaikai.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace test_tournament;

namespace {

class BracketTest : public ::testing::Test {
protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
};

QStringList Entries(int n) {
  QStringList out;
  for (int i = 0; i < n; ++i)
    out << QStringLiteral("選手%1").arg(i);
  return out;
}

QList<float> Rows(const TypTournament &t) {
  QList<float> out;
  for (const auto &n : t.Shiai)
    out << n.HyoujiIchi;
  return out;
}

} // namespace

TEST_F(BracketTest, SeedOrders) {
  CurShumoku = AddEvent("男子シングルス", "MS", {});
  MakeSeedOrder(16);
  EXPECT_EQ(SeedOrder.mid(0, 16),
            (QList<int32_t>{1, 16, 9, 8, 5, 12, 13, 4, 3, 14, 11, 6, 7, 10, 15, 2}));
  EXPECT_EQ(TournamentLevels, 5);
  MakeSeedOrder(3);
  EXPECT_EQ(SeedOrder.mid(0, 4), (QList<int32_t>{1, 4, 3, 2}));
  EXPECT_EQ(CountTournamentNodes(1), 1);
  EXPECT_EQ(CountTournamentNodes(5), 15);
  EXPECT_EQ(CountTournamentNodes(128), 255);
}

TEST_F(BracketTest, DrawOfTwoFiveAndEight) {
  const int ev = AddEvent("男子シングルス", "MS", Entries(8));
  {
    const TypTournament &t = BuildBracket(ev, 2);
    EXPECT_EQ(t.SlotCount, 2);
    EXPECT_EQ(t.NodeCount, 3);
    EXPECT_EQ(t.LevelCount, 2);
    EXPECT_EQ(t.Shiai[1].ShiaiNo, QStringLiteral("1"));
    EXPECT_FLOAT_EQ(t.Shiai[1].HyoujiIchi, 0.5f);
    EXPECT_EQ(t.Shiai[1].HyoujiLevel, 1);
    EXPECT_EQ(t.Shiai[0].ShiaiNo, QStringLiteral("2"));
    EXPECT_FLOAT_EQ(t.Shiai[0].HyoujiIchi, 2.5f);
    EXPECT_EQ(t.Shiai[0].HyoujiLevel, 2);
    EXPECT_EQ(t.MatchNode, (QList<int32_t>{0, 1, 0}));
  }
  {
    const TypTournament &t = BuildBracket(ev, 5);
    EXPECT_EQ(t.SerialSlot, (QList<int32_t>{0, 0, 2, 3, 4, 7}));
    EXPECT_EQ(t.SeedSlot, (QList<int32_t>{0, 0, 7, 4, 3, 2}));
    EXPECT_EQ(t.MatchNode, (QList<int32_t>{0, 5, 2, 3, 1, 0}));
    EXPECT_EQ(Rows(t).mid(0, 8), (QList<float>{5.5f, 2.125f, 0.75f, 3.5f, 0, 1.5f, 3, 4}));
    EXPECT_EQ(t.Shiai[7].Taisen1, -1);
    EXPECT_EQ(t.Shiai[7].Taisen2, 15);
    EXPECT_EQ(t.Shiai[9].HyoujiLevel, -1);
    EXPECT_EQ(t.Shiai[15].Rank, 2);
    // Entrants stand on their lines and pass the empty slots.
    EXPECT_EQ(t.Shiai[8].Shousha, 0);
    EXPECT_EQ(t.Shiai[4].Shousha, 0);
    EXPECT_EQ(t.Shiai[7].Shousha, 4);
    EXPECT_EQ(t.Shiai[6].Shousha, 3);
    EXPECT_EQ(t.Shiai[5].Shousha, -1);
  }
  {
    const TypTournament &t = BuildBracket(ev, 8);
    for (int k = 4; k <= 7; ++k)
      EXPECT_EQ(t.Shiai[k].ShiaiNo, QString::number(k - 3));
    EXPECT_EQ(t.Shiai[2].ShiaiNo, QStringLiteral("5"));
    EXPECT_EQ(t.Shiai[3].ShiaiNo, QStringLiteral("6"));
    EXPECT_EQ(t.Shiai[1].ShiaiNo, QStringLiteral("7"));
    EXPECT_EQ(t.Shiai[0].ShiaiNo, QStringLiteral("8"));
    for (int i = 0; i < 8; ++i)
      EXPECT_FLOAT_EQ(t.Shiai[8 + i].HyoujiIchi, float(i));
  }
}

// Every draw size up to 128: one number per match, the final last, node 0 after it.
TEST_F(BracketTest, EveryDrawSizeNumbersItsMatches) {
  const int ev = AddEvent("男子シングルス", "MS", Entries(128));
  for (int d = 2; d <= 128; ++d) {
    SCOPED_TRACE(d);
    const TypTournament &t = BuildBracket(ev, d);
    int m = 1;
    while (m < d)
      m *= 2;
    ASSERT_EQ(t.NodeCount, 2 * m - 1);
    EXPECT_EQ(t.MatchCount, d);
    QSet<int> numbers;
    for (int k = 1; k <= t.NodeCount; ++k)
      if (!t.Shiai[k].ShiaiNo.isEmpty())
        numbers.insert(t.Shiai[k].ShiaiNo.toInt());
    EXPECT_EQ(numbers.size(), d - 1);
    EXPECT_EQ(t.Shiai[1].ShiaiNo, QString::number(d - 1));
    EXPECT_EQ(t.MatchNode[d], 0);
    for (int n = 1; n < d; ++n)
      EXPECT_EQ(t.Shiai[t.MatchNode[n]].ShiaiNo, QString::number(n));
    for (int line = 1; line <= d; ++line) {
      const auto &leaf = t.Shiai[m + t.SerialSlot[line]];
      EXPECT_FLOAT_EQ(leaf.HyoujiIchi, float(line - 1));
      EXPECT_EQ(leaf.Shousha, line - 1);
      EXPECT_EQ(t.SeedSlot[leaf.Rank], t.SerialSlot[line]);
    }
  }
}

TEST_F(BracketTest, FirstRoundDefinitions) {
  const int ev = AddEvent("男子シングルス", "MS", Entries(16));
  CurShumoku = ev;
  ReadShokaisen("3,3,3,4");
  ASSERT_EQ(ShokaisenCount, 1);
  EXPECT_EQ(Taikai.Shumoku[ev].ShokaisenIndex, 0);
  EXPECT_EQ(Shokaisen[0].SlotTotal, 16);
  EXPECT_EQ(Shokaisen[0].Kind, QStringLiteral("初回戦"));
  EXPECT_EQ(Shokaisen[0].Levels.Values, (QList<int32_t>{3, 3, 4, 0}));
  EXPECT_EQ(Shokaisen[0].SlotOrder,
            (QList<int32_t>{1, 16, 9, 8, 5, 12, 13, 3, 4, 14, 11, 6, 7, 10, 15, 2}));
  {
    const TypTournament &t = BuildBracket(ev, 12);
    EXPECT_EQ(t.SlotCount, 16);
    EXPECT_EQ(t.LevelCount, 5);
    EXPECT_EQ(t.Shiai[1].ShiaiNo, QStringLiteral("11"));
    EXPECT_EQ(t.Shiai[0].ShiaiNo, QStringLiteral("12"));
    EXPECT_EQ(t.Shiai[16 + 1].HyoujiLevel, -1); // seed 16
  }
  // One entrant and three empty slots in the last sub-bracket: carried up to the final's side.
  ReadShokaisen("4,1,1,2,3");
  EXPECT_EQ(Taikai.Shumoku[ev].ShokaisenIndex, 1);
  EXPECT_EQ(Shokaisen[1].SlotOrder, (QList<int32_t>{1, 3, 5, 4, 8, 6, 7, 2}));
  {
    const TypTournament &t = BuildBracket(ev, 3);
    EXPECT_EQ(t.Shiai[15].Shousha, 2); // seed 2 stands on line 3
    EXPECT_EQ(t.Shiai[7].Shousha, 2);
    EXPECT_EQ(t.Shiai[3].Shousha, 2);
    EXPECT_EQ(t.Shiai[4].ShiaiNo, QStringLiteral("1"));
    EXPECT_EQ(t.Shiai[2].ShiaiNo, QString());
    EXPECT_EQ(t.Shiai[1].ShiaiNo, QStringLiteral("2"));
  }
  // A definition whose slots are no power of two, or too few, leaves the standard draw.
  ReadShokaisen("2,3,3");
  EXPECT_EQ(Shokaisen[2].SlotTotal, 8);
  ReadShokaisen("3,3,3,3");
  EXPECT_EQ(BuildBracket(ev, 10).SlotCount, 16);
  ReadShokaisen("1,2");
  EXPECT_EQ(BuildBracket(ev, 5).SlotCount, 8);
}

TEST_F(BracketTest, DumpOfADrawOfTwo) {
  const int ev = AddEvent("男子シングルス", "MS", Entries(2));
  TypTournament &t = BuildBracket(ev, 2);
  t.Name = QStringLiteral("決勝");
  t.Shiai[1].Kekka = " 21-3 ";
  t.Shiai[1].Insatsuzumi = true;
  WriteTournamentTable(t); // no dump being gathered: nothing happens
  EXPECT_FALSE(DumpFile.has_value());
  DumpFile.emplace();
  WriteTournamentTable(t);
  const QStringList lines = *DumpFile;
  DumpFile.reset();
  const QStringList expected = {
      "【トーナメント】",
      "名称,種目コード,参加数,レベル数,シード数,対戦数,試合数,決定順位,ポイント数,対戦ブロック数",
      "決勝,0,2,2,2,3,2,1,21",
      "",
      "No.,対戦コード連番,対戦コードランク,対戦コード試合順,試合順コート割付",
      "0,0,0,0,0",
      "1,0,0,1,0",
      "2,1,1,0,0",
      "",
      "No.,対戦1,対戦2,試合番号,対戦結果,勝者,ランク,表示レベル,表示位置,印刷済み,前回印刷",
      "0,-1,-1,2,,-1,0,2,2.5,False,False",
      "1,2,3,1,21-3,-1,0,1,.5,True,False",
      "2,-1,-1,,,0,1,0,0,False,False",
      "3,-1,-1,,,1,2,0,1,False,False",
  };
  EXPECT_EQ(lines, expected);
}

// Results of a draw of eight read from the file, with the winner codes.
TEST_F(BracketTest, KnockOutResultsFromTheFile) {
  AddEvent("女子シングルス", "WS", Entries(3));
  const int ev = AddEvent("男子シングルス", "MS", Entries(8));
  for (int j = 0; j < 8; ++j)
    Taikai.Shumoku[ev].Sankasha[j].Bangou = j;
  KaiFolder folder;
  folder.write({
      "Ver=2",
      "【対戦データ】",
      "[男子シングルス],MS",
      "組合せ数=8",
      "トーナメント=本戦",
      "組合せ数=8",
      "ポイント数=x",
      "決勝トーナメント印刷配置頁=3",
      "上位トーナメント印刷=4,2",
      "対戦=1,21-5:21-3,0,済,,,詳1,21-5:21-3,詳2",
      "対戦=2,,-20",
      "対戦=3,,4",
      "対戦=4,,7",
      "対戦=5,,-10",
      "対戦=6,,7",
      "対戦=7,,0,,決勝",
      "対戦=8,,-20",
      "(コメント)",
      "[女子シングルス],WS",
      ".eof.",
  });
  TestSeams seams;
  ReadKaiFile();
  EXPECT_TRUE(seams.messages.isEmpty());
  const TypShumoku &e = Taikai.Shumoku[ev];
  ASSERT_EQ(e.TournamentCount, 1);
  const TypTournament &t = e.Tournament[0];
  EXPECT_EQ(t.PointSuu, 21);
  EXPECT_EQ(t.KetteiJuni, 0);
  EXPECT_EQ(e.TournamentPage, 3);
  EXPECT_EQ(e.JouiCount, 4);
  EXPECT_EQ(e.JouiPage, 2);
  EXPECT_EQ(t.Shiai[4].Shousha, 0);
  EXPECT_EQ(t.Shiai[4].Kekka, QStringLiteral("21-5:21-3"));
  EXPECT_EQ(t.Shiai[4].Label, QStringLiteral("1"));
  EXPECT_TRUE(t.Shiai[4].Insatsuzumi);
  EXPECT_EQ(t.Shiai[4].Shousai, QStringLiteral("詳1"));
  EXPECT_EQ(t.Shiai[4].Shousai2, QStringLiteral("詳2"));
  EXPECT_EQ(t.Shiai[5].Shousha, 3);
  EXPECT_EQ(t.Shiai[2].Shousha, 0);
  EXPECT_EQ(t.Shiai[3].Shousha, 7);
  EXPECT_EQ(t.Shiai[1].Shousha, 0);
  EXPECT_EQ(t.Shiai[1].Label, QStringLiteral("決勝"));
  // Node 0 holds the semi-final losers; its winner came from its lower side.
  EXPECT_EQ(t.Shiai[0].Taisen1, 3);
  EXPECT_EQ(t.Shiai[0].Taisen2, 4);
  EXPECT_EQ(t.Shiai[0].Shousha, 4);
  const int32_t levels[] = {3, -1, -1, -4, 4, -1, -1, -3};
  for (int j = 0; j < 8; ++j)
    EXPECT_EQ(e.Sankasha[j].TournamentLevel, levels[j]) << j;
}

TEST_F(BracketTest, MessagesThatDoNotStopTheLoad) {
  const int ev = AddEvent("男子シングルス", "MS", Entries(4));
  for (int j = 0; j < 4; ++j)
    Taikai.Shumoku[ev].Sankasha[j].Bangou = j;
  KaiFolder folder;
  folder.write({
      "Ver=2",
      "【対戦データ】",
      "[男子シングルス],MS",
      "トーナメント=本戦",
      "組合せ数=4",
      "対戦=1,,1", // before the bracket is built
      "決定順位=",
      "ポイント数=15",
      "対戦=1,,1",
      "対戦=2,,2",
      "対戦=4,,3", // entry 0 loses the third-place match
      "対戦=3,,1",
      "対戦=5,,0", // beyond the draw
      "対戦=-1,,0",
      "対戦=2,,17",     // nobody of the draw
      "対戦=3,,-10,,,", // code: the upper side's winner
      "対戦=1,,0",      // entry 0 had lost already
      ".eof.",
  });
  TestSeams seams;
  ReadKaiFile();
  const QString skip =
      QStringLiteral("試合番号が試合数を超えています、対戦方式を残したまま参加者数を減らしたことが"
                     "原因と思われますが、この試合を除外して処理します。");
  ASSERT_EQ(seams.messages.size(), 5);
  const QStringList titles = {"男子シングルス　試合番号-1", "男子シングルス　試合番号-5",
                              "男子シングルス　試合番号--1", "男子シングルス　試合番号-2"};
  // The winner 17 is no player of match 2: its message says so rather than blaming the number.
  const QString notAPlayer = QStringLiteral(
      "勝者がこの試合の対戦者のどちらでもありません、この試合を除外して処理します。");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(seams.messages[i].text, i < 3 ? skip : notAPlayer);
    EXPECT_EQ(seams.messages[i].title, titles[i]);
    EXPECT_EQ(seams.messages[i].icon, platform::MsgIcon::Exclamation);
  }
  EXPECT_EQ(seams.messages[4].text, QStringLiteral("MS\n選手0"));
  EXPECT_EQ(seams.messages[4].title, QStringLiteral("このメッセージをユクモにご連絡ください"));
  EXPECT_EQ(seams.messages[4].buttons, platform::MsgButtons::Ok);

  const TypShumoku &e = Taikai.Shumoku[ev];
  const TypTournament &t = e.Tournament[0];
  EXPECT_EQ(t.KetteiJuni, 1);
  EXPECT_EQ(t.PointSuu, 15);
  EXPECT_EQ(t.Shiai[3].Shousha, 2);
  EXPECT_EQ(t.Shiai[1].Shousha, 1);
  // The result is kept; the third-place side follows the new semi-final.
  EXPECT_EQ(t.Shiai[2].Shousha, 0);
  EXPECT_EQ(t.Shiai[0].Taisen1, 1);
  EXPECT_EQ(e.Sankasha[0].TournamentLevel, 1);
  EXPECT_EQ(e.Sankasha[1].TournamentLevel, -1);
  EXPECT_EQ(e.Sankasha[3].TournamentLevel, 3);
}

// A line without a winner holds no result; a winner who is neither player of the match is left
// out with a message that says so.
TEST_F(BracketTest, WinnerMissingOrNotAPlayerOfTheMatch) {
  const int ev = AddEvent("男子シングルス", "MS", Entries(4));
  for (int j = 0; j < 4; ++j)
    Taikai.Shumoku[ev].Sankasha[j].Bangou = j;
  // Lines without a winner leave their matches undecided and credit no one.
  KaiFolder folder;
  folder.write({"Ver=2", "【対戦データ】", "[男子シングルス],MS", "トーナメント=本戦", "組合せ数=4",
                "ポイント数=21", "対戦=1", "対戦=2,21-3:21-4,", ".eof."});
  {
    TestSeams seams;
    ReadKaiFile();
    EXPECT_TRUE(seams.messages.isEmpty());
  }
  const TypTournament &u = Taikai.Shumoku[ev].Tournament[0];
  EXPECT_EQ(u.Shiai[2].Shousha, -1);
  EXPECT_EQ(u.Shiai[3].Shousha, -1);
  EXPECT_EQ(u.Shiai[3].Kekka, QStringLiteral("21-3:21-4"));
  EXPECT_EQ(Taikai.Shumoku[ev].Sankasha[0].TournamentLevel, 0);
  EXPECT_EQ(Taikai.Shumoku[ev].Sankasha[2].TournamentLevel, 0);

  folder.write({
      "Ver=2",
      "【対戦データ】",
      "[男子シングルス],MS",
      "トーナメント=本戦",
      "組合せ数=4",
      "ポイント数=21",
      "対戦=1",             // no winner field: entry 0 did not win
      "対戦=2,21-3:21-4, ", // a blank winner
      "対戦=1,,0",
      "対戦=2,,0", // entry 0 played match 1, not match 2
      "対戦=2,,3",
      "対戦=3,,2", // the final is between entries 0 and 3
      "対戦=4,,0", // the third-place match is between entries 1 and 2
      "対戦=4,,2",
      ".eof.",
  });
  TestSeams seams;
  ReadKaiFile();
  const QString notAPlayer = QStringLiteral(
      "勝者がこの試合の対戦者のどちらでもありません、この試合を除外して処理します。");
  ASSERT_EQ(seams.messages.size(), 3);
  const QStringList titles = {"男子シングルス　試合番号-2", "男子シングルス　試合番号-3",
                              "男子シングルス　試合番号-4"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(seams.messages[i].text, notAPlayer);
    EXPECT_EQ(seams.messages[i].title, titles[i]);
    EXPECT_EQ(seams.messages[i].icon, platform::MsgIcon::Exclamation);
  }
  const TypShumoku &e = Taikai.Shumoku[ev];
  const TypTournament &t = e.Tournament[0];
  EXPECT_EQ(t.Shiai[2].Shousha, 0);
  EXPECT_EQ(t.Shiai[3].Shousha, 3);
  EXPECT_EQ(t.Shiai[1].Shousha, -1);
  EXPECT_EQ(t.Shiai[0].Shousha, 2);
  EXPECT_EQ(e.Sankasha[0].TournamentLevel, 1);
  EXPECT_EQ(e.Sankasha[3].TournamentLevel, 1);
  EXPECT_EQ(e.Sankasha[1].TournamentLevel, -3); // lost the third-place match
}

// A damaged first-round line cannot make the reader build a draw beyond any real one.
TEST_F(BracketTest, FirstRoundDefinitionBeyondTheBoundIsLeftOut) {
  const int ev = AddEvent("男子シングルス", "MS", Entries(4));
  for (int j = 0; j < 4; ++j)
    Taikai.Shumoku[ev].Sankasha[j].Bangou = j;
  CurShumoku = ev;
  EXPECT_TRUE(ReadShokaisen("1,14"));
  EXPECT_EQ(Shokaisen[0].SlotTotal, 8192);
  EXPECT_FALSE(ReadShokaisen("2,14,1"));
  EXPECT_EQ(ShokaisenCount, 1);
  EXPECT_EQ(Taikai.Shumoku[ev].ShokaisenIndex, 0);

  QString huge = QStringLiteral("初回戦=4096");
  for (int i = 0; i < 4096; ++i)
    huge += QStringLiteral(",14");
  KaiFolder folder;
  folder.write({"Ver=2", "【対戦データ】", "[男子シングルス],MS", "トーナメント=本戦", "組合せ数=4",
                huge, "ポイント数=21", "対戦=1,,1", ".eof."});
  ShokaisenCount = 0;
  Shokaisen.clear();
  Taikai.Shumoku[ev].ShokaisenIndex = -1;
  TestSeams seams;
  ReadKaiFile();
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(
      seams.messages[0].text,
      QStringLiteral("初回戦の枠の合計が8192を超えています、この初回戦を除外して処理します。"));
  EXPECT_EQ(seams.messages[0].title, QStringLiteral("男子シングルス　初回戦"));
  EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::Exclamation);
  EXPECT_EQ(ShokaisenCount, 0);
  const TypTournament &t = Taikai.Shumoku[ev].Tournament[0];
  EXPECT_EQ(t.SlotCount, 4); // the standard draw
  EXPECT_EQ(t.Shiai[2].Shousha, 1);
}

// A draw given again with a count beyond any draw keeps the tables of the first count, and no
// entrant is placed into them for the new count, however large it is.
TEST_F(BracketTest, CountGivenAgainBeyondAnyDrawPlacesNoEntrants) {
  const int ev = AddEvent("男子シングルス", "MS", Entries(4));
  for (int j = 0; j < 4; ++j)
    Taikai.Shumoku[ev].Sankasha[j].Bangou = j;
  for (const int32_t count : {MaxDrawSize + 1, 2147483647}) {
    SCOPED_TRACE(count);
    KaiFolder folder;
    folder.write({"Ver=2", "【対戦データ】", "[男子シングルス],MS", "トーナメント=本戦",
                  "組合せ数=4", "ポイント数=21", QStringLiteral("組合せ数=%1").arg(count),
                  "ポイント数=21", "対戦=1,,0", ".eof."});
    TestSeams seams;
    ReadKaiFile();
    const TypTournament &t = Taikai.Shumoku[ev].Tournament[0];
    EXPECT_EQ(t.SankaSuu, count);
    ASSERT_EQ(t.Shiai.size(), t.NodeCount + 1);
    EXPECT_EQ(t.SerialSlot.size(), 5); // the first count's tables
  }
}

TEST_F(BracketTest, FinalistBracketMarksTheEntriesBehindTheFinalists) {
  const int ev = AddEvent("男子シングルス", "MS", Entries(6));
  KaiFolder folder;
  folder.write({
      "【対戦データ】",
      "[男子シングルス],MS",
      "対戦方式=予選リーグ＋決勝トーナメント",
      "予選リーグ=予選",
      "決勝進出者数=4",
      "決勝進出者=1,1,5,選手5,,0",
      "決勝進出者=2,1,2,選手2,,1",
      "決勝進出者=3,1,4,選手4,,2",
      "決勝進出者=4,1,0,選手0,,3",
      "トーナメント=決勝",
      "組合せ数=4",
      "ポイント数=21",
      "対戦=1,,0",
      "対戦=2,,9999",
      "対戦=3,,0",
      ".eof.",
  });
  TestSeams seams;
  ReadKaiFile();
  EXPECT_TRUE(seams.messages.isEmpty());
  const TypShumoku &e = Taikai.Shumoku[ev];
  const TypTournament &t = e.Tournament[0];
  EXPECT_EQ(t.SankaSuu, 4);
  EXPECT_EQ(t.Shiai[4].Shousha, 0); // finalist indexes in the nodes
  EXPECT_EQ(t.Shiai[7].Shousha, 3);
  EXPECT_EQ(e.Sankasha[5].TournamentLevel, 2);
  EXPECT_EQ(e.Sankasha[2].TournamentLevel, -1);
  // Nobody came out of match 2: both its players lost there.
  EXPECT_EQ(e.Sankasha[4].TournamentLevel, -1);
  EXPECT_EQ(e.Sankasha[0].TournamentLevel, -1);
  EXPECT_EQ(t.Shiai[0].Taisen2, -1);
}

TEST_F(BracketTest, OldFileWinnersCountFromTheEvent) {
  AddEvent("女子シングルス", "WS", Entries(10));
  const int ev = AddEvent("男子シングルス", "MS", Entries(4));
  for (int j = 0; j < 4; ++j)
    Taikai.Shumoku[ev].Sankasha[j].Bangou = j;
  KaiFolder folder;
  folder.write({"【対戦データ】", "[男子シングルス],MS", "トーナメント=本戦", "組合せ数=4",
                "ポイント数=21", "対戦=1,,11", "対戦=2,,9999", "対戦=3,,-10", ".eof."});
  ReadKaiFile();
  const TypTournament &t = Taikai.Shumoku[ev].Tournament[0];
  EXPECT_EQ(t.Shiai[2].Shousha, 1);
  EXPECT_EQ(t.Shiai[3].Shousha, 9999);
  EXPECT_EQ(t.Shiai[1].Shousha, 1);
}

// A node of one side is a bye only when its side is a child: the walks up and down through byes,
// the winner carried up and the bracket page all take this one answer, also for damaged nodes.
TEST(ByeWalks, ANodeOfOneSideAndTheWalkUpThroughByes) {
  TypTournament t;
  t.NodeCount = 15;
  t.Shiai.resize(16);
  auto sides = [&](int k, int a, int b) {
    t.Shiai[k].Taisen1 = a;
    t.Shiai[k].Taisen2 = b;
  };
  sides(1, 2, 3);   // the final
  sides(2, 4, -1);  // a bye above a match
  sides(4, 8, 9);   // the match
  sides(3, -1, 13); // damaged: its one side is no child of it
  sides(6, 12, 13);
  for (int k = 8; k < 16; ++k)
    sides(k, -1, -1);
  EXPECT_EQ(OnlySide(t, 2), 4);
  for (const int k : {0, 1, 3, 4, 8, 16, -1})
    EXPECT_EQ(OnlySide(t, k), -1) << k;

  EXPECT_EQ(NodeAboveByes(t, 4), 1); // through the bye to the final
  EXPECT_EQ(NodeAboveByes(t, 8), 4);
  EXPECT_EQ(NodeAboveByes(t, 6), 3); // the damaged node is no way through
  EXPECT_EQ(NodeAboveByes(t, 1), 0);
  EXPECT_EQ(NodeAboveByes(t, 16), 0);
  EXPECT_EQ(DecidingNode(t, 2), 4);
  EXPECT_EQ(DecidingNode(t, 3), 3);

  t.Shiai[4].Shousha = 7;
  t.Shiai[6].Shousha = 5;
  CarryWinnerUp(t, 4);
  CarryWinnerUp(t, 6);
  EXPECT_EQ(t.Shiai[2].Shousha, 7);
  EXPECT_EQ(t.Shiai[1].Shousha, 0);
  EXPECT_EQ(t.Shiai[3].Shousha, 0);
  EXPECT_EQ(WinnerOf(t, 2), 7);
}
