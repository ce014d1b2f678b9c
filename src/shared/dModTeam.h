#pragma once
// Team events: individual-match definitions, member divisions, teams with members and line-ups,
// blocks of ties with their results; the team-sheet state and the signature boxes.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The member divisions of a team event, as parallel lists (one element per division).
struct TypMemberWaku {
  int32_t Count = 0;
  QStringList Name;
  QStringList Flags;        // per individual match "1" when the division's members play in it
  QList<int32_t> MaxCount;  // most members one team may list
  QList<int32_t> WorkCount; // slots each team's member list of the division holds
};

// One individual-match definition of a tie.
struct TypTeamKousei {
  QString Label;    // row label of the team sheets
  QString Label2;   // row header of the HTML tie page
  QString Kind;     // "単", "複" or "３"
  QString GameCode; // game-format code (points and games)
};

// The members of one team in one division.
struct TypTeamMember {
  int32_t Count = 0;     // members listed
  int32_t LineStart = 0; // Count before the latest member line; a reading line applies from here
  QStringList Name;      // WorkCount slots; an empty name ends the list for printing
  QStringList Yomi;      // readings, parallel to Name
};

// One line-up of a team.
struct TypTeamOrder {
  int32_t No = 0;     // number of the tie the line-up is for
  QStringList Senshu; // players by position
};

// One team (team i is entry i of the event).
struct TypTeam {
  QString Name;
  int32_t DivCount = 0;        // member lists, 0 until the detail file names the team
  QList<TypTeamMember> Member; // one per division
  int32_t OrderCount = 0;
  QList<TypTeamOrder> Order;
};

// The result of one individual match of a tie; side 0 first.
struct TypTeamShiaiKekka {
  std::array<QString, 2> GameKachi; // games won per side; "X" = forfeited
  std::array<QString, 5> Score;     // games 1 to 5 as "a-b", "" when not played
};

// One tie between two teams.
struct TypTeamTaisen {
  std::array<int32_t, 2> TeamNo{};  // team of each side; equal numbers = not set up
  std::array<int32_t, 2> OrderNo{}; // line-up of each side
  QString Kekka0;                   // individual matches won by side 0, "Ｘ" lost without playing
  QString Kekka1;
  int32_t ShiaiCount = 0;
  QList<TypTeamShiaiKekka> Shiai; // parallel to the event's definitions
};

// One block of ties.
struct TypTeamBlock {
  QString Name;
  int32_t TaisenCount = 0;
  QList<TypTeamTaisen> Taisen;
};

// One team event.
struct TypTeamShumoku {
  QString Name;
  QString Ryakugou; // abbreviation from the team-match detail file
  TypMemberWaku Waku;
  int32_t KouseiCount = 0;
  QList<TypTeamKousei> Kousei;
  int32_t TeamCount = 0;
  QList<TypTeam> Team;
  int32_t BlockCount = 0; // league blocks first, then the brackets
  QList<TypTeamBlock> Block;
  bool Insatsu = true; // print this event's team sheets
  bool Kaipage = true; // start its sheets on a new page
  bool Kaigyou = true; // start its sheets on a new row
};

// All team events of the open tournament, in the order of the team events.
struct TypTeamTaikai {
  int32_t ShumokuCount = 0;
  QList<TypTeamShumoku> Shumoku;
};

// Signature boxes of the team result sheet (kept so that a rewrite of the tournament file keeps
// them).
struct TypTeamKenin {
  float Value1 = 0;
  float Value2 = 0;
  float Value3 = 0;
  float Value4 = 0;
  float Value5 = 0;
  int32_t Count = 0;            // captions in use
  std::array<QString, 4> Label; // box captions
  int32_t Flag = 0;
};

// Display record of one individual match of the tie being output; left side first.
struct TypTeamShiaiMeisai {
  QString TaisenNo; // copy of TeamShiaiNo
  QString Kind;
  QString Hidari1;
  QString Hidari2;
  QString Hidari3;
  QString Migi1;
  QString Migi2;
  QString Migi3;
  std::array<QString, 2> GameKachi;
  std::array<QString, 5> Score;
  QString KikenSide; // "右", "左" or "" : the side that retired
};

// Line-up positions kept per individual match of the current team event.
constexpr int TeamShiaiOffsetMax = 25;

namespace dModTeam {
struct State {
  TypTeamTaikai TeamTaikai;
  TypTeamKenin TeamKenin;

  // Withdrawal mark of the team-match sheets.
  QString KikenMark;

  // Line-up position of the first player of each individual match of the current team event.
  std::array<int32_t, TeamShiaiOffsetMax> TeamShiaiOffset{};

  int32_t CurTeamShumoku = 0; // team event being output
  QString TeamShiaiNo;        // 1-based number of the tie being output, as text
  int32_t CurTeamTaisen = 0;  // 0-based tie selected by the last match-record fill
  TypTeamShiaiMeisai TeamShiaiMeisai;
};
inline State state;
inline void reset() { state = {}; }
} // namespace dModTeam

inline auto &TeamTaikai = dModTeam::state.TeamTaikai;
inline auto &TeamKenin = dModTeam::state.TeamKenin;
inline auto &KikenMark = dModTeam::state.KikenMark;
inline auto &TeamShiaiOffset = dModTeam::state.TeamShiaiOffset;
inline auto &CurTeamShumoku = dModTeam::state.CurTeamShumoku;
inline auto &TeamShiaiNo = dModTeam::state.TeamShiaiNo;
inline auto &CurTeamTaisen = dModTeam::state.CurTeamTaisen;
inline auto &TeamShiaiMeisai = dModTeam::state.TeamShiaiMeisai;

// Sets every field of TeamKenin to the boxes a tournament file that names none gets: 勝者, 敗者
// and 審判長.
void SetTeamKeninDefault();

// The team record of tournament event `shumoku`: team records are kept one per "団体" event, in
// the order of the events, so this is the number of team events before it. -1 when the event is
// no team event or has no record.
int32_t TeamShumokuIndex(int32_t shumoku);

// TeamShumokuIndex of every event at once, for a reader that looks it up line by line.
QList<int32_t> TeamShumokuIndexes();
