#pragma once
// Normalising rewrite of the tournament data file.
#include <QString>

// file: the tournament data file's name relative to DataPath.
void WriteTaikaiFile(const QString &file);
