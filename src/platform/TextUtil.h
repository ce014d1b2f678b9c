#pragma once
// Width conversion, the numeric test and rounding shared by every reader and printer.
#include <QHash>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <string>

namespace platform {

// Index of the first c in s at or after `from`, -1 when none. Inline for the short fields the
// readers cut, where a library call costs more than the search.
inline qsizetype FindChar(QStringView s, char16_t c, qsizetype from = 0) {
  const QChar *p = s.data();
  for (qsizetype i = from; i < s.size(); ++i)
    if (p[i].unicode() == c)
      return i;
  return -1;
}

// Whether s is the literal `text`, or begins with it. The literal's length is known when
// compiled: converting a literal to a view would measure it on every call, which the readers
// do once per line and key.
template <qsizetype N> bool Is(QStringView s, const char16_t (&text)[N]) {
  return s.size() == N - 1 && std::char_traits<char16_t>::compare(
                                  reinterpret_cast<const char16_t *>(s.data()), text, N - 1) == 0;
}
template <qsizetype N> bool BeginsWith(QStringView s, const char16_t (&text)[N]) {
  return s.size() >= N - 1 && std::char_traits<char16_t>::compare(
                                  reinterpret_cast<const char16_t *>(s.data()), text, N - 1) == 0;
}

// Full width to half width along the pairs of the Japanese code page: U+FF01–U+FF5E to
// U+0021–U+007E, U+3000 to space, katakana to half-width katakana (ダ → ﾀﾞ).
QString ToNarrow(QStringView text);

// The reverse: half width to full width; a half-width kana followed by ﾞ or ﾟ becomes one
// voiced character where one exists (ﾀﾞ → ダ, ﾊﾟ → パ).
QString ToWide(QStringView text);

// The same conversions appended to `out`, for texts built from several pieces (`text` must not
// lie in `out`).
void AppendNarrow(QString &out, QStringView text);
void AppendWide(QString &out, QStringView text);

// After trimming blanks: an optional sign, digits (half- or full-width), at most one
// decimal point, at least one digit, and an optional exponent ("1e1" is 10); the value must lie
// within the range of a Double.
bool IsNumeric(QStringView text);

// The numeric test and the parse in one: true and the value when the text passes IsNumeric.
bool TryParseNumber(QStringView text, double &value);

// Only a whole number of at most 9 half-width digits after an optional "-", without blanks; the
// readers try it before the full parse, which gives the same value for such a text.
bool TryParseWhole(QStringView text, int32_t &value);

// The value of a text that passes IsNumeric; `fallback` otherwise.
double ParseNumber(QStringView text, double fallback = 0.0);

// The number a text begins with: blanks skipped, an optional sign, then digits and at most one
// decimal point as far as they go ("3勝" gives 3, "12.5-" gives 12.5); 0 when it begins with none.
double LeadingNumber(const QString &text);

// The shortest decimal text that reads back as v: 30, 12.5.
QString FloatText(float v);

// Whole number nearest to v, halves to the even neighbour (0.5 → 0, 1.5 → 2, −1.5 → −2).
double RoundHalfEven(double v);

// RoundHalfEven into a 32-bit field; values beyond its range are clamped.
int32_t RoundToLong(double v);

// A sum or product worked out wide, into a 32-bit field; values beyond its range are clamped.
int32_t ClampToLong(int64_t v);

// a + b into a 32-bit field, clamped: totals of numbers read from files must not wrap.
inline int32_t AddClamped(int32_t a, int32_t b) { return ClampToLong(int64_t(a) + b); }

// a * b into a 32-bit field, clamped.
inline int32_t MulClamped(int32_t a, int32_t b) { return ClampToLong(int64_t(a) * b); }

// RoundHalfEven into a 16-bit field; values beyond its range are clamped.
int16_t RoundToInteger(double v);

// The first of items 0..n-1 for each key that keyOf gives: a reader that looks many names up
// finds what a walk from the start finds, without walking the list for each.
template <typename KeyOf> QHash<QString, int32_t> FirstIndexOf(int32_t n, KeyOf keyOf) {
  QHash<QString, int32_t> index;
  for (int32_t i = 0; i < n; ++i) {
    const QString key = keyOf(i);
    if (!index.contains(key))
      index.insert(key, i);
  }
  return index;
}

} // namespace platform
