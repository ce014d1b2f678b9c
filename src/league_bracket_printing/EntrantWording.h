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

// The text colour of a player with the mark of their other event: singles red, doubles navy,
// mixed green, none black.
void SetOtherEventColour(const QString &mark);
