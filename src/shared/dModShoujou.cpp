/*
 * Returns the certificate definitions, printer window results and print options to their starting
 * values, while the installed dialog hook stays as it is.
 */
#include "shared/dModShoujou.h"

namespace dModShoujou {
void reset()
{
    ShoujouDefCount = 0;
    ShoujouDefList.clear();
    ShoujouDef = TypShoujouDef{};
    TaikaiTrim.fill(QString());
    ShumokuTrim.fill(QString());
    YokoFont = false;
    TeamNameUsed = false;
    CfgField.clear();
    CfgFieldMax = 0;
    PrinterOrientation = 0;
    PrinterCopies = 0;
    PrinterCancel = false;
    TaikaiCancel = false;
    NyushouCount = 0;
    Nyushou.clear();
    // Iterating over pointers blanks the six arrays themselves rather than copies.
    for (auto *t : {&JuniName, &JuniNameA, &JuniName3, &JuniSuu, &JuniSuu1, &DaiJuni})
        t->fill(QString());
    AllMembers = false;
    PlayersOnly = false;
    MemberSelect = 0;
    // These limits start wide open, not at zero: sheets 1 to 99.
    TeamRange = {1, 99};
    SheetsPerBatch = 9999;
}
}
