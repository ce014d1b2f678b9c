/*
 * Seats the entries of each event in the slots of its preliminary league blocks by draw number,
 * and later copies ranked slots into the finalist places of the bracket. Both steps work directly
 * on Taikai and trust no count on its own: each is cut to the size of the list it describes.
 * LeagueSlotIndex is shared scratch state that is rebuilt for each league event, so after a run
 * over several events it describes the last of them. The finalist step reads the win and loss sums
 * in Seiseki, so the standings have to be counted before it runs.
 */
#include "results/LeagueSlots.h"

#include "platform/TextUtil.h"
#include "results/TaisenData.h"
#include "shared/dModTaikai.h"
#include "tournament_data/ModTaikai.h"

#include <QHash>
#include <QList>
#include <algorithm>

namespace {

int32_t EventCount() {
  return std::min<int32_t>(Taikai.ShumokuCount, int32_t(Taikai.Shumoku.size()));
}

int32_t BlockCountOf(const TypLeague &lg) {
  return std::clamp<int32_t>(lg.BlockCount, 0, int32_t(lg.Block.size()));
}

int32_t SlotCountOf(const TypLeagueBlock &blk) {
  return std::clamp<int32_t>(blk.SankashaSuu, 0,
                             int32_t(std::min({blk.SankashaNo.size(), blk.Juni.size()})));
}

// The draw number indexes LeagueSlotIndex directly, from 0. With two preliminary blocks of 4 and 3
// slots, draw number 5 finds 1 * 100 + 1 = 101 and so takes block 1, slot 1. If two entries share
// a draw number, the later one keeps the slot.
void AssignEvent(int32_t shumoku) {
  TypShumoku &ev = Taikai.Shumoku[shumoku];
  if (ev.HasYosenLeague <= 0)
    return;
  TypLeague &lg = ev.YosenLeague;
  // Only preliminary blocks are numbered by draw number; final-stage blocks keep the members
  // the file gave them.
  LeagueSlotIndex.clear();
  const int32_t blocks = BlockCountOf(lg);
  for (int32_t b = 0; b < blocks; ++b) {
    TypLeagueBlock &blk = lg.Block[b];
    if (blk.Kesshou)
      continue;
    const int32_t slotTotal = SlotCountOf(blk);
    for (int32_t i = 0; i < slotTotal; ++i) {
      // The packing holds 100 slotTotal a block; a slot beyond cannot be addressed.
      LeagueSlotIndex.append(i < 100 ? b * 100 + i : -1);
      blk.SankashaNo[i] = -1;
    }
  }
  const int32_t entries = std::min<int32_t>(ev.SankashaCount, int32_t(ev.Sankasha.size()));
  for (int32_t j = 0; j < entries; ++j) {
    int32_t d = ev.Sankasha[j].Bangou;
    if (d >= ev.KumiawaseSuu)
      d = -1;
    if (d < 0 || d >= LeagueSlotIndex.size())
      continue;
    const int32_t c = LeagueSlotIndex[d];
    if (c < 0)
      continue;
    lg.Block[c / 100].SankashaNo[c % 100] = j;
  }
}

// Fills the finalist places `places` (in place order), all of them supplied by block b.
void FillFinalists(int32_t shumoku, int32_t b, const QList<int32_t> &places) {
  TypShumoku &ev = Taikai.Shumoku[shumoku];
  const TypLeagueBlock &blk = ev.YosenLeague.Block[b];
  const int32_t slotTotal = std::min<int32_t>(SlotCountOf(blk), int32_t(blk.Seiseki.size()));
  if (blk.SankashaSuu <= 0 || slotTotal <= 0)
    return; // a block without slotTotal supplies nobody
  int32_t unnumbered = 0;
  const int32_t matches = std::clamp<int32_t>(blk.ShiaiCount, 0, int32_t(blk.Shiai.size()));
  for (int32_t k = 0; k < matches; ++k)
    if (ParseDbl(blk.Shiai[k].Label, 0) == 0)
      ++unnumbered;
  // Each match labelled zero takes one game from two slots, so this is the average number per
  // slot. With 4 slots and 2 such matches it is 1, and a slot is finished at 4 - 1 - 1 = 2
  // results.
  const int32_t share = int32_t(platform::RoundHalfEven(2.0 * unnumbered / blk.SankashaSuu));
  for (const int32_t j : places) {
    TypKesshouShinshutsusha &p = ev.Shinshutsusha[j];
    for (int32_t i = 0; i < slotTotal; ++i) {
      const int32_t e = blk.SankashaNo[i];
      if (!IsEntryOf(shumoku, e))
        continue;
      const TypLeagueSeiseki &st = blk.Seiseki[i];
      // Exact float comparison works because the sums are built from shares of 1 and 0.5. A dummy
      // block passes without it, since MakeLeagueTable never counts one.
      const bool finished = blk.Dummy || st.Kachi + st.Make == float(blk.SankashaSuu - 1 - share);
      // The first finished slot with the wanted rank wins; without one, the place keeps its old
      // values.
      if (!finished || blk.Juni[i] != p.Juni)
        continue;
      p.Sankasha = e;
      p.Hyouji = ev.Sankasha[e].Hyouji;
      p.Group = ev.Sankasha[e].Group;
      break;
    }
  }
}

} // namespace

void AssignLeagueSlots(int32_t shumoku) {
  const int32_t n = EventCount();
  for (int32_t i = 0; i < n; ++i)
    if (shumoku < 0 || i == shumoku)
      AssignEvent(i);
}

void SetKesshouShinshutsusha(int32_t shumoku, int32_t block) {
  const int32_t n = EventCount();
  for (int32_t i = 0; i < n; ++i) {
    if (shumoku >= 0 && i != shumoku)
      continue;
    const TypShumoku &ev = Taikai.Shumoku[i];
    if (ev.TournamentCount <= 0)
      continue;
    // The places are gathered by their block first: a walk over every place for every block
    // takes minutes for counts a file can give.
    const int32_t blocks = BlockCountOf(ev.YosenLeague);
    const int32_t places = std::min<int32_t>(ev.ShinshutsuCount, int32_t(ev.Shinshutsusha.size()));
    QHash<int32_t, QList<int32_t>> byBlock;
    for (int32_t j = 0; j < places; ++j) {
      // BlockNo counts from 1. Each place lands in one list only, so the unspecified order of the
      // hash does not affect the result.
      const int32_t b = ev.Shinshutsusha[j].BlockNo - 1;
      if (b >= 0 && b < blocks && (block < 0 || b == block))
        byBlock[b].append(j);
    }
    for (auto it = byBlock.cbegin(); it != byBlock.cend(); ++it)
      FillFinalists(i, it.key(), it.value());
  }
}
