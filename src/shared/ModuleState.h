#pragma once
// Every group of module state back to its program-start values (used by tests and fresh starts).
// The hooks the program installed stay (each group's Hooks).
#include "shared/dModHtml.h"
#include "shared/dModInsatsu.h"
#include "shared/dModKumiawase.h"
#include "shared/dModLayout.h"
#include "shared/dModLeague.h"
#include "shared/dModMeibo.h"
#include "shared/dModPrint.h"
#include "shared/dModPrintControl.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "shared/dModTeamBox.h"
#include "shared/dModTeamMeisaiLayout.h"
#include "shared/dModTournament.h"

void ResetAllModuleState();
