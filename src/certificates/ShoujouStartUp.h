#pragma once
// The start-up sequence of the certificate program, up to the chosen tournament with its
// results.
#include <QString>

class FrmWait;

// Names the lock of the running copy: another program of the suite does not block this one.
inline const QString ShoujouProgramName = QStringLiteral("towareka");

// programFolder is the executable's folder, commandLine the whole text after the program name
// ("" for none). Every failure ends the program.
void StartSystem(FrmWait &wait, const QString &programFolder, const QString &commandLine);
