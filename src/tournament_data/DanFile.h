#pragma once
// Team-match detail file ("dan" companion of the tournament file): individual-match
// definitions, member divisions, members with readings, line-ups, blocks and ties.
#include <QString>

// Fills the team-event records from the detail file; nothing when the file does not exist.
// A line the records cannot take (unknown event, team, division, line-up or block, a line out
// of order, too many members, a line-up whose number does not fit its tie) is reported and
// ends the program.
void ReadDanFile();

// Reads only the individual-match definitions and member divisions of the detail file
// (the load of a tournament's set-up alone); team, member, line-up, block and tie lines are passed
// over.
void ReadDanShogen();

// The member's name without a trailing member number ("選手Ａ@12", "選手Ａ１２" → "選手Ａ").
QString SplitNameNumber(const QString &source);
