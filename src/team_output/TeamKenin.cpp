/*
 * Resets the shared signature-box record to fixed starting values.
 */
#include "team_output/TeamKenin.h"

#include "shared/dModTeam.h"

void SetTeamKeninDefault() {
  TeamKenin.Value1 = 70;
  TeamKenin.Value2 = 30;
  TeamKenin.Value3 = 70;
  TeamKenin.Value4 = 15;
  TeamKenin.Value5 = 5;
  // Matches the three labels filled below; the fourth stays empty.
  TeamKenin.Count = 3;
  TeamKenin.Label = {QStringLiteral("勝者"), QStringLiteral("敗者"), QStringLiteral("審判長"), QString()};
  TeamKenin.Flag = 1;
}
