// The results file of the sample tournament (a team league, a singles bracket with a
// third-place match, a doubles bracket), then the places and certificates it decides.
#include "FuzzBatch.h"
#include "FuzzCommon.h"

#include "results/KaiFile.h"
#include "shared/dModTaikai.h"
#include "tournament_data/TaikaiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::BeginInput();
  fuzz::CopySample(QStringLiteral("data/2024市民大会.tai"), fuzz::DataDir());
  fuzz::CopySample(QStringLiteral("data/2024市民大会.dan"), fuzz::DataDir());
  fuzz::CopyCertificateDefinition();
  fuzz::WriteBytes(fuzz::DataDir(), QStringLiteral("2024市民大会.kai"),
                   QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
  DefaultShoujou = QStringLiteral("横書賞状");
  LeagueJuniHantei = QStringLiteral("多勝少敗");
  fuzz::RunGuarded([] {
    ReadTaikaiFile(QStringLiteral("2024市民大会.tai"));
    if (Taikai.ShumokuCount != 3)
      abort(); // the fixed tournament itself must load
    ReadKaiFile();
    fuzz::PlacesAndCertificates();
  });
  return 0;
}
