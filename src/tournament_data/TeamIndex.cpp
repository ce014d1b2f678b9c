/*
 * Finds an event's team record by counting the team events before it, which holds only while both
 * lists share one order.
 */
#include "tournament_data/TeamIndex.h"

#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"

int32_t TeamShumokuIndex(int32_t shumoku) {
  const int32_t events = std::min<int32_t>(Taikai.ShumokuCount, int32_t(Taikai.Shumoku.size()));
  if (shumoku < 0 || shumoku >= events)
    return -1;
  const QString dantai = QStringLiteral("団体");
  if (Taikai.Shumoku.at(shumoku).Kind != dantai)
    return -1;
  int32_t k = 0;
  for (int32_t i = 0; i < shumoku; ++i)
    if (Taikai.Shumoku.at(i).Kind == dantai)
      ++k;
  // The smaller of stored count and list size bounds k.
  const int32_t records = std::min<int32_t>(TeamTaikai.ShumokuCount, int32_t(TeamTaikai.Shumoku.size()));
  return k < records ? k : -1;
}
