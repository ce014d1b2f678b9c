#pragma once
// The lines of one knock-out block of the 【対戦データ】 section.
#include "platform/FileService.h"

#include <QString>

// Reads the block after its トーナメント line into Tournament(CurTournament) of CurShumoku;
// returns the line that ended it, or ".eof." at the end of the file.
QString ReadTournamentBlock(platform::LineReader &in);
