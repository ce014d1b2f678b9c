#pragma once
// One block of an event's preliminary league as a round-robin table in DrawArea on the current
// page: title, names across the left and the top, result cells with marks and scores (or match
// numbers, schedule texts, team-tie totals), the 勝敗 column with league detail, and ranks.
#include "shared/dModLeague.h"

#include <cstdint>

// Block `block` is block b of event e's preliminary league (its standings are recomputed first).
// Begins no job and no page. Leaves InsatsuShumoku = e, the print font, regular weight, black
// and 0.2 mm lines; DrawKind and ShozokuHyouji are as before the call.
void PrintLeague(int32_t e, const TypLeagueBlock &block, int32_t b);
