#pragma once
// The sample program folder copied to `folder` and its tournament loaded, as the print-control
// program loads it before printing its booklet.
#include "common/SampleSuite.h"
#include "print_library/Variables.h"
#include "results/KaiFile.h"
#include "results/SankashaRef.h"
#include "shared/ModuleState.h"
#include "tournament_data/Kankyou.h"
#include "tournament_data/Meishou.h"
#include "tournament_data/TaikaiFile.h"

// False when the folder could not be copied.
inline bool LoadSampleBooklet(const QString &folder) {
  ResetAllModuleState();
  if (!sample_suite::CopyTree(sample_suite::kSuite, folder))
    return false;
  BasePath = folder + u'/';
  SankashaRefResolver = &ResolveEntrantRef;
  MojiTemplateExpander = &ExpandMeishou;
  DefaultShoujou = QStringLiteral("横書賞状");
  LeagueJuniHantei = QStringLiteral("多勝少敗");
  ReadKankyouTeigi();
  DataPath = BasePath + QStringLiteral("data/");
  ReadTaikaiFile(sample_suite::kTaikai);
  ReadKaiFile();
  SetVariable(QStringLiteral("大会名"), Taikai.Name);
  return true;
}
