#pragma once
// Building a knock-out bracket in memory from its draw size and first-round definition, placing
// the entrants, and the bracket dump.
#include "shared/dModTournament.h"

#include <QString>
#include <cstdint>

struct TypShumoku;

// Draws beyond this are damage: participant indexes stop below 9999.
constexpr int32_t MaxDrawSize = 9998;

// The event CurShumoku names; null when the tournament holds no event of that index.
TypShumoku *CurrentEvent();

// 2m - 1 for the smallest power of two m not below n (m = 1 when n <= 1).
int32_t CountTournamentNodes(int32_t n);

// Seed order of the current event's draw of n: TournamentSlots, TournamentLevels, SeedOrder.
void MakeSeedOrder(int32_t n);

// Adds the first-round definition "n,p1,...,pn" for the current event. False, and nothing is
// added, when its sub-brackets hold more slots than any draw could need (a damaged line).
bool ReadShokaisen(const QString &value);

// SlotTotal and SlotOrder of Shokaisen(index).
void MakeShokaisenOrder(int32_t index);

// Builds the empty bracket; a draw below 2 is left untouched. Makes the bracket's event current.
void SetupTournament(TypTournament &tour);

// The nodes SetupTournament would make for the bracket (its event's first-round definition may
// give it more than its draw needs); 0 when it would build nothing.
int64_t TournamentNodesToBuild(const TypTournament &tour);

// Puts the entrants (or finalists) of the current event into their first-round slots and
// carries them past empty opponents.
void PlaceTournamentEntrants(TypTournament &tour);

// A node of one side (a bye) passes on what its one side brings without a match: that side, a
// child of node k > 0; -1 for a match, a leaf, an empty node, a side that is no child (damage) or a
// node the bracket does not hold.
int32_t OnlySide(const TypTournament &tour, int32_t k);

// Walking up from node k through the byes above it, each of which has the way up as its one side:
// the first node above that is no such bye (the match it feeds); 0 when the byes reach past the
// final or k is not held.
int32_t NodeAboveByes(const TypTournament &tour, int32_t k);

// A one-sided node passes on what its one side brings. The node that decides it: the first node
// down that side with two sides, or the leaf at its end; k itself for any other node, and -1 for
// a node the bracket does not hold. Node 0 holds players, not sides, and is its own. Every node
// held is looked at, so that a top-N bracket looks down into the whole bracket it was cut from;
// a page that draws only the nodes up to `last` stops at the last of them on the way.
int32_t DecidingNode(const TypTournament &tour, int32_t k, int32_t last = INT32_MAX);

// The nodes that decide the final and its two semi-finals, looking down through byes; all -1
// when the bracket has no final. A semi-final side that is a lone entrant is its leaf.
struct DecidingTop {
  int32_t final = -1, upper = -1, lower = -1;
};
DecidingTop DecidingFinalAndSemis(const TypTournament &tour);

// DecidingFinalAndSemis, or nodes 1, 2 and 3 as they stand where it finds no final (a bracket
// not built), for readers that look at those nodes whatever they hold.
DecidingTop FinalAndSemisOrTop(const TypTournament &tour);

// Who comes out of node k: the winner of the node that decides it, whether or not that winner has
// been written into the byes above it; -1 when undecided or outside the node list.
int32_t WinnerOf(const TypTournament &tour, int32_t k);

// Of the players a and b who met in a match won by w, the one who lost: -1 while w is undecided,
// when the other is nobody yet, or when w is neither of them.
int32_t LoserOf(int32_t w, int32_t a, int32_t b);

// The player who lost the match that decides node k, its sides read below any byes; -1 while it
// is undecided, when that node is no match (a lone entrant), or as LoserOf gives. Every node held
// is looked at: a top-two copy ends at the semi-finals and still holds what feeds them.
int32_t LoserAt(const TypTournament &tour, int32_t k);

// With a lone entrant on one side of the final there is one semi-final, and its loser is the
// only player of the third-place match: he passes through it as through a bye. That semi-final
// (below any byes); -1 where both sides of the final are matches, or neither is.
int32_t LoneSemiFinal(const TypTournament &tour);

// Copies the winner of node k up into the one-sided nodes above it.
void CarryWinnerUp(TypTournament &tour, int32_t k);

// Every one-sided node takes the winner of the node below it, from the first round up.
void CarryPastByes(TypTournament &tour);

// Appends the bracket's three tables to the dump being gathered; nothing when there is none.
void WriteTournamentTable(const TypTournament &tour);
