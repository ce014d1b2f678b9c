#pragma once
// The tournaments of a data folder as the chooser lists them: each tournament file's date and
// name, read from its header alone.
#include <QList>
#include <QString>
#include <QStringList>

// One line of the list: "date  name" and the file it was read from (a name in the folder).
struct TypTaikaiListLine {
  QString Text;
  QString File;
};

// The values of the "大会名=" and "開催日=" lines of a tournament file (the rest of the line,
// unchanged). Reading stops as soon as both are non-empty, and at the end of the header section
// (or at a participant list when there is no header section): the lists after it are never read.
// A later line with the same key replaces an earlier value. Only the first 64 KB are read; a key
// beyond them, or on a line that runs on past them, is not found. False when the file cannot be
// opened.
bool ReadTaikaiListKeys(const QString &path, QString &name, QString &date);

// Every *.tai file of the folder (ending in "/") with a non-empty date and name, newest first:
// sorted by their text, case-insensitively in the user's locale, and shown in reverse. The names
// of files that are there but cannot be read go to `unreadable` when it is given.
QList<TypTaikaiListLine> ReadTaikaiList(const QString &dir, QStringList *unreadable = nullptr);
