#pragma once
// The results of all team matches as two CSV files for the sibling program ケリサト: one row per
// tie (…団体戦結果.csv) and one row per individual match (…ケリサト結果.csv), both named after
// the tournament file in the data folder.
#include <QString>
#include <QStringList>

struct TeamResultCsv {
  QStringList summary; // title, heading, one row per tie
  QStringList detail;  // title, heading, one row per individual match of each tie
};

// The lines of both files, every tie of every team event in storage order (ties whose teams are
// not set up are left out), the winner first.
TeamResultCsv MakeTeamResultCsv();

// DataPath, the tournament file's name less its last four characters, and `suffix`.
QString TeamResultCsvPath(const QString &suffix);

// ケリサトEXCEL: writes the detail file and the summary file, then starts ケリサト.exe of the
// program folder with the detail file's path, without waiting. A file that cannot be written is
// reported with its path, and after a failed write the sibling program is not started; a sibling
// program that cannot be started is reported with its path and with the full paths of the two
// files written. True when both files were written and the program started.
bool ExportTeamResults();
