#include "shared/dModTeam.h"

namespace dModTeam {
void reset()
{
    TeamTaikai = TypTeamTaikai{};
    TeamKenin = TypTeamKenin{};
    KikenMark.clear();
    TeamShiaiOffset.fill(0);
    CurTeamShumoku = 0;
    TeamShiaiNo.clear();
    CurTeamTaisen = 0;
    TeamShiaiMeisai = TypTeamShiaiMeisai{};
}
}
