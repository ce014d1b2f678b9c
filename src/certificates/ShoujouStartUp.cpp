/*
 * Start-up sequence, run behind the wait window: configuration, print control data, then the
 * command line if it is not blank. The window is hidden before SelectTaikai runs.
 */
#include "certificates/ShoujouStartUp.h"

#include "certificates/Nyushou.h"
#include "front_common/FrmWait.h"
#include "front_common/StartUp.h"
#include "print_library/Trace.h"
#include "results/InsatsuSeigyoData.h"

void StartSystem(FrmWait &wait, const QString &programFolder, const QString &commandLine) {
  BeginStartUp(ShoujouProgramName, QStringLiteral("トワレカシステム"), programFolder);
  wait.show();
  TraceStartTime();
  ReadSuiteConfiguration();
  WriteTrace(QStringLiteral("start コマンド制御"));
  WriteTrace(QStringLiteral("start 印刷レイアウト初期化"));
  InitInsatsuSeigyo();
  if (!commandLine.trimmed().isEmpty())
    OpenFromCommand(commandLine);
  wait.hide();

  WriteTrace(QStringLiteral("end Form_Load"));
  // Resets NyushouCount to 0, so the next MakeShoujouList builds its rows anew.
  InitJuniName();
  SelectTaikai();
}
