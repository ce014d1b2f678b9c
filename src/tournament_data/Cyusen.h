#pragma once
// Draw file ("csn" companion of the tournament file): texts printed beside bracket slots.
#include <QString>
#include <cstdint>

// The draw file of the open tournament: its file name with "csn" for "tai".
QString CyusenFilePath();

// The most records a draw file gives: far beyond one per slot of every bracket of a tournament,
// and a damaged file of short lines stays a few megabytes in memory.
constexpr int32_t CyusenMax = 65536;

// Loads Cyusen from the draw file, its first CyusenMax records; an empty table when the file is
// missing.
void ReadCyusenFile();

// Index of the first draw record with this abbreviation and draw position, −1 when none.
// Reads the file first while the table is empty.
int32_t FindCyusen(const QString &ryakugou, int32_t rank);
