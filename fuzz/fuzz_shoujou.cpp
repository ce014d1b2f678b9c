// A certificate definition: listed from the program folder, then loaded by its display name.
#include "FuzzCommon.h"

#include "certificates/ShoujouCfg.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::BeginInput();
  fuzz::WriteBytes(fuzz::ProgramDir(), QStringLiteral("賞状見本.cfg"),
                   QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
  fuzz::RunGuarded([] {
    EnumShoujouCfg();
    if (ShoujouDefCount < 1)
      return;
    Taikai.Shoujou = ShoujouDefList.at(0).Name;
    LoadShoujouCfg();
  });
  return 0;
}
