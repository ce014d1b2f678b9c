// The team-result CSV files byte for byte, and the start of the sibling program.
#include "print_control/TeamResultCsv.h"
#include "TeamFixture.h"
#include "common/SampleSuite.h"
#include "common/TestSeams.h"
#include "common/WriteFailure.h"
#include "platform/Codec.h"
#include "platform/Process.h"
#include "results/KaiFile.h"
#include "tournament_data/Kankyou.h"
#include "tournament_data/TaikaiFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file holds exactly these lines, in code page 932, each ended by CR LF.
void ExpectFile(const QString &path, const QStringList &want) {
  const QByteArray bytes = ReadAll(path);
  const QStringList got = platform::DecodeCp932(bytes).split(QStringLiteral("\r\n"));
  for (qsizetype i = 0; i < std::max(got.size() - 1, want.size()); ++i)
    EXPECT_EQ(got.value(i).toStdString(), want.value(i).toStdString()) << "line " << i + 1;
  EXPECT_EQ(bytes,
            platform::EncodeCp932(want.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

const QString kTitleLine = "市民大会　　令和元年５月１日　　市民体育館";

const QStringList kSummary = {
    kTitleLine,
    "種目,試合番号,チーム１,勝敗,チーム２",
    // League ties by the label of the league match of the same number; the winner first.
    "男子団体,Ａ－１０２,南町ＢＣ,2-1,北町クラブ",
    "男子団体,Ａ－１０３,南町ＢＣ,2-1,東中学校",
    // Knock-out ties by the first bracket's labels; a default loss and a tie not played.
    "男子団体,ＳＦ１,西ＪＲＣ,-X,北町クラブ",
    "男子団体,Ｆ,南町ＢＣ,-,北町クラブ",
    "女子団体,１,乙,3-1,甲",
    "女子団体,２,甲,3-1,乙",
};

const QStringList kDetail = {
    kTitleLine,
    "種目,試合番号,チーム１,勝敗,チーム２,構成種目,選手１,ゲーム,ポイント,選手２",
    "男子団体,Ａ－１０２,南町ＢＣ,2-1,北町クラブ,第１単,Ｂ１,2-0,21-15:21-18,Ａ１",
    ",,,,,第１複,Ｂ２:Ｂ３,1-2,15-21:21-18:19-21,Ａ２:Ａ３",
    ",,,,,３人,Ｂ４,0-2,8-21,Ａ４",
    "男子団体,Ａ－１０３,南町ＢＣ,2-1,東中学校,第１単,Ｂ１,2-0,21-10:21-12,Ｃ１",
    ",,,,,第１複,Ｂ２:Ｂ３,0-2,10-21:12-21,Ｃ２:Ｃ３",
    ",,,,,３人,Ｂ４,2-1,21-19:19-21:21-17,Ｃ４",
    "男子団体,ＳＦ１,西ＪＲＣ,-X,北町クラブ,第１単,Ｄ１,-,,Ａ１",
    ",,,,,第１複,Ｄ２:Ｄ３,-,,Ａ２:Ａ３",
    ",,,,,３人,Ｄ４,-,,Ａ４",
    "男子団体,Ｆ,南町ＢＣ,-,北町クラブ,第１単,Ｂ１,-,,Ａ１",
    ",,,,,第１複,Ｂ２:Ｂ３,-,,Ａ２:Ａ３",
    ",,,,,３人,Ｂ４,-,,Ａ４",
    // 女子団体 has no individual matches: no detail rows.
};

class TeamResultCsvTest : public ::testing::Test {
protected:
  void SetUp() override {
    team_fixture::TwoTeamEvents();
    DataPath = data.path() + "/";
    BasePath = base.path() + "/";
    TaikaiFile = "2019市民.tai";
    platform::SetProgramStarter([this](const QString &program, const QStringList &args) {
      started.append(program);
      started.append(args);
      return starts;
    });
  }
  void TearDown() override { platform::SetProgramStarter({}); }

  QTemporaryDir data, base;
  TestSeams seams;
  QStringList started;
  bool starts = true;
};

TEST_F(TeamResultCsvTest, BothFilesByteForByteThenTheSiblingWithTheDetailPath) {
  EXPECT_TRUE(ExportTeamResults());
  const QString detail = DataPath + "2019市民ケリサト結果.csv";
  ExpectFile(DataPath + "2019市民団体戦結果.csv", kSummary);
  ExpectFile(detail, kDetail);
  EXPECT_EQ(QDir(data.path()).entryList(QDir::Files).size(), 2);
  EXPECT_EQ(started, QStringList({BasePath + "ケリサト.exe", detail}));
  EXPECT_TRUE(seams.messages.isEmpty());

  // A second run replaces both files.
  TeamTaikai.Shumoku[1].Block[0].Taisen.removeLast();
  TeamTaikai.Shumoku[1].Block[0].TaisenCount = 1;
  EXPECT_TRUE(ExportTeamResults());
  ExpectFile(DataPath + "2019市民団体戦結果.csv", kSummary.mid(0, kSummary.size() - 1));
}

TEST_F(TeamResultCsvTest, FilesThatCannotBeWrittenAreNamedAndTheSiblingStaysUnstarted) {
  DataPath = data.path() + "/missing/";
  EXPECT_FALSE(ExportTeamResults());
  ASSERT_EQ(seams.messages.size(), 2);
  EXPECT_TRUE(seams.messages[0].text.contains(DataPath + "2019市民ケリサト結果.csv"));
  EXPECT_TRUE(seams.messages[1].text.contains(DataPath + "2019市民団体戦結果.csv"));
  for (const auto &m : seams.messages)
    EXPECT_FALSE(m.text.contains("書き込みました")) << m.text.toStdString();
  EXPECT_TRUE(started.isEmpty());
}

// Files that the disk stops part-way keep their earlier content byte for byte and leave no
// temporary file; both are named and the sibling program does not start on them.
TEST_F(TeamResultCsvTest, FilesStoppedPartWayKeepTheirEarlierContent) {
  const QString detail = DataPath + "2019市民ケリサト結果.csv";
  const QString summary = DataPath + "2019市民団体戦結果.csv";
  const QByteArray earlier = platform::EncodeCp932("前回の結果\r\n");
  for (const QString &path : {detail, summary}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(earlier);
  }
  const auto answer = testing_seams::InChildWithFileLimit(128, [&] {
    QStringList out = {ExportTeamResults() ? "exported" : "failed"};
    for (const platform::Message &m : seams.messages)
      out << m.text;
    out << started;
    return out.join(u'|');
  });
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->toStdString(), ("failed|" + detail + "\nに書き込めませんでした|" + summary +
                                    "\nに書き込めませんでした")
                                       .toStdString());
  EXPECT_EQ(ReadAll(detail), earlier);
  EXPECT_EQ(ReadAll(summary), earlier);
  EXPECT_EQ(testing_seams::UnexpectedEntries(
                data.path(), {"2019市民ケリサト結果.csv", "2019市民団体戦結果.csv"}),
            QStringList());
}

// One file written, the other not (its name is taken by a folder): only the failure is told,
// nothing is claimed written and the sibling program is not started, even when it could be.
TEST_F(TeamResultCsvTest, AHalfWrittenExportClaimsNothingWritten) {
  const QString summary = DataPath + "2019市民団体戦結果.csv";
  ASSERT_TRUE(QDir().mkpath(summary));
  EXPECT_FALSE(ExportTeamResults());
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, summary + "\nに書き込めませんでした");
  EXPECT_TRUE(started.isEmpty());
}

// The sibling program cannot be started (there is no ケリサト.exe here): the message tells that
// both files were written and where, and which program did not start.
TEST_F(TeamResultCsvTest, AMissingSiblingProgramIsNamedWithTheFilesWritten) {
  const QString summary = DataPath + "2019市民団体戦結果.csv";
  const QString detail = DataPath + "2019市民ケリサト結果.csv";
  // A program there that fails to start, then the real start with no program in the folder.
  starts = false;
  for (const bool real : {false, true}) {
    SCOPED_TRACE(real);
    seams.messages.clear();
    if (real)
      platform::SetProgramStarter({});
    EXPECT_FALSE(ExportTeamResults());
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].text, "結果ファイルを２つ書き込みました。\n" + summary + "\n" +
                                          detail + "\n\n" + BasePath +
                                          "ケリサト.exe\nを起動できませんでした");
    EXPECT_EQ(seams.messages[0].title, "ケリサトEXCEL");
    ExpectFile(summary, kSummary);
    ExpectFile(detail, kDetail);
  }
}

// A data folder named relative to the working folder (a command line such as data/t.tai): the
// sibling program starts in its own folder, so it is handed the detail file's full path, the
// file just written, and not a name that would lead it to another file there.
TEST_F(TeamResultCsvTest, TheSiblingGetsTheFullPathOfARelativeDataFolder) {
  const QString work = QDir::currentPath();
  ASSERT_TRUE(QDir(data.path()).mkpath("data"));
  ASSERT_TRUE(QDir::setCurrent(data.path()));
  DataPath = "data/";
  const bool exported = ExportTeamResults();
  QDir::setCurrent(work);
  EXPECT_TRUE(exported);
  const QString detail = data.path() + "/data/2019市民ケリサト結果.csv";
  EXPECT_EQ(started.join(u'|').toStdString(), (BasePath + "ケリサト.exe|" + detail).toStdString());
  ExpectFile(detail, kDetail);
  ExpectFile(data.path() + "/data/2019市民団体戦結果.csv", kSummary);
}

TEST_F(TeamResultCsvTest, NamesTakeTheTournamentFileLessItsLastFourCharacters) {
  for (const auto &[file, stem] :
       {std::pair<QString, QString>{"大会.tai", "大会"}, {"大会.text", "大会."}, {"abc", ""}}) {
    TaikaiFile = file;
    EXPECT_EQ(TeamResultCsvPath("団体戦結果.csv"), DataPath + stem + "団体戦結果.csv");
  }
}

// The sample tournament as read from its files: every tie of its league, the winner first with its
// own players and its scores read from its side.
TEST_F(TeamResultCsvTest, SampleTournamentFromItsFiles) {
  ResetAllModuleState();
  QTemporaryDir suite;
  ASSERT_TRUE(sample_suite::CopyTree(sample_suite::kSuite, suite.path()));
  BasePath = suite.path() + "/";
  DefaultShoujou = "横書賞状";
  LeagueJuniHantei = "多勝少敗";
  ReadKankyouTeigi();
  DataPath = BasePath + "data/";
  ReadTaikaiFile(sample_suite::kTaikai);
  ReadKaiFile();
  ASSERT_TRUE(seams.messages.isEmpty());

  const TeamResultCsv csv = MakeTeamResultCsv();
  EXPECT_EQ(csv.summary.mid(2), QStringList({
                                    "一般男子団体,Ａ－１,西高校,2-1,東高校",
                                    "一般男子団体,Ａ－２,北クラブ,2-1,南クラブ",
                                    "一般男子団体,Ａ－３,東高校,2-1,南クラブ",
                                    "一般男子団体,Ａ－４,西高校,2-1,北クラブ",
                                    "一般男子団体,Ａ－５,東高校,3-0,北クラブ",
                                    "一般男子団体,Ａ－６,西高校,3-0,南クラブ",
                                }));
  ASSERT_EQ(csv.detail.size(), 2 + 6 * 3);
  // Tie 1 was won by side 1: its players, games and scores come first.
  EXPECT_EQ(csv.detail.mid(2, 3), QStringList({
                                      "一般男子団体,Ａ－１,西高校,2-1,東高校,第１複,鈴木一郎:"
                                      "渡辺拓海,1-2,18-21:21-19:17-21,山田太郎:伊藤大輔",
                                      ",,,,,第１単,松本大和,2-0,21-15:21-18,青木勇気",
                                      ",,,,,第２単,井上陸,2-1,19-21:21-17:21-14,石井航",
                                  }));
  EXPECT_EQ(
      csv.detail.at(8),
      "一般男子団体,Ａ－３,東高校,2-1,南クラブ,第１複,青木勇気:石井航,2-0,21-14:21-16,林聡:清水誠");
}

} // namespace
