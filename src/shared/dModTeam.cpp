/*
 * Maps tournament events to team records by counting the "団体" events before them, and sets the
 * default signature boxes. Both lookups go through the same bounds check, so they give -1 for the
 * same events.
 */
#include "shared/dModTeam.h"

#include "shared/dModTaikai.h"

#include <algorithm>

void SetTeamKeninDefault() {
  TeamKenin.Value1 = 70;
  TeamKenin.Value2 = 30;
  TeamKenin.Value3 = 70;
  TeamKenin.Value4 = 15;
  TeamKenin.Value5 = 5;
  TeamKenin.Count = 3;
  TeamKenin.Label = {QStringLiteral("勝者"), QStringLiteral("敗者"), QStringLiteral("審判長"),
                     QString()};
  TeamKenin.Flag = 1;
}

namespace {

bool IsTeamEvent(const TypShumoku &e) { return e.Kind == QStringLiteral("団体"); }

// The team record of the team event that has `teamsBefore` team events before it.
int32_t TeamRecord(int32_t teamsBefore) {
  // The stored count and the list length may differ, so the smaller one limits the index.
  if (teamsBefore >= TeamTaikai.ShumokuCount || teamsBefore >= TeamTaikai.Shumoku.size())
    return -1;
  return teamsBefore;
}

int32_t EventCount() {
  return std::min<int32_t>(Taikai.ShumokuCount, int32_t(Taikai.Shumoku.size()));
}

} // namespace

int32_t TeamShumokuIndex(int32_t shumoku) {
  if (shumoku < 0 || shumoku >= EventCount() || !IsTeamEvent(Taikai.Shumoku.at(shumoku)))
    return -1;
  int32_t k = 0;
  for (int32_t i = 0; i < shumoku; ++i)
    if (IsTeamEvent(Taikai.Shumoku.at(i)))
      ++k;
  return TeamRecord(k);
}

QList<int32_t> TeamShumokuIndexes() {
  const int32_t n = EventCount();
  QList<int32_t> out(n, -1);
  int32_t k = 0;
  // Kinds 団体, 単, 団体 with a single record give 0, -1, -1.
  for (int32_t i = 0; i < n; ++i)
    if (IsTeamEvent(Taikai.Shumoku.at(i)))
      out[i] = TeamRecord(k++);
  return out;
}
