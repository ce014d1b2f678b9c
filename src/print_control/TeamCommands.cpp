#include "print_control/TeamCommands.h"

#include "front_common/PrinterForm.h"
#include "platform/PrintDevice.h"
#include "platform/Ui.h"
#include "print_control/FrmTeamMeisaiLayout.h"
#include "print_control/TeamResultCsv.h"
#include "print_library/PrintLib.h"
#include "shared/dModPrint.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "shared/dModTeamBox.h"
#include "shared/dModTeamMeisaiLayout.h"
#include "team_output/TeamSheets.h"
#include "team_results/TeamTie.h"

#include <QStringList>
#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("トワレカ");

// The layout dialog (whichever button closed it), the buttons off, the print dialog preset to
// the shape of the sheet area, A4 paper. False when the print dialog was cancelled: nothing is
// printed and the buttons are on again.
bool BeginTeamPrint(const TeamCommandWindow &window, TeamSheetGrid &a) {
  {
    FrmTeamMeisaiLayout dialog(window.owner);
    dialog.exec();
  }
  const TypTeamMeisaiLayout &lay = TeamMeisaiLayout;
  a = {lay.Left, lay.Top, lay.Right, lay.Bottom, lay.Cols, lay.Rows};
  window.setButtons(false);
  PrinterOrientation =
      a.right - a.left >= a.bottom - a.top ? platform::kLandscape : platform::kPortrait;
  ShowPrinterForm();
  if (PrinterCancel) {
    window.setButtons(true);
    return false;
  }
  if (OutputDevice)
    OutputDevice->SetPaperSize(platform::kPaperA4);
  return true;
}

// The end of the job and the page count; a printer that could not take the job has said so.
void EndTeamPrint(const TeamCommandWindow &window, int32_t pages, const QString &tail) {
  if (pages > 0) {
    InsatsuEnd();
    if (!DocFailed)
      platform::ShowMessage(QStringLiteral("団体戦の対戦結果を ") + QString::number(pages) + tail,
                            kTitle);
  }
  window.setButtons(true);
}

} // namespace

void CmdTeam_Run(const TeamCommandWindow &window) {
  TeamSheetGrid g;
  if (!BeginTeamPrint(window, g))
    return;
  const bool renki = TeamMeisaiLayout.Order == QStringLiteral("種目連記");
  const int32_t pages = PrintMarkedTeamEvents(g, renki);
  // A single row leaves no room for boxes under the league tables: the block-order sheets print
  // nothing on it, and the operator is told so rather than left waiting for paper.
  if (pages == 0 && !renki && g.rows < 2)
    platform::ShowMessage(QStringLiteral("印刷する頁がありませんでした"), kTitle);
  EndTeamPrint(window, pages, QStringLiteral(" 頁印刷しました。"));
}

void CmdTeamE_Run(const TeamCommandWindow &window) {
  TeamSheetGrid g;
  if (!BeginTeamPrint(window, g))
    return;
  EndTeamPrint(window, PrintEveryTeam(g), QStringLiteral(" 頁印刷しました"));
}

void CmdTeamX_Run(const TeamCommandWindow &window) {
  window.setButtons(false);
  ExportTeamResults();
  window.setButtons(true);
}
