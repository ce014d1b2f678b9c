#pragma once
// The forms in which team names are printed and exported: the short form, the content of the
// club brackets, and the cut of a trailing "学校".
#include <QString>

// Short form of a team name: the junior-high form under the option "関東中学", the part before
// the first "（" while DelBla is on, and no blanks anywhere.
QString GetGakkouRyaku(const QString &name);

// Everything after the first "（" with every "）" removed; empty when there is no "（".
QString GetKakkoNaiyou(const QString &text);

// Drops a trailing "学校" from the name while CutGakkou is on. The sheet printers apply it to a
// name just before they draw it.
void CutGakkouSuffix(QString &name);
