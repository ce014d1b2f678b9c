#pragma once
// The 【対戦データ】 section of the results file: events, league blocks, matches, finalists and
// the knock-out blocks.
#include "platform/FileService.h"

#include "tournament_data/Common.h"

#include <QString>
#include <cstdint>

// Reads the section after its header line; returns the line that ended it (a section header) or
// ".eof." at the end of the file. The finalist places are resolved before it returns.
QString ReadTaisenData(platform::LineReader &in);

// The finalist names of the file write their "," as ":".
QString ColonToComma(const QString &s);


// True when e is an entry of the event (0 <= e < its entry count).
bool IsEntryOf(int32_t shumoku, int32_t e);
