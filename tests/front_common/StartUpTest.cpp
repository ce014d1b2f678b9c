// The start-up steps both programs share: the program folder, the command line, the running
// copy of each program and Qt's Japanese texts.
#include "front_common/StartUp.h"
#include "common/TestSeams.h"
#include "platform/FileService.h"
#include "shared/ModuleState.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

TEST(StartUpRules, BasePathFromTheProgramFolder) {
  struct Case {
    QString folder, base;
  };
  const QList<Case> cases = {
      {"C:\\app\\SOURCE\\", "C:/app/"},
      {"C:\\app\\SOURCE2\\", "C:/app/"},
      {"C:\\app\\SOURCE2", "C:/app/"},
      {"/opt/towareka/SOURCE", "/opt/towareka/"},
      {"C:\\app\\SOURCES_OLD\\", "C:/app/SOURCES_OLD/"},
      {"/opt/SOURCE/bin", "/opt/SOURCE/bin/"},
      {"/opt/source", "/opt/source/"}, // only the upper-case word
      {"C:\\ab\\", "C:/ab/"},          // short paths without SOURCE stay as they are
      {"C:\\abc\\", "C:/abc/"},
      {"/SOURCE/a/SOURCE/", "/SOURCE/a/SOURCE/"}, // the first SOURCE decides
  };
  for (const Case &c : cases)
    EXPECT_EQ(BasePathFromProgramFolder(c.folder), c.base) << c.folder.toStdString();
}

TEST(StartUpRules, CommandLineSplitsIntoDataFolderAndFile) {
  struct Case {
    QString cmd, folder, file;
  };
  const QList<Case> cases = {
      {"D:\\data\\2019\\taikai.tai", "D:/data/2019/", "taikai.tai"},
      {"C:\\data\\ t.tai", "C:/data/", "t.tai"}, // blanks after a separator go
      {"/srv/data/t.tai", "/srv/data/", "t.tai"},
      {"t.tai", "", "t.tai"},                             // no folder: the whole line is the file
      {"\"C:\\my data\\t.tai\"", "C:/my data/", "t.tai"}, // a quoted path with a blank
      {"C:\\data\\", "C:/data/", ""},
  };
  for (const Case &c : cases) {
    QString folder = "old/", file = "old";
    SplitCommandLine(c.cmd, folder, file);
    EXPECT_EQ(folder, c.folder) << c.cmd.toStdString();
    EXPECT_EQ(file, c.file) << c.cmd.toStdString();
  }
}

// Each program's own lock in one folder; "another copy" holds a lock as a second process would.
class RunningCopy : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    ASSERT_TRUE(tmp.isValid());
    InstanceLockFolder = tmp.path();
  }
  void TearDown() override {
    ReleaseSingleInstance();
    ResetAllModuleState();
  }
  QTemporaryDir tmp;
};

TEST_F(RunningCopy, EachProgramHasItsOwnLock) {
  EXPECT_EQ(InstanceLockFile("towareka"), tmp.path() + "/towareka.lock");
  EXPECT_EQ(InstanceLockFile("towareka-print-control"),
            tmp.path() + "/towareka-print-control.lock");
  InstanceLockFolder.clear();
  EXPECT_TRUE(InstanceLockFile("towareka").endsWith("/towareka.lock"));
}

TEST_F(RunningCopy, AnotherProgramDoesNotBlockTheSameProgramDoes) {
  QLockFile other(InstanceLockFile("towareka-print-control"));
  ASSERT_TRUE(other.tryLock(0));
  EXPECT_TRUE(ClaimSingleInstance("towareka"));
  EXPECT_TRUE(QFile::exists(InstanceLockFile("towareka")));
  ReleaseSingleInstance();

  QLockFile same(InstanceLockFile("towareka"));
  ASSERT_TRUE(same.tryLock(0));
  EXPECT_FALSE(ClaimSingleInstance("towareka"));
  same.unlock();
  EXPECT_TRUE(ClaimSingleInstance("towareka")); // free again once the other copy ends
}

// A copy that died without ending (a crash, a power cut) leaves its lock behind; the next start
// must not take it for a running copy.
TEST_F(RunningCopy, ALockLeftByACopyThatDiedIsTakenOver) {
  QFile left(InstanceLockFile("towareka"));
  ASSERT_TRUE(left.open(QIODevice::WriteOnly));
  left.write("2147480000\ntowareka\n\n");
  left.close();
  EXPECT_TRUE(ClaimSingleInstance("towareka"));
}

// A lock that cannot be made is no sign of another copy: the program is not told that it is
// already running.
TEST_F(RunningCopy, ALockThatCannotBeMadeDoesNotStopTheProgram) {
  QFile notAFolder(tmp.path() + "/file");
  ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
  notAFolder.close();
  for (const QString &folder : {notAFolder.fileName(), tmp.path() + "/missing"}) {
    SCOPED_TRACE(folder.toStdString());
    InstanceLockFolder = folder;
    EXPECT_TRUE(ClaimSingleInstance("towareka"));
    ReleaseSingleInstance();
  }
}

// The first steps with a program folder that holds the suite's main program: a second copy of
// the same program is refused under that program's title, a copy of the other program is not.
TEST_F(RunningCopy, BeginStartUpRefusesOnlyASecondCopyOfTheSameProgram) {
  const QString folder = tmp.path() + "/bin/";
  testing_seams::WriteCp932(folder, "ミセトラ.exe", {""});
  struct Program {
    QString name, title;
  };
  const Program programs[] = {{"towareka", "トワレカシステム"},
                              {"towareka-print-control", "ミセトラシステム"}};
  for (const Program &running : programs) {
    for (const Program &starting : programs) {
      SCOPED_TRACE((running.name + " running, " + starting.name + " starts").toStdString());
      ReleaseSingleInstance();
      BasePath.clear();
      QLockFile held(InstanceLockFile(running.name));
      ASSERT_TRUE(held.tryLock(0));
      TestSeams seams;
      if (running.name == starting.name) {
        EXPECT_THROW(BeginStartUp(starting.name, starting.title, folder), platform::ProgramEnded);
        ASSERT_EQ(seams.messages.size(), 1);
        EXPECT_EQ(seams.messages[0].text, "既に起動されています");
        EXPECT_EQ(seams.messages[0].title, starting.title);
        EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::None);
        EXPECT_TRUE(BasePath.isEmpty());
      } else {
        BeginStartUp(starting.name, starting.title, folder);
        EXPECT_TRUE(seams.messages.isEmpty());
        EXPECT_EQ(BasePath, folder);
        EXPECT_EQ(OutputDeviceName, "Printer");
      }
    }
  }
}

// Qt's own dialogs (print, files, message-box buttons) speak Japanese after the start-up.
TEST_F(RunningCopy, StartUpLoadsQtsJapaneseTexts) {
  const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QFile::exists(dir + "/qtbase_ja.qm"))
    GTEST_SKIP() << "Qt's Japanese translation is not installed in " << dir.toStdString();
  const QString folder = tmp.path() + "/bin/";
  testing_seams::WriteCp932(folder, "ミセトラ.exe", {""});
  if (QCoreApplication::instance()->findChild<QTranslator *>() == nullptr)
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
  BeginStartUp("towareka", "トワレカシステム", folder);
  BeginStartUp("towareka", "トワレカシステム", folder); // a second start-up loads nothing more
  EXPECT_EQ(QCoreApplication::instance()->findChildren<QTranslator *>().size(), 1);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "キャンセル");
  EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "印刷");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), "開く");
}

} // namespace
