#pragma once
// One block of an event's preliminary league as a round-robin table in DrawArea on the current
// page: title, names across the left and the top, result cells with marks and scores (or match
// numbers, schedule texts, team-tie totals), the 勝敗 column with league detail, and ranks.
#include "shared/dModLeague.h"

#include <cstdint>

// Block `block` is block b of event e's preliminary league (its standings are recomputed first).
// Begins no job and no page. Draws in the print font at regular weight, black, whatever the item
// before it left, and gives the print style back as it found it. Leaves InsatsuShumoku = e;
// DrawKind and ShozokuHyouji are as before the call.
void PrintLeague(int32_t e, const TypLeagueBlock &block, int32_t b);
