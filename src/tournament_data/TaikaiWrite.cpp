#include "tournament_data/TaikaiWrite.h"

// Placeholder until the rewrite lands: the file is left as it is.
void WriteTaikaiFile(const QString &) {}
