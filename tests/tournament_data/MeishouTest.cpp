/*
 * Checks how ExpandMeishou turns a title template into text. A leading "&" names a variable, a
 * leading "@" opens a chain of pieces that are joined, and other text passes through as it is. The
 * lists TaikaiTrim and ShumokuTrim clean the two name variables on the way. Variables and lists
 * are module state, so the fixture resets them before and after each test.
 */
#include "tournament_data/Meishou.h"
#include "print_library/Variables.h"
#include "shared/ModuleState.h"

#include <gtest/gtest.h>

namespace {

class Meishou : public ::testing::Test {
protected:
  void SetUp() override { ResetAllModuleState(); }
  void TearDown() override { ResetAllModuleState(); }
};

} // namespace

TEST_F(Meishou, PlainTextIsUnchanged) {
  EXPECT_EQ(ExpandMeishou(""), QString());
  EXPECT_EQ(ExpandMeishou("優勝"), QStringLiteral("優勝"));
  EXPECT_EQ(ExpandMeishou("第&回"), QStringLiteral("第&回"));
  EXPECT_EQ(ExpandMeishou(" @x"), QStringLiteral(" @x"));
}

TEST_F(Meishou, VariablesAndCleaningOfTheTwoNames) {
  SetVariable("&大会名称", "第10回市民バドミントン大会");
  SetVariable("&種目名", "男子ダブルス(一般)");
  SetVariable("&x", "殿");
  SetVariable("協会名", "ミオリ協会");
  // The empty entry ends the list: 第 and 回 are removed, while 大会 behind it is not reached and
  // stays in the result.
  TaikaiTrim = {"第", "回", "", "大会"};
  ShumokuTrim = {"()"};
  EXPECT_EQ(ExpandMeishou("&大会名称"), QStringLiteral("10市民バドミントン大会"));
  EXPECT_EQ(ExpandMeishou("&種目名"), QStringLiteral("男子ダブルス"));
  // the variable form has no honorific rule
  EXPECT_EQ(ExpandMeishou("&x"), QStringLiteral("殿"));
  // the "&"-less retry of the variable table
  EXPECT_EQ(ExpandMeishou("&協会名"), QStringLiteral("ミオリ協会"));
  EXPECT_EQ(ExpandMeishou("&無い"), QString());
}

TEST_F(Meishou, WordRemoval) {
  SetVariable("&大会名称", "第1回記念バドミントン大会記念");
  TaikaiTrim = {"第"};
  // The list takes 第 first, then each "-" word goes at every place it occurs, so both 記念
  // disappear.
  EXPECT_EQ(ExpandMeishou("&大会名称-大会-記念"), QStringLiteral("1回バドミントン"));
  EXPECT_EQ(ExpandMeishou("&大会名称-"), QStringLiteral("1回記念バドミントン大会記念"));
  EXPECT_EQ(ExpandMeishou("&大会名称--記念-"), QStringLiteral("1回バドミントン大会"));
  // inside a chain the piece is a variable of that full name, found by nobody here
  EXPECT_EQ(ExpandMeishou("@&大会名称-大会@杯"), QStringLiteral("杯"));
  SetVariable("大会名称-大会", "別名");
  EXPECT_EQ(ExpandMeishou("@&大会名称-大会@杯"), QStringLiteral("別名杯"));
}

TEST_F(Meishou, ChainsAndHonorifics) {
  SetVariable("&選手名単", "");
  SetVariable("&x", "");
  SetVariable("&s", "様");
  SetVariable("&種目名", "女子シングルス（一般）");
  ShumokuTrim = {"()"};
  // An honorific or a pair of brackets around an empty variable vanishes with it, but other
  // literals stay, as 第 and 回 do.
  struct Case {
    const char *templ;
    const char *expected;
  } const cases[] = {
      {"@&選手名単@ 殿", ""},
      {"@&選手名単@　殿", ""},
      {"@&選手名単@殿", ""},
      {"@(@&x@)", ""},
      {"@（@&x@）", ""},
      {"@&s", ""},
      {"@ @&s@　", ""},
      {"@&種目名@ 優勝", "女子シングルス 優勝"},
      {"@第@&x@回", "第回"},
      {"@a@", "a"},
      {"@", ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ExpandMeishou(QString::fromUtf8(c.templ)), QString::fromUtf8(c.expected)) << c.templ;

  SetVariable("&選手名単", "山田 太郎");
  EXPECT_EQ(ExpandMeishou("@&選手名単@ 殿"), QStringLiteral("山田 太郎 殿"));
  EXPECT_EQ(ExpandMeishou("@&選手名単@　殿"), QStringLiteral("山田 太郎　殿"));
  // a " 殿" piece after a literal is kept
  EXPECT_EQ(ExpandMeishou("@A@ 殿"), QStringLiteral("A 殿"));
}

TEST_F(Meishou, StripShumokuWords) {
  ShumokuTrim = {"()"};
  EXPECT_EQ(StripShumokuWords("男子ダブルス(一般)"), QStringLiteral("男子ダブルス"));
  EXPECT_EQ(StripShumokuWords("男子ダブルス（一般）"), QStringLiteral("男子ダブルス"));
  // A bracket at the very start stays; only one behind other text is cut.
  EXPECT_EQ(StripShumokuWords("(一般)男子"), QStringLiteral("(一般)男子"));
  EXPECT_EQ(StripShumokuWords("（一般）男子"), QStringLiteral("（一般）男子"));
  EXPECT_EQ(StripShumokuWords("男子（一般）複(A)"), QStringLiteral("男子（一般）複"));
  ShumokuTrim = {"男子", "()", "", "複"};
  // 男子 goes at both ends and leaves 複(A), then the bracket goes. The empty entry stops the list
  // before 複.
  EXPECT_EQ(StripShumokuWords("男子複(A)男子"), QStringLiteral("複"));
}

TEST_F(Meishou, StripTaikaiWordsStopsAtTheFirstEmptyEntry) {
  TaikaiTrim = {"第", "", "大会"};
  EXPECT_EQ(StripTaikaiWords("第5回第大会"), QStringLiteral("5回大会"));
  TaikaiTrim = {};
  EXPECT_EQ(StripTaikaiWords("第5回"), QStringLiteral("第5回"));
}
