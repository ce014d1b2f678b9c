// The composite-character table 外字定義.txt, then every character it defines looked up and
// printed (with its parts) on a recorder.
#include "FuzzCommon.h"

#include "platform/RecordingPrintDevice.h"
#include "print_library/Gaiji.h"
#include "print_library/PrintLib.h"
#include "shared/dModPrint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::BeginInput();
  fuzz::WriteBytes(fuzz::ProgramDir(), QStringLiteral("外字定義.txt"),
                   QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
  platform::RecordingPrintDevice device;
  fuzz::RunGuarded([&] {
    ReadGaijiTeigi(fuzz::ProgramDir() + QStringLiteral("外字定義.txt"));
    // A table whose count and list differ is a failure, not bad input, so it aborts.
    if (GaijiCount != Gaiji.size())
      abort();
    QString all;
    for (const TypGaiji &g : std::as_const(Gaiji)) {
      // Compared by character, not by index, so a character defined twice may resolve to either
      // entry.
      const int32_t at = FindGaiji(g.Moji);
      if (at < 0 || Gaiji.at(at).Moji != g.Moji || g.PartCount != g.Parts.size())
        abort();
      all += g.Moji;
    }
    InsatsuFont = QStringLiteral("ＭＳ 明朝");
    SetPrintDevice(&device);
    InsatsuStart();
    PrintMoji(10, 10, 8, 8, 9, 0, all);
    PrintMoji(-200, 40, 8, 8, 9, 200, all);
    InsatsuEnd();
  });
  // Runs after the guard, so the pointer to the local recorder is dropped even when ProgramEnded
  // cut the printing short.
  SetPrintDevice(nullptr);
  return 0;
}
