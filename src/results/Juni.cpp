#include "results/Juni.h"

#include "results/Bracket.h"
#include "results/SankashaRef.h"
#include "results/TaisenData.h"
#include "shared/dModTaikai.h"

#include <algorithm>
#include <array>

using results_detail::RefChain;

namespace {

constexpr int32_t Nobody = 9999;

bool IsParticipant(int32_t p) { return p >= 0 && p < Nobody; }

// Winners of a bracket seen from the final down, with every bye looked through: node 1 is the
// match that decides the final, the children of node k are the matches (or entrants) that bring
// its two sides, node 0 the third-place match. -1 for a node the bracket does not have. For a
// bracket whose byes stand only beside entrants this is the bracket's own heap.
struct Winners {
  static constexpr int32_t n = 63; // enough for places 17 to 32
  std::array<int32_t, n + 1> w;
  std::array<int32_t, n + 1> below; // the bracket's node behind each one
  explicit Winners(const TypTournament &t) {
    below.fill(-1);
    w.fill(-1);
    const int32_t last = std::min<int32_t>(t.NodeCount, int32_t(t.Shiai.size()) - 1);
    if (last < 1)
      return;
    below[0] = 0;
    below[1] = DecidingNode(t, 1);
    for (int32_t k = 1; 2 * k + 1 <= n; ++k)
      if (below[k] >= 1 && 2 * below[k] + 1 <= last) {
        below[2 * k] = DecidingNode(t, 2 * below[k]);
        below[2 * k + 1] = DecidingNode(t, 2 * below[k] + 1);
      }
    for (int32_t k = 0; k <= n; ++k)
      if (below[k] >= 0)
        w[k] = t.Shiai[below[k]].Shousha;
  }
  int32_t operator()(int32_t k) const { return k >= 0 && k <= n ? w[k] : -1; }
  bool isMatch(int32_t k) const { return 2 * k + 1 <= n && below[2 * k] >= 0; }
  // The side of node k that is not its winner; -1 while undecided or when nobody lost there.
  int32_t loser(int32_t k) const { return LoserOf((*this)(k), (*this)(2 * k), (*this)(2 * k + 1)); }
};

// Places 1 to 4 of a decided final.
void FourPlaces(const Winners &W, int32_t ketteiJuni, std::array<int32_t, 4> &p) {
  p[0] = W(1);
  p[1] = W.loser(1);
  if (W(2) >= 0)
    p[2] = W.loser(2);
  if (W(3) >= 0)
    p[3] = W.loser(3);
  // Third is the semi-final loser who lost to the champion.
  if (p[1] == W(2))
    std::swap(p[2], p[3]);
  if (p[2] < 0) {
    p[2] = p[3];
    p[3] = -1;
  }
  if (ketteiJuni == 0 && W(0) >= 0 && W(0) != p[2]) {
    p[3] = p[2];
    p[2] = W(0);
  }
}

// Provisional places while the final is open.
void OpenFinalPlaces(const Winners &W, std::array<int32_t, 4> &p) {
  if (W(2) >= 0) {
    p[0] = W(2);
    p[2] = W.loser(2);
    const int s = p[2] >= 0 ? 3 : 2;
    if (W(3) >= 0) {
      p[1] = W(3);
      p[s] = W.loser(3);
    } else {
      p[1] = W(6);
      p[s] = W(7);
    }
  } else if (W(3) >= 0) {
    p[0] = W(3);
    p[2] = W.loser(3);
    const int s = p[2] >= 0 ? 3 : 2;
    p[1] = W(4);
    p[s] = W(5);
  } else {
    int next = 0;
    for (const int32_t k : {4, 6, 5, 7})
      if (W(k) >= 0 && next < 4)
        p[next++] = W(k);
  }
}

// A finalist place turned into its entry: the first entry of the same display text, else the
// finalist's own entry; -1 when neither exists.
int32_t FinalistEntry(int32_t shumoku, int32_t f, const QString &hyouji) {
  const TypShumoku &ev = Taikai.Shumoku[shumoku];
  const int32_t entries = std::min<int32_t>(ev.SankashaCount, int32_t(ev.Sankasha.size()));
  for (int32_t k = 0; k < entries; ++k)
    if (ev.Sankasha[k].Hyouji == hyouji)
      return k;
  const int32_t own = ev.Shinshutsusha[f].Sankasha;
  return IsEntryOf(shumoku, own) ? own : -1;
}

bool IsFinalistOf(const TypShumoku &ev, int32_t f) {
  return f >= 0 && f < ev.ShinshutsuCount && f < ev.Shinshutsusha.size();
}

bool ValidEvent(int32_t shumoku) {
  return shumoku >= 0 && shumoku < Taikai.ShumokuCount && shumoku < Taikai.Shumoku.size();
}

} // namespace

void GetNyushouJuni(int32_t shumoku, int32_t block, QList<int32_t> &places, QStringList *names,
                    QStringList *extras) {
  std::array<int32_t, 4> p{-1, -1, -1, -1};
  if (ValidEvent(shumoku)) {
    const TypShumoku &ev = Taikai.Shumoku[shumoku];
    if (ev.HasYosenLeague > 0 && ev.TournamentCount == 0) {
      const TypLeague &lg = ev.YosenLeague;
      if (block >= 0 && block < lg.BlockCount && block < lg.Block.size()) {
        const TypLeagueBlock &blk = lg.Block[block];
        const int32_t slotTotal = std::clamp<int32_t>(
            blk.SankashaSuu, 0, int32_t(std::min(blk.SankashaNo.size(), blk.Juni.size())));
        for (int32_t k = 0; k < slotTotal; ++k) {
          const int32_t r = blk.Juni[k];
          if (r < 1 || r > 4)
            continue;
          for (int32_t i = r - 1; i < 4; ++i)
            if (p[i] < 0) {
              p[i] = IsEntryOf(shumoku, blk.SankashaNo[k]) ? blk.SankashaNo[k] : -1;
              break;
            }
        }
      }
    } else if (ev.TournamentCount == 1 && !ev.Tournament.isEmpty()) {
      const Winners W(ev.Tournament[0]);
      if (W(1) >= 0)
        FourPlaces(W, ev.Tournament[0].KetteiJuni, p);
      else
        OpenFinalPlaces(W, p);
      // The bracket holds finalists or entries; a place is always an entry or nobody.
      for (int32_t &place : p) {
        if (!IsParticipant(place)) {
          place = -1;
        } else if (ev.ShinshutsuCount > 0) {
          place = IsFinalistOf(ev, place)
                      ? FinalistEntry(shumoku, place, ev.Shinshutsusha[place].Hyouji)
                      : -1;
        } else if (!IsEntryOf(shumoku, place)) {
          place = -1;
        }
      }
    }
  }
  places.resize(std::max<qsizetype>(places.size(), 4));
  if (names)
    names->resize(std::max<qsizetype>(names->size(), 4));
  if (extras)
    extras->resize(std::max<qsizetype>(extras->size(), 4));
  for (int i = 0; i < 4; ++i) {
    places[i] = p[i];
    const TypSankasha *e = p[i] >= 0 ? &Taikai.Shumoku[shumoku].Sankasha[p[i]] : nullptr;
    if (names)
      (*names)[i] = e ? e->Hyouji : QString();
    if (extras)
      (*extras)[i] = e ? e->Extra : QString();
  }
}

namespace results_detail {

void GetTournamentJuni(int32_t shumoku, int32_t n, QList<int32_t> &places, QStringList &names,
                       RefChain &chain) {
  n = std::min(n, 32);
  if (n < 1)
    return;
  places.resize(std::max<qsizetype>(places.size(), n));
  names.resize(std::max<qsizetype>(names.size(), n));
  std::array<int32_t, 32> p;
  p.fill(-1);
  if (ValidEvent(shumoku) && Taikai.Shumoku[shumoku].TournamentCount == 1 &&
      !Taikai.Shumoku[shumoku].Tournament.isEmpty()) {
    const TypTournament &t = Taikai.Shumoku[shumoku].Tournament[0];
    Winners W(t);
    if (W(1) < 0) {
      // An open match counts as won by its upper side, so every place gets a candidate.
      for (int32_t k = 7; k >= 1; --k)
        if (W.isMatch(k) && W(k) < 0)
          W.w[k] = W(2 * k);
    }
    if (W(1) >= 0) {
      std::array<int32_t, 4> four{-1, -1, -1, -1};
      FourPlaces(W, t.KetteiJuni, four);
      for (int i = 0; i < 4; ++i)
        p[i] = IsParticipant(four[i]) ? four[i] : -1;
    }
    // A loser of a later round takes the place after the one who beat them.
    auto round = [&](int32_t first, int32_t known) {
      for (int32_t k = first; k < 2 * first; k += 2) {
        const int32_t a = W(k), b = W(k + 1);
        if (!IsParticipant(a) || !IsParticipant(b))
          continue;
        for (int32_t j = 0; j < known; ++j) {
          if (p[j] == a) {
            p[j + known] = b;
            break;
          }
          if (p[j] == b) {
            p[j + known] = a;
            break;
          }
        }
      }
    };
    if (n >= 5)
      round(8, 4);
    if (n >= 9)
      round(16, 8);
    if (n >= 17)
      round(32, 16);
  }

  for (int32_t i = 0; i < n; ++i) {
    places[i] = -1;
    names[i].clear();
    if (!ValidEvent(shumoku) || !IsParticipant(p[i]))
      continue;
    const TypShumoku &ev = Taikai.Shumoku[shumoku];
    if (ev.ShinshutsuCount > 0) {
      if (!IsFinalistOf(ev, p[i]))
        continue;
      const TypKesshouShinshutsusha &f = ev.Shinshutsusha[p[i]];
      names[i] = f.Group.isEmpty() ? f.Hyouji : f.Hyouji + u'[' + f.Group + u']';
      QString extra;
      const int32_t cuts = chain.cuts;
      const QString resolved = Resolve(f.Hyouji, extra, shumoku, f.Sankasha, chain);
      chain.cuts = cuts;
      places[i] = FinalistEntry(shumoku, p[i], resolved);
    } else {
      if (!IsEntryOf(shumoku, p[i]))
        continue;
      const TypSankasha &e = ev.Sankasha[p[i]];
      QString extra = e.Extra;
      places[i] = p[i];
      // A text that stays unresolved keeps the group of its own entry, not the previous place's.
      const QString groupBefore = chain.group;
      chain.group = e.Group;
      const int32_t cuts = chain.cuts;
      names[i] = Resolve(e.Hyouji, extra, shumoku, p[i], chain);
      if (chain.cuts != cuts) {
        // The name leads back to a reference still being resolved: it names nobody yet.
        chain.cuts = cuts;
        names[i].clear();
        chain.group = groupBefore;
      } else if (!chain.group.isEmpty()) {
        names[i] += u'[' + chain.group + u']';
      }
    }
  }
}

} // namespace results_detail

void GetTournamentJuni(int32_t shumoku, int32_t n, QList<int32_t> &places, QStringList &names) {
  RefChain chain;
  chain.group = CurGroup;
  results_detail::GetTournamentJuni(shumoku, n, places, names, chain);
  CurGroup = chain.group;
}
