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

int32_t TeamShumokuIndex(int32_t shumoku) {
  const int32_t n = std::min<int32_t>(Taikai.ShumokuCount, int32_t(Taikai.Shumoku.size()));
  if (shumoku < 0 || shumoku >= n || Taikai.Shumoku.at(shumoku).Kind != QStringLiteral("団体"))
    return -1;
  int32_t k = 0;
  for (int32_t i = 0; i < shumoku; ++i)
    if (Taikai.Shumoku.at(i).Kind == QStringLiteral("団体"))
      ++k;
  if (k >= TeamTaikai.ShumokuCount || k >= TeamTaikai.Shumoku.size())
    return -1;
  return k;
}
