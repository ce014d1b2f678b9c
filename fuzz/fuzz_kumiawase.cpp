// The booklet prints of the print-control program. The input holds, separated by NUL bytes: the
// print options (one byte), the tournament file, its results file with the print-control
// section, a text-item file (data/文字.txt), the draw file (.csn), the schedule file
// (data/日程.txt) and the detail file (.dan). The tournament is opened as the program's start-up
// opens it, then the automatic layout and the layout print run on a recorder, one after the
// other as the operator may press them.
#include "FuzzCommon.h"
#include "FuzzPrint.h"

#include "league_bracket_printing/Kumiawase.h"
#include "platform/RecordingPrintDevice.h"
#include "print_library/PrintLib.h"

namespace {

void WriteIfAny(const QString &name, const QByteArray &bytes) {
  if (!bytes.isEmpty())
    fuzz::WriteBytes(fuzz::DataDir(), name, bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QList<QByteArray> files = fuzz::SplitInput(data, size, 7);
  fuzz::BeginInput();
  fuzz::CopyProgramFolder();
  fuzz::WriteBytes(fuzz::DataDir(), QStringLiteral("fuzz.tai"), files[1]);
  WriteIfAny(QStringLiteral("fuzz.kai"), files[2]);
  WriteIfAny(QStringLiteral("文字.txt"), files[3]);
  WriteIfAny(QStringLiteral("fuzz.csn"), files[4]);
  WriteIfAny(QStringLiteral("日程.txt"), files[5]);
  WriteIfAny(QStringLiteral("fuzz.dan"), files[6]);
  const uint8_t options = files[0].isEmpty() ? 0 : uint8_t(files[0].at(0));

  platform::RecordingPrintDevice device;
  SetPrintDevice(&device);
  fuzz::RunGuarded([options, &device] {
    fuzz::OpenTournament(QStringLiteral("fuzz.tai"));
    fuzz::SetPrintOptions(options);
    PrintAutoLayout();
    device.Clear();
    PrintKumiawase();
  });
  SetPrintDevice(nullptr);
  return 0;
}
