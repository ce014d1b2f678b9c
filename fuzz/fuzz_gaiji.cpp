// The composite-character table 外字定義.txt, then a lookup of every character it defines.
#include "FuzzCommon.h"

#include "print_library/Gaiji.h"
#include "shared/dModPrint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::BeginInput();
  fuzz::WriteBytes(fuzz::ProgramDir(), QStringLiteral("外字定義.txt"),
                   QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
  fuzz::RunGuarded([] {
    ReadGaijiTeigi(fuzz::ProgramDir() + QStringLiteral("外字定義.txt"));
    if (GaijiCount != Gaiji.size())
      abort();
    for (const TypGaiji &g : std::as_const(Gaiji))
      if (FindGaiji(g.Moji) < 0 || g.PartCount != g.Parts.size())
        abort();
  });
  return 0;
}
