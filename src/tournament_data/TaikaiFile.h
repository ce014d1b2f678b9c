#pragma once
// Loading the tournament data file (*.tai): the load driver and the header section.
#include "platform/FileService.h"

#include <QString>

// Loads DataPath + file into the tournament state; nothing happens for an empty or blank name.
void ReadTaikaiFile(const QString &file);

// Reads the header section "【大会データ】" from the line after its header. Returns the "【" line
// that ends it, or "eof" at the end of the file.
QString ReadTaikaiSection(platform::LineReader &in);

// The tournament date as yyyy.mm.dd, followed by its range part ("-...") when there is one.
QString NormalizeKaisaibi(const QString &s);

// Remembers the values that the start-up and the configuration gave (association, president,
// default certificate, ranking method, full-width names, substitution variables, ...). Every
// ReadTaikaiFile first restores them, so nothing of one tournament leaks into the next.
// The start-up calls it right after ReadKankyouTeigi; when it has not been called, the first
// load takes the values as they stand then.
void SaveConfigDefaults();

// The start-up values that a tournament file may set, or those a results file may set.
enum class StartUpValues { TournamentFile, ResultsFile };

// Puts back the start-up values of one kind, as SaveConfigDefaults kept them. ReadTaikaiFile
// does so for the tournament file's; before the first SaveConfigDefaults nothing is put back.
void RestoreConfigDefaults(StartUpValues which);
