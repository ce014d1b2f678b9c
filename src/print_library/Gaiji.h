#pragma once
// Composite characters: characters the fonts lack, drawn as smaller texts inside their cell.
// The table is module state (`Gaiji`, `GaijiCount` in shared/dModPrint.h).
#include <QString>
#include <cstdint>

// Loads the table from path (外字定義.txt): one character a line, "char,count" followed by
// X, Y, W, H, text for each part. A missing file gives an empty table, one that cannot be read
// an empty table and a message; a line that cannot make an entry is skipped.
void ReadGaijiTeigi(const QString &path);

// Index of the first entry for the character c, -1 when there is none.
int32_t FindGaiji(const QString &c);
