#pragma once
// The pieces of one bracket page that the node walk, the entrant texts and the
// play-off block share. Used inside the bracket page drawer only.
#include "shared/dModTaikai.h"

#include <QString>
#include <cstdint>

namespace tournament_page {

constexpr int32_t Nobody = 9999; // a winner or entrant that is no one
// Line widths in mm: open lines, and the red lines of a winner's way.
constexpr float ThinWidth = 0.15f;
constexpr float ThickWidth = 0.8f;

// Below this a text set smaller to fit is no longer legible (mm).
constexpr float SmallestSize = 1.5f;

// The size of a block `extent` sizes high that fills a room between lines and texts whose blank
// margins it may cover: `room` high for the block at `size`, and `growth` higher for each mm more
// of size (the margins grow with the block's texts). Never above size, nor below SmallestSize
// unless size is.
float SizeToFill(float room, float size, float growth, float extent);

// Sizes and switches worked out once per page, and the values the walk carries
// from node to node.
struct PageSetup {
  const TypShumoku *ev = nullptr;
  int32_t shumoku = -1;   // ev's index among the tournament's events
  float doubleChar = 1;   // games-won texts are drawn this many times the games height
  float nameHeight = 0;   // H
  float numberHeight = 0; // match numbers and schedule texts
  float gamesHeight = 0;
  float scoreHeight = 0;    // base size of game scores
  int32_t startNode = 1;    // first node drawn: KetteiJuni above 1, else 1; 4 under YOJ
  int32_t nittei = -1;      // schedule entry of the event, -1 none
  int32_t nitteiItems = -1; // items of that entry, -1 none
  // OPTION YOJ: a qualifying (予選) event is drawn without its final and semifinals, the four
  // matches below them labelled as qualifiers, and names keep a pitch of their height instead
  // of being spread.
  bool optionYoj = false;
  bool markOtherEvents = false; // players entered in other events get a colour
  bool wordReferences = false;  // undecided references are worded as places and winners
  float trioHeight = 0;         // H3
  float groupHeight = 0;        // H2
  float namePitch = 0;          // P: 0 spreads names over the name column
  int32_t refMode = 0;          // 0 no references, 1 one referenced event, 2 several

  // The walk.
  float pageBottom = 0; // largest node y (mm) drawn on the page; the play-off block goes below
};

// x of column j of side 0 or 1, both clamped to the table.
float ColumnX(int32_t side, int32_t j);

// Result text cut into games won by each side and up to five game scores. A text that cannot be
// cut (not empty, fewer than two colons) gives empty parts.
struct MatchResult {
  QString gamesA, gamesB;
  QString s[5];
  int32_t scoreCount() const; // up to the last score given, at least 1
};
MatchResult SplitResult(const QString &kekka);
// Each game score "a-b" becomes "b-a", for the other side's view.
void ReverseScores(MatchResult &r);

// Size of the game scores of match r: the base size, 0.8 of it for four games, 0.6 for five.
float MatchScoreHeight(const PageSetup &ps, const MatchResult &r);

// Node k (0 the third-place match, 1 the final, ...) of the bracket, or null outside its node
// list.
const TypTournamentShiai *NodeAt(const TypTournament &tour, int32_t k);

// Entrant slot texts: names, clubs, groups and team texts of one entrant at y on a side.
// who is an entry, or a finalist of an event whose bracket takes its league's finalists (Nobody:
// no one). With OPTION 抽選 a draw record of the event for rank replaces the slot; clubs only
// while ShozokuHyouji. A player of a select-list club is set in bold Gothic, borrowed in a
// PrintStyleScope and given back.
struct EntrantStyle {
  bool drawRecord = true; // a draw record may replace the slot
  bool otherEventColours = true;
  bool wordReferences = true;
  bool playOff = false; // the play-off block's own sizes and texts
};
void DrawEntrant(const PageSetup &ps, int32_t who, int32_t rank, int32_t side, float y,
                 const EntrantStyle &style);

// For a first-round node: the block label "n ブロック" of a top-N slot without an entrant, and
// beside the slot its seed (SeedHyouji) or, without that, its line number (JunbanHyouji).
void DrawSlotNumbers(const PageSetup &ps, const TypTournamentShiai &node, int32_t side, float y,
                     bool entrantDrawn);

// A line of the bracket: a won line thick and red, any other thin in the colour of the
// page, each drawn in a print-style scope.
void BracketLine(bool won, float x1, float y1, float x2, float y2);

// Below ps.pageBottom (so after the walk): the caption, then the final (between the winners of
// nodes 2 and 3) or the third-place match (between the semifinal losers) and its players. A
// third-place caption is worded after the places an event of places decides; OPTION 二位決定戦
// adds an empty second-place match below it. Nothing for caption "".
void DrawPlayOff(const PageSetup &ps, const TypTournament &tour, const QString &caption);

} // namespace tournament_page
