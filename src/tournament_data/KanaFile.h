#pragma once
// Furigana file ("kan" companion of the tournament file): readings of player names.
#include <QString>

// Fills the empty readings of singles and pair entries and of team members from the furigana
// file when it exists, and marks the tournament changed when it filled one. The table lives
// only during the call.
void ReadKanaFile();

// The reading of a name from the furigana table ("" when absent); a trailing ①–⑥ is ignored.
QString GetFurigana(const QString &name);
