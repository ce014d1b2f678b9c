#pragma once
// The team-match commands of the print-control window: ケリサト印刷 (every team event's ties in
// running or block order), 団体別 (the ties of each team) and ケリサトEXCEL (the team results as
// CSV files, then the sibling program). Each runs inside its button's click handler.
#include <functional>

class QWidget;

// What the commands need of their window: the owner of the layout dialog, and its command
// buttons switched off while a command runs.
struct TeamCommandWindow {
  QWidget *owner = nullptr;
  std::function<void(bool on)> setButtons;
};

void CmdTeam_Run(const TeamCommandWindow &window);
void CmdTeamE_Run(const TeamCommandWindow &window);
void CmdTeamX_Run(const TeamCommandWindow &window);
