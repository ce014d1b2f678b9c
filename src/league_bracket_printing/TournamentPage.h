#pragma once
// One page of a knock-out bracket: one side, or two sides that meet in the middle of the page.
#include "shared/dModTournament.h"

#include <QString>
#include <cstdint>

// Draws the part of the bracket between the display rows top1..bottom1 (first side) and
// top2..bottom2 (second side; top2 = 9999 for a page of one side), the shorter side centred
// against the longer, then the play-off block named by caption ("" for none) below it. A bye
// draws nothing: the line of the match or entrant below it runs on to the connector it feeds, and
// a winner counts as coming out of the byes above its match whether or not it was written into
// them. Only a page whose two sides both hold an entrant has a centre stub. The
// column geometry of the bracket must be set. Writes the final's display row (node 1): on a
// page of two sides midway between bottom1 and top2, on a page of one side where the bracket
// places it, between its feeders (on the one that is no bye). A bracket of an event the
// tournament does not hold prints nothing. The last argument (the team) is not read.
void PrintTournamentPage(TypTournament &tour, float top1, float bottom1, float top2, float bottom2,
                         const QString &caption, int32_t);
