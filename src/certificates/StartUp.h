#pragma once
// The start-up sequence of the certificate program: one running copy, the program folder, the
// configuration, an optional tournament from the command line, the tournament chooser and the
// results of the chosen tournament.
#include "shared/dModTaikai.h"

#include <QString>

class FrmWait;

namespace platform {
class PrintDevice;
}

// ShowTaikaiChooser (tests answer the chooser themselves) and InstanceLockPath live with the
// tournament state in shared/dModTaikai.h.

// The folder of the executable, ending in "/", turned into BasePath: a folder named SOURCE (or
// SOURCE and one more character) at the end stands for its parent.
QString BasePathFromProgramFolder(const QString &folder);

// Takes the lock of the running copy; false when another copy holds it. The lock lasts for the
// rest of the process.
bool ClaimSingleInstance();

// Gives the lock up again (the program keeps it to its end; tests start many times).
void ReleaseSingleInstance();

// Every routine the lower layers call back: the changed-results warning window, the
// participant-reference resolver, the template expander of printed texts and the print device.
void InstallProgramHooks(platform::PrintDevice *device);

// Start-up up to the chosen tournament with its results. programFolder is the executable's
// folder, commandLine the whole text after the program name ("" for none). Every failure ends
// the program.
void StartSystem(FrmWait &wait, const QString &programFolder, const QString &commandLine);

// Loads the tournament file named by the command line: its folder becomes DataPath.
void OpenFromCommand(const QString &cmd);

// The chooser, then the results of the chosen tournament. Cancelling ends the program.
void SelectTaikai();
