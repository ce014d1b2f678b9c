#include "print_library/Variables.h"
#include "shared/dModPrint.h"

#include <gtest/gtest.h>

class Variables : public ::testing::Test {
protected:
  void SetUp() override {
    Variable.clear();
    VariableCount = 0;
  }
};

TEST_F(Variables, SetReplacesInPlaceAndNamesAreExact) {
  SetVariable("大会名", "春");
  SetVariable("会長", "A");
  SetVariable("大会名", "秋");
  SetVariable("ａ", "wide");
  SetVariable("A", "upper");
  ASSERT_EQ(VariableCount, 4);
  EXPECT_EQ(Variable[0].Name, QStringLiteral("大会名"));
  EXPECT_EQ(Variable[0].Value, QStringLiteral("秋"));
  EXPECT_EQ(GetVariable("a"), QString());
  EXPECT_EQ(GetVariable("ａ"), QStringLiteral("wide"));
  SetVariable("会長", "");
  EXPECT_EQ(VariableCount, 4);
  EXPECT_EQ(GetVariable("会長"), QString());
}

TEST_F(Variables, DottedExpressionsAndTheRetryWithoutAmpersand) {
  SetVariable("&a", "A");
  SetVariable("&.b", "B");
  SetVariable("&.c", "C,D");
  SetVariable("ab", "X");
  SetVariable("&.cd", "Y");
  SetVariable("a.b", "one");
  SetVariable("頁", "3");
  SetVariable(".z", "dot");
  EXPECT_EQ(GetVariable("&a.b.c"), QStringLiteral("A,B,C,D"));
  EXPECT_EQ(GetVariable("ab.cd"), QStringLiteral("X,Y"));
  EXPECT_EQ(GetVariable("a.b"), QStringLiteral("one"));
  EXPECT_EQ(GetVariable("&none.b"), QStringLiteral("B"));
  // Nothing found in any part: only the last part is retried without its "&".
  EXPECT_EQ(GetVariable("&none.z"), QStringLiteral("dot"));
  EXPECT_EQ(GetVariable("&頁"), QStringLiteral("3"));
  SetVariable("&頁", "4");
  EXPECT_EQ(GetVariable("&頁"), QStringLiteral("4"));
  EXPECT_EQ(GetVariable(""), QString());
  EXPECT_EQ(GetVariable("&.x"), QString());
}

// A template is a line of a file: a long row of dots is split part by part, every part looked
// up, without going over the rest of the line again for each dot.
TEST_F(Variables, ALongDottedExpressionIsSplitPartByPart) {
  SetVariable("&.x", "v");
  SetVariable(".", "dot");
  constexpr int kParts = 200000;
  QString expr = QStringLiteral("&a");
  for (int i = 0; i < kParts; ++i)
    expr += QStringLiteral(".x");
  const QString got = GetVariable(expr);
  EXPECT_EQ(got.size(), 2 * kParts - 1);
  EXPECT_EQ(got.count(u'v'), kParts);
  // Nothing but dots: every part is "&." and only the last one is retried without its "&".
  EXPECT_EQ(GetVariable(QString(kParts, u'.')), QStringLiteral("dot"));
}
