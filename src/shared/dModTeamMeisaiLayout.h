#pragma once
// The team-sheet layout the team print commands use: the order of the sheets, the print area on
// the page and the grid of tie boxes. Set in the team-sheet layout dialog; lives for the run.
#include <QString>
#include <cstdint>

struct TypTeamMeisaiLayout {
  QString Order;  // "種目連記" running order, "ブロック" block order
  float Left = 0; // print area, mm from the paper's top-left corner
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
  int32_t Cols = 0; // tie boxes across a page; 0 until the dialog first opens
  int32_t Rows = 0; // tie boxes down a page
};

namespace dModTeamMeisaiLayout {
struct State {
  TypTeamMeisaiLayout TeamMeisaiLayout;
};
inline State state;
inline void reset() { state = {}; }
} // namespace dModTeamMeisaiLayout

inline auto &TeamMeisaiLayout = dModTeamMeisaiLayout::state.TeamMeisaiLayout;
