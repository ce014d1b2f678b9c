#pragma once
// League standings: wins, losses, games, points and marks of every slot of a league block,
// counted from the match results (team events: from the team ties) just before printing.
#include <QString>
#include <cstdint>

// Counts block `block` of the league of event `shumoku`. A dummy block is left as it is; a team
// event is counted from its ties (MakeTeamLeagueTable).
void MakeLeagueTable(int32_t shumoku, int32_t block);

// Counts a block of a team event from the ties of its team block with the same index. Does not
// look at Dummy.
void MakeTeamLeagueTable(int32_t shumoku, int32_t block);

// The points of the two sides of one game score ("21-15", "X-21", "22X-20"); points is the
// points that win a game.
void SplitGameScore(const QString &score, int32_t &a, int32_t &b, int32_t points);

// Counts every block of every event that has a league.
void MakeAllLeagueTables();
