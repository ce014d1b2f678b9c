// Counts in a results file that no tournament holds must not make the load (or the standings
// counted from it) take memory or time out of all proportion to the file.
#include "common/PeakMemory.h"
#include "common/TestSeams.h"
#include "results/KaiFile.h"
#include "results/LeagueTable.h"
#include "results/TaisenData.h"
#include "results/TestTournament.h"
#include "shared/dModTaikai.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace test_tournament;

namespace {

class KaiFileBoundsTest : public ::testing::Test {
protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Writes the file (of fewer than maxBytes) and loads it in a child: the load finishes within
  // the memory bound.
  void ExpectBoundedLoad(const QStringList &lines, qint64 maxBytes = 1 << 20);
  KaiFolder folder;
};

QStringList Header() {
  return {"Ver=2", "【対戦データ】", "[男子シングルス],MS", "予選リーグ=予選"};
}

// Loads the file and counts every league, as printing does, in a child process.
std::optional<double> LoadAndCountPeak() {
  return testing_seams::PeakMegabytesOf([] {
    TestSeams seams;
    ReadKaiFile();
    MakeAllLeagueTables();
  });
}

void KaiFileBoundsTest::ExpectBoundedLoad(const QStringList &lines, qint64 maxBytes) {
  folder.write(lines);
  ASSERT_LT(QFileInfo(folder.path()).size(), maxBytes);
  const std::optional<double> peak = LoadAndCountPeak();
  ASSERT_TRUE(peak.has_value()) << "the load did not finish";
  EXPECT_LT(*peak, 100);
  RecordProperty("peak_megabytes", int(*peak));
}

} // namespace

TEST_F(KaiFileBoundsTest, BlockOfMoreSlotsThanABlockHoldsGetsNone) {
  struct Case {
    int count;
    int kept;
  };
  for (const Case c : {Case{3, 3}, Case{100, 100}, Case{101, 0}, Case{9999, 0}, Case{-5, 0}}) {
    SCOPED_TRACE(c.count);
    Reset();
    AddEvent("男子シングルス", "MS", {"青木", "伊藤", "上田"});
    QStringList lines = Header();
    lines << "ブロック=A"
          << "試合数=1" << QStringLiteral("参加者数=%1").arg(c.count) << "参加者=0,1"
          << "参加者=1,2"
          << "試合=1,1,,21-10:21-5,0,0,1,,,,,,"
          << "ブロック=B"
          << "試合数=0"
          << "参加者数=2"
          << "参加者=2,1"
          << ".eof.";
    folder.write(lines);
    TestSeams seams;
    ReadKaiFile();
    MakeAllLeagueTables();
    const TypLeague &lg = Taikai.Shumoku[0].YosenLeague;
    ASSERT_EQ(lg.BlockCount, 2);
    const TypLeagueBlock &a = lg.Block[0];
    EXPECT_EQ(a.SankashaSuu, c.kept);
    EXPECT_EQ(a.SankashaNo.size(), c.kept);
    EXPECT_EQ(a.Seiseki.size(), c.kept);
    if (c.kept > 0)
      EXPECT_EQ(a.Seiseki[0].Hoshitori.size(), c.kept);
    // The next block is read as ever.
    EXPECT_EQ(lg.Block[1].SankashaSuu, 2);
    EXPECT_TRUE(seams.messages.isEmpty());
  }
}

// 20 blocks claiming 9999 slots each, a file of 3 KB: counting their standings once took
// 400 million characters of marks.
TEST_F(KaiFileBoundsTest, BlocksOf9999SlotsStayWithinMemory) {
  AddEvent("男子シングルス", "MS", {"青木", "伊藤"});
  QStringList lines = Header();
  for (int b = 0; b < 20; ++b)
    lines << QStringLiteral("ブロック=%1").arg(b) << "ポイント数=21"
          << "試合数=1"
          << "参加者数=9999"
          << "試合=1,1,,21-1,0,0,1,,,,,,";
  lines << ".eof.";
  ExpectBoundedLoad(lines);
}

// Counts that each fit a block but together ask for far more than any tournament: thousands of
// full blocks and brackets of the largest draw. The first tables are made whole, the rest stay
// empty once the file's allowance is spent, and the load stays small and quick.
TEST_F(KaiFileBoundsTest, ManyLargestTablesShareOneAllowance) {
  AddEvent("男子シングルス", "MS", {"青木", "伊藤"});
  QStringList lines = Header();
  for (int b = 0; b < 4000; ++b)
    lines << QStringLiteral("ブロック=%1").arg(b) << "試合数=9999"
          << "参加者数=100";
  lines << "決勝進出者数=9999";
  for (int t = 0; t < 200; ++t)
    lines << QStringLiteral("トーナメント=%1").arg(t) << "組合せ数=9998"
          << "ポイント数=21"
          << "ポイント数=21";
  lines << ".eof.";
  ASSERT_NO_FATAL_FAILURE(ExpectBoundedLoad(lines));

  TestSeams seams;
  ReadKaiFile();
  const TypShumoku &ev = Taikai.Shumoku[0];
  ASSERT_EQ(ev.YosenLeague.BlockCount, 4000);
  EXPECT_EQ(ev.YosenLeague.Block[0].ShiaiCount, 9999);
  EXPECT_EQ(ev.YosenLeague.Block[0].SankashaSuu, 100);
  EXPECT_EQ(ev.YosenLeague.Block[3999].ShiaiCount, 0);
  EXPECT_EQ(ev.YosenLeague.Block[3999].SankashaSuu, 0);
  EXPECT_LE(KaiTableRows, MaxKaiTableRows);
  ASSERT_EQ(ev.TournamentCount, 200);
  EXPECT_TRUE(ev.Tournament[199].Shiai.isEmpty());
}

// A first-round definition of the largest size shapes every later bracket of its event: a
// bracket of two entrants then has the definition's 16384 nodes. Hundreds of such brackets, a
// file of a few KB, once took gigabytes, as each was charged for its two entrants only.
TEST_F(KaiFileBoundsTest, BracketsShapedByALargeFirstRoundDefinitionShareTheAllowance) {
  AddEvent("男子シングルス", "MS", {"青木", "伊藤"});
  QStringList lines{"Ver=2", "【対戦データ】", "[男子シングルス],MS"};
  for (int t = 0; t < 300; ++t) {
    lines << QStringLiteral("トーナメント=%1").arg(t);
    if (t == 0)
      lines << "初回戦=1,14";
    lines << "組合せ数=2"
          << "ポイント数=21";
  }
  lines << ".eof.";
  ASSERT_NO_FATAL_FAILURE(ExpectBoundedLoad(lines, 1 << 15));

  TestSeams seams;
  ReadKaiFile();
  const TypShumoku &ev = Taikai.Shumoku[0];
  ASSERT_EQ(ev.TournamentCount, 300);
  // The first brackets are built in the definition's shape; the rest stay empty once the
  // file's allowance is spent.
  EXPECT_EQ(ev.Tournament[0].NodeCount, 16383);
  EXPECT_EQ(ev.Tournament[0].Shiai.size(), 16384);
  EXPECT_TRUE(ev.Tournament[299].Shiai.isEmpty());
  EXPECT_LE(KaiTableRows, MaxKaiTableRows);
}

// Finalist places are taken from their blocks at the end of every match-data section. Walking
// every place for every block, and every event again for each further section header, took
// minutes for a file of many small blocks, the largest finalist count and a thousand one-line
// sections.
TEST_F(KaiFileBoundsTest, FinalistPlacesOfManyBlocksAndSectionsAreFilledOnce) {
  AddEvent("男子シングルス", "MS", {"青木", "伊藤"});
  constexpr int kBlocks = 30000;
  QStringList lines = Header();
  for (int b = 1; b < kBlocks; ++b)
    lines << "ブロック=A"
          << "参加者数=1";
  lines << "ブロック=Z,Dummy"
        << "参加者数=1"
        << "参加者=1,1"
        << "決勝進出者数=9999" << QStringLiteral("決勝進出者=%1,1,-1,未定,,0").arg(kBlocks)
        << QStringLiteral("決勝進出者=%1,2,-1,未定,,1").arg(kBlocks) << "トーナメント=決勝";
  for (int s = 0; s < 1000; ++s)
    lines << "【対戦データ】";
  lines << ".eof.";
  ASSERT_NO_FATAL_FAILURE(ExpectBoundedLoad(lines));

  TestSeams seams;
  ReadKaiFile();
  const TypShumoku &ev = Taikai.Shumoku[0];
  ASSERT_EQ(ev.ShinshutsuCount, 9999);
  // The dummy block supplies its first place; no slot holds the second place's rank.
  EXPECT_EQ(ev.Shinshutsusha[0].Sankasha, 1);
  EXPECT_EQ(ev.Shinshutsusha[0].Hyouji, "伊藤");
  EXPECT_EQ(ev.Shinshutsusha[1].Sankasha, -1);
  EXPECT_EQ(ev.Shinshutsusha[1].Hyouji, "未定");
}
