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
