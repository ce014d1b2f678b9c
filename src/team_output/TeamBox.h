#pragma once
// The tie box of the team-match sheets: one tie inside one cell of a sheet's grid, with the tie
// label, both teams (the winner on the left), their clubs and results, and one row per
// individual match with the players, games won and game scores.
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "shared/dModTeamBox.h"

#include <QString>
#include <array>
#include <cstdint>

// TeamBoxMetrics for the unit p (mm), in the five-game layout when the first individual match of
// team event `ev` has the game code 75 or a code of more than three games, else in the three-game
// layout; TeamRowX and TeamRowY become 0.
void SetTeamMeisaiSize(const TypTeamShumoku &ev, float p);

// Draws the individual match in TeamShiaiMeisai as the row at (TeamRowX, TeamRowY): names, games
// won, the retirement mark, the scores and the brackets around them. TeamRowY is not moved.
void PrintTeamShiaiLine();

// --- what the sheet printers share ---

// Unit of the boxes of one sheet and where a box stands in its cell (mm).
struct TeamBoxPlacement {
  float p = 0;
  float marginX = 0;
  float marginY = 0;
};

// When the unit is lowered to the cell's height: always where the box would not keep a unit's
// margin above and below it (Margin), or only where the box would not fit the cell at all
// (Overflow). Lowered, the unit is the same in both.
enum class TeamBoxFit { Margin, Overflow };

// For cells of W x H and n individual matches: p = 0.9 W / 16, lowered as `fit` says to the unit
// that leaves the box (16p x (3p + 3.6p n)) a unit's margin above and below; the box is centred
// in its cell.
TeamBoxPlacement PlaceTeamBox(float W, float H, int32_t n, TeamBoxFit fit);

// Rows of a box of the event: its individual-match definitions as far as the data hold them, and
// no more than the line-up positions are worked out for (TeamShiaiOffsetMax).
int32_t TeamBoxMatchCount(const TypTeamShumoku &ev);

// Team `no` of the event, null when the event has no such team.
const TypTeam *TeamOf(const TypTeamShumoku &ev, int32_t no);

// The stored name of team `no` of team event `tev` with its participant reference resolved; the
// team is entry `no` of tournament event `shumoku` (-1 when the team event has none). Empty when
// `tev` has no such team.
QString TeamEntrantName(const TypTeamShumoku &tev, int32_t shumoku, int32_t no);

// The team's name as a sheet prints it: TeamEntrantName, the short form when asked for, and the
// school-suffix cut.
QString TeamSheetName(const TypTeamShumoku &tev, int32_t shumoku, int32_t no, bool shortForm);

// The label of tie t (from 0) of block g of tournament event e: "block-number" of the league
// match for a block of the preliminary league, the first bracket's label of match t + 1 for a
// later block, and the number t + 1 when the event has no league or the league or bracket does
// not hold that match; in full width.
QString TeamTieLabel(int32_t e, int32_t g, int32_t t);

// The match of the first bracket numbered `no`, and the league match numbered `no` of league
// block g: the matches that name a team tie; null when the event does not hold them.
const TypTournamentShiai *TieBracketMatch(const TypShumoku &ev, int32_t no);
const TypLeagueShiai *TieLeagueMatch(const TypShumoku &ev, int32_t g, int32_t no);

// The texts of a box heading; entry 0 is the left side.
struct TeamBoxHeading {
  QString label;
  std::array<QString, 2> club;
  std::array<QString, 2> name;
  std::array<QString, 2> result;
};

// The heading of a tie of team event `ev` (of tournament event `shumoku`) with side `leftSide` on
// the left: short names, and the clubs from the stored team texts when `clubs`.
TeamBoxHeading MakeTeamBoxHeading(const TypTeamShumoku &ev, int32_t shumoku,
                                  const TypTeamTaisen &tie, int32_t leftSide, const QString &label,
                                  bool clubs);

// The tie box of tie `taisen` (from 0) of block `block` of team event `ev` in the cell with
// top-left (x0, y0), W x H: TeamShiaiNo, the cell's frame, the heading and one row per individual
// match, side `leftSide` on the left. The rows take the line-up positions TeamShiaiOffset holds.
void PrintTeamBox(const TypTeamShumoku &ev, float x0, float y0, float W, float H,
                  const TeamBoxPlacement &place, int32_t block, int32_t taisen, int32_t leftSide,
                  const TeamBoxHeading &heading);
