#pragma once
// Starting another program of the suite. The programs start it for real; tests replace the
// starter to see what would have been started.
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// Starts `program` with `args` and does not wait for it. False when the program is not there,
// cannot be run, or did not start.
bool StartProgram(const QString &program, const QStringList &args);

using ProgramStarter = std::function<bool(const QString &program, const QStringList &args)>;

// Replaces the starter; an empty function restores the default. Returns the previous one (empty
// when the default was starting).
ProgramStarter SetProgramStarter(ProgramStarter starter);

} // namespace platform
