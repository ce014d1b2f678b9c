#pragma once
// The start-up steps both programs take: Qt's own texts in Japanese, one running copy, the
// program folder, the trace of the start, the configuration, an optional tournament from the
// command line, the tournament chooser and the results of the chosen tournament. Each program's
// start-up calls them in its own order, with its own steps (the waiting window among them)
// between.
#include "shared/dModTaikai.h"

#include <QString>

// The folder of the executable, ending in "/", turned into BasePath: a folder named SOURCE (or
// SOURCE and one more character) at the end stands for its parent.
QString BasePathFromProgramFolder(const QString &folder);

// The lock file that marks a running copy of the program of that name.
QString InstanceLockFile(const QString &programName);

// Takes the lock of the running copy of programName; false when another copy holds it. A lock
// that cannot be made (no writable folder for it) does not stop the program.
// Programs of different names do not block each other. The lock lasts for the rest of the
// process.
bool ClaimSingleInstance(const QString &programName);

// Gives the lock up again (the program keeps it to its end; tests start many times).
void ReleaseSingleInstance();

// Loads Qt's Japanese texts for its standard dialogs (print, files, message-box buttons) once
// per application. False when the translation is not installed; the dialogs then stay in
// English.
bool LoadQtTranslation();

// The first steps: Qt's Japanese texts, one running copy ("既に起動されています" under title,
// then the end), printing to the printer, BasePath from programFolder, and the suite's main
// program ミセトラ.exe in it (else a message under title and the end).
void BeginStartUp(const QString &programName, const QString &title, const QString &programFolder);

// Traces the time of the start and lets the waiting window paint.
void TraceStartTime();

// Program defaults, the label sheets, the suite configuration with the data folder, the user
// file and the text templates, and the snapshot of the configuration every tournament load
// starts from. A missing configuration file ends the program.
void ReadSuiteConfiguration();

// Splits a command line into data folder (ending in "/", or "" when it names no folder) and
// file name: everything up to the last "\" or "/" is the folder, blanks after each separator
// are dropped. A line in double quotes is taken without them.
void SplitCommandLine(const QString &cmd, QString &folder, QString &file);

// Loads the tournament file named by the command line: its folder becomes DataPath. A
// tournament with events gets its results and the tournament-level variables.
void OpenFromCommand(const QString &cmd);

// The chooser, then the results of the chosen tournament. Cancelling ends the program.
void SelectTaikai();
