#pragma once
// A large tournament in the suite's formats, for the benchmarks: 64 events and about 4,000
// entries. Event 0 is a team event of 30 teams played in six league blocks (with its detail
// file); events 1-16 are knock-out events of 128 entries on 128-line brackets with a third-place
// match; events 17-63 are preliminary leagues of eight blocks of five followed by an 8-line final
// bracket. Every match has a result; the team ties have their line-ups and individual results in
// the detail file. The results file also holds the booklet's layout: pages with regions holding
// every kind of placement (text, league, bracket, top places, roster).
#include <QString>
#include <cstdint>

struct GeneratedTournament {
  QString taikaiFile; // name of the .tai file in the data folder
  int32_t events = 0;
  int32_t entries = 0;
  int32_t teams = 0;
};

// Writes <name>.tai, .dan and .kai into dataDir (ending in "/") in code page 932 with CR LF.
// Uses (and resets afterwards) the module state to lay out the brackets.
GeneratedTournament WriteLargeTournament(const QString &dataDir,
                                         const QString &name = QStringLiteral("ベンチ大会"));
