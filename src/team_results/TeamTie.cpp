#include "team_results/TeamTie.h"

#include "platform/TextUtil.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"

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

int32_t TeamLeftSide(const QString &kekka0, const QString &kekka1) {
  const QString x = QStringLiteral("Ｘ");
  if (kekka0.isEmpty() && kekka1.isEmpty())
    return 0;
  if (kekka0 == x && kekka1 == x)
    return 0;
  if (kekka0 == x)
    return 1;
  if (kekka1 == x)
    return 0;
  double n0 = 0, n1 = 0;
  if (WholeNumber(kekka0, n0) && WholeNumber(kekka1, n1))
    return n0 <= n1 ? 1 : 0;
  return kekka0 <= kekka1 ? 1 : 0;
}
