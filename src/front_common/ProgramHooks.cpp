/*
 * Hands the lower layers the functions and the device they call back. The device stays the
 * caller's and must outlive all printing, as RunProgram's local one does.
 */
#include "front_common/ProgramHooks.h"

#include "front_common/FrmUserError.h"
#include "platform_ui/MessageBox.h"
#include "print_library/PrintLib.h"
#include "results/KaiFile.h"
#include "results/SankashaRef.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"
#include "tournament_data/Meishou.h"

void InstallProgramHooks(platform::PrintDevice *device) {
  platform_ui::InstallMessageBox();
  SetUserErrorWindow(&ShowUserError);
  SankashaRefResolver = &ResolveEntrantRef;
  MojiTemplateExpander = &ExpandMeishou;
  SetPrintDevice(device);
}
