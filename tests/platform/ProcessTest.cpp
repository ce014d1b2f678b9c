// Starting another program, and lines added to the end of a file.
#include "platform/Process.h"
#include "platform/Codec.h"
#include "platform/FileService.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, just as an empty one does, so a caller's comparison
// fails.
QByteArray ReadAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits for a file that another process writes.
QByteArray WaitFor(const QString &path) {
  QDeadlineTimer deadline(10000);
  while (!deadline.hasExpired()) {
    QFile f(path);
    // The script renames its finished output to this name, so a file seen here is already whole.
    if (f.exists() && f.size() > 0)
      return ReadAll(path);
    QThread::msleep(20);
  }
  return {};
}

TEST(Process, StartsAnExecutableProgramWithItsArgumentsAndRefusesOthers) {
  QTemporaryDir dir;
  // A program whose name has a space and Japanese characters, as the suite's programs do.
  const QString program = dir.filePath(QStringLiteral("ケリサト x.exe"));
  const QString out = dir.filePath("args.txt");
  {
    // The block closes the file, so the script's text is written out before anything runs it.
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // printf repeats its format for each value: the argument count, then the arguments. One
    // argument "a" gives "1|a|".
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                .arg(out)
                .toUtf8());
  }
  // Not executable yet: not started.
  EXPECT_FALSE(platform::StartProgram(program, {"a"}));
  ASSERT_TRUE(
      QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  // The space in the name would raise the count above 1 if the argument were split.
  const QString arg = dir.filePath(QStringLiteral("大会 ケリサト結果.csv"));
  EXPECT_TRUE(platform::StartProgram(program, {arg}));
  EXPECT_EQ(QString::fromUtf8(WaitFor(out)), QStringLiteral("1|") + arg + u'|');

  EXPECT_FALSE(platform::StartProgram(dir.filePath("missing.exe"), {}));
  // A folder can have its execute bit set, yet it is no program.
  EXPECT_FALSE(platform::StartProgram(dir.path(), {}));
}

TEST(Process, AReplacedStarterSeesTheCallUntilTheDefaultIsBack) {
  QStringList seen;
  // The lambda holds a reference to the local list, so it must be replaced before the test
  // returns.
  const platform::ProgramStarter before =
      platform::SetProgramStarter([&seen](const QString &p, const QStringList &a) {
        seen << p << a;
        return true;
      });
  EXPECT_FALSE(before);
  EXPECT_TRUE(platform::StartProgram("/nowhere/x.exe", {"\"a b\""}));
  EXPECT_EQ(seen, QStringList({"/nowhere/x.exe", "\"a b\""}));
  platform::SetProgramStarter({});
  EXPECT_FALSE(platform::StartProgram("/nowhere/x.exe", {}));
  // Still the program and argument of the first call: the second never reached the lambda.
  EXPECT_EQ(seen.size(), 2);
}

TEST(FileService, AppendedLinesFollowTheFileInCodePage932) {
  QTemporaryDir dir;
  const QString path = dir.filePath("index.htm");
  ASSERT_TRUE(platform::AppendLines(path, {"一"}));
  ASSERT_TRUE(platform::AppendLines(path, {"x", "二"}));
  // The last line also ends in CR LF, so the second call's "x" starts on its own line.
  EXPECT_EQ(ReadAll(path), platform::EncodeCp932(QStringLiteral("一\r\nx\r\n二\r\n")));
  EXPECT_FALSE(platform::AppendLines(dir.filePath("no/such/folder/a.htm"), {"x"}));
}

} // namespace
