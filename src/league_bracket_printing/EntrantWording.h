#pragma once
// What league tables and brackets share in printing an entrant: the wording of a knock-out
// winner or loser that stands in for an entrant, and the colour that marks a player who also
// plays in another event.
#include <QString>

// A stand-in for the winner ("…Ｗ") or the loser ("…Ｌ") of a knock-out match.
bool EndsInWinLoss(const QString &s);

// s from position `from`, its last character ("Ｗ" or "Ｌ") worded: "12Ｗ" becomes "12勝者",
// "12Ｌ" "12敗者".
QString WordWinLoss(const QString &s, qsizetype from);

// Sets the text colour for the mark of a player's other event: "S" (singles) red, "D" (doubles)
// navy, "X" (mixed) green, any other black. It stays until the caller sets another.
void SetOtherEventColour(const QString &mark);
