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

// The counts of a results file make tables; a damaged count can ask for far more than any
// tournament holds. Each table takes its rows from one allowance per file (reset when a results
// file is read): true when `rows` were still free and are now taken, false when the table is to
// be left empty.
constexpr int32_t MaxLeagueSlots = 100; // slots of one block: the slot packing holds 100
constexpr int64_t MaxKaiTableRows = int64_t(1) << 17;
bool TakeKaiTableRows(int64_t rows);

// True when e is an entry of the event (0 <= e < its entry count).
bool IsEntryOf(int32_t shumoku, int32_t e);
