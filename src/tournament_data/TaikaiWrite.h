#pragma once
// Normalising rewrite of the tournament data file.
#include <QString>

// When TaikaiDirty is set, rewrites DataPath + file with its by-club list grouped by event, after
// copying it to its "bak" companion; everything the rewrite does not regenerate is carried over
// from the file. A failure (read-only file or folder, failed backup, failed write) is reported,
// leaves the file as it was and returns false. True when nothing needed writing or all went well.
bool WriteTaikaiFile(const QString &file);
