#pragma once
// The team-match result sheets: tie boxes in a grid of cells on portrait pages, in block order
// beside the league tables, in running order across events, or per team. A print command makes
// one job of several calls: `pages` counts the job's pages (0 at its start), the call that
// begins the first page begins the job, and the command ends it (InsatsuEnd).
#include <QString>
#include <cstdint>

// The ties of team event `team` block by block: each preliminary-league block as a strip of
// columns whose first row holds its league table (a full strip goes on at the top box row of a
// new page), the event's other blocks on pages of their own. The sheet area is left..right x
// top..bottom (mm), cols x rows cells. Every call starts a new page. An event without a preliminary
// league prints nothing. A grid without cells, or of one row for an event with league blocks,
// prints nothing. TeamBoxCount becomes the number of boxes of the last block that is not a dummy.
void PrintTeamMeisaiBlock(int32_t team, int32_t &pages, float left, float top, float right,
                          float bottom, int32_t cols, int32_t rows);

// The page number of the team sheets: the variable "頁" becomes "- n -" for n = page +
// FirstPageNo - 1 (empty below 1) and every page text "&頁" marked for all pages is printed.
void PrintTeamPageNo(int32_t page);

// The ties of team event `team` one after another in the grid, carrying on from where the last
// call stopped (TeamBoxCount, which it leaves at the cell after its last box): `mode` 0 or 10
// starts a new page, 1 a new row, any other value the next cell. The first box of a job always
// begins its first page.
void PrintTeamMeisaiRenki(int32_t team, int32_t &pages, float left, float top, float right,
                          float bottom, int32_t cols, int32_t rows, int32_t mode);

// Every tie of every team event in which the team stored as `teamName` plays, that team always
// on the left, from a new page; each page headed 【teamName】 and the tournament line. The boxes
// of each event take its own line-up positions, score layout and height, at the unit of the
// cell's width, lowered only where a box would not fit its cell's height.
void PrintTeamMeisaiByTeam(int32_t &pages, float left, float top, float right, float bottom,
                           int32_t cols, int32_t rows, const QString &teamName);

// The sheet area (mm) and grid of one team-sheet job, as the layout dialog leaves them.
struct TeamSheetGrid {
  float left = 0, top = 0, right = 0, bottom = 0;
  int32_t cols = 0, rows = 0;
};

// Every team event marked for printing (TypTeamShumoku.Insatsu), in event order: its ties in
// running order (`renki`) with its own page and row breaks, or block by block. The first box
// takes the grid's first cell. Returns the pages begun; the job is the caller's to end.
int32_t PrintMarkedTeamEvents(const TeamSheetGrid &g, bool renki);

// Each team's own sheets, once for every name however many events it plays in. Returns the
// pages begun; the job is the caller's to end.
int32_t PrintEveryTeam(const TeamSheetGrid &g);
