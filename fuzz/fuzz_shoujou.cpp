// A certificate definition: listed from the program folder and loaded by its display name, then
// the certificates of the sample tournament drawn with it on a recorder.
#include "FuzzBatch.h"
#include "FuzzCommon.h"

#include "results/KaiFile.h"
#include "shared/dModTaikai.h"
#include "tournament_data/TaikaiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::BeginInput();
  for (const char *f : {"data/2024市民大会.tai", "data/2024市民大会.dan", "data/2024市民大会.kai"})
    fuzz::CopySample(QString::fromUtf8(f), fuzz::DataDir());
  fuzz::WriteBytes(fuzz::ProgramDir(), QStringLiteral("賞状見本.cfg"),
                   QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
  fuzz::RunGuarded([] {
    ReadTaikaiFile(QStringLiteral("2024市民大会.tai"));
    ReadKaiFile();
    fuzz::PlacesAndCertificates(false);
  });
  return 0;
}
