#include "tournament_data/DanFile.h"

// Placeholder until the detail-file reader lands.
void ReadDanFile() {}
