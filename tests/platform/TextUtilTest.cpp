/*
 * Checks text conversion between widths, number reading and rounding, the walk over code points,
 * and the hooks that stand in for message boxes and the program's end. The number tests run tables
 * of texts through the numeric test and the parsers together, so that a text accepted by one and
 * refused by another fails. Refusals are checked through a fallback or a preset output, which
 * shows whether a failed parse wrote a value.
 */
#include "platform/TextUtil.h"
#include "common/TestSeams.h"
#include "platform/CodePoints.h"
#include "platform/Ui.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

// Half-width kana write a voiced mark as a character of its own, so ﾀﾞ joins into the single ダ
// when widened and splits into two again when narrowed. A mark with no kana before it widens
// alone, and kanji, which have no narrow form, pass through.
TEST(Width, NarrowAndWideFollowTheCodePagePairs) {
  EXPECT_EQ(ToNarrow(QStringLiteral("ＡＢ１２　－")), QStringLiteral("AB12 -"));
  EXPECT_EQ(ToWide(QStringLiteral("ﾀﾞｲｶｲ 1")), QStringLiteral("ダイカイ　１"));
  EXPECT_EQ(ToWide(QStringLiteral("ﾊﾟﾝﾀﾞｳﾞｰ｡")), QStringLiteral("パンダヴー。"));
  EXPECT_EQ(ToNarrow(QStringLiteral("パンダヴー。漢字")), QStringLiteral("ﾊﾟﾝﾀﾞｳﾞｰ｡漢字"));
  EXPECT_EQ(ToWide(QStringLiteral("ﾞ")), QStringLiteral("゛"));
  EXPECT_EQ(ToNarrow(ToWide(QStringLiteral("Abc-1.5"))), QStringLiteral("Abc-1.5"));
}

TEST(Numbers, NumericTestAndParsing) {
  // Full-width digits, signs, points and spaces count like their ASCII forms: １２．５ reads as 12.5.
  // Spaces around the number are ignored, but one inside it refuses the text.
  struct Case {
    const char16_t *text;
    bool numeric;
    double value;
  } cases[] = {
      {u"12", true, 12},   {u" -3 ", true, -3},  {u"+4.5", true, 4.5}, {u"１２．５", true, 12.5},
      {u"－７", true, -7}, {u"　８　", true, 8}, {u".5", true, 0.5},   {u"", false, 0},
      {u"-", false, 0},    {u"1.2.3", false, 0}, {u"1a", false, 0},    {u"1 2", false, 0},
      {u"--1", false, 0},  {u"1-", false, 0},
  };
  for (const Case &c : cases) {
    const QString t = QString::fromUtf16(c.text);
    EXPECT_EQ(IsNumeric(t), c.numeric) << t.toStdString();
    // The fallback is -99 for numeric rows, so a failed parse cannot pass for the expected value;
    // refused rows must return their fallback, 0.
    EXPECT_DOUBLE_EQ(ParseNumber(t, c.numeric ? -99 : 0), c.value) << t.toStdString();
  }
  EXPECT_EQ(ParseNumber(QStringLiteral("x"), 7), 7);
}

// The numeric test and the parse agree: what the test accepts parses, what it refuses does not.
TEST(Numbers, ExponentIsPartOfTheNumericTest) {
  // 1e400 overflows a double and 1e-400 underflows to zero, so both are refused although their
  // form is right.
  struct Case {
    const char16_t *text;
    bool numeric;
    double value;
  } cases[] = {
      {u"1e1", true, 10},     {u" 2.5E-1 ", true, 0.25}, {u"-1e+2", true, -100},
      {u"１ｅ２", true, 100}, {u"1.e3", true, 1000},     {u".5e1", true, 5},
      {u"+3E0", true, 3},     {u"1e", false, 0},         {u"e1", false, 0},
      {u"1e+", false, 0},     {u".e1", false, 0},        {u"1e1.5", false, 0},
      {u"1ee1", false, 0},    {u"1e1e1", false, 0},      {u"1e 1", false, 0},
      {u"1e400", false, 0},   {u"1e-400", false, 0},     {u"0x10", false, 0},
  };
  for (const Case &c : cases) {
    const QString t = QString::fromUtf16(c.text);
    double v = -99;
    EXPECT_EQ(IsNumeric(t), c.numeric) << t.toStdString();
    EXPECT_EQ(TryParseNumber(t, v), c.numeric) << t.toStdString();
    EXPECT_DOUBLE_EQ(ParseNumber(t, -99), c.numeric ? c.value : -99) << t.toStdString();
  }
  // Long texts are read whole, not cut at a buffer's length.
  EXPECT_DOUBLE_EQ(ParseNumber(QString(80, u'0') + QStringLiteral("12.5")), 12.5);
  // The stray x stands after 81 valid digits, where a check that stopped at 80 characters would
  // accept the text.
  EXPECT_FALSE(IsNumeric(QString(80, u'0') + QStringLiteral("1x")));
}

// The whole-number shortcut takes only what the full parse reads to the same whole value, and
// leaves every other form to it.
TEST(Numbers, WholeShortcutAgreesWithTheFullParse) {
  // The longest texts here have nine digits, which always fit in 32 bits; 1234567890 below is left
  // to the full parse although it would fit too.
  const char16_t *taken[] = {u"0", u"7", u"-12", u"123456789", u"-999999999", u"007"};
  for (const char16_t *text : taken) {
    const QString t = QString::fromUtf16(text);
    int32_t whole = -1;
    double full = 0;
    ASSERT_TRUE(TryParseWhole(t, whole)) << t.toStdString();
    ASSERT_TRUE(TryParseNumber(t, full)) << t.toStdString();
    EXPECT_EQ(whole, RoundToLong(full)) << t.toStdString();
  }
  const char16_t *left[] = {u"",   u"-",   u"1234567890", u" 1",  u"1 ", u"+1",
                            u"１", u"1.0", u"1e2",        u"--1", u"12a"};
  for (const char16_t *text : left) {
    int32_t whole = -1;
    EXPECT_FALSE(TryParseWhole(QString::fromUtf16(text), whole))
        << QString::fromUtf16(text).toStdString();
    // A refusal leaves the output untouched, even for 12a, whose first digits are valid.
    EXPECT_EQ(whole, -1);
  }
  // "-0" keeps its sign through the full parse's shortcut.
  EXPECT_TRUE(std::signbit(ParseNumber(QStringLiteral("-0"), 1)));
}

TEST(Numbers, RoundHalfToEven) {
  const double in[] = {0.5, 1.5, 2.5, -1.5, -0.5, 2.4, 2.6};
  // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. -0.0 compares equal to 0, so the
  // sign of a zero result is not checked here.
  const double out[] = {0, 2, 2, -2, -0.0, 2, 3};
  for (size_t i = 0; i < std::size(in); ++i)
    EXPECT_EQ(RoundHalfEven(in[i]), out[i]) << in[i];
  // Values past the range stop at its upper end, 32 bits for RoundToLong and 16 for
  // RoundToInteger, instead of wrapping.
  EXPECT_EQ(RoundToLong(3e12), INT32_MAX);
  EXPECT_EQ(RoundToInteger(40000.0), 32767);
  EXPECT_EQ(RoundToInteger(-2.5), -2);
}

TEST(Ui, MessagesAndTheEndGoThroughReplaceableSeams) {
  TestSeams seams(MsgResult::No);
  EXPECT_EQ(ShowMessage("本文", "題", MsgIcon::Exclamation, MsgButtons::YesNo), MsgResult::No);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("本文"));
  EXPECT_EQ(seams.messages[0].title, QStringLiteral("題"));
  EXPECT_EQ(seams.messages[0].icon, MsgIcon::Exclamation);
  // Under the seams the end of the program is an exception, so the test carries on and can read
  // the count.
  EXPECT_THROW(EndProgram(3), ProgramEnded);
  EXPECT_EQ(seams.endCount, 1);
}

// The characters of a text one at a time are those of QString::toUcs4, lone surrogates and all.
TEST(CodePoints, AsToUcs4) {
  // The four UTF-8 bytes form one character held as two surrogates, which must come out as one
  // code point. DC00 before D800 is the wrong order for a pair, so each stays single, and the last
  // text ends on a high surrogate with nothing after it to read.
  const QString cases[] = {QString(),
                           QStringLiteral("あA　ｱ"),
                           QString::fromUtf8("x\xF0\x9F\x98\x80y"),
                           QString(QChar(0xD800)) + u'a',
                           QString(u'a') + QChar(0xDC00),
                           QString(QChar(0xDC00)) + QChar(0xD800),
                           QString(QChar(0xD83D))};
  for (const QString &text : cases) {
    QList<uint> got;
    platform::ForEachCodePoint(text, [&](char32_t c) { got.append(uint(c)); });
    EXPECT_EQ(got, text.toUcs4()) << text.size();
  }
}
