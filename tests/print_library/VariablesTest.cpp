#include "print_library/Variables.h"
#include "shared/dModPrint.h"

#include <QStringList>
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

namespace {
QStringList Table() {
  QStringList t;
  for (int32_t i = 0; i < VariableCount; ++i)
    t.append(Variable[i].Name + u'=' + Variable[i].Value);
  return t;
}
} // namespace

TEST_F(Variables, AScopeGivesBackWhatWasSetInItAndDropsWhatItAdded) {
  SetVariable("大会名", "春");
  SetVariable("&順位名", "優勝");
  const QStringList before = Table();
  {
    const VariableScope scope;
    SetVariable("&順位名", "準優勝");
    SetVariable("&.選手", "A,B");
    SetVariable("&順位数", "二");
  }
  EXPECT_EQ(Table(), before);
  // Nesting, and a value set back to what it held.
  {
    const VariableScope outer;
    SetVariable("&順位名", "第三位");
    {
      const VariableScope inner;
      SetVariable("&順位名", "第四位");
      SetVariable("&新", "x");
    }
    EXPECT_EQ(GetVariable("&順位名"), "第三位");
    EXPECT_EQ(FindVariable("&新"), nullptr);
  }
  EXPECT_EQ(Table(), before);
}

TEST_F(Variables, KeptVariablesGoBackLaterUnlessSetAgainSince) {
  SetVariable("&会長名", "山田");
  SetVariable("大会名", "春");
  QList<TypBorrowedVariable> kept;
  {
    const VariableScope definition(kept);
    SetVariable("&会長名", "佐藤");
    SetVariable("&後", "33");
    SetVariable("大会名", "夏");
  }
  // The borrower's values stay until they are given back.
  EXPECT_EQ(GetVariable("&後"), "33");
  EXPECT_EQ(kept.size(), 3);
  SetVariable("大会名", "秋"); // set by something else meanwhile
  GiveBackVariables(kept);
  EXPECT_TRUE(kept.isEmpty());
  EXPECT_EQ(Table(), QStringList({"&会長名=山田", "大会名=秋"}));
}
