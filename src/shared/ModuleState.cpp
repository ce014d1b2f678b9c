/*
 * Runs the reset() of one state group after another; a group added to the program needs its own
 * call here to be included.
 */
#include "shared/ModuleState.h"
#include "shared/dModPrintStyle.h"

void ResetAllModuleState() {
  dModTaikai::reset();
  dModTeam::reset();
  dModLeague::reset();
  dModTournament::reset();
  dModPrint::reset();
  dModPrintStyle::reset();
  dModShoujou::reset();
  dModInsatsu::reset();
  dModKumiawase::reset();
  dModMeibo::reset();
  dModTeamBox::reset();
  dModLayout::reset();
  dModTeamMeisaiLayout::reset();
  dModHtml::reset();
  dModPrintControl::reset();
}
