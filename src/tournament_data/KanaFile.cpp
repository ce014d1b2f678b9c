#include "tournament_data/KanaFile.h"

// Placeholder until the furigana reader lands.
void ReadKanaFile() {}
