/*
 * Takes the program from its launch to a chosen tournament with its results loaded. StartSystem
 * claims the lock, settles BasePath and reads the configuration while the waiting window is up,
 * then opens a tournament from the command line, if there is one, and in any case shows the
 * chooser. OpenFromCommand and SelectTaikai both end in LoadTaikaiResults, and both take a
 * Taikai.ShumokuCount of 0 to mean that nothing was loaded.
 */
#include "certificates/StartUp.h"

#include "certificates/FrmTaikai.h"
#include "certificates/FrmUserError.h"
#include "certificates/FrmWait.h"
#include "certificates/Nyushou.h"
#include "platform/FileService.h"
#include "platform/Ui.h"
#include "print_library/PrintLib.h"
#include "print_library/Trace.h"
#include "print_library/Variables.h"
#include "results/InsatsuSeigyoData.h"
#include "results/KaiFile.h"
#include "results/SankashaRef.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "shared/dModTournament.h"
#include "tournament_data/Clock.h"
#include "tournament_data/Common.h"
#include "tournament_data/Kankyou.h"
#include "tournament_data/Meishou.h"
#include "tournament_data/TaikaiFile.h"
#include "tournament_data/Wareki.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <memory>

namespace {

const QString kSystemTitle = QStringLiteral("トワレカシステム");

// The results of the open tournament and the tournament-level variables.
void LoadTaikaiResults() {
  ReadKaiFile();
  MakeInsatsuTaishouList();
  const QString date = FormatWarekiDate(Taikai.Kaisaibi);
  SetVariable(QStringLiteral("大会名"), Taikai.Name);
  SetVariable(QStringLiteral("開催日"), date);
  SetVariable(QStringLiteral("会場名"), Taikai.Kaijou);
  SetVariable(QStringLiteral("開催日会場名"), date + QStringLiteral("　") + Taikai.Kaijou);
  CurShumoku = 0;
}

// One blank event stays in the list, so index 0 remains valid; ShumokuCount, not the list's size,
// tells that no tournament is open.
void ForgetTaikai() {
  TeamTaikai.ShumokuCount = 0;
  TeamTaikai.Shumoku.clear();
  Taikai.ShumokuCount = 0;
  Taikai.Shumoku = {TypShumoku{}};
  ShokaisenCount = 0;
}

} // namespace

QString BasePathFromProgramFolder(const QString &folder) {
  const QString path = platform::WithSlash(platform::FromWindowsName(folder));
  // Only a SOURCE that is there: a short path must not count a missing one as found.
  const qsizetype at = path.indexOf(QStringLiteral("SOURCE"));
  // The path ends in "/", so SOURCE at the end starts 7 characters before it, or 8 with one more
  // character. "C:/App/SOURCE2/" has 15 characters with SOURCE at 7, and gives "C:/App/".
  if (at >= 0 && (at == path.size() - 7 || at == path.size() - 8))
    return path.left(at);
  return path;
}

static std::unique_ptr<QLockFile> &InstanceLock() { return dModTaikai::hooks.InstanceLock; }

bool ClaimSingleInstance() {
  std::unique_ptr<QLockFile> &lock = InstanceLock();
  const QString path = InstanceLockPath.isEmpty()
                           ? QDir::tempPath() + QStringLiteral("/towareka.lock")
                           : InstanceLockPath;
  // Replacing the QLockFile destroys the old one and frees its lock, so a repeated claim on the
  // same path returns here instead of letting go for a moment.
  if (lock && lock->fileName() == path && lock->isLocked())
    return true;
  lock = std::make_unique<QLockFile>(path);
  lock->setStaleLockTime(0); // only a copy that has died leaves a stale lock
  // Does not wait: a lock that cannot be had at once is a refusal.
  if (lock->tryLock(0))
    return true;
  lock.reset();
  return false;
}

void ReleaseSingleInstance() { InstanceLock().reset(); }

void InstallProgramHooks(platform::PrintDevice *device) {
  SetUserErrorWindow(&ShowUserError);
  SankashaRefResolver = &ResolveSankashaRef;
  MojiTemplateExpander = &ExpandMeishou;
  SetPrintDevice(device);
}

void StartSystem(FrmWait &wait, const QString &programFolder, const QString &commandLine) {
  // Comes before any setting or file is touched, so a second copy ends without side effects on
  // them.
  if (!ClaimSingleInstance()) {
    platform::ShowMessage(QStringLiteral("既に起動されています"), kSystemTitle);
    platform::EndProgram(1);
  }
  OutputDeviceName = QStringLiteral("Printer");
  BasePath = BasePathFromProgramFolder(programFolder);

  // The suite's main program belongs in the program folder; without it the folder is wrong.
  const QString suiteMain = BasePath + QStringLiteral("ミセトラ.exe");
  if (!platform::FileExists(platform::ResolveCaseInsensitive(suiteMain))) {
    platform::ShowMessage(suiteMain + QStringLiteral("が見つかりません"), kSystemTitle,
                          platform::MsgIcon::Exclamation);
    platform::EndProgram(1);
  }

  wait.show();
  WriteTrace(Now().toString(QStringLiteral("yyyy/MM/dd h:m:s")));
  // Lets the waiting window paint before the reading below keeps the event loop busy.
  QApplication::processEvents();

  DefaultShoujou = QStringLiteral("ミオリ協");
  // Must come before a tournament is opened, since LoadTaikaiResults stores its name, date and
  // place as variables.
  Variable.clear();
  VariableCount = 0;
  LeagueJuniHantei = QStringLiteral("多勝少敗");
  InitLabelSheets();
  ReadKankyouTeigi();
  SaveConfigDefaults();
  WriteTrace(QStringLiteral("start コマンド制御"));
  WriteTrace(QStringLiteral("start 印刷レイアウト初期化"));
  InitInsatsuSeigyo();
  if (!commandLine.trimmed().isEmpty())
    OpenFromCommand(commandLine);
  wait.hide();

  WriteTrace(QStringLiteral("end Form_Load"));
  InitJuniName();
  SelectTaikai();
}

void OpenFromCommand(const QString &cmd) {
  ForgetTaikai();
  DataPath.clear();
  QString rest = platform::FromWindowsName(cmd).trimmed();
  // A path with blanks arrives in quotes from some launchers.
  if (rest.size() >= 2 && rest.startsWith(u'"') && rest.endsWith(u'"'))
    rest = rest.mid(1, rest.size() - 2).trimmed();
  // Moves one folder at a time into DataPath: "D:/data/a.txt" leaves DataPath "D:/data/" and rest
  // "a.txt". A name without a slash leaves DataPath empty.
  for (qsizetype k = rest.indexOf(u'/'); k >= 0; k = rest.indexOf(u'/')) {
    DataPath += rest.left(k + 1);
    rest = rest.mid(k + 1).trimmed();
  }
  ReadTaikaiFile(rest);
  if (Taikai.ShumokuCount == 0)
    return;
  LoadTaikaiResults();
}

void SelectTaikai() {
  // Reset first, so that a cancel from an earlier choice cannot end the program now.
  TaikaiCancel = false;
  if (ShowTaikaiChooser) {
    ShowTaikaiChooser();
  } else {
    FrmTaikai chooser(QApplication::activeWindow());
    chooser.exec();
  }
  if (TaikaiCancel)
    platform::EndProgram(0);
  // A choice without events skips the results, and start-up still completes.
  if (Taikai.ShumokuCount == 0)
    return;
  LoadTaikaiResults();
}
