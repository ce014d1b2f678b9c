#pragma once
// Draw file ("csn" companion of the tournament file): texts printed beside bracket slots.
#include <QString>
#include <cstdint>

// The draw file of the open tournament: its file name with "csn" for "tai".
QString CyusenFilePath();

// Loads Cyusen from the draw file; an empty table when the file is missing.
void ReadCyusenFile();

// Index of the first draw record with this abbreviation and draw position, −1 when none.
// Reads the file first while the table is empty.
int32_t FindCyusen(const QString &ryakugou, int32_t rank);
