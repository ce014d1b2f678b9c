#pragma once
// One knock-out bracket over one or more pages: the 128 lines of a full bracket in seeding order,
// cut into the sides of each page, with the title and the caption of each page.
#include "league_bracket_printing/TournamentColumns.h"
#include "shared/dModTournament.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

// Line i (0..127, top to bottom) of a full 128-entrant bracket holds this draw number.
const std::array<int32_t, 128> &SeedLineTable();

// Element k (1..128) is the display row of draw number k: the row of its first-round node.
// Draw numbers above the bracket's entrants (and all of them without slots) stay 0.
using SeedRowTable = std::array<float, 129>;
SeedRowTable SeedRow(const TypTournament &tour);

// How the bracket print state puts a bracket on pages: the pages printed (the requested count
// lowered until every page has four entrants or more), the title and its fitted size, and per
// page the caption and each side's share of the first-round slots (the upper half on the left of
// a two-sided page, each page its quarter, eighth ...), bounded by the rows of its first and last
// entrant.
struct BracketPageSide {
  int32_t firstDraw = 0; // draw number of the side's first entrant, 0 for no side or none
  int32_t lastDraw = 0;
  float top = 9999; // its display row; 9999 for no side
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
// Reads TournamentInsatsu (page mode, requested page count, rectangle, title size), the
// bracket's event and KesshouLabel; changes nothing.
BracketPagePlan PlanBracketPages(const TypTournament &tour);

// Prints the bracket from TournamentInsatsu with the name and club columns of `shares`, starting
// on the current page and beginning every further page itself (with the page texts of
// CurInsatsuPage, counted in InsatsuPageCount). Afterwards TournamentInsatsu.PageCount is the
// number of pages printed. team is handed to the page drawer, which does not read it.
void PrintTournamentBracket(TypTournament &tour, int32_t team, TournamentShares shares);
