#include "certificates/Suuji.h"

#include "platform/TextUtil.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"

namespace {

const QString kKanjiDigits = QStringLiteral("〇一二三四五六七八九");
const QString kBlankBox = QStringLiteral("　　");
const QChar kIdeographicSpace(0x3000);
const QChar kJuu(u'十');
const QChar kGan(u'元');

bool IsKanjiDigit(QChar c) { return kKanjiDigits.contains(c); }

// The year of an era's first year.
bool IsGannen(const QString &y) { return y.trimmed() == kGan; }

} // namespace

QString ConvZenkaku(const QString &s) {
  if (!ZenkakuNames)
    return s;
  QString out;
  out.reserve(s.size());
  for (const QChar c : s)
    out += c == u' ' ? QString(c) : platform::ToWide(QString(c));
  return out;
}

QString DelMaruSuuji(const QString &s) {
  QString out = ConvZenkaku(s);
  for (const QChar mark : QStringLiteral("①②③④⑤⑥"))
    out.remove(mark);
  return out;
}

QString ConvKanjiSuuji(const QString &s) {
  QString t;
  t.reserve(s.size());
  for (const QChar c : s) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
      t += kKanjiDigits.at(u - u'0');
    else if (u >= u'０' && u <= u'９')
      t += kKanjiDigits.at(u - u'０');
    else
      t += c;
  }

  // Only a run of exactly two digits is read as a number of tens and units; a longer run
  // (a year such as 二〇二四) stays one kanji digit per digit.
  QString out;
  out.reserve(t.size() + 4);
  for (qsizetype i = 0; i < t.size();) {
    qsizetype end = i;
    while (end < t.size() && IsKanjiDigit(t.at(end)))
      ++end;
    if (end - i == 2 && t.at(i) != kKanjiDigits.at(0)) {
      const QChar tens = t.at(i);
      const QChar units = t.at(i + 1);
      if (tens != kKanjiDigits.at(1))
        out += tens;
      out += kJuu;
      if (units != kKanjiDigits.at(0))
        out += units;
      i = end;
    } else if (end > i) {
      out += t.mid(i, end - i);
      i = end;
    } else {
      out += t.at(i);
      ++i;
    }
  }
  return out;
}

QString FormatSuuji2Moji(const QString &s) {
  if (IsGannen(s))
    return QString(kIdeographicSpace) + kGan;
  if (!platform::IsNumeric(s))
    return kBlankBox;
  const int32_t n = platform::RoundToLong(platform::ParseNumber(s));
  if (n < 0)
    return kBlankBox;
  if (YokoFont)
    return (kBlankBox + platform::ToWide(s.trimmed())).right(2);
  if (n <= 10)
    return n == 10 ? QString(kIdeographicSpace) + kJuu
                   : QString(kIdeographicSpace) + kKanjiDigits.at(n);
  // Tens as 十 for one ten, else the kanji digit (二〇, 四五); past 99 the last two digits.
  const int32_t tens = (n / 10) % 10;
  const QChar tensChar = tens == 1 ? kJuu : kKanjiDigits.at(tens);
  return QString(tensChar) + kKanjiDigits.at(n % 10);
}

void SplitWareki(const QString &date, QString &year, QString &month, QString &day, QString &nendo) {
  QString t = date.trimmed();
  t = t.mid(2).trimmed(); // the era name

  // The text before a marker, narrowed; a missing marker leaves that part empty.
  auto takeBefore = [&t](QChar marker) {
    const qsizetype k = t.indexOf(marker);
    if (k < 0)
      return QString();
    const QString part = platform::ToNarrow(t.left(k)).trimmed();
    t = t.mid(k + 1).trimmed();
    return part;
  };
  const QString y = takeBefore(u'年');
  const QString m = takeBefore(u'月');
  const QString d = takeBefore(u'日');

  year = FormatSuuji2Moji(y);
  month = FormatSuuji2Moji(m);
  day = FormatSuuji2Moji(d);

  const bool janFeb = platform::ParseNumber(m, 0.0) < 3;
  if (!janFeb)
    nendo = FormatSuuji2Moji(y);
  else if (IsGannen(y))
    nendo = kBlankBox; // the previous era's last year, which the date does not name
  else if (platform::IsNumeric(y))
    nendo = FormatSuuji2Moji(QString::number(platform::ParseNumber(y) - 1));
  else
    nendo = kBlankBox;
}
