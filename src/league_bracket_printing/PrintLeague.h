#pragma once
// One block of an event's preliminary league as a round-robin table in DrawArea on the current
// page: title, names across the left and the top, result cells with marks and scores (or match
// numbers, schedule texts, team-tie totals), the 勝敗 column with league detail, and ranks.
#include "shared/dModLeague.h"

#include <cstdint>

// Draws `block`, which is block b of event e's preliminary league: block b is counted again
// first, and its standings are those shown (a b outside the league shows those `block` holds).
// An e that is no event prints nothing. Begins no job and no page. Draws in the job's print
// style (print font, regular weight, black, thinnest lines) whatever the item before it left,
// borrowed in a PrintStyleScope and given back. Leaves InsatsuShumoku = e; DrawKind and
// ShozokuHyouji are as before the call.
void PrintLeague(int32_t e, const TypLeagueBlock &block, int32_t b);
