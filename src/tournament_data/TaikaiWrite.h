#pragma once
// Normalising rewrite of the tournament data file.
#include <QString>

// When TaikaiDirty is set, rewrites DataPath + file with its by-club list grouped by event, after
// backing up the bytes the load read (TaikaiBytes) to its "bak" companion; everything the rewrite
// does not regenerate is carried over from those bytes. A file that no longer holds them is not
// rewritten: when it already holds this rewrite that is no failure, otherwise it is one. A failure
// (a changed file, read-only file or folder, failed backup, failed write) is reported, leaves the
// file and its backup as they were and returns false. True when nothing needed writing, the file
// already held the rewrite, or all went well.
bool WriteTaikaiFile(const QString &file);
