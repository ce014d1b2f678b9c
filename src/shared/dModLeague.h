#pragma once
// League records of an event: blocks, their matches and the counted standings, and the finalist
// places.
#include <QList>
#include <QString>
#include <cstdint>

// One league match. Players are block slots (positions in TypLeagueBlock::SankashaNo).
struct TypLeagueShiai {
  int32_t Taisen1 = 0; // slot of the first player
  int32_t Taisen2 = 0; // slot of the second player
  QString ShiaiNo;     // match number as decimal text
  QString Label;       // printed label; the league table falls back to ShiaiNo when empty
  QString Kekka;       // result text as the file gives it
  int32_t Shousha = 0; // slot of the winner
  QString Shousai;     // detail texts, printed in score display mode 3
  QString Shousai2;
};

// Counted standing of one block slot.
struct TypLeagueSeiseki {
  float Kachi = 0;      // wins, halves possible
  float Make = 0;       // losses, halves possible
  int32_t KachiSuu = 0; // whole wins (individual matches won in a team block)
  int32_t MakeSuu = 0;
  int32_t KachiGame = 0;
  int32_t MakeGame = 0;
  int32_t KachiPoint = 0;
  int32_t MakePoint = 0;
  QString Hoshitori; // one mark per slot of the block against that opponent
};

// One block (group) of a league.
struct TypLeagueBlock {
  QString Name;
  bool Dummy = false;         // a dummy block has no matches
  QList<int32_t> MatchShiai;  // element n-1: index in Shiai of match number n
  int32_t SankashaSuu = 0;    // number of participant slots
  QList<int32_t> SankashaNo;  // entry index per slot, -1 for none
  QList<int32_t> Juni;        // rank per slot as the results file gives it (1 = first)
  QList<int32_t> PlayedCount; // matches per slot that the standings count
  int32_t ShiaiCount = 0;
  QList<TypLeagueShiai> Shiai;     // ShiaiCount + 1 elements; the last stays empty
  int32_t PointSuu = 0;            // points value of the game format
  QList<TypLeagueSeiseki> Seiseki; // one per slot
  bool Kesshou =
      false; // a block of the final stage: its slots come from finalists, not draw numbers
};

// The league of an event; the blocks of a final league are kept here too.
struct TypLeague {
  QString Name;
  int32_t BlockCount = 0;
  QList<TypLeagueBlock> Block;
};

// One finalist place of an event.
struct TypKesshouShinshutsusha {
  int32_t Sankasha = 0; // entry index of the finalist
  QString Hyouji;       // display text of the finalist
  QString Group;
  int32_t BlockNo = 0;  // 1-based preliminary block that supplies the finalist
  int32_t Juni = 0;     // rank in that block that qualifies
  int32_t Position = 0; // 0-based position among the entrants of the final stage
};

namespace dModLeague {
// The league records live inside the events; the slot table is a work table.
struct State {
  // Slot table of the event being placed: element s holds block index * 100 + slot index of
  // the s-th preliminary slot counted over the blocks, -1 for none. Rebuilt on every use.
  QList<int32_t> LeagueSlotIndex;
};
inline State state;
inline void reset() { state = {}; }
} // namespace dModLeague

inline auto &LeagueSlotIndex = dModLeague::state.LeagueSlotIndex;
