#include "print_control/TeamCommands.h"

#include "print_control/FrmInsatsuSeigyo.h"

// The team sheets and the team-result export are not wired to the window yet: the buttons do
// nothing.
void CmdTeam_Run(FrmInsatsuSeigyo &) {}

void CmdTeamE_Run(FrmInsatsuSeigyo &) {}

void CmdTeamX_Run(FrmInsatsuSeigyo &) {}
