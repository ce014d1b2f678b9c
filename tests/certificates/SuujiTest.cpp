/*
 * Checks how names, numbers and era dates are turned into wide and kanji text. The conversions
 * depend on two module flags, ZenkakuNames and YokoFont, which the fixture sets before each test
 * and clears after it, so a test changes a flag only where it wants the other result. Tables pair
 * an input with its expected text, and a mismatch shows the input or date of its row.
 */
#include "certificates/Suuji.h"
#include "shared/ModuleState.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char *in;
  const char *out;
};

QString U(const char *s) { return QString::fromUtf8(s); }

class SuujiTest : public ::testing::Test {
protected:
  void SetUp() override {
    ZenkakuNames = true;
    YokoFont = false;
  }
  void TearDown() override {
    ZenkakuNames = false;
    YokoFont = false;
  }
};

TEST_F(SuujiTest, ConvZenkakuWidensAllButTheHalfWidthBlank) {
  EXPECT_EQ(ConvZenkaku("ABC 12"), U("ＡＢＣ １２"));
  EXPECT_EQ(ConvZenkaku(U("ｶﾞ")), U("カ゛")); // one character at a time
  EXPECT_EQ(ConvZenkaku(U("山田　太郎")), U("山田　太郎"));
  ZenkakuNames = false;
  EXPECT_EQ(ConvZenkaku("ABC 12"), "ABC 12");
}

TEST_F(SuujiTest, DelMaruSuujiDropsCircledOneToSix) {
  // Removal also widens what is left while ZenkakuNames is on: A comes back as Ａ.
  EXPECT_EQ(DelMaruSuuji(U("山田A②")), U("山田Ａ"));
  EXPECT_EQ(DelMaruSuuji(U("①鈴木⑥⑦")), U("鈴木⑦"));
}

TEST_F(SuujiTest, ConvKanjiSuujiWritesTwoDigitNumbersWithTen) {
  // A run of two digits is written with 十, without a 一 before it or a 〇 after it: 12 gives 十二, 20
  // gives 二十. With a leading zero it stays digit by digit, so 05 gives 〇五.
  const Case cases[] = {
      {"12", "十二"},
      {"20", "二十"},
      {"10", "十"},
      {"7", "七"},
      {"35", "三十五"},
      {"53", "五十三"},
      {"五三", "五十三"}, // kanji digits already in the text count too
      {"第１２回", "第十二回"},
      {"平成31年5月12日", "平成三十一年五月十二日"},
      {"令和元年12月1日", "令和元年十二月一日"},
      {"2024年", "二〇二四年"}, // longer runs keep one digit per character
      {"100", "一〇〇"},
      {"05", "〇五"},
      {"12と12", "十二と十二"},
      {"", ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ConvKanjiSuuji(U(c.in)), U(c.out)) << c.in;
}

TEST_F(SuujiTest, FormatSuuji2MojiVertical) {
  // The result fills two character places, padded on the left. Only 10 to 19 use 十; from 20 the
  // digits stand side by side, 二〇 rather than 二十.
  const Case cases[] = {
      {"0", "　〇"},  {"5", "　五"},  {"10", "　十"}, {"11", "十一"},   {"19", "十九"},
      {"20", "二〇"}, {"31", "三一"}, {"45", "四五"}, {"99", "九九"},   {"-1", "　　"},
      {"x", "　　"},  {"", "　　"},   {"元", "　元"}, {"１２", "十二"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FormatSuuji2Moji(U(c.in)), U(c.out)) << c.in;
}

TEST_F(SuujiTest, FormatSuuji2MojiHorizontal) {
  YokoFont = true;
  const Case cases[] = {
      {"5", "　５"}, {"12", "１２"}, {"45", "４５"}, {"-1", "　　"}, {"x", "　　"}, {"元", "　元"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FormatSuuji2Moji(U(c.in)), U(c.out)) << c.in;
}

TEST_F(SuujiTest, SplitWarekiFillsTheDateBoxes) {
  struct W {
    bool yoko;
    const char *date, *year, *month, *day, *nendo;
  };
  const W cases[] = {
      {false, "令和２年１２月５日", "　二", "十二", "　五", "　二"},
      {false, "平成３１年２月１日", "三一", "　二", "　一", "三〇"},
      {false, "平成３１年３月１日", "三一", "　三", "　一", "三一"}, // March: same year
      {true, "令和２年１２月５日", "　２", "１２", "　５", "　２"},
      {true, "平成３１年２月１日", "３１", "　２", "　１", "３０"},
      {false, "令和元年５月１日", "　元", "　五", "　一", "　元"},
      {true, "令和元年５月１日", "　元", "　５", "　１", "　元"},
      {false, "平成元年１月８日", "　元", "　一", "　八", "　　"}, // fiscal year of the era before
      {false, "", "　　", "　　", "　　", "　　"},
  };
  for (const W &c : cases) {
    SCOPED_TRACE(c.date);
    YokoFont = c.yoko;
    // A mark no row expects: a part that SplitWareki left untouched, say for the empty date, would
    // show up as ?.
    QString y = "?", m = "?", d = "?", n = "?";
    SplitWareki(U(c.date), y, m, d, n);
    EXPECT_EQ(y, U(c.year));
    EXPECT_EQ(m, U(c.month));
    EXPECT_EQ(d, U(c.day));
    EXPECT_EQ(n, U(c.nendo));
  }
}

} // namespace
