/*
 * Swaps the program's message and end handlers for recording ones while an object lives, and puts
 * small files and fixture copies in place for tests.
 */
#include "common/TestSeams.h"

#include "platform/FileService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testing_seams {

TestSeams::TestSeams(platform::MsgResult a) : answer(a) {
  oldMessage_ = platform::SetMessageHandler([this](const platform::Message &m) {
    messages.append(m);
    return answer;
  });
  oldEnd_ = platform::SetEndHandler([this](int status) {
    ++endCount;
    // Throwing stops the code under test here, as a real end would, yet lets the test go on.
    throw platform::ProgramEnded(status);
  });
}

TestSeams::~TestSeams() {
  // Nested objects must go in reverse order, so that each puts back the handler it found.
  platform::SetMessageHandler(oldMessage_);
  platform::SetEndHandler(oldEnd_);
}

QString WriteBytes(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
    return {};
  return path;
}

QString WriteCp932(const QString &dir, const QString &name, const QStringList &lines) {
  const QString path = QDir(dir).filePath(name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  platform::WriteLines(path, lines);
  return path;
}

QString FixturePath(const QString &relative) {
  return QDir(QStringLiteral(TOWAREKA_FIXTURES)).filePath(relative);
}

QString CopyFixture(const QString &fixture, const QString &dir, const QString &name) {
  const QString src = FixturePath(fixture);
  const QString dst = QDir(dir).filePath(name.isEmpty() ? QFileInfo(src).fileName() : name);
  // QFile::copy does not overwrite, so an earlier copy has to go first.
  QFile::remove(dst);
  QFile::copy(src, dst);
  // QFile::copy carries the permissions over; a read-only fixture would give a copy the test
  // cannot write to.
  QFile(dst).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                            QFile::ReadOther);
  return dst;
}

} // namespace testing_seams
