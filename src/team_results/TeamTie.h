#pragma once
// What every printer and exporter of team ties shares: the tournament event of a team record,
// and which side of a tie is printed on the left.
#include <QString>
#include <cstdint>

// The tournament event whose team record is `team` (the reverse of TeamShumokuIndex); -1 when
// no event has it.
int32_t ShumokuOfTeamEvent(int32_t team);

// A tie result that says the side lost by default: "Ｘ" or "X", blanks around it allowed.
bool IsDefaultLoss(const QString &kekka);

// The side of a tie (0 or 1) printed on the left, from the two result texts (individual matches
// won, "Ｘ" for a tie lost by default): the winner, side 1 when the results are equal, side 0
// when neither has a result or both lost by default. Two results that both read as whole
// numbers compare as numbers (10 beats 9); any other pair compares as text.
int32_t TeamLeftSide(const QString &kekka0, const QString &kekka1);
