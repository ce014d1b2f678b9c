#pragma once
// The team-match commands of the print-control window: ケリサト印刷 (every team event's ties in
// running or block order), 団体別 (the ties of each team) and ケリサトEXCEL (the team results as
// CSV files, then the sibling program). Each runs inside its button's click handler.
class FrmInsatsuSeigyo;

void CmdTeam_Run(FrmInsatsuSeigyo &window);
void CmdTeamE_Run(FrmInsatsuSeigyo &window);
void CmdTeamX_Run(FrmInsatsuSeigyo &window);
