#pragma once
// Taking entries' display texts apart, and the small name routines the printers share.
#include <QString>
#include <QStringList>
#include <cstdint>

// Names, then clubs, of a display text (single: name,club; pair: 2 names, 2 clubs; trio: 3 and 3;
// one field: a team, read as team name and club under the option "(TEAM)").
void SplitEntryName3(const QString &text, const QString &arrangement, QString &name1,
                     QString &name2, QString &name3, QString &club1, QString &club2,
                     QString &club3);
void SplitEntryName2(const QString &text, const QString &arrangement, QString &name1,
                     QString &name2, QString &club1, QString &club2);

// "S", "D" or "X": the kind of another singles or doubles event the player is entered in
// (the event being printed, InsatsuShumoku, left out); "" when none.
QString GetOtherShumokuMark(const QString &name);

// True when an item of SelectList occurs in the name (blanks removed).
bool IsInSelectList(const QString &name);

// The item at i, "" outside the list.
QString GetArrayItem(const QStringList &list, int32_t i);

// The name without its half- and full-width blanks: names that IsSameName finds equal have the
// same key.
QString NameKey(QString name);

// Equal once every half- and full-width blank is removed.
bool IsSameName(const QString &a, const QString &b);

// The text before its first "[" (or, when it has none, its first "［").
QString CutAtBracket(const QString &s);

// Each score "a-b" becomes "b-a"; other texts are copied.
void SwapHyphenParts(const QString &in1, const QString &in2, const QString &in3, const QString &in4,
                     const QString &in5, QString &out1, QString &out2, QString &out3, QString &out4,
                     QString &out5);

// The one-cell mark of a count: "" for 0 or less, a full-width digit to 9, digits to 98, "Ｘ"
// above.
QString FormatKaisuMark(int32_t n);

// The two-line form of a pair for bilingual brackets.
void FormatPairNames(QString &name1, QString &name2, QString &club1, QString &club2);

// No English names are kept: always "".
QString LookupEnglishName(const QString &name);
