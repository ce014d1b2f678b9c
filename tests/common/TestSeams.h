#pragma once
// Replaces the message box and the end of the program for the lifetime of the object:
// messages are recorded, and the end of the program throws platform::ProgramEnded.
#include "platform/Ui.h"

#include <QList>
#include <QTemporaryDir>

namespace testing_seams {

class TestSeams {
public:
  explicit TestSeams(platform::MsgResult answer = platform::MsgResult::Ok);
  ~TestSeams();
  TestSeams(const TestSeams &) = delete;
  TestSeams &operator=(const TestSeams &) = delete;

  QList<platform::Message> messages;
  int endCount = 0;
  // The answer given to every message box; change it between steps of a test.
  platform::MsgResult answer;

private:
  platform::MessageHandler oldMessage_;
  platform::EndHandler oldEnd_;
};

// Writes text to dir/name in code page 932 with CR LF line ends; returns the path.
QString WriteCp932(const QString &dir, const QString &name, const QStringList &lines);

// Writes bytes to dir/name as they are; returns the path, empty when they could not be written.
QString WriteBytes(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes);

// Copies a fixture file (relative to tests/fixtures) into dir; returns the new path.
QString CopyFixture(const QString &fixture, const QString &dir, const QString &name = {});

QString FixturePath(const QString &relative);

} // namespace testing_seams

using testing_seams::TestSeams;
