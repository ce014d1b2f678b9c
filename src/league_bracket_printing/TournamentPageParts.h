#pragma once
// The pieces of one bracket page that the node walk, the entrant texts and the
// play-off block share. Used inside the bracket page drawer only.
#include "shared/dModTaikai.h"

#include <QString>
#include <cstdint>

namespace tournament_page {

constexpr int32_t Nobody = 9999;
constexpr float ThinWidth = 0.15f;
constexpr float ThickWidth = 0.8f;

// Sizes and switches worked out once per page, and the values the walk carries
// from node to node.
struct PageSetup {
  const TypShumoku *ev = nullptr;
  int32_t shumoku = -1;   // ev's index among the tournament's events
  float doubleChar = 1;   // games-won texts are drawn this many times the games height
  float nameHeight = 0;   // H
  float numberHeight = 0; // match numbers and schedule texts
  float gamesHeight = 0;
  float scoreHeight = 0; // base size of game scores
  int32_t startNode = 1;
  int32_t nittei = -1;      // schedule entry of the event, -1 none
  int32_t nitteiItems = -1; // items of that entry, -1 none
  // OPTION YOJ: a qualifying (予選) event is drawn from its last four matches,
  // labelled as qualifiers, and names are spread at their height.
  bool optionYoj = false;
  bool markOtherEvents = false; // players entered in other events get a colour
  bool wordReferences = false;  // undecided references are worded as places and winners
  float trioHeight = 0;         // H3
  float groupHeight = 0;        // H2
  float namePitch = 0;          // P: 0 spreads names over the name column
  int32_t refMode = 0;          // 0 no references, 1 one referenced event, 2 several

  // The walk.
  float pageBottom = 0; // largest node y drawn on the page
};

// x of column j of a side, j clamped to the table.
float ColumnX(int32_t side, int32_t j);

// Result text cut into games won by each side and up to five game scores. A
// text that cannot be cut (not empty, fewer than two colons) gives empty parts.
struct MatchResult {
  QString gamesA, gamesB;
  QString s[5];
  int32_t scoreCount() const;
};
MatchResult SplitResult(const QString &kekka);
void ReverseScores(MatchResult &r);

// Size of the game scores of a match with this many scores.
float MatchScoreHeight(const PageSetup &ps, const MatchResult &r);

// Node k of the bracket, or null outside its node list.
const TypTournamentShiai *NodeAt(const TypTournament &tour, int32_t k);
int32_t ShoushaOf(const TypTournament &tour, int32_t k);

// Entrant slot texts: names, clubs, groups and team texts of one entrant at y
// on a side.
struct EntrantStyle {
  bool drawRecord = true; // a draw record may replace the slot
  bool otherEventColours = true;
  bool wordReferences = true;
  bool playOff = false; // the play-off block's own sizes and texts
};
void DrawEntrant(const PageSetup &ps, int32_t who, int32_t rank, int32_t side, float y,
                 const EntrantStyle &style);

// Block label of a top-N bracket and the entry number, for a drawn node.
void DrawSlotNumbers(const PageSetup &ps, const TypTournamentShiai &node, int32_t side, float y,
                     bool entrantDrawn);

// A line of the bracket: a won line thick and red, any other thin in the colour
// of the page.
void BracketLine(bool won, float x1, float y1, float x2, float y2);

// The caption, the final or third-place match and its players below the
// bracket.
void DrawPlayOff(const PageSetup &ps, const TypTournament &tour, const QString &caption);

} // namespace tournament_page
