#pragma once
// Set-up-only load of a tournament: the header section of the tournament file and the
// definitions and divisions of the team-match detail file, without any participant.
#include "tournament_data/DanFile.h" // ReadDanShogen

#include <QString>

// file: the tournament data file's name relative to DataPath; nothing when it is blank.
void ReadTaikaiShogen(const QString &file);
