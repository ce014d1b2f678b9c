#pragma once
// One knock-out bracket over one or more pages: each side of each page takes its share of the
// first-round slots, with the title and the caption of each page. Also the seeding order of the
// 128 lines of a full bracket and the rows of a bracket's draw numbers.
#include "league_bracket_printing/TournamentColumns.h"
#include "shared/dModTournament.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

// Line i (0..127, top to bottom) of a full 128-entrant bracket holds this draw number.
const std::array<int32_t, 128> &SeedLineTable();

// Element k (1..128) is the display row of draw number k: the row of its first-round node.
// Draw numbers above the bracket's entrants or without a node (and all of them without slots)
// stay 0.
using SeedRowTable = std::array<float, 129>;
SeedRowTable SeedRow(const TypTournament &tour);

// How the bracket print state puts a bracket on pages: the pages printed (the requested count,
// at most 16, halved until every page has four entrants or more), the title and its fitted size,
// and per page the caption and each side's equal share of the first-round slots, top to bottom
// (the upper half on the left of a two-sided page, each page its quarter, eighth ...). A side is
// bounded by the rows of the entrants in its own slots, wherever their draw numbers lie; a side
// whose slots are all empty stands half a row below the side above.
struct BracketPageSide {
  int32_t firstDraw = 0; // draw number of the side's topmost entrant, 0 for no side or none
  int32_t lastDraw = 0;  // and of its lowest
  float top = 9999;      // their display rows; 9999 for no side
  float bottom = 9999;
};
struct BracketPage {
  QString title;
  BracketPageSide side[2];
  QString caption; // the final or the third-place match, "" for none
};
struct BracketPagePlan {
  int32_t pages = 1;
  float titleSize = 0;
  QList<BracketPage> page;
};
// Reads TournamentInsatsu (page mode, requested page count, width, title size), the bracket's
// event (name, abbreviation, preliminary league) and KesshouLabel; changes nothing.
BracketPagePlan PlanBracketPages(const TypTournament &tour);

// Prints the bracket from TournamentInsatsu with the name and club columns of `shares`, starting
// on the current page and beginning every further page itself (with the page texts of
// CurInsatsuPage, counted in InsatsuPageCount); each page has its title above the rectangle.
// The rows per side are enough for the fullest side. Afterwards TournamentInsatsu.PageCount is
// the number of pages printed. team is handed to the page drawer, which does not read it.
void PrintTournamentBracket(TypTournament &tour, int32_t team, TournamentShares shares);
