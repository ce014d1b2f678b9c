#pragma once
// The suite configuration (ミセトラ.cfg), the user file, the label-sheet catalogue and the
// choice of the data folder, read once at start-up.
#include "platform/FileService.h"
#include "print_library/Trace.h"

#include <QString>

// Reads BasePath ミセトラ.cfg, User.dat and 前回ファイル.cfg, chooses DataPath, sets the fixed
// print settings and the configured values, then the page texts and the text templates.
// Ends the program when the configuration file is missing.
void ReadKankyouTeigi();

// UserName := the first field of BasePath User.dat, trimmed; "" without the file.
void ReadUserDat();

// The team set-up section [団体戦諸元]: its lines up to and including "END" (or the end of the
// file).
void ReadDantaiShogen(platform::LineReader &in);

// The event-class section, to the end of the file. A line of fewer than three fields that is
// not the "男女混合" line ends the program with the version message.
void ReadShumokuClass(platform::LineReader &in);

// Fills the label-sheet catalogue.
void InitLabelSheets();
