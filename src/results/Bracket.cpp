/*
 * Builds an event's bracket as a binary tree in an array and finds winners, losers and deciding
 * matches in it. Node 1 is the root, node k has children 2k and 2k + 1, and the leaves are the
 * last SlotCount nodes; node 0 stands outside the tree. A first-round definition is read and
 * ordered first, then SetupTournament shapes the tree and PlaceTournamentEntrants fills its
 * leaves. The lookups pass through nodes with only one side, which are byes. CurShumoku,
 * SeedOrder, TournamentSlots and TournamentLevels are shared module state.
 */
#include "results/Bracket.h"

#include "results/TaisenData.h"
#include "shared/dModTaikai.h"
#include "tournament_data/Common.h"
#include "tournament_data/ModTaikai.h"

#include <QStringList>
#include <algorithm>
#include <variant>

namespace {

// Levels of one first-round sub-bracket; 2^(p-1) slots.
constexpr int32_t MaxShokaisenLevels = 14;

// Slots of one event's first-round definition: far above any real draw, and a bound on what a
// damaged line can make the reader build.
constexpr int32_t MaxShokaisenSlots = 8192;

// Slots of a sub-bracket of p levels; one of fewer than one level has none.
int32_t SubBracketSlots(int32_t p) {
  // Three levels give 1 << 2 = 4 slots. More than 14 levels count as 14, 8192 slots, which keeps
  // the shift in range.
  return p < 1 ? 0 : 1 << (std::min(p, MaxShokaisenLevels) - 1);
}

bool IsPowerOfTwo(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

// The standard order over m slots: seed s meets seed m + 1 - s in the first round.
QList<int32_t> StandardOrder(int32_t m, int32_t *levels) {
  // Each pass doubles the seeds placed: a new seed is 2k + 1 less the seed it faces. For m = 8 the
  // passes add 2, then 4 and 3, then 8, 5, 6 and 7, giving 1 8 5 4 3 6 7 2 and four levels.
  QList<int32_t> order(std::max(m, 1) + 1, 0);
  order[0] = 1;
  int32_t lv = 1;
  for (int32_t k = 1; k <= m / 2; k *= 2) {
    ++lv;
    const int32_t step = m / k;
    const int32_t sum = 2 * k + 1;
    int32_t i = 0, j = step - 1;
    do {
      // Needed when m is not a power of two: with m = 5 the second pass reaches j = 5, past the
      // last slot.
      if (i < 0 || j < 0 || i >= m || j >= m)
        break;
      order[j] = sum - order[i];
      const int32_t ni = j + step, nj = i + step;
      i = ni;
      j = nj;
    } while (i < m);
  }
  if (levels)
    *levels = lv;
  return order;
}

// The event's first-round definition when it can shape a draw of d: its slots must be a power
// of two that holds every entrant, as the tree is built from pairs.
const TypShokaisen *UsableShokaisen(const TypShumoku &ev, int32_t d) {
  // The pointer returned goes into Shokaisen, so it holds only until that list changes. On null
  // the callers fall back to the standard order.
  const int32_t i = ev.ShokaisenIndex;
  if (i < 0 || i >= ShokaisenCount || i >= Shokaisen.size())
    return nullptr;
  const TypShokaisen &def = Shokaisen[i];
  if (!IsPowerOfTwo(def.SlotTotal) || def.SlotTotal < 2 || def.SlotTotal < d ||
      def.SlotOrder.size() < def.SlotTotal)
    return nullptr;
  return &def;
}

void DumpLine(const QString &line) { DumpFile->append(line); }

} // namespace

TypShumoku *CurrentEvent() {
  if (CurShumoku < 0 || CurShumoku >= Taikai.ShumokuCount || CurShumoku >= Taikai.Shumoku.size())
    return nullptr;
  return &Taikai.Shumoku[CurShumoku];
}

// Rounds n up to a power of two m, then counts m leaves and the m - 1 nodes above them: 5 entrants
// give m = 8 and 15 nodes. The cap on m keeps the result within 32 bits.
int32_t CountTournamentNodes(int32_t n) {
  int32_t m = 1;
  while (m < n && m < (1 << 29))
    m *= 2;
  return 2 * m - 1;
}

// Takes its definition from the current event, so CurShumoku must be set first. Levels include the
// leaves: 8 slots have 4.
void MakeSeedOrder(int32_t n) {
  const TypShumoku *ev = CurrentEvent();
  const TypShokaisen *def = ev ? UsableShokaisen(*ev, n) : nullptr;
  if (def) {
    TournamentSlots = def->SlotTotal;
    SeedOrder = QList<int32_t>(def->SlotTotal + 1, 0);
    for (int32_t i = 0; i < def->SlotTotal; ++i)
      SeedOrder[i] = def->SlotOrder[i];
    int32_t levels = 1;
    for (int32_t m = 1; m < def->SlotTotal; m *= 2)
      ++levels;
    TournamentLevels = levels;
    return;
  }
  const int32_t m = (CountTournamentNodes(n) + 1) / 2;
  TournamentSlots = m;
  SeedOrder = StandardOrder(m, &TournamentLevels);
}

// The value is a block count, then the levels of each block: "3,2,2,3" makes blocks of 2, 2 and 4
// slots. False comes back only for too many slots; with no current event the line is dropped and
// the result is still true.
bool ReadShokaisen(const QString &value) {
  TypShumoku *ev = CurrentEvent();
  if (!ev)
    return true;
  const QStringList fields = value.split(u',');
  TypShokaisen def;
  // The clamp bounds the tables sized from this count, whatever the line says.
  def.BlockCount = std::clamp(ParseLng(fields.value(0), 0), 0, 1 << 12);
  def.Kind = QStringLiteral("初回戦");
  def.Levels.Count = def.BlockCount;
  def.Levels.Values = QList<int32_t>(def.BlockCount + 1, 0);
  int64_t total = 0;
  for (int32_t i = 1; i <= def.BlockCount; ++i) {
    def.Levels.Values[i - 1] = ParseLng(fields.value(i), 0);
    total += SubBracketSlots(def.Levels.Values[i - 1]);
  }
  if (total > MaxShokaisenSlots)
    return false;
  // Its tables are whole numbers, small beside a row of the results file's other tables.
  if (!TakeKaiTableRows((int64_t(def.BlockCount) + total) / 32 + 1))
    return true; // past the file's allowance: left out like a line the reader does not know
  ev->ShokaisenIndex = ShokaisenCount;
  // Cutting the list to the count in use makes the append land at the index just given to the
  // event. MakeShokaisenOrder looks the definition up there, so it has to run after the append.
  Shokaisen.resize(std::max(ShokaisenCount, 0));
  Shokaisen.append(def);
  MakeShokaisenOrder(ShokaisenCount);
  ++ShokaisenCount;
  return true;
}

void MakeShokaisenOrder(int32_t index) {
  if (index < 0 || index >= Shokaisen.size())
    return;
  TypShokaisen &def = Shokaisen[index];
  const auto span = SubBracketSlots;
  const int32_t n = std::min<int32_t>(def.Levels.Count, int32_t(def.Levels.Values.size()));
  int64_t sum = 0;
  for (int32_t i = 0; i < n; ++i)
    sum += span(def.Levels.Values[i]);
  // Beyond the bound the definition has no slots: it shapes no draw.
  if (sum > MaxShokaisenSlots) {
    def.SlotTotal = 0;
    def.SlotOrder.clear();
    return;
  }
  const int32_t total = int32_t(sum);
  def.SlotTotal = total;
  QList<int32_t> order = StandardOrder(total, nullptr);
  order.resize(total);
  def.SlotOrder = order;

  // Top seeds go to the ends of the sub-brackets.
  QList<int32_t> a, b;
  int32_t start = 0;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t width = span(def.Levels.Values[i]);
    if (width == 0)
      continue;
    const int32_t end = start + width - 1;
    // The end with the smaller seed number is the one that should hold a top seed, meaning a seed
    // from 1 to n.
    const int32_t best = def.SlotOrder[start] > def.SlotOrder[end] ? end : start;
    for (int32_t s = start; s <= end; ++s) {
      // List a takes best ends without a top seed, b the other slots that hold one, and the two
      // are swapped in pairs. Levels 2, 2, 3 start as 1 8 | 5 4 | 3 6 7 2 with n = 3; slots 3 and
      // 4 swap, giving 1 8 | 5 3 | 4 6 7 2.
      if (s == best && def.SlotOrder[s] > n)
        a.append(s);
      else if (s != best && def.SlotOrder[s] <= n)
        b.append(s);
    }
    start = end + 1;
  }
  for (qsizetype t = 0; t < std::min(a.size(), b.size()); ++t)
    std::swap(def.SlotOrder[a[t]], def.SlotOrder[b[t]]);
}

// Gives the length SetupTournament will give tour.Shiai, so both must choose the definition alike.
// Five entrants in the standard order need 15 nodes and node 0, 16 in all; a draw that
// SetupTournament refuses needs 0.
int64_t TournamentNodesToBuild(const TypTournament &tour) {
  const int32_t d = tour.SankaSuu;
  if (d < 2 || d > MaxDrawSize)
    return 0;
  const int32_t shumoku = tour.ShumokuIndex;
  if (shumoku < 0 || shumoku >= Taikai.ShumokuCount || shumoku >= Taikai.Shumoku.size())
    return int64_t(CountTournamentNodes(d)) + 1;
  const TypShokaisen *def = UsableShokaisen(Taikai.Shumoku[shumoku], d);
  return int64_t(CountTournamentNodes(def ? def->SlotTotal : d)) + 1;
}

void SetupTournament(TypTournament &tour) {
  const int32_t d = tour.SankaSuu;
  if (d < 2 || d > MaxDrawSize)
    return;
  // This stays set on return. CurrentEvent and MakeSeedOrder read it below, and
  // PlaceTournamentEntrants relies on it afterwards.
  CurShumoku = tour.ShumokuIndex;
  const TypShumoku *ev = CurrentEvent();
  const TypShokaisen *def = ev ? UsableShokaisen(*ev, d) : nullptr;
  // The tree holds d - 1 matches; node 0 is counted as one more.
  tour.MatchCount = d;
  tour.NodeCount = CountTournamentNodes(def ? def->SlotTotal : d);
  tour.PointSuu = 21;
  tour.SerialSlot = QList<int32_t>(d + 1, 0);
  tour.SeedSlot = QList<int32_t>(d + 1, 0);
  tour.Shiai = QList<TypTournamentShiai>(tour.NodeCount + 1);
  tour.MatchNode = QList<int32_t>(tour.MatchCount + 1, 0);
  tour.MatchCourt = QList<int32_t>(tour.MatchCount + 1, 0);
  MakeSeedOrder(d);
  tour.LevelCount = TournamentLevels;
  tour.SlotCount = TournamentSlots;
  const int32_t m = tour.SlotCount;
  auto &node = tour.Shiai;

  int32_t c = 0;
  for (int32_t i = 0; i < m; ++i) {
    const int32_t seed = i < SeedOrder.size() ? SeedOrder[i] : 0;
    TypTournamentShiai &leaf = node[m + i];
    leaf.Taisen1 = -1;
    leaf.Taisen2 = -1;
    leaf.Shousha = -1;
    if (seed > d || seed < 1) {
      // A negative HyoujiIchi marks an empty slot for the pass over the levels below.
      leaf.HyoujiLevel = -1;
      leaf.HyoujiIchi = -1;
    } else {
      ++c;
      tour.SerialSlot[c] = i;
      tour.SeedSlot[seed] = i;
      leaf.Rank = seed;
      leaf.HyoujiLevel = 0;
      leaf.HyoujiIchi = float(c - 1);
    }
  }

  int32_t level = 0;
  for (int32_t w = m; w > 0; w /= 2) {
    ++level;
    int32_t parent = w / 2;
    for (int32_t i = w; i <= 2 * w - 1; i += 2) {
      TypTournamentShiai &p = node[parent];
      const float ru = node[i].HyoujiIchi;
      const float rl = node[i + 1].HyoujiIchi;
      // With one side empty the parent takes the other side's position and becomes a bye. If both
      // are empty the negative position passes up, so the next node skips this one too.
      if (ru < 0) {
        p.HyoujiIchi = rl;
        p.Taisen1 = -1;
        p.Taisen2 = i + 1;
      } else if (rl < 0) {
        p.HyoujiIchi = ru;
        p.Taisen1 = i;
        p.Taisen2 = -1;
      } else {
        p.HyoujiIchi = (ru + rl) / 2;
        p.Taisen1 = i;
        p.Taisen2 = i + 1;
      }
      p.HyoujiLevel = level;
      p.Shousha = -1;
      ++parent;
    }
  }

  // Must follow the loop above, whose last pass (w = 1) writes node 0 as if it were the root's
  // parent. Its match number d comes after the tree's d - 1, and MatchNode[d] stays 0, which
  // points here.
  TypTournamentShiai &third = node[0];
  third.HyoujiIchi = float(d) + 0.5f;
  third.Taisen1 = -1;
  third.Taisen2 = -1;
  third.ShiaiNo = NumberText(d);

  QList<int32_t> perLevel(tour.LevelCount + 2, 0);
  auto isMatch = [&](int32_t k) { return node[k].Taisen1 >= 0 && node[k].Taisen2 >= 0; };
  for (int32_t k = 1; k <= tour.NodeCount; ++k)
    if (isMatch(k) && node[k].HyoujiLevel >= 0 && node[k].HyoujiLevel < perLevel.size())
      ++perLevel[node[k].HyoujiLevel];
  // Numbers rise from the first round to the final, but nodes are visited from the root down, so
  // each new level steps back by its own match count. With 5 entrants the final gets 4, the next
  // level 2 and 3, and the one first-round match 1.
  int32_t remaining = d, current = 99, number = 0;
  for (int32_t k = 1; k <= tour.NodeCount; ++k) {
    if (!isMatch(k))
      continue;
    if (node[k].HyoujiLevel != current) {
      current = node[k].HyoujiLevel;
      remaining -= perLevel.value(current, 0);
      number = std::max(remaining - 1, 0);
    }
    ++number;
    node[k].ShiaiNo = NumberText(number);
    if (number < tour.MatchNode.size())
      tour.MatchNode[number] = k;
  }
}

// Stores each entrant's index as the Shousha of a leaf. The index refers to Shinshutsusha when the
// event has any, otherwise to Sankasha. CurShumoku must still be the event this bracket was set up
// for.
void PlaceTournamentEntrants(TypTournament &tour) {
  const int32_t d = tour.SankaSuu;
  const TypShumoku *ev = CurrentEvent();
  // Tables made for another count (one given again beyond any draw keeps the earlier tables) are
  // left alone; the count is compared wide, as the file may give the largest a field holds.
  if (d < 2 || !ev || tour.Shiai.size() != tour.NodeCount + 1 ||
      tour.SerialSlot.size() != qsizetype(d) + 1)
    return;
  const int32_t m = tour.SlotCount;
  auto &node = tour.Shiai;
  auto place = [&](int32_t line, int32_t who) {
    const int32_t leaf = m + tour.SerialSlot[line];
    if (leaf < m || leaf > tour.NodeCount)
      return;
    node[leaf].Shousha = who;
  };
  if (ev->ShinshutsuCount > 0) {
    const int32_t n = std::min<int32_t>(ev->ShinshutsuCount, int32_t(ev->Shinshutsusha.size()));
    for (int32_t j = 0; j < n; ++j) {
      const int32_t p = ev->Shinshutsusha[j].Position;
      if (p >= tour.TournamentNo && p < tour.TournamentNo + d)
        place(p + 1 - tour.TournamentNo, j);
    }
  } else {
    const int32_t n = std::min<int32_t>(ev->SankashaCount, int32_t(ev->Sankasha.size()));
    for (int32_t j = 0; j < n; ++j) {
      int32_t b = ev->Sankasha[j].Bangou;
      if (b >= ev->KumiawaseSuu)
        b = -1;
      // A draw number the bracket has no line for gets no slot.
      if (b >= 0 && b < d)
        place(b + 1, j);
    }
  }
  CarryPastByes(tour);
}

namespace {

// Every node held counts: a top-N bracket cut from a whole one keeps the nodes below its own.
bool HoldsNode(const TypTournament &tour, int32_t k) { return k >= 0 && k < tour.Shiai.size(); }

} // namespace

// Gives the one child that passes through a bye, or -1 for a match or a leaf. A side returned is
// greater than k, so a walk down by this function always ends.
int32_t OnlySide(const TypTournament &tour, int32_t k) {
  if (k <= 0 || !HoldsNode(tour, k))
    return -1;
  const TypTournamentShiai &n = tour.Shiai[k];
  const int32_t side = n.Taisen1 >= 0 && n.Taisen2 < 0   ? n.Taisen1
                       : n.Taisen2 >= 0 && n.Taisen1 < 0 ? n.Taisen2
                                                         : -1;
  // Sides are children; anything else is not a way down.
  return side == 2 * k || side == 2 * k + 1 ? side : -1;
}

// Climbs while k is its parent's only side and returns the first ancestor where it is not, or 0.
// With 5 entrants leaf 8 passes node 4 and gets node 2.
int32_t NodeAboveByes(const TypTournament &tour, int32_t k) {
  if (k <= 0 || !HoldsNode(tour, k))
    return 0;
  for (int32_t up = k / 2; up >= 1; k = up, up /= 2)
    if (OnlySide(tour, up) != k)
      return up;
  return 0;
}

// Goes down through byes to a match or a leaf, so the result need not be a match. A side numbered
// above last ends the walk early.
int32_t DecidingNode(const TypTournament &tour, int32_t k, int32_t last) {
  if (!HoldsNode(tour, k))
    return -1;
  for (int32_t side = OnlySide(tour, k); side >= 0 && side <= last && HoldsNode(tour, side);
       side = OnlySide(tour, k))
    k = side;
  return k;
}

// Byes at the top can put the real final below node 1, so the semi-finals are sought under the
// node found. When that node has no children in the table, the default value is returned.
DecidingTop DecidingFinalAndSemis(const TypTournament &tour) {
  DecidingTop top;
  const int32_t f = DecidingNode(tour, 1);
  if (f < 0 || !HoldsNode(tour, 2 * f + 1))
    return top;
  top.final = f;
  top.upper = DecidingNode(tour, 2 * f);
  top.lower = DecidingNode(tour, 2 * f + 1);
  return top;
}

DecidingTop FinalAndSemisOrTop(const TypTournament &tour) {
  const DecidingTop top = DecidingFinalAndSemis(tour);
  return top.final >= 0 ? top : DecidingTop{1, 2, 3};
}

// Also -1 when the winner is neither side: winner 3 of 3 and 7 gives 7, winner 5 gives -1.
int32_t LoserOf(int32_t w, int32_t a, int32_t b) {
  if (w < 0)
    return -1;
  const int32_t other = w == a ? b : w == b ? a : -1;
  return other < 0 ? -1 : other;
}

// Reads the node that decides k, so the answer does not depend on the byes above it having been
// filled.
int32_t WinnerOf(const TypTournament &tour, int32_t k) {
  const int32_t real = DecidingNode(tour, k);
  return real >= 0 ? tour.Shiai[real].Shousha : -1;
}

namespace {

// A node with two sides: a match, played or not.
bool IsMatchNode(const TypTournament &tour, int32_t k) {
  return k > 0 && HoldsNode(tour, k) && tour.Shiai[k].Taisen1 >= 0 && tour.Shiai[k].Taisen2 >= 0;
}

} // namespace

// The entrants of a match are the winners of its two sides, found through WinnerOf because a side
// may itself be a bye.
int32_t LoserAt(const TypTournament &tour, int32_t k) {
  const int32_t real = DecidingNode(tour, k);
  if (!IsMatchNode(tour, real))
    return -1;
  const TypTournamentShiai &match = tour.Shiai[real];
  return LoserOf(match.Shousha, WinnerOf(tour, match.Taisen1), WinnerOf(tour, match.Taisen2));
}

// With 3 entrants in the order 1 4 3 2, node 2 is a bye and node 3 is returned. Two semi-final
// matches, or none, give -1.
int32_t LoneSemiFinal(const TypTournament &tour) {
  const DecidingTop top = DecidingFinalAndSemis(tour);
  const bool upper = IsMatchNode(tour, top.upper), lower = IsMatchNode(tour, top.lower);
  return upper == lower ? -1 : upper ? top.upper : top.lower;
}

// Fills only the byes between k and the next match, never that match: with 5 entrants leaf 8 fills
// node 4 and stops below node 2.
void CarryWinnerUp(TypTournament &tour, int32_t k) {
  if (k <= 0 || !HoldsNode(tour, k))
    return;
  const int32_t match = NodeAboveByes(tour, k);
  for (int32_t up = k / 2; up > match; up /= 2)
    tour.Shiai[up].Shousha = tour.Shiai[k].Shousha;
}

// Refreshes every bye in the tree, where CarryWinnerUp follows one path. A side with no winner yet
// passes its -1 up as well.
void CarryPastByes(TypTournament &tour) {
  // Children come after their parents, so one pass from the last node up carries every chain.
  for (int32_t k = std::min<int32_t>(tour.NodeCount, int32_t(tour.Shiai.size()) - 1); k >= 1; --k)
    if (const int32_t side = OnlySide(tour, k); side >= 0 && HoldsNode(tour, side))
      tour.Shiai[k].Shousha = tour.Shiai[side].Shousha;
}

void WriteTournamentTable(const TypTournament &tour) {
  // DumpLine uses DumpFile without a check, so this test has to come first.
  if (!DumpFile)
    return;
  DumpLine(QStringLiteral("【トーナメント】"));
  DumpLine(QStringLiteral(
      "名称,種目コード,参加数,レベル数,シード数,対戦数,試合数,決定順位,ポイント数,対戦ブロック数"));
  DumpLine(
      JoinVarArrayCsv({tour.Name, tour.ShumokuIndex, tour.SankaSuu, tour.LevelCount, tour.SlotCount,
                       tour.NodeCount, tour.MatchCount, tour.KetteiJuni, tour.PointSuu}));
  DumpLine(QString());
  DumpLine(QStringLiteral("No.,対戦コード連番,対戦コードランク,対戦コード試合順,試合順コート割付"));
  // value() gives 0 past the end of a list, so shorter tables still fill their columns.
  for (int32_t i = 0; i <= tour.MatchCount; ++i)
    DumpLine(
        JoinVarArrayCsv({i, int32_t(tour.SerialSlot.value(i)), int32_t(tour.SeedSlot.value(i)),
                         int32_t(tour.MatchNode.value(i)), int32_t(tour.MatchCourt.value(i))}));
  DumpLine(QString());
  DumpLine(QStringLiteral(
      "No.,対戦1,対戦2,試合番号,対戦結果,勝者,ランク,表示レベル,表示位置,印刷済み,前回印刷"));
  for (int32_t i = 0; i <= tour.NodeCount && i < tour.Shiai.size(); ++i) {
    const TypTournamentShiai &n = tour.Shiai[i];
    DumpLine(JoinVarArrayCsv({i, n.Taisen1, n.Taisen2, n.ShiaiNo, n.Kekka, n.Shousha, n.Rank,
                              n.HyoujiLevel, n.HyoujiIchi, n.Insatsuzumi, n.ZenkaiInsatsu}));
  }
}
