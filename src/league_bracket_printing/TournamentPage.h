#pragma once
// One page of a knock-out bracket: one side, or two sides that meet in the middle of the page.
#include "shared/dModTournament.h"

#include <QString>
#include <cstdint>

// Draws the part of the bracket between the display rows top1..bottom1 (first side) and
// top2..bottom2 (second side; top2 = 9999 for a page of one side), then the play-off block
// named by caption ("" for none). The column geometry of the bracket must be set. Writes the
// final's display row (node 1): on a page of two sides between the sides, on a page of one side
// where the bracket places it, between its feeders (on the one that is no bye). The last argument
// is not read.
void PrintTournamentPage(TypTournament &tour, float top1, float bottom1, float top2, float bottom2,
                         const QString &caption, int32_t);
