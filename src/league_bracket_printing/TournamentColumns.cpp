#include "league_bracket_printing/TournamentColumns.h"

#include "shared/dModInsatsu.h"
#include "shared/dModTaikai.h"
#include "tournament_data/ModTaikai.h"

#include <algorithm>

namespace {

// Rounds that the page split hides: one per halving of the bracket across pages, plus one.
int32_t HiddenRounds(int32_t pages) {
  int32_t h = 1;
  for (int32_t p = 2; p <= pages; p *= 2)
    ++h;
  return h;
}

} // namespace

void SetTournamentColumns(int32_t sankaSuu, int32_t levelCount, int32_t ketteiJuni, float factor,
                          TournamentShares shares, int32_t sideRows) {
  const TypTournamentInsatsu &ti = TournamentInsatsu;
  TournamentPageMode = ti.PageMode;
  const int32_t S = TournamentPageMode == QStringLiteral("左右") ? 2 : 1;
  TournamentSides = S;
  // A page count below 1 would divide by zero; such a plan prints on one page.
  const int32_t P = std::max<int32_t>(ti.PageCount, 1);
  const int32_t E = std::max<int32_t>(sankaSuu, 0);
  const int32_t K = ketteiJuni;

  const float W = (ti.X2 - ti.X1) / float(S);
  int32_t R = std::max((S * P + E - 1) / (S * P), sideRows);
  // The pages that carry the caption of the final or of the third-place match.
  if ((K == 0 && P == 1) || (!KesshouLabel.isEmpty() && K < 2 && P == 2))
    R += 2;
  // With OPTION 二位決定戦 an empty second-place bracket stands under the third-place match and
  // reaches 4.5 rows below the last line; without rows of its own it would run off the page.
  const bool thirdPlacePage = K == 0 && (P == 1 || (P == 2 && !KesshouLabel.isEmpty()));
  if (thirdPlacePage && IsOption(QStringLiteral("二位決定戦")))
    R += 3;
  // A bracket without entrants and without caption rows still gets one row, not a zero divide.
  R = std::max<int32_t>(R, 1);

  TournamentRowPitch = (ti.Y2 - ti.Y1 - 5) / float(R);
  TournamentTopY = ti.Y1 + 5 + TournamentRowPitch / 2;

  const int32_t H = HiddenRounds(P);
  const int32_t Lv = std::max<int32_t>(levelCount, 1);
  // Too many pages for a small bracket leave no round to divide the width among; one is taken.
  const int32_t rounds = std::max<int32_t>(Lv + 2 - S - H, 1);
  TournamentRoundWidth = (W - shares.name * W - shares.club * W - 2) / float(rounds);
  const float step = TournamentRoundWidth * factor;
  const int32_t last = std::min<int32_t>(Lv - S + 6, TournamentColumnMax - 1);

  auto &L = TournamentColumnX[0];
  L[0] = ti.X1;
  L[1] = L[0] + shares.name * W;
  L[2] = L[1] + 1;
  L[3] = L[2] + shares.club * W;
  L[4] = L[3] + 1;
  for (int32_t j = 5; j <= last; ++j)
    L[j] = L[j - 1] + step;

  if (S != 2)
    return;
  auto &Rt = TournamentColumnX[1];
  Rt[3] = ti.X2;
  Rt[2] = Rt[3] - shares.club * W;
  Rt[1] = Rt[2] - 1;
  Rt[0] = Rt[1] - shares.name * W;
  Rt[4] = Rt[0] - 1;
  for (int32_t j = 5; j <= last; ++j)
    Rt[j] = Rt[j - 1] - step;
}
