// The entry exports 所属団体別参加数.csv and 参加者一覧.csv, byte for byte.
#include "league_bracket_printing/SankashaCsv.h"
#include "common/PeakMemory.h"
#include "common/TestSeams.h"
#include "common/WriteFailure.h"
#include "league_bracket_printing/LeagueFixture.h"
#include "platform/Codec.h"
#include "shared/ModuleState.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using league_fixture::AddEvent;

namespace {

class SankashaCsv : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    ASSERT_TRUE(dir.isValid());
    DataPath = dir.path() + u'/';
    // The sex-and-kind code stands at the second and third character ("AMS" → "A").
    SexKindPos = 2;
    SexKindEnd = 3;
    AddEvent("一般男子シングルス", "AMS", "単",
             {"山田 太郎,東高校", "川上一郎,西高校", "佐藤健,(南)クラブ"});
    Taikai.Shumoku[0].Sankasha[0].Extra = QStringLiteral("やまだ");
    // The same name without the blank, and the same name under another club.
    AddEvent("壮年男子シングルス", "BMS", "単", {"山田太郎,東高校", "川上一郎,北高校"});
    AddEvent("一般女子ダブルス", "AWD", "複", {"佐藤花子,高橋美咲,東高校,西高校|A／B"}, "女子");
    Taikai.Shumoku[2].Sankasha[0].Extra = QStringLiteral("さとう,たかはし");
    AddEvent("混合ダブルス", "AXD", "複", {"山田太郎,鈴木京子,東高校,東高校"}, "混合");
    Taikai.Shumoku[3].Sankasha[0].Extra = QStringLiteral("ちがう,すずき");
    AddEvent("男子３人制", "AM3", "３人", {"甲野,乙野,丙野,Ａ高,Ｂ高,Ｃ高"});
    AddEvent("男子団体", "AMT", "団体", {"東高校"});
  }
  void TearDown() override { ResetAllModuleState(); }

  QByteArray File(const QString &name) const {
    QFile f(dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
  }
  static QByteArray Expected(const QStringList &lines) {
    return platform::EncodeCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  }

  QTemporaryDir dir;
};

} // namespace

TEST_F(SankashaCsv, ClubCountsAndPersonsByEvent) {
  WriteSankashaCsv();
  EXPECT_EQ(File("所属団体別参加数.csv"),
            Expected({"No,所属団体,グループ,男子,女子,参加数,延べ参加数,AMS,BMS,AWD,AXD,AM3,AMT",
                      "1,東高校,,1,1,2,4,1,1,,2,,", "2,西高校,,1,0,1,1,1,,,,,",
                      "3,南クラブ,,1,0,1,1,1,,,,,", "4,北高校,,1,0,1,1,,1,,,,",
                      "5,東高校,A,0,1,1,1,,,1,,,", "6,西高校,B,0,1,1,1,,,1,,,",
                      "7,Ａ高,,1,0,1,1,,,,,1,", "8,Ｂ高,,1,0,1,1,,,,,1,", "9,Ｃ高,,1,0,1,1,,,,,1,",
                      "10,,,1,0,1,1,,,,,,1", ",合計,,8,3,11,13,3,2,2,2,3,1"}));
  EXPECT_EQ(
      File("参加者一覧.csv"),
      Expected({"男女,氏名,所属,グループ,AMS,BMS,AWD,AXD,AM3,AMT",
                "1,山田 太郎,東高校,,○,○,,○,,,AMSBMS:AXD,やまだ", "1,川上一郎,西高校,,○,,,,,,AMS,",
                "1,佐藤健,南クラブ,,○,,,,,,AMS,", "1,川上一郎,北高校,,,○,,,,,BMS,",
                "2,佐藤花子,東高校,A,,,○,,,,AWD,さとう", "2,高橋美咲,西高校,B,,,○,,,,AWD,たかはし",
                "2,鈴木京子,東高校,,,,,○,,,AXD,すずき", "1,甲野,Ａ高,,,,,,○,,AM3,",
                "1,乙野,Ｂ高,,,,,,○,,AM3,", "1,丙野,Ｃ高,,,,,,○,,AM3,", "1,東高校,,,,,,,,○,AMT,"}));
  EXPECT_EQ(IchiranCount, 0); // the person list is a work table
}

TEST_F(SankashaCsv, ThreeColumnFormCutsEveryAbbreviation) {
  SankashaShubetsu = QStringLiteral("単複混合別");
  WriteSankashaCsv();
  const QByteArray list = File("参加者一覧.csv");
  EXPECT_TRUE(list.startsWith(Expected(
      {"男女,氏名,所属,グループ,複,単,混合,出場", "1,山田 太郎,東高校,,,AB,A,AMSBMS:AXD,やまだ"})))
      << platform::DecodeCp932(list).toStdString();
  EXPECT_TRUE(list.contains(Expected({"2,佐藤花子,東高校,A,A,,,AWD,さとう"})));
  EXPECT_TRUE(list.contains(Expected({"1,東高校,,,,A,,AMT,"})));
}

TEST(CutShumokuSeibetsu, CodeAtItsPosition) {
  ResetAllModuleState();
  struct Case {
    int pos;
    QString abbr, want;
  } const cases[] = {
      {1, "MS", "○"},  {1, "", ""},       {1, "MSA", "A"}, {3, "一般MS", "一般"},
      {2, "AMS", "A"}, {2, "AMS2", "A2"}, {0, "MS", "MS"},
  };
  for (const Case &c : cases) {
    SexKindPos = c.pos;
    SexKindEnd = c.pos == 0 ? 0 : c.pos + 1;
    EXPECT_EQ(CutShumokuSeibetsu(c.abbr), c.want) << c.pos << " " << c.abbr.toStdString();
  }
  ResetAllModuleState();
}

TEST_F(SankashaCsv, FilesThatCannotBeWrittenAreNotedOnce) {
  DataPath = dir.filePath(QStringLiteral("no-such-folder")) + u'/';
  WriteSankashaCsv();
  WriteSankashaCsv();
  EXPECT_EQ(KumiawaseNotes, (QStringList{QStringLiteral("所属団体別参加数.csv"),
                                         QStringLiteral("参加者一覧.csv")}));
}

// Files that the disk stops part-way keep their earlier content byte for byte, leave no
// temporary file and are noted.
TEST_F(SankashaCsv, FilesStoppedPartWayKeepTheirEarlierContent) {
  const QByteArray earlier = platform::EncodeCp932("前回の一覧\r\n");
  const QStringList names = {QStringLiteral("所属団体別参加数.csv"),
                             QStringLiteral("参加者一覧.csv")};
  for (const QString &name : names) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(earlier);
  }
  const auto notes = testing_seams::InChildWithFileLimit(128, [] {
    WriteSankashaCsv();
    return KumiawaseNotes.join(u'|');
  });
  ASSERT_TRUE(notes.has_value());
  EXPECT_EQ(*notes, names.join(u'|'));
  for (const QString &name : names)
    EXPECT_EQ(File(name), earlier) << name.toStdString();
  EXPECT_EQ(testing_seams::UnexpectedEntries(dir.path(), names), QStringList());
}

// A column per event and a line per person: thousands of each make a table of millions of cells
// from a tournament file of a few hundred kilobytes. Such a table is not made; its files are
// noted with those that could not be written, and the run stays small.
TEST_F(SankashaCsv, TablesOfMillionsOfCellsAreNotMade) {
  ResetAllModuleState();
  DataPath = dir.path() + u'/';
  QStringList many;
  for (int i = 0; i < 3000; ++i)
    many << QStringLiteral("選手%1,クラブ%1").arg(i);
  AddEvent("男子シングルス", "MS", "単", many);
  for (int e = 1; e < 3000; ++e)
    AddEvent(QStringLiteral("種目%1").arg(e), QStringLiteral("E%1").arg(e), "単",
             {"選手0,クラブ0"});
  const std::optional<double> peak = testing_seams::PeakMegabytesOf([] { WriteSankashaCsv(); });
  ASSERT_TRUE(peak.has_value()) << "the export did not finish";
  EXPECT_LT(*peak, 100);
  WriteSankashaCsv();
  EXPECT_EQ(KumiawaseNotes, (QStringList{QStringLiteral("所属団体別参加数.csv"),
                                         QStringLiteral("参加者一覧.csv")}));
  EXPECT_FALSE(QFile::exists(dir.filePath("参加者一覧.csv")));
  EXPECT_EQ(IchiranCount, 0);

  // A thousand persons in a hundred events are written as ever.
  ResetAllModuleState();
  DataPath = dir.path() + u'/';
  AddEvent("男子シングルス", "MS", "単", many.mid(0, 1000));
  for (int e = 1; e < 100; ++e)
    AddEvent(QStringLiteral("種目%1").arg(e), QStringLiteral("E%1").arg(e), "単",
             {"選手0,クラブ0"});
  WriteSankashaCsv();
  EXPECT_TRUE(KumiawaseNotes.isEmpty());
  QFile list(dir.filePath("参加者一覧.csv"));
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = list.readAll().split('\n');
  ASSERT_EQ(lines.size(), 1002); // header, 1000 persons, and the end of the last line
  EXPECT_EQ(lines[1].count(','), 100 + 5);
  EXPECT_EQ(lines[1].count(platform::EncodeCp932(QStringLiteral("○"))), 100);
}
