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

// The sheet area and grid of one print job, as the layout dialog left them.
struct SheetArea {
  float left = 0, top = 0, right = 0, bottom = 0;
  int32_t cols = 0, rows = 0;
};

int32_t TeamEventCount() {
  return std::min<int32_t>(TeamTaikai.ShumokuCount, int32_t(TeamTaikai.Shumoku.size()));
}

// The layout dialog (whichever button closed it), the buttons off, the print dialog preset to
// the shape of the sheet area, A4 paper. False when the print dialog was cancelled: nothing is
// printed and the buttons are on again.
bool BeginTeamPrint(const TeamCommandWindow &window, SheetArea &a) {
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
  SheetArea a;
  if (!BeginTeamPrint(window, a))
    return;
  int32_t pages = 0;
  // The job's first box takes the first cell, wherever an earlier command stopped.
  TeamBoxCount = 0;
  const bool renki = TeamMeisaiLayout.Order == QStringLiteral("種目連記");
  const int32_t n = TeamEventCount();
  for (int32_t i = 0; i < n; ++i) {
    const TypTeamShumoku &ev = TeamTaikai.Shumoku.at(i);
    if (!ev.Insatsu)
      continue;
    const int32_t mode = (ev.Kaipage ? 0 : 1) + (ev.Kaigyou ? 0 : 10);
    const int32_t e = ShumokuOfTeamEvent(i);
    CurShumoku = e >= 0 ? e : i;
    CurTeamShumoku = i;
    if (renki)
      PrintTeamMeisaiRenki(pages, a.left, a.top, a.right, a.bottom, a.cols, a.rows, mode);
    else
      PrintTeamMeisaiBlock(pages, a.left, a.top, a.right, a.bottom, a.cols, a.rows);
  }
  EndTeamPrint(window, pages, QStringLiteral(" 頁印刷しました。"));
}

void CmdTeamE_Run(const TeamCommandWindow &window) {
  SheetArea a;
  if (!BeginTeamPrint(window, a))
    return;
  int32_t pages = 0;
  // A name met again, in the same event or a later one, was printed with all its ties.
  QStringList printed;
  const int32_t n = TeamEventCount();
  for (int32_t t = 0; t < n; ++t) {
    CurTeamShumoku = t;
    const TypTeamShumoku &ev = TeamTaikai.Shumoku.at(t);
    const int32_t teams = std::min<int32_t>(ev.TeamCount, int32_t(ev.Team.size()));
    for (int32_t k = 0; k < teams; ++k) {
      const QString name = ev.Team.at(k).Name;
      if (printed.contains(name))
        continue;
      printed.append(name);
      PrintTeamMeisaiByTeam(pages, a.left, a.top, a.right, a.bottom, a.cols, a.rows, name);
    }
  }
  EndTeamPrint(window, pages, QStringLiteral(" 頁印刷しました"));
}

void CmdTeamX_Run(const TeamCommandWindow &window) {
  window.setButtons(false);
  ExportTeamResults();
  window.setButtons(true);
}
