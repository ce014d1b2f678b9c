/*
 * Checks the small helpers of the tournament loader: the fatal message, the option lookup, and the
 * reading of numbers and comma-separated fields. TestSeams records the message, and the end of the
 * program arrives as an exception.
 */
#include "tournament_data/ModTaikai.h"
#include "common/TestSeams.h"
#include "shared/dModTaikai.h"

#include <gtest/gtest.h>

TEST(ModTaikai, StopWithErrorShowsThePathAndEnds) {
  TestSeams seams;
  EXPECT_THROW(StopWithError("大会参加者読み込み", "/data/a.tai"), platform::ProgramEnded);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].title, QStringLiteral("大会参加者読み込み"));
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("/data/a.tai"));
  EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::None);
}

TEST(ModTaikai, IsOptionIsExact) {
  // OptionCount bounds the search, not the list size, so a count of 0 below hides entries that are
  // still stored.
  Options = {"略号表示", "DELBLA"};
  OptionCount = 2;
  EXPECT_TRUE(IsOption("DELBLA"));
  EXPECT_FALSE(IsOption("delbla"));
  EXPECT_FALSE(IsOption("ＤＥＬＢＬＡ"));
  OptionCount = 0;
  EXPECT_FALSE(IsOption("DELBLA"));
  Options.clear();
}

TEST(ModTaikai, NumbersFromText) {
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(ParseLng("2.5", 9), 2);
  EXPECT_EQ(ParseLng("3.5", 9), 4);
  EXPECT_EQ(ParseLng("", 9), 9);
  EXPECT_EQ(ParseLng("１２", 0), 12);
  EXPECT_EQ(ParseLng("99999999999", 0), INT32_MAX);
  EXPECT_DOUBLE_EQ(ParseDbl("x", 1.5), 1.5);
  EXPECT_DOUBLE_EQ(ParseDbl(" 2.25 ", 0), 2.25);
}

TEST(ModTaikai, NumbersWithAnExponent) {
  EXPECT_DOUBLE_EQ(ParseDbl("1e1", 0), 10);
  EXPECT_EQ(ParseLng("2.5e0", 9), 2);
  EXPECT_EQ(ParseLng("1e", 9), 9);
  EXPECT_EQ(ParseLng("1e999", 9), 9); // beyond a Double: not a number
  int32_t n = 7;
  float f = 7;
  QString t;
  SplitToVarArray("1E2,2.5e-1,1e1", {&n, &f, &t});
  EXPECT_EQ(n, 100);
  EXPECT_FLOAT_EQ(f, 0.25f);
  EXPECT_EQ(t, QStringLiteral("1e1"));
}

TEST(ModTaikai, SplitToVarArrayFillsEachKindOfField) {
  // The start value 9 shows that fields missing from the text are overwritten with 0, not left
  // alone.
  float s[5] = {9, 9, 9, 9, 9};
  SplitToVarArray("70,30", {&s[0], &s[1], &s[2], &s[3], &s[4]});
  EXPECT_EQ(std::vector<float>(s, s + 5), (std::vector<float>{70, 30, 0, 0, 0}));

  QString a, b, c;
  int32_t n = 5;
  int16_t k = 5;
  // " x " is no number and gives 0, 2.5 rounds to 2 and the sixth field has no target.
  SplitToVarArray("a,,b, x ,2.5,extra", {&a, &b, &c, &n, &k});
  EXPECT_EQ(a, QStringLiteral("a"));
  EXPECT_EQ(b, QString());
  EXPECT_EQ(c, QStringLiteral("b"));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(k, 2);
  SplitToVarArray("", {&a, &n});
  EXPECT_EQ(a, QString());
  EXPECT_EQ(n, 0);
}
