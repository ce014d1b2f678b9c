#pragma once
// Small text and list routines shared by the readers, the writers and the printers.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>

struct TypShumoku;

// Half-width blanks removed from both ends (full-width blanks stay).
QString TrimBlanks(const QString &s);
QStringView TrimBlanks(QStringView s);
QString TrimBlanksRight(const QString &s);

// n in decimal. The texts of small numbers (match numbers) are made once and shared.
QString NumberText(int32_t n);

// One value of a CSV line: a text, a flag or a number.
class CsvValue {
public:
  CsvValue(const QString &s) : kind_(Text), text_(s) {}
  CsvValue(const char16_t *s) : kind_(Text), text_(QString::fromUtf16(s)) {}
  CsvValue(bool b) : kind_(Flag), flag_(b) {}
  CsvValue(int16_t n) : kind_(Whole), whole_(n) {}
  CsvValue(int32_t n) : kind_(Whole), whole_(n) {}
  CsvValue(float v) : kind_(Single), real_(v) {}
  CsvValue(double v) : kind_(Double), real_(v) {}
  QString toCsvText() const;

private:
  enum Kind { Text, Flag, Whole, Single, Double } kind_;
  QString text_;
  bool flag_ = false;
  int64_t whole_ = 0;
  double real_ = 0;
};

// The values' texts joined by ","; no quoting.
QString JoinVarArrayCsv(const QList<CsvValue> &values);

// Cuts a colon-separated result field into its first seven parts.
void SplitColonFields(const QString &source, QString &p1, QString &p2, QString &p3, QString &p4,
                      QString &p5, QString &p6, QString &p7);

// Decodes a points code into the points that win a game and the games of a match.
void DecodePointCode(int32_t code, int32_t &points, int32_t &games);

// The games that win a match of `games` games (as DecodePointCode gives them).
inline int32_t GamesToWin(int32_t games) { return (games + 1) / 2; }

// Decodes a points code into GamePoint and GameCount.
void SplitPointCode(int32_t code);

// As above, and MaxPoint, the most points a game can reach. The rally flag plays no part.
void SplitPointCode(int32_t code, bool rally);

// First event with exactly this name, -1 when none.
int32_t FindShumokuIndex(const QString &name);

// FindShumokuIndex for every name at once, for a reader that looks up many lines while the
// events stay as they are.
QHash<QString, int32_t> ShumokuIndexByName();
// The same by another text of the event (its abbreviation): the first event of a text is found.
QHash<QString, int32_t> ShumokuIndexBy(QString TypShumoku::*key);

// A four-character name gets a leading half-width blank.
QString PadName4(const QString &name);

// The answer to a close request: a close by the user (reason 0) is refused with a message.
int16_t CheckFormUnload(int16_t reason);

// Called after a tournament load; it has nothing to prepare.
void MakeInsatsuTaishouList();
