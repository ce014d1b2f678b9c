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
}
}
