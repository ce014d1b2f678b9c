/*
 * Checks how a file of names and readings fills the gaps in what is already loaded, both in the
 * tournament's entries and in the team member lists. The entries and the detail file must
 * therefore be loaded first, which Load does. GetFurigana searches the global Furigana list, which
 * is empty again once ReadKanaFile is done, and TaikaiDirty tells whether the file supplied a
 * reading.
 */
#include "tournament_data/KanaFile.h"
#include "TeamFixture.h"
#include "common/WriteFailure.h"
#include "shared/dModTeam.h"
#include "tournament_data/DanFile.h"

#include <gtest/gtest.h>

using namespace team_fixture;

namespace {

void Load(const QTemporaryDir &dir) {
  Start(dir);
  StandardTournament();
  // 選手Ａ gets a reading here while 選手Ｂ and 西1 have none, so the tests can tell filling a gap from
  // overwriting.
  Dan(dir, {"[団体戦],DT", "区分=選手,4,4", "団体,東高A", "選手,選手Ａ@1,選手Ｂ２",
            "ふりがな,せんしゅえー", "団体,西高", "選手,西1"});
  ReadDanFile();
}

// The readings of an entry's players in one string, separated by commas.
QString Extra(int ev, int j) { return Taikai.Shumoku[ev].Sankasha[j].Extra; }

} // namespace

TEST(KanaFile, FillsEmptyReadingsOfEntriesAndMembers) {
  QTemporaryDir dir;
  TestSeams seams;
  Load(dir);
  testing_seams::WriteCp932(dir.path(), "2019春季.kan",
                            {"山田太郎,やまだたろう", "鈴木一郎,すずきいちろう,ignored",
                             "コンマの無い行", "", "選手Ｂ,せんしゅびー", "選手Ａ,べつのよみ",
                             "西1,にしいち", "西1,あとのよみ", "佐藤花子,さとうはなこ"});
  // Cleared after loading, so that a later true can come from ReadKanaFile alone.
  TaikaiDirty = false;
  ReadKanaFile();
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_TRUE(TaikaiDirty);

  EXPECT_EQ(Extra(0, 0), QStringLiteral("やまだたろう"));
  EXPECT_EQ(Extra(0, 1), QStringLiteral("すずきいちろう")); // 鈴木一郎② reads as 鈴木一郎
  EXPECT_EQ(Extra(0, 2), QStringLiteral("たなか"));         // one reading per player
  // The first player's さとう stays although the file offers さとうはなこ; just the missing second reading
  // is added.
  EXPECT_EQ(Extra(1, 0), QStringLiteral("さとう,やまだたろう"));
  EXPECT_EQ(Extra(1, 1), QStringLiteral(",")); // a reference: nothing known
  EXPECT_EQ(Extra(3, 0), QString());           // trios are not touched

  const TypTeamShumoku &ts = TeamTaikai.Shumoku[TeamShumokuIndex(2)];
  // 選手Ａ keeps the reading from the detail file against べつのよみ.
  EXPECT_EQ(ts.Team[0].Member[0].Yomi, (QStringList{"せんしゅえー", "せんしゅびー", "", ""}));
  // Of two lines for 西1 the first counts.
  EXPECT_EQ(ts.Team[1].Member[0].Yomi, (QStringList{"にしいち", "", "", ""}));
  EXPECT_EQ(FuriganaCount, 0);
  EXPECT_TRUE(Furigana.isEmpty());
}

TEST(KanaFile, ExistingFileRewritesReadingsWithoutMarkingWhenNothingFound) {
  QTemporaryDir dir;
  TestSeams seams;
  Load(dir);
  testing_seams::WriteCp932(dir.path(), "2019春季.kan", {"誰か,だれか"});
  TaikaiDirty = false;
  ReadKanaFile();
  // "たなか,余分" is still cut to one reading per player and the reference gets its comma, but this
  // tidying alone does not mark the tournament as changed.
  EXPECT_FALSE(TaikaiDirty);
  EXPECT_EQ(Extra(0, 0), QString());
  EXPECT_EQ(Extra(0, 2), QStringLiteral("たなか"));
  EXPECT_EQ(Extra(1, 1), QStringLiteral(","));
}

TEST(KanaFile, MissingFileChangesNoReading) {
  QTemporaryDir dir;
  TestSeams seams;
  Load(dir);
  TaikaiDirty = false;
  ReadKanaFile();
  EXPECT_FALSE(TaikaiDirty);
  // Without a file even that tidying is left out, so the surplus reading stays.
  EXPECT_EQ(Extra(0, 2), QStringLiteral("たなか,余分"));
  EXPECT_EQ(Extra(1, 1), QString());
}

TEST(KanaFile, GetFuriganaDropsACircledNumberOneToSix) {
  ResetAllModuleState();
  // The count is set to match the list. A name listed twice gives its first reading, and 川⑦ is
  // found because the circled seven belongs to the listed name.
  Furigana = {{"山田", "やまだ"}, {"山田", "にばんめ"}, {"川⑦", "かわなな"}};
  FuriganaCount = 3;
  EXPECT_EQ(GetFurigana("山田"), QStringLiteral("やまだ"));
  EXPECT_EQ(GetFurigana("山田①"), QStringLiteral("やまだ"));
  EXPECT_EQ(GetFurigana("山田⑥"), QStringLiteral("やまだ"));
  EXPECT_EQ(GetFurigana("山田⑦"), QString());
  EXPECT_EQ(GetFurigana("川⑦"), QStringLiteral("かわなな"));
  EXPECT_EQ(GetFurigana("やまだ"), QString());
  EXPECT_EQ(GetFurigana(""), QString());
  ResetAllModuleState();
}

// A detail or furigana file that is there but cannot be read is said; the tournament goes on
// without what it holds, as without the file.
TEST(KanaFile, AFileThatIsThereButCannotBeReadIsSaid) {
  struct Case {
    const char *suffix, *title, *text;
    void (*read)();
  };
  const Case cases[] = {
      {"dan", "団体戦明細読み込み", "団体戦明細ファイルを読み込めません\n", ReadDanFile},
      {"kan", "ふりがな読み込み", "ふりがなファイルを読み込めません\n", ReadKanaFile},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.suffix);
    QTemporaryDir dir;
    // Comes before the file is made unreadable, since Load writes and reads a detail file of its
    // own under the same name.
    Load(dir);
    const QString path = dir.path() + "/2019春季." + c.suffix;
    testing_seams::WriteCp932(dir.path(), QStringLiteral("2019春季.") + c.suffix, {"a,b"});
    ASSERT_TRUE(testing_seams::MakeUnreadable(path));
    // A privileged user could read the file whatever its permissions say, so the reading is done
    // without privileges. The messages are joined into one string because that is what the child
    // hands back.
    const std::optional<QString> said = testing_seams::InChildWithoutPrivileges([&c] {
      TestSeams seams;
      c.read();
      QStringList texts;
      for (const auto &m : seams.messages)
        texts << m.title + u'|' + m.text;
      return texts.join(u'\n');
    });
    ASSERT_TRUE(said.has_value());
    EXPECT_EQ(*said, QString::fromUtf8(c.title) + u'|' + QString::fromUtf8(c.text) + path);
  }
}
