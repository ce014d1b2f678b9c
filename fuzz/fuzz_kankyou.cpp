// The suite configuration and the text-template file it names. The input holds ミセトラ.cfg and
// 文章.txt separated by a NUL byte.
#include "FuzzCommon.h"

#include "tournament_data/Kankyou.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QList<QByteArray> files = fuzz::SplitInput(data, size, 2);
  fuzz::BeginInput();
  fuzz::WriteBytes(fuzz::ProgramDir(), QStringLiteral("ミセトラ.cfg"), files[0]);
  if (!files[1].isEmpty())
    fuzz::WriteBytes(fuzz::ProgramDir(), QStringLiteral("文章.txt"), files[1]);
  fuzz::RunGuarded([] { ReadKankyouTeigi(); });
  return 0;
}
