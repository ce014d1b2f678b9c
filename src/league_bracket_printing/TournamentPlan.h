#pragma once
// The bracket of a トーナメント or 上位 placement of a printed layout: what is printed (the whole
// first bracket of the event or its reduced top-N bracket), the page mode, the name and club
// shares, the score display and the rectangle, then the print and the optional dump.
#include "league_bracket_printing/TournamentColumns.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"

#include <cstdint>

// A bracket with entrants to print: one whose count the results file left without any (or
// beyond any draw, so that its tables were never made) prints nothing.
bool PrintableDraw(const TypTournament &tour);

// Prints event e's first bracket into DrawArea on the current page and following pages, with
// the region's bracket form (only TournamentForm is read; a bracket of three or fewer prints on
// one side), the score display of InsatsuSeigyo.PointHyouji and the shares PlanTournamentShares
// gives for the caller's NameWidthRate and ShozokuWidthRate. topNMinus1 + 1 of 2, 4, …, 128
// below the entrants prints the bracket from its round of the last N on. The print style is
// borrowed in a PrintStyleScope and given back. Afterwards TournamentInsatsu.PageCount is the
// number of pages printed (0 when the event, its bracket or its entrants are missing and nothing
// was printed). With OPTION Dumpトーナメント the whole first bracket is appended to the open
// dump file.
void PrintTournament(int32_t e, int32_t topNMinus1, const TypRyoiki &region);

// The name and club shares of the event's brackets: the caller's, unless the event's groups, its
// longest names and clubs, OPTION YOJ or kana-kanji names call for others.
TournamentShares PlanTournamentShares(const TypShumoku &ev, TournamentShares caller);

// JouiTournament := the bracket of the last n (a power of two below the bracket's entrants):
// a copy of the whole bracket whose nodes 1..2n-1 are its matches from that round on, laid out
// afresh (slots on rows 0..n-1 from the top, each match between its feeders), the standard
// seeding order over their n slots. A slot that no one can come out of (its part of the first
// round is empty) gets no row, like an empty first-round slot, and a bye stands on the row of its
// one side. The whole bracket is not changed.
void MakeJouiTournament(const TypTournament &whole, int32_t n);
