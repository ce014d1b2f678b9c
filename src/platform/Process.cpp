#include "platform/Process.h"

#include <QFileInfo>
#include <QProcess>
#include <utility>

namespace platform {
namespace {

// The program runs on its own: it outlives this one and nobody waits for it.
bool StartDetached(const QString &program, const QStringList &args) {
  const QFileInfo info(program);
  if (!info.isFile() || !info.isExecutable())
    return false;
  return QProcess::startDetached(info.absoluteFilePath(), args, info.absolutePath());
}

// Empty: the default starts.
ProgramStarter &CurrentStarter() {
  static ProgramStarter s;
  return s;
}

} // namespace

bool StartProgram(const QString &program, const QStringList &args) {
  const ProgramStarter &s = CurrentStarter();
  return s ? s(program, args) : StartDetached(program, args);
}

ProgramStarter SetProgramStarter(ProgramStarter starter) {
  return std::exchange(CurrentStarter(), std::move(starter));
}

} // namespace platform
