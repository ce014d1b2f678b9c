#pragma once
// Builds the open tournament in memory for the results tests, and writes results files.
#include "shared/dModTaikai.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace test_tournament {

// Every module state back to program start.
void Reset();

// Appends a men's event with one entry per text ("name,club", a pair "n1,n2,c1,c2", a team
// "name"); an entry text "text|group" gets that group, and every entry the extra value
// "よみ:text". A team event also gets its team record (abbreviation as given) with one team per
// entry.
int AddEvent(const QString &name, const QString &ryakugou, const QStringList &entries,
             const QString &kind = QStringLiteral("単"));

// Gives entry j of the event draw number j (j < d) and builds its only bracket, unnamed, of d lines
// (of the finalists when the event has them), with every entrant placed: entry j stands on line
// j + 1.
TypTournament &BuildBracket(int shumoku, int d, int ketteiJuni = 1);

// Sets the winner of match number n directly.
void SetWinner(TypTournament &t, int n, int winner);

// A data folder holding the tournament "t.tai" and its results file.
class KaiFolder {
public:
  KaiFolder();
  // Writes t.kai (code page 932, CR LF) and points DataPath and TaikaiFile at it.
  QString write(const QStringList &lines);
  QString path() const;

private:
  QTemporaryDir dir_;
};

} // namespace test_tournament
