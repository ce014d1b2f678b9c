#pragma once
// Small routines shared by the readers of the tournament and results files.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <initializer_list>
#include <variant>

// The fatal exit of the data-file readers: a message box titled `caption` showing `message`
// (OK, no icon), then the end of the program.
[[noreturn]] void StopWithError(const QString &caption, const QString &message);

// True when s is one of the stored options, compared exactly.
bool IsOption(const QString &s);

// The value of s when it is numeric, else the default.
double ParseDbl(QStringView s, double defaultValue);
inline double ParseDbl(const QString &s, double defaultValue) {
  return ParseDbl(QStringView(s), defaultValue);
}

// The value of s rounded half to even when it is numeric, else the default. Values beyond
// the range of a Long are clamped.
int32_t ParseLng(QStringView s, int32_t defaultValue);
inline int32_t ParseLng(const QString &s, int32_t defaultValue) {
  return ParseLng(QStringView(s), defaultValue);
}

// One destination field of SplitToVarArray; a QStringView destination sees the field in the text
// without a copy, for a reader that decides itself what to keep.
using VarSlot = std::variant<QString *, QStringView *, float *, double *, int32_t *, int16_t *>;

// Fills the destinations from the comma-separated fields of text: text fields as written,
// numeric fields with the value of a numeric field (whole numbers rounded half to even), else 0.
// A missing field leaves a text destination null, an empty one empty.
void SplitToVarArray(QStringView text, std::initializer_list<VarSlot> dests);
inline void SplitToVarArray(const QString &text, std::initializer_list<VarSlot> dests) {
  SplitToVarArray(QStringView(text), dests);
}
