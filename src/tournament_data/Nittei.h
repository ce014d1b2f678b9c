#pragma once
// Schedule file (named by the tournament file's "日程" key): date, venue and time per match.
#include <QString>
#include <cstdint>

// Loads Nittei from DataPath + NitteiFile; an empty table when the file is missing.
void ReadNitteiFile();

// Index of the first schedule entry with this abbreviation and block number, −1 when none.
// Reads the file first while the table is empty.
int32_t FindNitteiIndex(const QString &ryakugou, int32_t bangou);
