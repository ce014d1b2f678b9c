#pragma once
// State of a league and bracket print run: pages begun, the layout page, the name and club shares
// of a bracket side, the bracket print state, the column geometry of the bracket being printed
// and the drawing rectangle of the next league table or bracket.
//
// Also read by these printers, kept with their own groups: ShozokuHyouji, JunbanHyouji,
// SeedHyouji, ShozokuNaiJunban (dModTaikai.h) and InsatsuShumoku, DrawKind (dModPrint.h).
#include <QString>
#include <array>
#include <cstdint>

// The bracket being printed; its caller sets every field before it prints.
struct TypTournamentInsatsu {
  QString PageMode;        // "左" one side per page, "左右" two sides; any other draws one side
  QString Narabi;          // display mode handed to the entry-name splitter ("並列")
  bool ShowShiaiNo = true; // decided matches keep their match numbers
  bool ShowPoint = false;  // decided matches show their scores
  int32_t PageCount = 0;   // 1, 2, 4, 8 or 16; lowered by the page split to the pages printed
  int32_t TopN = 0;        // N of a top-N bracket, 0 for the whole bracket
  float X1 = 0;            // rectangle in mm: left, right, top, bottom
  float X2 = 0;
  float Y1 = 0;
  float Y2 = 0;
  float TitleSize = 0; // character height of the title, mm
};

// A rectangle in mm: left, right, top, bottom (the order of a layout region's edges).
struct TypDrawArea {
  float X1 = 0;
  float X2 = 0;
  float Y1 = 0;
  float Y2 = 0;
};

// Columns per bracket side: 0/1 names, 2/3 clubs, 4 start of the first-round lines, 5.. rounds.
constexpr int TournamentColumnMax = 19;

namespace dModInsatsu {
struct State {
  int32_t InsatsuPageCount = 0; // pages begun in this run; 0: the next page begins the job
  int32_t CurInsatsuPage = 0;   // layout page being printed
  float NameWidthRate = 0;      // share of a bracket side's width for names
  float ShozokuWidthRate = 0;   // share for clubs
  bool KanaKanji = false;       // bracket names through the alternative-name lookup
  TypTournamentInsatsu TournamentInsatsu;

  // Where the next league table or bracket is drawn.
  TypDrawArea DrawArea;

  // Geometry of the bracket being printed (SetTournamentColumns).
  int32_t TournamentSides = 1;
  float TournamentRowPitch = 0;
  float TournamentTopY = 0;
  float TournamentRoundWidth = 0;
  std::array<std::array<float, TournamentColumnMax>, 2> TournamentColumnX{};
  QString TournamentPageMode;
};
inline State state;
inline void reset() { state = {}; }
} // namespace dModInsatsu

inline auto &InsatsuPageCount = dModInsatsu::state.InsatsuPageCount;
inline auto &CurInsatsuPage = dModInsatsu::state.CurInsatsuPage;
inline auto &NameWidthRate = dModInsatsu::state.NameWidthRate;
inline auto &ShozokuWidthRate = dModInsatsu::state.ShozokuWidthRate;
inline auto &KanaKanji = dModInsatsu::state.KanaKanji;
inline auto &TournamentInsatsu = dModInsatsu::state.TournamentInsatsu;
inline auto &DrawArea = dModInsatsu::state.DrawArea;
inline auto &TournamentSides = dModInsatsu::state.TournamentSides;
inline auto &TournamentRowPitch = dModInsatsu::state.TournamentRowPitch;
inline auto &TournamentTopY = dModInsatsu::state.TournamentTopY;
inline auto &TournamentRoundWidth = dModInsatsu::state.TournamentRoundWidth;
inline auto &TournamentColumnX = dModInsatsu::state.TournamentColumnX;
inline auto &TournamentPageMode = dModInsatsu::state.TournamentPageMode;
