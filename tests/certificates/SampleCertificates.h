#pragma once
// The sample program folder's certificates as the page-image tests print them: the first place
// of the first row (a team, with its member lists) and the winner of the first singles event,
// whose name holds both composite characters of the sample's table.
#include "certificates/Nyushou.h"
#include "certificates/PrintShoujou.h"
#include "certificates/ShoujouCfg.h"
#include "common/SampleSuite.h"
#include "print_library/PrintLib.h"
#include "results/KaiFile.h"
#include "shared/ModuleState.h"
#include "tournament_data/Clock.h"
#include "tournament_data/Kankyou.h"
#include "tournament_data/Meishou.h"
#include "tournament_data/TaikaiFile.h"

#include <QDateTime>

namespace sample_certificates {

// Leaves due only the first place of the first row (a team, with its member lists) and the
// winner of the first singles event, whose name is given both composite characters of the
// sample's table; true when both were found.
inline bool DueSheets() {
  bool composite = false;
  for (int32_t r = 0; r < NyushouCount; ++r)
    for (int k = 0; k < 4; ++k) {
      TypNyushou &row = Nyushou[r];
      if (row.Status[k] != QStringLiteral("未発行"))
        continue;
      TypShumoku &ev = Taikai.Shumoku[row.ShumokuIndex];
      const int32_t w = row.Winner[k];
      const bool singles = !composite && k == 0 && ev.Kind == QStringLiteral("単") && w >= 0 &&
                           w < ev.Sankasha.size();
      if (singles) {
        QString &name = ev.Sankasha[w].Hyouji;
        name = QChar(0xE000) + name.left(1) + QChar(0xE001) + name.mid(1);
        composite = true;
      }
      row.Status[k] =
          (r == 0 && k == 0) || singles ? QStringLiteral("未発行") : QStringLiteral("発行済");
    }
  return composite;
}

// The sample program folder copied to `folder`, its tournament loaded with the certificate
// definition `kind` (横書賞状, 縦書賞状), and only the two sheets above due; false when something
// of that could not be done.
inline bool Load(const QString &folder, const QString &kind) {
  ResetAllModuleState();
  if (!sample_suite::CopyTree(sample_suite::kSuite, folder))
    return false;
  SetNow(QDateTime(QDate(2024, 6, 9), QTime(9, 0)));
  BasePath = folder + u'/';
  DefaultShoujou = QStringLiteral("横書賞状");
  ReadKankyouTeigi();
  DataPath = BasePath + QStringLiteral("data/");
  ReadTaikaiFile(sample_suite::kTaikai);
  ReadKaiFile();
  InitJuniName();
  Taikai.Shoujou = kind;
  if (!LoadShoujouCfg())
    return false;
  MojiTemplateExpander = &ExpandMeishou;
  MakeShoujouList();
  return DueSheets();
}

// The due sheets printed on `device`, as the print command prints them.
inline void Print(platform::PrintDevice &device) {
  SetPrintDevice(&device);
  SetShoujouPaper();
  PrintShoujouAll();
  SetPrintDevice(nullptr);
}

// What Load set that outlives the module state.
inline void Unload() {
  MojiTemplateExpander = nullptr;
  SetNow(QDateTime());
  ResetAllModuleState();
}

} // namespace sample_certificates
