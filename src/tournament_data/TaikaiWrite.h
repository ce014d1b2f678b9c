#pragma once
// Normalising rewrite of the tournament data file.
#include <QString>

// When TaikaiDirty is set, rewrites DataPath + file with its by-club list grouped by event, after
// backing up the bytes the load read (TaikaiBytes) to its "bak" companion; everything the rewrite
// does not regenerate is carried over from those bytes, and every line it writes as the file had
// it keeps that line's bytes. A line the code page does not decode and encode back unchanged, and
// that the rewrite would change, keeps the file as it is (no backup is made). A file that no
// longer holds the bytes read, when it is backed up or right before it is replaced, is left as it
// stands: when it already holds this rewrite that is no failure, otherwise it is one. A failure
// (a changed file, read-only file or folder, failed backup, failed write) is reported, naming the
// backup when that is what could not be written, leaves the file as it was and returns false.
// True when nothing needed writing, the file already held the rewrite, or all went well.
bool WriteTaikaiFile(const QString &file);
