/*
 * Puts the program folder and the print globals into the state the print targets start from.
 * BeginInput has to run before CopyProgramFolder, because it empties the folder the samples go
 * into. The tournament file must be in the data folder before OpenTournament.
 */
#include "FuzzPrint.h"

#include "FuzzCommon.h"

#include "front_common/FrmStyle.h"
#include "front_common/StartUp.h"
#include "results/InsatsuSeigyoData.h"
#include "results/SankashaRef.h"
#include "shared/dModInsatsu.h"
#include "shared/dModPrint.h"
#include "shared/dModPrintControl.h"
#include "shared/dModTaikai.h"
#include "shared/dModTournament.h"
#include "tournament_data/Meishou.h"

namespace fuzz {

void CopyProgramFolder() {
  for (const char *f : {"ミセトラ.cfg", "文章.txt", "外字定義.txt", "User.dat", "ミセトラ.exe",
                        "大会結果報告原紙.xls", "大会結果入賞原紙.xls", "大会結果Best8原紙.xls",
                        "参加者名簿原紙.xls", "自動配置原紙08.xls", "自動配置原紙16.xls",
                        "自動配置原紙32.xls", "対戦結果明細原紙.xls", "対戦表原紙.xls"})
    CopySample(QString::fromUtf8(f), ProgramDir());
}

void OpenTournament(const QString &taiName) {
  SankashaRefResolver = &ResolveEntrantRef;
  MojiTemplateExpander = &ExpandMeishou;
  ReadSuiteConfiguration();
  ShokaisenCount = 0;
  TournamentInsatsu.ShowShiaiNo = true;
  DefaultTopN = 0;
  TournamentInsatsu.ShowPoint = false;
  InitInsatsuSeigyo();
  OpenFromCommand(DataDir() + taiName);
}

void SetPrintOptions(uint8_t bits) {
  JunbanHyouji = bits & 1;
  // Numbering wins over seeds: bits 3 shows numbers only, bits 2 seeds only. A value of 34 gives
  // seeds in Gothic.
  SeedHyouji = !JunbanHyouji && (bits & 2);
  ShozokuNaiJunban = bits & 4;
  RyakugouHyouji = bits & 8;
  KanaKanji = bits & 16;
  InsatsuFont = bits & 32 ? frm_style::Gothic : frm_style::Mincho;
  Bilingual = bits & 64 ? 1 : 0;
}

} // namespace fuzz
