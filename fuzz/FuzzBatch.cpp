/*
 * Walks the places of each event and block, then builds and prints certificates from the globals a
 * loaded tournament left. The definition has to load before the rows are made, and the print
 * device is set before the paper.
 */
#include "FuzzBatch.h"

#include "FuzzCommon.h"

#include "certificates/Nyushou.h"
#include "certificates/PrintShoujou.h"
#include "certificates/ShoujouCfg.h"
#include "platform/RecordingPrintDevice.h"
#include "print_library/PrintLib.h"
#include "results/Juni.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "tournament_data/Meishou.h"

#include <QStringList>

namespace fuzz {

void CopyCertificateDefinition() {
  // Without its frame picture: a missing picture is skipped, and decoding it is not our code.
  CopySample(QStringLiteral("賞状横書.cfg"), ProgramDir());
}

void PlacesAndCertificates(bool sampleDefinition) {
  for (int32_t e = 0; e < Taikai.ShumokuCount && e < Taikai.Shumoku.size(); ++e) {
    // A block count of 0 still gives one pass, with block 0.
    const int32_t blocks = std::max<int32_t>(1, Taikai.Shumoku[e].YosenLeague.BlockCount);
    for (int32_t b = 0; b < blocks; ++b) {
      QList<int32_t> places;
      QStringList names, extras;
      GetNyushouJuni(e, b, places, &names, &extras);
    }
  }
  InitJuniName();
  if (sampleDefinition)
    Taikai.Shoujou = QStringLiteral("横書賞状");
  else if (ShoujouDefCount > 0)
    Taikai.Shoujou = ShoujouDefList.at(0).Name;
  if (!LoadShoujouCfg()) {
    if (sampleDefinition)
      abort();
    return;
  }
  MojiTemplateExpander = &ExpandMeishou;
  AllMembers = true;
  MakeShoujouList();
  platform::RecordingPrintDevice device;
  SetPrintDevice(&device);
  // Declared after the recorder, so destroyed before it: the global pointer is cleared even when
  // ProgramEnded unwinds.
  struct Unset {
    ~Unset() { SetPrintDevice(nullptr); }
  } unset;
  SetShoujouPaper();
  PrintShoujouAll();
}

} // namespace fuzz
