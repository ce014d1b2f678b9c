/*
 * Checks ReadTaikaiShogen, which loads the header of a tournament file and the team definitions
 * from the .dan file of the same base name, but no participants. A file that is empty or has no
 * known section ends the program with a message.
 */
#include "tournament_data/Shogen.h"
#include "TeamFixture.h"
#include "shared/dModTeam.h"

#include <gtest/gtest.h>

using namespace team_fixture;

TEST(Shogen, ReadsTheHeaderAndTheDetailDefinitionsButNoParticipants) {
  QTemporaryDir dir;
  TestSeams seams;
  Start(dir);
  testing_seams::WriteCp932(dir.path(), "仕様.tai",
                            {"【大会データ】", "大会名=春季大会", "種目=団体戦,男子,団体,DT",
                             "種目=男子シングルス,男子,単,MS", "【申込団体別参加者名簿】",
                             "東高,DT,東高", "東高,MS,山田太郎,東高", "eof"});
  testing_seams::WriteCp932(
      dir.path(), "仕様.dan",
      {"[団体戦],DT", "構成種目=第1単,S1,x,単,21", "区分=選手,1,5", "団体,東高", "選手,山田"});
  ReadTaikaiShogen("仕様.tai");
  EXPECT_TRUE(seams.messages.isEmpty());
  ASSERT_EQ(Taikai.ShumokuCount, 2);
  EXPECT_EQ(Taikai.Name, QStringLiteral("春季大会"));
  // Both events have a line in the participant list, yet their counts stay 0.
  EXPECT_EQ(Taikai.Shumoku[0].SankashaCount, 0);
  EXPECT_EQ(Taikai.Shumoku[1].SankashaCount, 0);
  ASSERT_EQ(TeamTaikai.ShumokuCount, 1);
  // The team 東高 is skipped too, while the 構成種目 and 区分 lines of the same file are kept.
  EXPECT_EQ(TeamTaikai.Shumoku[0].TeamCount, 0);
  EXPECT_EQ(TeamTaikai.Shumoku[0].KouseiCount, 1);
  ASSERT_EQ(TeamTaikai.Shumoku[0].Waku.Count, 1);
  EXPECT_EQ(TeamTaikai.Shumoku[0].Waku.Name[0], QStringLiteral("選手"));
}

TEST(Shogen, StopsOnAnEmptyFileOrOneWithoutKnownSections) {
  struct Case {
    QStringList lines;
    // The title tells the two failures apart; the text is the file path in both.
    QString title;
  } cases[] = {{{}, "大会参加者読み込み"}, {{"何か", "別の行"}, "ミセトラデータではありません"}};
  for (const Case &c : cases) {
    QTemporaryDir dir;
    TestSeams seams;
    Start(dir);
    const QString path = testing_seams::WriteCp932(dir.path(), "x.tai", c.lines);
    EXPECT_THROW(ReadTaikaiShogen("x.tai"), platform::ProgramEnded);
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].title, c.title);
    EXPECT_EQ(seams.messages[0].text, path);
  }
}
