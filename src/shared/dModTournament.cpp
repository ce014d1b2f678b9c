#include "shared/dModTournament.h"

namespace dModTournament {
void reset()
{
    ShokaisenCount = 0;
    Shokaisen.clear();
    TournamentLevels = 0;
    TournamentSlots = 0;
    SeedOrder.clear();
    CurTournament = 0;
    DumpFile.reset(); // closes a dump left open
}
}
