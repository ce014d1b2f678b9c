#pragma once
// State of the team-match sheets: the measures of a tie box, the row being drawn and the cell at
// which the last sheet printer stopped.
#include <array>
#include <cstdint>

// Offsets (mm) from the box's left edge and the top of its current row, and sizes, all multiples
// of the sheet's unit.
struct TypTeamBoxMetrics {
  float NameLeftX = 0;    // left side's names
  float NameRightX = 0;   // right side's names
  float NameLeftEnd = 0;  // right edge of the left side's names
  float NameRightEnd = 0; // right edge of the right side's names
  float NamePairY1 = 0;   // first name line of a doubles or three-player row
  float NamePairY2 = 0;   // second name line of a doubles row
  float NameSingleY = 0;  // name line of a singles row
  float NameSize = 0;
  float GamesLeftX = 0; // games won of the left side
  float GamesRightX = 0;
  float GamesY = 0;
  float GamesSize = 0;     // games won and the retirement mark
  float BracketLeftX = 0;  // upright of the left score bracket
  float BracketRightX = 0; // base of the right score bracket
  float BracketTop = 0;
  float BracketCut = 0; // height of the brackets' slanted ends
  float RowHeight = 0;  // height of the brackets
  float ScoreX = 0;
  std::array<float, 5> ScoreY{}; // ScoreY[0] == 0 marks the five-game layout
  float ScoreSize = 0;
};

namespace dModTeamBox {
struct State {
  float TeamRowX = 0; // left edge of the box being drawn
  float TeamRowY = 0; // top of its current row
  TypTeamBoxMetrics TeamBoxMetrics;
  int32_t TeamBoxCount = 0; // cell index at which the last team-sheet call stopped
};
inline State state;
inline void reset() { state = {}; }
} // namespace dModTeamBox

inline auto &TeamRowX = dModTeamBox::state.TeamRowX;
inline auto &TeamRowY = dModTeamBox::state.TeamRowY;
inline auto &TeamBoxMetrics = dModTeamBox::state.TeamBoxMetrics;
inline auto &TeamBoxCount = dModTeamBox::state.TeamBoxCount;
