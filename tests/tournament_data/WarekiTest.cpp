/*
 * Checks the date formatters and the kanji number writer against tables of literal text, and the
 * replaceable clock they lean on. Date tests run in a fixture that pins the clock, because
 * four-character dates borrow their year from it. Table rows pass through QString::fromUtf8 and
 * use non-fatal checks that print the input, so one bad row does not hide the rest.
 */
#include "tournament_data/Wareki.h"
#include "tournament_data/Clock.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
  const char *in;
  const char *expected;
};

// Pins today to 15 June 2021 for each test. The null QDateTime in TearDown hands the clock back to
// the system, so a test may move the time without affecting later ones.
class FixedClock : public ::testing::Test {
protected:
  void SetUp() override { SetNow(QDateTime(QDate(2021, 6, 15), QTime(10, 0))); }
  void TearDown() override { SetNow(QDateTime()); }
};

} // namespace

// The era comes from the year alone, except in 2019, where May starts 令和. Years before 1912 still
// count from 大正, so 1900 gives 1900 - 1911 = -11. A range takes its era from its first date and
// does not name a second one.
TEST_F(FixedClock, WarekiDateAcrossEraBoundaries) {
  const DateCase cases[] = {
      {"2019.04.30", "平成３１年４月３０日"},
      {"2019.05.01", "令和元年５月１日"},
      {"2020.01.01", "令和２年１月１日"},
      {"1989.01.01", "平成元年１月１日"},
      {"1988.12.31", "昭和６３年１２月３１日"},
      {"1926.01.01", "昭和元年１月１日"},
      {"1925.12.31", "大正１４年１２月３１日"},
      {"1912.07.30", "大正元年７月３０日"},
      {"1911.05.01", "大正０年５月１日"},
      {"1900.05.01", "大正－１１年５月１日"},
      // the day never decides, only year and (for 令和) month
      {"2019.04.31", "平成３１年４月３１日"},
      // every accepted form of one date
      {"2019/05/01", "令和元年５月１日"},
      {"2019.5.1", "令和元年５月１日"},
      {"20190501", "令和元年５月１日"},
      // ranges: a later day, or a later month
      {"2019.05.03-05", "令和元年５月３日－５日"},
      {"2019.04.30-05.02", "平成３１年４月３０日－５月２日"},
      {"2019.04.29-4.30", "平成３１年４月２９日－４月３０日"},
  };
  for (const DateCase &c : cases)
    EXPECT_EQ(FormatWarekiDate(QString::fromUtf8(c.in)), QString::fromUtf8(c.expected)) << c.in;
}

TEST_F(FixedClock, FourCharactersTakeTheCurrentYear) {
  EXPECT_EQ(FormatWarekiDate("0501"), QStringLiteral("令和３年５月１日"));
  EXPECT_EQ(FormatSeirekiDate("0501"), QStringLiteral("２０２１年５月１日"));
  EXPECT_EQ(NormalizeDateText("0501"), QStringLiteral("2021.05.01"));
  // The month in the text picks the era, not the clock's month: with the clock in January 2019,
  // 0430 is 平成 31 (2019 - 1988) and 0501 is already 令和元年.
  SetNow(QDateTime(QDate(2019, 1, 2), QTime(0, 0)));
  EXPECT_EQ(FormatWarekiDate("0430"), QStringLiteral("平成３１年４月３０日"));
  EXPECT_EQ(FormatWarekiDate("0501"), QStringLiteral("令和元年５月１日"));
}

TEST_F(FixedClock, SeirekiDate) {
  const DateCase cases[] = {
      {"2019.05.01", "２０１９年５月１日"},
      {"2019/05/01", "２０１９年５月１日"},
      {"19890108", "１９８９年１月８日"},
      {"2019.05.03-05", "２０１９年５月３日－５日"},
      {"2019.04.30-05.02", "２０１９年４月３０日－５月２日"},
  };
  for (const DateCase &c : cases)
    EXPECT_EQ(FormatSeirekiDate(QString::fromUtf8(c.in)), QString::fromUtf8(c.expected)) << c.in;
}

// Unlike FormatWarekiDate, this form needs zero-padded input; NormalizeDateText supplies the
// padding but turns a range into its last day.
TEST_F(FixedClock, WarekiKanji) {
  const DateCase cases[] = {
      {"2019.05.01", "令和元年五月一日"},
      {"2020.11.23", "令和二年十一月二十三日"},
      {"2019.04.30", "平成三十一年四月三十日"},
      {"1989.01.07", "平成元年一月七日"},
      {"1988.12.31", "昭和六十三年十二月三十一日"},
      {"1926.12.25", "昭和元年十二月二十五日"},
      {"1925.12.24", "大正十四年十二月二十四日"},
      {"1912.07.30", "大正元年七月三十日"},
      {"1990.10.10", "平成二年十月十日"},
      {"2019/05/01", "令和元年五月一日"},
      {"2019.05.03-05", "令和元年五月三日"}, // a range prints its first day
      {"2019.5.3", "令和元年五月日"},        // fixed positions: no day at character 9
  };
  for (const DateCase &c : cases)
    EXPECT_EQ(FormatWarekiKanji(QString::fromUtf8(c.in)), QString::fromUtf8(c.expected)) << c.in;
}

// A range collapses to its end, which keeps the year of the start: 2019.12.28-1.4 becomes
// 2019.01.04, not 2020.
TEST_F(FixedClock, NormalizeDateText) {
  const DateCase cases[] = {
      {"2019.5.3", "2019.05.03"},         {"20190503", "2019.05.03"},
      {"2019.05.03", "2019.05.03"},       {"2019.05.03-05", "2019.05.05"},
      {"2019.04.30-05.02", "2019.05.02"}, {"2019.12.28-1.4", "2019.01.04"},
  };
  for (const DateCase &c : cases)
    EXPECT_EQ(NormalizeDateText(QString::fromUtf8(c.in)), QString::fromUtf8(c.expected)) << c.in;
  // the last day of a range is the one the era forms print after normalising
  EXPECT_EQ(FormatWarekiDate(NormalizeDateText("2019.04.30-05.02")),
            QStringLiteral("令和元年５月２日"));
}

// A blank date mask and all-zero fields count as no date, just like text without digits.
TEST_F(FixedClock, EmptyOrUnreadableDatePrintsNothing) {
  for (const char *s : {"", "    .  .  ", "abc", "x.y.z", "0000.00.00", "..-"}) {
    const QString in = QString::fromUtf8(s);
    EXPECT_EQ(FormatWarekiDate(in), QString()) << s;
    EXPECT_EQ(FormatSeirekiDate(in), QString()) << s;
    EXPECT_EQ(FormatWarekiKanji(in), QString()) << s;
    EXPECT_EQ(NormalizeDateText(in), QString()) << s;
  }
}

// A leading 一 is dropped before 十, 百 and 千 but kept before 万. 123456 splits into 12 and 3456
// around 万. Zero and negatives give empty text.
TEST(Wareki, KanjiNumber) {
  const std::pair<int32_t, const char *> cases[] = {
      {0, ""},
      {1, "一"},
      {7, "七"},
      {10, "十"},
      {11, "十一"},
      {19, "十九"},
      {20, "二十"},
      {21, "二十一"},
      {99, "九十九"},
      {-5, ""},
      // editions of 100 and more keep every digit
      {100, "百"},
      {105, "百五"},
      {110, "百十"},
      {123, "百二十三"},
      {200, "二百"},
      {1000, "千"},
      {1001, "千一"},
      {2019, "二千十九"},
      {3456, "三千四百五十六"},
      {10000, "一万"},
      {10100, "一万百"},
      {123456, "十二万三千四百五十六"},
  };
  for (const auto &[n, expected] : cases)
    EXPECT_EQ(FormatKanjiNumber(n), QString::fromUtf8(expected)) << n;
}

// Runs outside the fixture, so it must reset the clock itself.
TEST(Clock, SetNowFixesAndRestores) {
  SetNow(QDateTime(QDate(2019, 3, 31), QTime(23, 59)));
  EXPECT_EQ(Today(), QDate(2019, 3, 31));
  EXPECT_EQ(TodayText(), QStringLiteral("2019/03/31"));
  SetNow(QDateTime());
  EXPECT_EQ(Today(), QDate::currentDate());
}
