// The results file of the sample tournament (a team league, a singles bracket with a
// third-place match, a doubles bracket), followed by the places of every event and block, which
// walk the tables the results file built.
#include "FuzzCommon.h"

#include "results/Juni.h"
#include "results/KaiFile.h"
#include "shared/dModTaikai.h"
#include "tournament_data/TaikaiFile.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::BeginInput();
  fuzz::CopySample(QStringLiteral("data/2024市民大会.tai"), fuzz::DataDir());
  fuzz::CopySample(QStringLiteral("data/2024市民大会.dan"), fuzz::DataDir());
  fuzz::WriteBytes(fuzz::DataDir(), QStringLiteral("2024市民大会.kai"),
                   QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
  DefaultShoujou = QStringLiteral("横書賞状");
  LeagueJuniHantei = QStringLiteral("多勝少敗");
  fuzz::RunGuarded([] {
    ReadTaikaiFile(QStringLiteral("2024市民大会.tai"));
    if (Taikai.ShumokuCount != 3)
      abort(); // the fixed tournament itself must load
    ReadKaiFile();
    for (int32_t e = 0; e < Taikai.ShumokuCount; ++e) {
      const int32_t blocks = std::max<int32_t>(1, Taikai.Shumoku[e].YosenLeague.BlockCount);
      for (int32_t b = 0; b < blocks; ++b) {
        QList<int32_t> places;
        QStringList names, extras;
        GetNyushouJuni(e, b, places, &names, &extras);
      }
    }
  });
  return 0;
}
