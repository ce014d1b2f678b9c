#pragma once
// Dates for certificates and printed sheets: Japanese era, Western year and kanji numerals.
// Input is the stored date yyyy.mm.dd (also yyyy/mm/dd, yyyymmdd or mmdd), optionally followed
// by a range part "-dd" or "-mm.dd". A text without a year number gives "".
#include <QString>
#include <cstdint>

// yyyy.mm.dd; of a range the last day.
QString NormalizeDateText(const QString &s);

// Era date with full-width digits, e.g. 令和元年５月１日, 令和元年５月３日－５日.
QString FormatWarekiDate(const QString &s);

// Western date with full-width digits, e.g. ２０１９年５月１日.
QString FormatSeirekiDate(const QString &s);

// Era date in kanji numerals from the fixed positions of yyyy.mm.dd, e.g. 令和元年五月一日.
QString FormatWarekiKanji(const QString &s);

// n in kanji numerals (十, 二十三, 百五, 千二百, 一万); "" for 0 and for a negative n.
QString FormatKanjiNumber(int32_t n);
