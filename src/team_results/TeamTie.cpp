#include "team_results/TeamTie.h"

#include "platform/TextUtil.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "tournament_data/Common.h"

#include <algorithm>
#include <cmath>

namespace {

bool WholeNumber(const QString &s, double &value) {
  if (!platform::IsNumeric(s))
    return false;
  value = platform::ParseNumber(s);
  return std::floor(value) == value;
}

} // namespace

int32_t ShumokuOfTeamEvent(int32_t team) {
  if (team < 0)
    return -1;
  const int32_t n = std::min<int32_t>(Taikai.ShumokuCount, int32_t(Taikai.Shumoku.size()));
  for (int32_t e = 0; e < n; ++e)
    if (TeamShumokuIndex(e) == team)
      return e;
  return -1;
}

bool IsDefaultLoss(const QString &kekka) {
  return TrimBlanks(platform::ToNarrow(kekka)) == QStringLiteral("X");
}

int32_t TeamLeftSide(const QString &kekka0, const QString &kekka1) {
  if (kekka0.isEmpty() && kekka1.isEmpty())
    return 0;
  // A default loss written in either width must not put the team that did not play in the
  // winner's place; the league standings read both forms the same way.
  const bool x0 = IsDefaultLoss(kekka0), x1 = IsDefaultLoss(kekka1);
  if (x0 && x1)
    return 0;
  if (x0)
    return 1;
  if (x1)
    return 0;
  double n0 = 0, n1 = 0;
  if (WholeNumber(kekka0, n0) && WholeNumber(kekka1, n1))
    return n0 <= n1 ? 1 : 0;
  return kekka0 <= kekka1 ? 1 : 0;
}
