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
  KaiFolder folder;
};

QStringList Header() {
  return {"Ver=2", "【対戦データ】", "[男子シングルス],MS", "予選リーグ=予選"};
}

// Loads the file and counts every league, as printing does, in a child process.
std::optional<double> LoadAndCountPeak() {
  return testing_seams::PeakMegabytesOf(
      [] {
        TestSeams seams;
        ReadKaiFile();
        MakeAllLeagueTables();
      },
      20);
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
  folder.write(lines);
  const std::optional<double> peak = LoadAndCountPeak();
  ASSERT_TRUE(peak.has_value()) << "the load did not finish";
  EXPECT_LT(*peak, testing_seams::PeakBoundMB(100));
  RecordProperty("peak_megabytes", int(*peak));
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
  folder.write(lines);
  ASSERT_LT(QFileInfo(folder.path()).size(), 1 << 20);

  const std::optional<double> peak = LoadAndCountPeak();
  ASSERT_TRUE(peak.has_value()) << "the load did not finish";
  EXPECT_LT(*peak, testing_seams::PeakBoundMB(100));
  RecordProperty("peak_megabytes", int(*peak));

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
