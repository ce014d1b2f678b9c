#pragma once
// Knock-out brackets, first-round definitions, the work values of bracket building and the bracket
// dump.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// One node of a bracket. Node 1 is the final, the children of node k are 2k and 2k+1,
// node 0 is the third-place match. A new node is all zero; the bracket builder fills it.
struct TypTournamentShiai {
  int32_t Taisen1 = 0; // upper child node, -1 when nobody can come; at node 0 a player
  int32_t Taisen2 = 0; // lower child node, likewise
  QString ShiaiNo;     // match number as text, "" when the node is no match
  QString Label;       // match label (defaults to the number), "" without a match line
  QString Kekka;       // result text
  int32_t Shousha = 0; // who came out: -1 undecided, 9999 nobody
  QString Shousai;     // detail texts of the match line
  QString Shousai2;
  int32_t Rank = 0;         // seed number of a leaf holding an entrant
  int32_t HyoujiLevel = 0;  // 0 entrant leaf, -1 empty leaf, round at inner nodes
  float HyoujiIchi = 0;     // display row
  bool Insatsuzumi = false; // match marked as printed
  bool ZenkaiInsatsu = false;
};

// One knock-out bracket.
struct TypTournament {
  QString Name;
  int32_t ShumokuIndex = 0;
  int32_t SankaSuu = 0;            // draw size D
  int32_t TournamentNo = 0;        // first finalist position the bracket takes
  int32_t LevelCount = 0;          // rounds + 1
  int32_t SlotCount = 0;           // first-round slots m
  QList<int32_t> SerialSlot;       // 0..D: slot of the k-th entrant line
  QList<int32_t> SeedSlot;         // 0..D: slot of seed s
  QList<int32_t> MatchNode;        // 0..MatchCount: node of match number n
  QList<int32_t> MatchCourt;       // 0..MatchCount: never filled
  int32_t NodeCount = 0;           // index of the last node, 2m-1
  int32_t MatchCount = 0;          // equal to D
  QList<TypTournamentShiai> Shiai; // nodes 0..NodeCount
  int32_t KetteiJuni = 0;          // 0: node 0 decides 3rd and 4th; else two third places
  int32_t PointSuu = 0;
};

// A counted list of whole numbers.
struct TypLongList {
  int32_t Count = 0;
  QList<int32_t> Values;
};

// One first-round definition (初回戦).
struct TypShokaisen {
  int32_t BlockCount = 0; // number of first-round sub-brackets
  int32_t SlotTotal = 0;  // slots of the whole draw
  QString Kind;
  QList<int32_t> SlotOrder; // seed number in each slot, top to bottom
  TypLongList Levels;       // levels of each sub-bracket
};

namespace dModTournament {
struct State {
  int32_t ShokaisenCount = 0;
  QList<TypShokaisen> Shokaisen;

  // Work values of the bracket being built; meaningless between two builds.
  int32_t TournamentLevels = 0;
  int32_t TournamentSlots = 0;
  QList<int32_t> SeedOrder;

  // Index in Tournament of the bracket the results reader is reading.
  int32_t CurTournament = 0;

  // The lines of the bracket dump "Dump.csv": gathered (engaged) only during a layout print run
  // with the dump option, and written whole at its end, so that a failed write leaves the
  // earlier dump. A reset drops a dump left open.
  std::optional<QStringList> DumpFile;
};
inline State state;
inline void reset() { state = {}; }
} // namespace dModTournament

inline auto &ShokaisenCount = dModTournament::state.ShokaisenCount;
inline auto &Shokaisen = dModTournament::state.Shokaisen;
inline auto &TournamentLevels = dModTournament::state.TournamentLevels;
inline auto &TournamentSlots = dModTournament::state.TournamentSlots;
inline auto &SeedOrder = dModTournament::state.SeedOrder;
inline auto &CurTournament = dModTournament::state.CurTournament;
inline auto &DumpFile = dModTournament::state.DumpFile;
