// The tournament file with its detail and furigana files. The input holds the three files one
// after another, separated by NUL bytes: .tai, .dan, .kan.
#include "FuzzCommon.h"

#include "tournament_data/TaikaiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QList<QByteArray> files = fuzz::SplitInput(data, size, 3);
  fuzz::BeginInput();
  fuzz::WriteBytes(fuzz::DataDir(), QStringLiteral("fuzz.tai"), files[0]);
  if (!files[1].isEmpty())
    fuzz::WriteBytes(fuzz::DataDir(), QStringLiteral("fuzz.dan"), files[1]);
  if (!files[2].isEmpty())
    fuzz::WriteBytes(fuzz::DataDir(), QStringLiteral("fuzz.kan"), files[2]);
  fuzz::RunGuarded([] { ReadTaikaiFile(QStringLiteral("fuzz.tai")); });
  return 0;
}
