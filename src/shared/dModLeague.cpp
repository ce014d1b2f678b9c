/*
 * Empties the league slot table, a work table rebuilt on every use.
 */
#include "shared/dModLeague.h"

namespace dModLeague {
void reset() { LeagueSlotIndex.clear(); }
}
