// The tournament file with its detail and furigana files. The input holds the three files one
// after another, separated by NUL bytes: .tai, .dan, .kan. The sample results file is read
// over the loaded tournament (its events and entries need not match), then the places and
// certificates it decides.
#include "FuzzBatch.h"
#include "FuzzCommon.h"

#include "results/KaiFile.h"
#include "tournament_data/TaikaiFile.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QList<QByteArray> files = fuzz::SplitInput(data, size, 3);
  fuzz::BeginInput();
  fuzz::WriteBytes(fuzz::DataDir(), QStringLiteral("fuzz.tai"), files[0]);
  if (!files[1].isEmpty())
    fuzz::WriteBytes(fuzz::DataDir(), QStringLiteral("fuzz.dan"), files[1]);
  if (!files[2].isEmpty())
    fuzz::WriteBytes(fuzz::DataDir(), QStringLiteral("fuzz.kan"), files[2]);
  fuzz::CopySample(QStringLiteral("data/2024市民大会.kai"), fuzz::DataDir());
  QFile::rename(fuzz::DataDir() + QStringLiteral("2024市民大会.kai"),
                fuzz::DataDir() + QStringLiteral("fuzz.kai"));
  fuzz::CopyCertificateDefinition();
  fuzz::RunGuarded([] {
    ReadTaikaiFile(QStringLiteral("fuzz.tai"));
    ReadKaiFile();
    fuzz::PlacesAndCertificates();
  });
  return 0;
}
