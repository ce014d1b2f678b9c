#pragma once
// The two participant lists of the tournament data file.
#include "platform/FileService.h"

#include <QString>
#include <cstdint>

// By-event list "【種目別参加者名簿】". Returns the "【" line that ends it, or "eof".
QString ReadShumokuBetsuMeibo(platform::LineReader &in);

// By-club list "【申込団体別参加者名簿】". Returns the "【" line that ends it, or "eof"; count is
// the number of runs of lines with the same event abbreviation minus the number of events.
QString ReadMoushikomiMeibo(platform::LineReader &in, int32_t &count);
