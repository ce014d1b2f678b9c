/*
 * Trims and formats texts, builds CSV lines, cuts colon-separated results, decodes points codes
 * and finds tournament events. Most routines depend on their arguments alone. The SplitPointCode
 * overloads instead leave their result in the globals GamePoint, GameCount and, for the second
 * one, MaxPoint, so a caller must read these before the next code is split. The event lookups read
 * the shared Taikai.
 */
#include "tournament_data/Common.h"

#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "shared/dModTaikai.h"

#include <cmath>

QString TrimBlanks(const QString &s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s.at(b) == u' ')
    ++b;
  while (e > b && s.at(e - 1) == u' ')
    --e;
  return s.mid(b, e - b);
}

// The result points into the caller's characters, which must outlive it.
QStringView TrimBlanks(QStringView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b] == u' ')
    ++b;
  while (e > b && s[e - 1] == u' ')
    --e;
  return s.sliced(b, e - b);
}

QString TrimBlanksRight(const QString &s) {
  qsizetype e = s.size();
  while (e > 0 && s.at(e - 1) == u' ')
    --e;
  return s.left(e);
}

namespace {

// Texts of 0 .. kSharedNumbers - 1, made on first use and never changed.
constexpr int32_t kSharedNumbers = 2048;
// The static initialiser runs once and the array is never freed, so the returned pointer stays
// valid until the program ends.
const QString *SharedNumbers() {
  static const QString *texts = [] {
    auto *t = new QString[kSharedNumbers];
    for (int32_t i = 0; i < kSharedNumbers; ++i)
      t[i] = QString::number(i);
    return t;
  }();
  return texts;
}

} // namespace

QString NumberText(int32_t n) {
  return n >= 0 && n < kSharedNumbers ? SharedNumbers()[n] : QString::number(n);
}

namespace {

// Plain decimal text with at most `digits` significant digits, no exponent, and no 0 before
// the point of a value between -1 and 1 (0.75 → ".75").
QString PlainNumber(double v, int digits) {
  // Infinity and NaN are written as "0" too.
  if (v == 0 || !std::isfinite(v))
    return QStringLiteral("0");
  // Round to the significant digits first, then write them out without an exponent.
  const QString e = QString::number(std::fabs(v), 'e', digits - 1); // d.dddddde±x
  const qsizetype ePos = e.indexOf(u'e');
  QString mantissa = e.left(ePos).remove(u'.');
  // The exponent is read from the rounded text because rounding can raise it: 9.9999999 at 7
  // digits gives 1.000000e+01.
  const int exponent = e.mid(ePos + 1).toInt();
  while (mantissa.size() > 1 && mantissa.endsWith(u'0'))
    mantissa.chop(1);
  QString s;
  if (exponent < 0) {
    // 0.05 has mantissa 5 and exponent -2, so one zero goes between the point and the 5: ".05".
    s = u'.' + QString(-exponent - 1, u'0') + mantissa;
  } else if (mantissa.size() <= exponent + 1) {
    // 1200 has mantissa 12 and exponent 3; two zeros restore its size.
    s = mantissa + QString(exponent + 1 - mantissa.size(), u'0');
  } else {
    // 12.5 has mantissa 125 and exponent 1, so the point goes after two digits.
    s = mantissa.left(exponent + 1) + u'.' + mantissa.mid(exponent + 1);
  }
  return v < 0 ? u'-' + s : s;
}

} // namespace

QString CsvValue::toCsvText() const {
  switch (kind_) {
  case Text: {
    QString t = text_;
    if (t.startsWith(u' '))
      while (t.startsWith(u' '))
        t.remove(0, 1);
    if (t.endsWith(u' '))
      t = TrimBlanksRight(t);
    return t;
  }
  case Flag:
    return flag_ ? QStringLiteral("True") : QStringLiteral("False");
  case Whole:
    return QString::number(whole_);
  case Single:
    // Seven digits hide the noise of widening a float: 0.1f gives ".1".
    return PlainNumber(double(float(real_)), 7);
  case Double:
    return PlainNumber(real_, 15);
  }
  return QString();
}

QString JoinVarArrayCsv(const QList<CsvValue> &values) {
  QStringList texts;
  texts.reserve(values.size());
  for (const CsvValue &v : values)
    texts.append(v.toCsvText());
  return texts.join(u',');
}

void SplitColonFields(const QString &source, QString &p1, QString &p2, QString &p3, QString &p4,
                      QString &p5, QString &p6, QString &p7) {
  p1.clear();
  p2.clear();
  p3.clear();
  p4.clear();
  p5.clear();
  p6.clear();
  p7.clear();
  if (source.isEmpty())
    return;
  QString rest = source;
  // Takes the part before the next ":" and moves rest past it; false (part = rest) when there is
  // none.
  auto take = [&rest](QString &part) {
    const qsizetype k = rest.indexOf(u':');
    if (k < 0) {
      part = rest;
      return false;
    }
    part = rest.left(k);
    // Only trailing blanks are cut from the remainder; blanks right after a ":" stay in the next
    // field.
    rest = TrimBlanksRight(rest.mid(k + 1));
    return true;
  };
  if (!take(p1) || !take(p2))
    return;
  if (!rest.contains(u':'))
    return;
  take(p3);
  // For "2:1:21-15:18-21:21-19" p4 gets 18-21, p5 takes the remaining 21-19, and the return leaves
  // p6 and p7 empty.
  for (QString *p : {&p4, &p5, &p6})
    if (!take(*p))
      return;
  const qsizetype k = rest.indexOf(u':');
  // The seventh part ends at the next ":", so further fields are dropped.
  p7 = k < 0 ? rest : rest.left(k);
}

// The size of the code tells its layout: 15 gives 15 points and 3 games, 213 gives 21 and 3, and
// 21330 gives 21 and 3 with 30 left for the cap.
void DecodePointCode(int32_t code, int32_t &points, int32_t &games) {
  if (code < 100) {
    points = code;
    games = 3;
  } else if (code < 1000) {
    points = code / 10;
    games = code % 10;
  } else {
    points = code / 1000;
    games = (code / 100) % 10;
  }
}

void SplitPointCode(int32_t code) { DecodePointCode(code, GamePoint, GameCount); }

void SplitPointCode(int32_t code, bool /*rally*/) {
  DecodePointCode(code, GamePoint, GameCount);
  // A code of four digits or more names its cap in its last two digits; otherwise a game may
  // run on to half as far again as its points.
  MaxPoint = code >= 1000
                 ? code % 100
                 : platform::ClampToLong((int64_t(GamePoint) - 1) + (int64_t(GamePoint) - 1) / 2);
}

int32_t FindShumokuIndex(const QString &name) {
  const int32_t n = std::min<int32_t>(Taikai.ShumokuCount, int32_t(Taikai.Shumoku.size()));
  for (int32_t i = 0; i < n; ++i)
    if (Taikai.Shumoku.at(i).Name == name)
      return i;
  return -1;
}

QHash<QString, int32_t> ShumokuIndexBy(QString TypShumoku::*key) {
  const int32_t n = std::min<int32_t>(Taikai.ShumokuCount, int32_t(Taikai.Shumoku.size()));
  return platform::FirstIndexOf(n, [key](int32_t i) { return Taikai.Shumoku.at(i).*key; });
}

QHash<QString, int32_t> ShumokuIndexByName() { return ShumokuIndexBy(&TypShumoku::Name); }

QString PadName4(const QString &name) { return name.size() == 4 ? u' ' + name : name; }

int16_t CheckFormUnload(int16_t reason) {
  // 0 lets the form close; 1 keeps it open.
  if (reason != 0)
    return 0;
  platform::ShowMessage(QStringLiteral("終了はメニューを選択して下さい"),
                        QStringLiteral("画面の終了"), platform::MsgIcon::None,
                        platform::MsgButtons::Ok);
  return 1;
}

void MakeInsatsuTaishouList() {}
