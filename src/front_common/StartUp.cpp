#include "front_common/StartUp.h"

#include "front_common/FrmTaikai.h"
#include "platform/FileService.h"
#include "platform/Ui.h"
#include "print_library/Trace.h"
#include "print_library/Variables.h"
#include "results/InsatsuSeigyoData.h"
#include "results/KaiFile.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "shared/dModTournament.h"
#include "tournament_data/Clock.h"
#include "tournament_data/Common.h"
#include "tournament_data/Kankyou.h"
#include "tournament_data/TaikaiFile.h"
#include "tournament_data/Wareki.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLockFile>
#include <QTranslator>
#include <memory>

namespace {

const QString kQtTranslation = QStringLiteral("qtbase_ja");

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

void ForgetTaikai() {
  TeamTaikai.ShumokuCount = 0;
  TeamTaikai.Shumoku.clear();
  Taikai.ShumokuCount = 0;
  Taikai.Shumoku = {TypShumoku{}};
  ShokaisenCount = 0;
}

// The lock of the running copy is a resource of the process, not a table: it lives with the
// hooks, which a reset of the module state leaves alone.
std::unique_ptr<QLockFile> &InstanceLock() { return dModTaikai::hooks.InstanceLock; }

} // namespace

QString BasePathFromProgramFolder(const QString &folder) {
  const QString path = platform::WithSlash(platform::FromWindowsName(folder));
  // Only a SOURCE that is there: a short path must not count a missing one as found.
  const qsizetype at = path.indexOf(QStringLiteral("SOURCE"));
  if (at >= 0 && (at == path.size() - 7 || at == path.size() - 8))
    return path.left(at);
  return path;
}

QString InstanceLockFile(const QString &programName) {
  const QString folder = InstanceLockFolder.isEmpty() ? QDir::tempPath() : InstanceLockFolder;
  return platform::WithSlash(folder) + programName + QStringLiteral(".lock");
}

bool ClaimSingleInstance(const QString &programName) {
  std::unique_ptr<QLockFile> &lock = InstanceLock();
  const QString path = InstanceLockFile(programName);
  if (lock && lock->fileName() == path && lock->isLocked())
    return true;
  lock = std::make_unique<QLockFile>(path);
  lock->setStaleLockTime(0); // only a copy that has died leaves a stale lock
  if (lock->tryLock(0))
    return true;
  // Only a lock that another copy holds says a copy runs; a lock that cannot be made at all (a
  // temporary folder that is missing or not writable) finds no other copy.
  const bool another = lock->error() == QLockFile::LockFailedError;
  lock.reset();
  return !another;
}

void ReleaseSingleInstance() { InstanceLock().reset(); }

bool LoadQtTranslation() {
  QCoreApplication *app = QCoreApplication::instance();
  if (app == nullptr)
    return false;
  // The translator belongs to the application, which deletes it at its end.
  if (app->findChild<QTranslator *>(kQtTranslation, Qt::FindDirectChildrenOnly) != nullptr)
    return true;
  auto translator = std::make_unique<QTranslator>(app);
  translator->setObjectName(kQtTranslation);
  if (!translator->load(kQtTranslation, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  QCoreApplication::installTranslator(translator.release());
  return true;
}

void BeginStartUp(const QString &programName, const QString &title, const QString &programFolder) {
  LoadQtTranslation();
  if (!ClaimSingleInstance(programName)) {
    platform::ShowMessage(QStringLiteral("既に起動されています"), title);
    platform::EndProgram(1);
  }
  OutputDeviceName = QStringLiteral("Printer");
  BasePath = BasePathFromProgramFolder(programFolder);

  // The suite's main program belongs in the program folder; without it the folder is wrong.
  const QString suiteMain = BasePath + QStringLiteral("ミセトラ.exe");
  if (!platform::FileExists(platform::ResolveCaseInsensitive(suiteMain))) {
    platform::ShowMessage(suiteMain + QStringLiteral("が見つかりません"), title,
                          platform::MsgIcon::Exclamation);
    platform::EndProgram(1);
  }
}

void TraceStartTime() {
  WriteTrace(Now().toString(QStringLiteral("yyyy/MM/dd h:m:s")));
  QApplication::processEvents();
}

void ReadSuiteConfiguration() {
  DefaultShoujou = QStringLiteral("ミオリ協");
  Variable.clear();
  VariableCount = 0;
  LeagueJuniHantei = QStringLiteral("多勝少敗");
  InitLabelSheets();
  ReadKankyouTeigi();
  SaveConfigDefaults();
}

void SplitCommandLine(const QString &cmd, QString &folder, QString &file) {
  folder.clear();
  QString rest = platform::FromWindowsName(cmd).trimmed();
  // A path with blanks arrives in quotes from some launchers.
  if (rest.size() >= 2 && rest.startsWith(u'"') && rest.endsWith(u'"'))
    rest = rest.mid(1, rest.size() - 2).trimmed();
  for (qsizetype k = rest.indexOf(u'/'); k >= 0; k = rest.indexOf(u'/')) {
    folder += rest.left(k + 1);
    rest = rest.mid(k + 1).trimmed();
  }
  file = rest;
}

void OpenFromCommand(const QString &cmd) {
  ForgetTaikai();
  QString file;
  SplitCommandLine(cmd, DataPath, file);
  ReadTaikaiFile(file);
  if (Taikai.ShumokuCount == 0)
    return;
  LoadTaikaiResults();
}

void SelectTaikai() {
  TaikaiCancel = false;
  if (ShowTaikaiChooser) {
    ShowTaikaiChooser();
  } else {
    FrmTaikai chooser(QApplication::activeWindow());
    chooser.exec();
  }
  if (TaikaiCancel)
    platform::EndProgram(0);
  if (Taikai.ShumokuCount == 0) {
    // No results are read for it, so the layout, page texts and score display of a tournament
    // loaded before (from the command line) must not stay to be shown and printed as this one's.
    ForgetKaiFile();
    return;
  }
  LoadTaikaiResults();
}
