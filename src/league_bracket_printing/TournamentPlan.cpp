#include "league_bracket_printing/TournamentPlan.h"

#include "league_bracket_printing/SeedOrder.h"
#include "league_bracket_printing/TournamentBracket.h"
#include "print_library/PrintStyle.h"
#include "results/Bracket.h"
#include "shared/dModInsatsu.h"
#include "shared/dModKumiawase.h"
#include "shared/dModLayout.h"
#include "tournament_data/ModTaikai.h"

#include <algorithm>

namespace {

int32_t TopNSize(int64_t count) {
  for (int32_t n = 2; n <= 128; n *= 2)
    if (count == n)
      return n;
  return 0;
}

int32_t Log2(int32_t n) {
  int32_t l = 0;
  while ((1 << (l + 1)) <= n)
    ++l;
  return l;
}

bool HasOpenBracket(const TypShumoku &ev, int32_t i) {
  return ev.Sankasha.value(i).Hyouji.contains(u'（');
}

} // namespace

TournamentShares PlanTournamentShares(const TypShumoku &ev, TournamentShares caller) {
  const int32_t name = ev.MaxNameLen;
  const int32_t club = ev.MaxClubLen;
  TournamentShares s = caller;
  if (ev.MaxGroupLen > 0) {
    s = {0.35f, 0.15f};
  } else if (name > club) {
    if (club > 0)
      s = {0.25f, 0.25f};
    else if (!IsOption(QStringLiteral("(TEAM)")))
      s = {0, name > 5 ? 0.5f : 0.3f};
    else if (HasOpenBracket(ev, 0) || HasOpenBracket(ev, 1))
      s = {0.35f, 0.15f};
    else
      s = {name > 5 ? 0.5f : 0.3f, 0};
  } else if (name == 0) {
    s = {0.3f, 0};
  }
  if (IsOption(QStringLiteral("YOJ")) || KanaKanji)
    s = {0.4f, 0.1f};
  return s;
}

void MakeJouiTournament(const TypTournament &whole, int32_t n) {
  JouiTournament = whole;
  TypTournament &t = JouiTournament;
  t.SankaSuu = n;
  t.SlotCount = n;
  t.MatchCount = n;
  t.NodeCount = 2 * n - 1;
  t.LevelCount = Log2(n) + 1;
  if (t.Shiai.size() < 2 * n)
    t.Shiai.resize(2 * n);
  // A block that no one can come out of (the first round left it empty) gets no slot, as an empty
  // first-round slot gets no row; the slots below stand one row higher.
  QList<bool> empty(n, false);
  float row = 0;
  QList<float> rows(n, -1);
  for (int32_t k = n; k < 2 * n; ++k) {
    empty[k - n] = t.Shiai.at(k).HyoujiIchi < 0;
    if (!empty[k - n])
      rows[k - n] = row++;
  }
  for (int32_t k = 2 * n - 1; k >= 1; --k) {
    TypTournamentShiai &node = t.Shiai[k];
    node.HyoujiLevel = t.LevelCount - 1 - Log2(k);
    if (k >= n) {
      node.HyoujiIchi = rows.at(k - n);
      if (empty.at(k - n))
        node.HyoujiLevel = -1;
      continue;
    }
    // A match with one empty side is a bye: it stands on the row of the side that has a player.
    const float upper = t.Shiai.at(2 * k).HyoujiIchi, lower = t.Shiai.at(2 * k + 1).HyoujiIchi;
    node.HyoujiIchi = upper < 0 ? lower : lower < 0 ? upper : (upper + lower) / 2;
  }
  const QList<int32_t> order = StandardSeedOrder(n);
  if (t.SeedSlot.size() < n + 1)
    t.SeedSlot.resize(n + 1);
  for (int32_t slot = 0; slot < order.size(); ++slot)
    t.SeedSlot[order.at(slot)] = slot;
}

bool PrintableDraw(const TypTournament &tour) {
  return tour.SankaSuu >= 1 && tour.SankaSuu <= MaxDrawSize;
}

void PrintTournament(int32_t e, int32_t topNMinus1, const TypRyoiki &region) {
  // The red lines and their widths end with the bracket.
  const PrintStyleScope bracket;
  TypTournamentInsatsu &ti = TournamentInsatsu;
  const int32_t n = TopNSize(int64_t(topNMinus1) + 1);
  // An event the tournament does not hold, or one without a bracket or entrants, prints nothing.
  if (e < 0 || e >= Taikai.ShumokuCount || e >= Taikai.Shumoku.size()) {
    ti.PageCount = 0;
    return;
  }
  InsatsuShumoku = e;
  TypShumoku &ev = Taikai.Shumoku[e];
  if (ev.TournamentCount < 1 || ev.Tournament.isEmpty() || !PrintableDraw(ev.Tournament.at(0))) {
    ti.PageCount = 0;
    return;
  }
  TypTournament &whole = ev.Tournament[0];
  const int32_t d = whole.SankaSuu;
  const bool reduced = 0 < n && n < d;

  // The bracket actually printed decides whether two sides can be filled.
  const int32_t printed = reduced ? n : d;
  // A bracket of three or fewer fills one side; a region without a known form prints in no mode.
  const TypPageForm *form = PageFormOf(printed <= 3 ? 0 : region.TournamentForm);
  ti.PageCount = form ? form->Pages : 1;
  ti.PageMode = form ? form->Mode : QString();
  ti.Narabi = QStringLiteral("並列");

  const TournamentShares shares = PlanTournamentShares(ev, {NameWidthRate, ShozokuWidthRate});

  ti.X1 = DrawArea.X1;
  ti.X2 = DrawArea.X2;
  ti.Y1 = DrawArea.Y1;
  ti.Y2 = DrawArea.Y2;
  ti.TitleSize = 4.0f;
  switch (InsatsuSeigyo.PointHyouji) {
  case 0:
  case 3:
    ti.ShowPoint = true;
    ti.ShowShiaiNo = false;
    break;
  case 1:
    ti.ShowPoint = false;
    ti.ShowShiaiNo = true;
    break;
  case 2:
    ti.ShowPoint = false;
    ti.ShowShiaiNo = false;
    break;
  default:
    break; // an unknown mode keeps what the last bracket used
  }
  ti.TopN = n;

  if (reduced) {
    MakeJouiTournament(whole, n);
    PrintTournamentBracket(JouiTournament, -1, shares);
  } else {
    PrintTournamentBracket(whole, -1, shares);
  }

  if (IsOption(QStringLiteral("Dumpトーナメント")))
    WriteTournamentTable(whole);
}
