#pragma once
// Work tables of the participant roster and of the entry exports; filled and emptied within one
// call of the roster or the export.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// One roster row: 複種目, 単種目, 氏名, 所属 of the first player, 単種目, 氏名, 所属 of the second.
using TypMeiboRow = std::array<QString, 7>;
// One singles row of the roster: event abbreviation, name, club.
using TypMeiboTanRow = std::array<QString, 3>;

namespace dModMeibo {
struct State {
  QList<TypMeiboRow> MeiboFuku;   // the rows of the current group, doubles pairs first
  int32_t MeiboFukuCount = 0;     // doubles rows collected for the current group
  QList<TypMeiboTanRow> MeiboTan; // singles entrants of the current group
  int32_t MeiboTanCount = 0;
  std::array<float, 9> MeiboColX{}; // x of the 9 column edges of the printed table, mm

  // The persons of the entry exports, in order of first appearance.
  int32_t IchiranCount = 0;
  QList<int32_t> IchiranSex; // 1 male, 2 female
  QStringList IchiranName;
  QStringList IchiranClub;
  QStringList IchiranGroup;
  QList<QList<int32_t>> IchiranMark; // per person, the events played, in event order
  QStringList IchiranExtra;
};
inline State state;
inline void reset() { state = {}; }
} // namespace dModMeibo

inline auto &MeiboFuku = dModMeibo::state.MeiboFuku;
inline auto &MeiboFukuCount = dModMeibo::state.MeiboFukuCount;
inline auto &MeiboTan = dModMeibo::state.MeiboTan;
inline auto &MeiboTanCount = dModMeibo::state.MeiboTanCount;
inline auto &MeiboColX = dModMeibo::state.MeiboColX;
inline auto &IchiranCount = dModMeibo::state.IchiranCount;
inline auto &IchiranSex = dModMeibo::state.IchiranSex;
inline auto &IchiranName = dModMeibo::state.IchiranName;
inline auto &IchiranClub = dModMeibo::state.IchiranClub;
inline auto &IchiranGroup = dModMeibo::state.IchiranGroup;
inline auto &IchiranMark = dModMeibo::state.IchiranMark;
inline auto &IchiranExtra = dModMeibo::state.IchiranExtra;
