#include "FuzzCommon.h"

#include "platform/PrintDevice.h"
#include "platform/Ui.h"
#include "platform/picture/Picture.h"
#include "shared/ModuleState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace fuzz {

namespace {

QTemporaryDir &Root() {
  static QTemporaryDir dir;
  return dir;
}

void EmptyFolder(const QString &path) {
  QDir dir(path);
  const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                                  QDir::System | QDir::NoDotAndDotDot);
  for (const QFileInfo &e : entries) {
    if (e.isDir() && !e.isSymLink())
      QDir(e.absoluteFilePath()).removeRecursively();
    else
      QFile::remove(e.absoluteFilePath());
  }
}

platform::MsgResult &Answer() {
  static platform::MsgResult answer = platform::MsgResult::Ok;
  return answer;
}

} // namespace

QString ProgramDir() {
  if (!Root().isValid())
    abort();
  return Root().path() + QStringLiteral("/prog/");
}

QString DataDir() { return ProgramDir() + QStringLiteral("data/"); }

void BeginInput() {
  static bool seams = false;
  if (!seams) {
    seams = true;
    // No single allocation of a fuzzed input may pass 100 MB: a picture gets less than that, at
    // twice the limit for one of 16 bits a channel. The picture target sets the programs' own.
    platform::SetPictureLimit(48);
    // FUZZ_VERBOSE=1 shows the messages and the end of the program, to see where an input went.
    static const bool verbose = qEnvironmentVariableIntValue("FUZZ_VERBOSE") != 0;
    platform::SetMessageHandler([](const platform::Message &m) {
      if (verbose)
        fprintf(stderr, "message: %s / %s\n", qPrintable(m.title), qPrintable(m.text));
      return Answer();
    });
    platform::SetEndHandler([](int status) {
      if (verbose)
        fprintf(stderr, "end of program: %d\n", status);
      throw platform::ProgramEnded(status);
    });
    // Qt's warnings about odd input (a file name with a NUL in it, ...) are expected here and
    // would drown the fuzzer's own output; critical and fatal messages still show.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
      if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(text));
      if (type == QtFatalMsg)
        abort();
    });
  }
  Answer() = platform::MsgResult::Ok;
  QDir().mkpath(DataDir());
  EmptyFolder(ProgramDir());
  QDir().mkpath(DataDir());
  ResetAllModuleState();
  BasePath = ProgramDir();
  DataPath = DataDir();
}

void SetMessageAnswer(platform::MsgResult answer) { Answer() = answer; }

void WriteBytes(const QString &dir, const QString &name, const QByteArray &bytes) {
  QFile f(dir + name);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    abort();
}

void CopySample(const QString &relative, const QString &dir) {
  const QString from = QStringLiteral(TOWAREKA_EXAMPLES "/suite/") + relative;
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly))
    abort();
  WriteBytes(dir, QFileInfo(relative).fileName(), in.readAll());
}

void RunGuarded(const std::function<void()> &body) {
  try {
    body();
  } catch (const platform::ProgramEnded &) {
  }
}

QList<QByteArray> SplitInput(const uint8_t *data, size_t size, int parts) {
  QList<QByteArray> out;
  const QByteArray all(reinterpret_cast<const char *>(data), qsizetype(size));
  qsizetype from = 0;
  for (int i = 0; i < parts; ++i) {
    const qsizetype nul = i + 1 < parts ? all.indexOf('\0', from) : -1;
    if (nul < 0) {
      out.append(from <= all.size() ? all.mid(from) : QByteArray());
      from = all.size() + 1;
    } else {
      out.append(all.mid(from, nul - from));
      from = nul + 1;
    }
  }
  return out;
}

} // namespace fuzz
