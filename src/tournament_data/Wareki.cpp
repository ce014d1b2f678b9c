/*
 * Turns stored date texts into normalized, era, Western and kanji forms. ReadYearMonth cuts year
 * and month off the front and hands on the remainder, which NormalizeDateText and SplitForPrint
 * read as a day or a range. The two full-width formatters share SplitForPrint, while the kanji
 * formatter reads fixed positions instead.
 */
#include "tournament_data/Wareki.h"

#include "platform/TextUtil.h"
#include "tournament_data/Clock.h"

#include <cmath>

namespace {

// The whole part of a field's leading number; 0 when the field does not begin with one.
int32_t LeadingNumber(const QString &s) {
  // Truncating first keeps the rounding from carrying 5.7 up to 6.
  return platform::RoundToLong(std::trunc(platform::LeadingNumber(s)));
}

struct YearMonth {
  int32_t year = 0;
  int32_t month = 0;
  QString rest;
};

// Year and month of a date text; `rest` is what follows the month.
YearMonth ReadYearMonth(QString text, bool slashToo) {
  // Four characters are taken as mmdd of the current year: in 2024, "0609" becomes "20240609" and
  // is then cut by width.
  if (text.size() == 4)
    text = QStringLiteral("%1").arg(Today().year(), 4, 10, QLatin1Char('0')) + text;
  QChar sep = u'.';
  // One dot anywhere keeps the dot as separator, so slashes count only in a text without dots.
  if (slashToo && !text.contains(u'.'))
    sep = u'/';
  YearMonth r;
  qsizetype k = text.indexOf(sep);
  if (k >= 0) {
    r.year = LeadingNumber(text.left(k));
    r.rest = text.mid(k + 1);
  } else {
    r.year = LeadingNumber(text.left(4));
    r.rest = text.mid(4);
  }
  // The same separator is sought again: "2024.06.09" leaves "09" as rest, and "20240609" gives
  // 2024, 6 and "09" by width.
  k = r.rest.indexOf(sep);
  if (k >= 0) {
    r.month = LeadingNumber(r.rest.left(k));
    r.rest = r.rest.mid(k + 1);
  } else {
    r.month = LeadingNumber(r.rest.left(2).trimmed());
    r.rest = r.rest.mid(2);
  }
  return r;
}

struct Era {
  QString name;
  int32_t year = 0;
};

// Only the year, and for 令和 the month, decide; the day is never looked at.
Era EraOf(int32_t y, int32_t m) {
  // May 2019 gives 令和 2019 - 2018 = 1, while April 2019 is still 平成 2019 - 1988 = 31.
  if (y > 2019 || (y == 2019 && m > 4))
    return {QStringLiteral("令和"), y - 2018};
  if (y > 1988)
    return {QStringLiteral("平成"), y - 1988};
  if (y > 1925)
    return {QStringLiteral("昭和"), y - 1925};
  return {QStringLiteral("大正"), y - 1911};
}

QString DropLeadingZero(const QString &s) { return s.startsWith(u'0') ? s.mid(1) : s; }

QString Wide(const QString &s) { return platform::ToWide(s); }

// Month, optional first day with "日－", and day of a date, as the two formatters print them.
struct DateParts {
  int32_t year = 0;
  int32_t month = 0;
  QString monthText;
  QString firstDay;
  QString dayText;
};

// For the rest "30-05.02", firstDay becomes "３０日－" and dayText "５月２"; the callers add the closing
// 日.
DateParts SplitForPrint(const QString &s) {
  YearMonth ym = ReadYearMonth(s, true);
  DateParts p;
  p.year = ym.year;
  p.month = ym.month;
  p.monthText = Wide(QString::number(ym.month));
  QString rest = ym.rest;
  const qsizetype dash = rest.indexOf(u'-');
  if (dash >= 0) {
    p.firstDay = Wide(DropLeadingZero(rest.left(dash))) + QStringLiteral("日－");
    rest = rest.mid(dash + 1);
    // The last day's zero has to go while the dot still marks it; DropLeadingZero below reaches
    // only the front of the text.
    rest.replace(QStringLiteral(".0"), QStringLiteral("."));
    rest.replace(u'.', QStringLiteral("月"));
  }
  p.dayText = Wide(DropLeadingZero(rest));
  return p;
}

const QString kKanjiDigits = QStringLiteral("一二三四五六七八九");

} // namespace

QString NormalizeDateText(const QString &s) {
  YearMonth ym = ReadYearMonth(s, false);
  if (ym.year < 1)
    return QString();
  int32_t month = ym.month;
  QString rest = ym.rest;
  const qsizetype dash = rest.indexOf(u'-');
  // A range keeps its last day, and its second month if it names one: "2024.04.30-05.02" gives
  // 2024.05.02. The year stays that of the start.
  if (dash >= 0) {
    rest = rest.mid(dash + 1);
    const qsizetype dot = rest.indexOf(u'.');
    if (dot >= 0) {
      month = LeadingNumber(rest.left(dot));
      rest = rest.mid(dot + 1);
    }
  }
  // Dropping one zero and padding to two characters brings "5" and "05" alike to "05"; an empty
  // day becomes "00".
  QString day = DropLeadingZero(rest);
  if (day.size() < 2)
    day = QString(2 - day.size(), u'0') + day;
  return QStringLiteral("%1.%2.%3")
      .arg(ym.year, 4, 10, QLatin1Char('0'))
      .arg(month, 2, 10, QLatin1Char('0'))
      .arg(day);
}

QString FormatWarekiDate(const QString &s) {
  const DateParts p = SplitForPrint(s);
  if (p.year < 1)
    return QString();
  const Era era = EraOf(p.year, p.month);
  const QString yearText = era.year == 1 ? QStringLiteral("元") : Wide(QString::number(era.year));
  return era.name + yearText + u'年' + p.monthText + u'月' + p.firstDay + p.dayText + u'日';
}

QString FormatSeirekiDate(const QString &s) {
  const DateParts p = SplitForPrint(s);
  if (p.year < 1)
    return QString();
  const QString yearText = p.year < 2 ? QStringLiteral("元") : Wide(QString::number(p.year));
  return yearText + u'年' + p.monthText + u'月' + p.firstDay + p.dayText + u'日';
}

QString FormatWarekiKanji(const QString &s) {
  // The characters at positions 4 and 7 are skipped unread, so month and day need two-digit places
  // before them.
  const int32_t year = LeadingNumber(s.mid(0, 4));
  const int32_t month = LeadingNumber(s.mid(5, 2));
  const int32_t day = LeadingNumber(s.mid(8));
  if (year < 1)
    return QString();
  const Era era = EraOf(year, month);
  const QString yearText = era.year < 2 ? QStringLiteral("元") : FormatKanjiNumber(era.year);
  return era.name + yearText + u'年' + FormatKanjiNumber(month) + u'月' + FormatKanjiNumber(day) +
         u'日';
}

namespace {

// 1..9999 in kanji numerals; a leading 1 of 十, 百 and 千 is not written.
QString KanjiBelow10000(int32_t n) {
  static const QString units[] = {QString(), QStringLiteral("十"), QStringLiteral("百"),
                                  QStringLiteral("千")};
  QString text;
  int32_t scale = 1000;
  for (int place = 3; place >= 0; --place, scale /= 10) {
    const int32_t digit = n / scale % 10;
    if (digit == 0)
      continue;
    // A 1 is written only in the units place: 111 becomes 百十一, and 2024 becomes 二千二十四 with the
    // zero hundreds skipped.
    if (digit > 1 || place == 0)
      text += kKanjiDigits.at(digit - 1);
    text += units[place];
  }
  return text;
}

} // namespace

QString FormatKanjiNumber(int32_t n) {
  if (n <= 0)
    return QString();
  QString text;
  if (n >= 100000000)
    text += KanjiBelow10000(n / 100000000) + QStringLiteral("億");
  // Digits are grouped by four, so 123456789 splits into 1億, 2345万 and 6789. A zero group gets no
  // unit: 100000000 is 一億 alone.
  if (n / 10000 % 10000 > 0)
    text += KanjiBelow10000(n / 10000 % 10000) + QStringLiteral("万");
  return text + KanjiBelow10000(n % 10000);
}
