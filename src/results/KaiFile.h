#pragma once
// The results file (*.kai) of the open tournament: load driver, 【大会データ】 section and the
// check for a file changed by other software.
#include "platform/FileService.h"

#include <QString>
#include <functional>

// Loads the results file that belongs to TaikaiFile in DataPath. No file: nothing happens.
// An empty file ends the program.
void ReadKaiFile();

// Everything a results file sets goes back to its start-up value, as before the first load.
void ForgetKaiFile();

// Reads the 【大会データ】 section after its header line; returns the line that ended it
// (a section header) or ".eof." at the end of the file.
QString ReadKaiTaikaiSection(platform::LineReader &in);

// Shows the changed-file warning when the file at path is more than two minutes newer than
// HozonJikoku, unless HozonJikoku is "", the file is read-only or the user is exempt.
void CheckKaiEditTime(const QString &path);

// The window that warns of a changed results file (FrmUserError). The certificate program
// installs the real window; the default shows nothing. Returns the previous routine.
using UserErrorWindow = std::function<void()>;
UserErrorWindow SetUserErrorWindow(UserErrorWindow window);
