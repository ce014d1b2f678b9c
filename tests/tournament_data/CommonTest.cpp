/*
 * Pins the exact results of shared helpers for text, point codes, event lookup and closing a form.
 * Some return their result, while others write to reference arguments or to shared variables such
 * as GamePoint and MaxPoint; two tests plant a marker value there first, to catch a result that
 * was not written.
 */
#include "tournament_data/Common.h"

#include "common/TestSeams.h"
#include "shared/ModuleState.h"

#include <gtest/gtest.h>

namespace {

// Numbers lose the zero before the point, and a float gets at most seven significant digits, so
// 123456789.0f becomes 123456800. Strings lose ordinary outer blanks but keep full-width ones.
TEST(Common, JoinVarArrayCsv) {
  EXPECT_EQ(JoinVarArrayCsv({QString(" a "), QString("b"), int32_t(3), int32_t(-12), 0.5, true}),
            "a,b,3,-12,.5,True");
  EXPECT_EQ(JoinVarArrayCsv({}), "");
  EXPECT_EQ(JoinVarArrayCsv({70.0f, 2.125, -0.5, 0.75f, false, int16_t(-1)}),
            "70,2.125,-.5,.75,False,-1");
  EXPECT_EQ(JoinVarArrayCsv({25.3f, 1.0f / 3.0f, 123456789.0f, 1e-9}),
            "25.3,.3333333,123456800,.000000001");
  EXPECT_EQ(JoinVarArrayCsv({QString(" 12"), QString("x,y"), QString("　z　"), QString()}),
            "12,x,y,　z　,");
}

// A third field counts only when a colon follows it: a:b:c leaves it empty, a:b:c: fills it. An
// eighth field is dropped.
TEST(Common, SplitColonFields) {
  struct Case {
    const char *src;
    QStringList parts;
  } cases[] = {
      {"", {"", "", "", "", "", "", ""}},
      {"a:b:c", {"a", "b", "", "", "", "", ""}},
      {"a:b:c:", {"a", "b", "c", "", "", "", ""}},
      {"a:b:c:d", {"a", "b", "c", "d", "", "", ""}},
      {"a:b::d", {"a", "b", "", "d", "", "", ""}},
      {"a:b:c:d:e:f:g:h", {"a", "b", "c", "d", "e", "f", "g"}},
      {"a:b:c :d  ", {"a", "b", "c ", "d", "", "", ""}},
      {" a: b:c:d:e:f::", {" a", " b", "c", "d", "e", "f", ""}},
      {"abc", {"abc", "", "", "", "", "", ""}},
      {"a:b", {"a", "b", "", "", "", "", ""}},
  };
  for (const Case &c : cases) {
    QString p[7] = {"x", "x", "x", "x", "x", "x", "x"};
    SplitColonFields(c.src, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    EXPECT_EQ(QStringList(p, p + 7), c.parts) << c.src;
  }
}

// Below 100 the code is the points, with 3 games; from 100 to 999 the last digit is the games, so
// 152 means 15 points and 2 games.
TEST(Common, SplitPointCode) {
  const int32_t cases[][3] = {{21, 21, 3}, {152, 15, 2}, {21330, 21, 3}, {0, 0, 3},
                              {99, 99, 3}, {100, 10, 0}, {999, 99, 9},   {1000, 1, 0}};
  for (const auto &c : cases) {
    SplitPointCode(c[0]);
    EXPECT_EQ(GamePoint, c[1]) << c[0];
    EXPECT_EQ(GameCount, c[2]) << c[0];
  }
}

// From 1000 up the last two digits are the cap: 21330 is 21 points, 3 games, cap 30. For shorter
// codes the expected caps equal 3 * (points - 1) / 2 in integer division, so 15 gives 21 and 0
// gives -1.
TEST(Common, SplitPointCodeWithCap) {
  // code, points, games, cap
  const int32_t cases[][4] = {{21, 21, 3, 30},    {15, 15, 3, 21},    {0, 0, 3, -1},
                              {152, 15, 2, 21},   {115, 11, 5, 15},   {999, 99, 9, 147},
                              {21330, 21, 3, 30}, {11599, 11, 5, 99}, {1000, 1, 0, 0}};
  for (const auto &c : cases) {
    MaxPoint = 12345;
    SplitPointCode(c[0], true);
    EXPECT_EQ(GamePoint, c[1]) << c[0];
    EXPECT_EQ(GameCount, c[2]) << c[0];
    EXPECT_EQ(MaxPoint, c[3]) << c[0];
  }
}

TEST(Common, FindShumokuIndexAndPadName4) {
  ResetAllModuleState();
  EXPECT_EQ(FindShumokuIndex(""), -1);
  Taikai.Shumoku = {TypShumoku{}, TypShumoku{}, TypShumoku{}};
  Taikai.Shumoku[0].Name = "A";
  Taikai.Shumoku[1].Name = "B";
  Taikai.Shumoku[2].Name = "B";
  Taikai.ShumokuCount = 2;
  EXPECT_EQ(FindShumokuIndex("B"), 1);
  EXPECT_EQ(FindShumokuIndex("b"), -1);
  // Both B entries are now within the count, and the first still wins.
  Taikai.ShumokuCount = 3;
  EXPECT_EQ(FindShumokuIndex("B"), 1);
  ResetAllModuleState();

  EXPECT_EQ(PadName4("山田太郎"), " 山田太郎");
  EXPECT_EQ(PadName4("山田太"), "山田太");
  EXPECT_EQ(PadName4("山田花太郎"), "山田花太郎");
  EXPECT_EQ(PadName4("abcd"), " abcd");
}

TEST(Common, CheckFormUnloadRefusesOnlyTheUsersClose) {
  TestSeams seams;
  EXPECT_EQ(CheckFormUnload(1), 0);
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(CheckFormUnload(0), 1);
  // ASSERT ends the test here, because messages[0] would be out of range on an empty list.
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, "終了はメニューを選択して下さい");
  EXPECT_EQ(seams.messages[0].title, "画面の終了");
  EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::None);
  EXPECT_EQ(seams.messages[0].buttons, platform::MsgButtons::Ok);
}

} // namespace

TEST(Common, NumberTextWritesDecimalAndSharesSmallNumbers) {
  const struct {
    int32_t n;
    const char *text;
  } cases[] = {{0, "0"},
               {7, "7"},
               {2047, "2047"},
               {2048, "2048"},
               {-12, "-12"},
               {INT32_MAX, "2147483647"},
               {INT32_MIN, "-2147483648"}};
  for (const auto &c : cases)
    EXPECT_EQ(NumberText(c.n), QLatin1StringView(c.text)) << c.n;
  // Both temporaries live until the comparison ends, so equal pointers mean one shared buffer, not
  // a reused address.
  EXPECT_EQ(NumberText(15).constData(), NumberText(15).constData());
}
