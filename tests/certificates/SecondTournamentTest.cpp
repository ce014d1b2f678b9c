// One tournament loaded after another in the same run: nothing that was read for the first
// remains once the second is loaded, in any group of module state.
#include "certificates/ShoujouCfg.h"
#include "common/TestSeams.h"
#include "print_library/Variables.h"
#include "results/KaiFile.h"
#include "shared/ModuleState.h"
#include "tournament_data/TaikaiFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testing_seams::WriteCp932;

const QString kSuite = QStringLiteral(TOWAREKA_EXAMPLES "/suite");

class SecondTournament : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    ASSERT_TRUE(dir.isValid());
    BasePath = dir.path() + u'/';
    DataPath = BasePath;
    for (const QString cfg : {QStringLiteral("賞状横書.cfg"), QStringLiteral("賞状縦書.cfg")})
      ASSERT_TRUE(QFile::copy(kSuite + u'/' + cfg, BasePath + cfg));
    DefaultShoujou = QStringLiteral("横書賞状");
    EnumShoujouCfg();
    SaveConfigDefaults();

    // A: a team league, a bracket with its own first round, a variable of its own and the
    // certificate that trims event names.
    WriteCp932(dir.path(), "A.tai",
               {"【大会データ】", "大会名=春季大会", "賞状=縦書賞状", "主管=春季大会実行委員会",
                "種目=男子団体,男子,団体,MT", "種目=男子シングルス,男子,単,MS",
                "【種目別参加者名簿】", "[男子団体]", "1,東高,0", "2,西高,1", "3,南高,2",
                "[男子シングルス]", "1,青木,東高,0", "2,伊藤,西高,1", "3,上田,南高,2",
                "4,江藤,北高,3"});
    WriteCp932(dir.path(), "A.kai",
               {"Ver=2",
                "【対戦データ】",
                "[男子団体],MT",
                "対戦方式=リーグ戦",
                "組合せ数=3",
                "予選リーグ=予選",
                "ブロック=A",
                "ポイント数=21",
                "試合数=0",
                "参加者数=3",
                "参加者=0,1",
                "参加者=1,2",
                "参加者=2,3",
                "[男子シングルス],MS",
                "対戦方式=トーナメント",
                "組合せ数=4",
                "トーナメント=男子シングルス",
                "組合せ数=4",
                "初回戦=1,2",
                "ポイント数=21",
                ".eof."});
  }
  void TearDown() override { ResetAllModuleState(); }

  // What a program does with a chosen tournament: its file, its results file and the
  // certificate definition it names.
  void Load(const QString &file) {
    ReadTaikaiFile(file);
    ReadKaiFile();
    LoadShoujouCfg();
  }

  QTemporaryDir dir;
  TestSeams seams;
};

TEST_F(SecondTournament, KeepsNothingOfTheFirst) {
  // One field per group that a reader fills for A; each must hold A's value after A.
  struct Field {
    const char *group;
    std::function<bool()> holdsA;
  };
  const Field fields[] = {
      {"dModTaikai: results-file version", [] { return KaiVersion == QStringLiteral("2"); }},
      {"dModTeam: team events",
       [] { return TeamTaikai.ShumokuCount > 0 || !TeamTaikai.Shumoku.isEmpty(); }},
      {"dModLeague: league slot table", [] { return !LeagueSlotIndex.isEmpty(); }},
      {"dModTournament: first-round definitions",
       [] { return ShokaisenCount > 0 || !Shokaisen.isEmpty(); }},
      {"dModPrint: substitution variables",
       [] { return !GetVariable(QStringLiteral("主管")).isEmpty(); }},
      {"dModShoujou: event-name trim words", [] { return !ShumokuTrim[0].isEmpty(); }},
  };

  // B, once without a results file and once with one that has neither league nor bracket.
  WriteCp932(dir.path(), "B.tai",
             {"【大会データ】", "大会名=秋季大会", "種目=女子シングルス,女子,単,WS",
              "【種目別参加者名簿】", "1,佐藤,東高,0", "2,鈴木,西高,1"});
  for (const bool withResults : {false, true}) {
    SCOPED_TRACE(withResults ? "B has a results file" : "B has no results file");
    QFile::remove(dir.path() + "/B.kai");
    if (withResults)
      WriteCp932(dir.path(), "B.kai", {"Ver=3", "【大会データ】", "会場=市民体育館", ".eof."});

    Load("A.tai");
    for (const Field &f : fields)
      ASSERT_TRUE(f.holdsA()) << f.group;
    EXPECT_EQ(ShumokuTrim[0], QStringLiteral("()"));

    Load("B.tai");
    for (const Field &f : fields)
      EXPECT_FALSE(f.holdsA()) << f.group;
    EXPECT_EQ(Taikai.Name, QStringLiteral("秋季大会"));
    EXPECT_EQ(ShoujouDef.Name, QStringLiteral("横書賞状"));
  }
  EXPECT_TRUE(seams.messages.isEmpty());
}

} // namespace
