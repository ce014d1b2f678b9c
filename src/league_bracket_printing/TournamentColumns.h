#pragma once
// Column geometry of the bracket being printed: sides per page, row pitch, first row, round width
// and the x of every column of each side (TournamentColumnX and its companions in
// shared/dModInsatsu.h). Read by the bracket page drawer for every page of the bracket.
#include <cstdint>

// The shares of a bracket side's width for the name column and for the club column.
struct TournamentShares {
  float name = 0;
  float club = 0;
};

// From TournamentInsatsu (page mode, page count, rectangle), the column shares and KesshouLabel.
// Call after the page count has been lowered to the pages printed. factor is the share of each
// round step used. A side has rows for an even share of the entrants, or sideRows (the rows the
// fullest side spans) when more, two more when a page of the bracket carries a caption, and
// three further for the second-place match of OPTION 二位決定戦 under a third-place match. In
// one-side mode the right side keeps its earlier values.
void SetTournamentColumns(int32_t sankaSuu, int32_t levelCount, int32_t ketteiJuni, float factor,
                          TournamentShares shares, int32_t sideRows = 0);
