#pragma once
// Names and numbers as certificates print them: full width, kanji numerals for vertical
// writing, and the two-character boxes of a date.
#include <QString>

// s with every character but the half-width blank widened, one character at a time; unchanged
// when ZenkakuNames is off.
QString ConvZenkaku(const QString &s);

// ConvZenkaku(s) without the circled-digit marks ① to ⑥.
QString DelMaruSuuji(const QString &s);

// Digits become kanji digits, and a number of exactly two digits takes the 十 form
// (12 → 十二, 20 → 二十, 53 → 五十三); longer numbers keep one kanji digit per digit.
QString ConvKanjiSuuji(const QString &s);

// Splits an era date as FormatWarekiDate writes it (令和２年１２月５日) into the two-character
// boxes of year, month, day and fiscal year (January and February belong to the year before).
void SplitWareki(const QString &date, QString &year, QString &month, QString &day, QString &nendo);

// A number as exactly two characters: full-width digits in horizontal writing (YokoFont),
// kanji in vertical writing; "　　" when s is not a number of 0 or more.
QString FormatSuuji2Moji(const QString &s);
