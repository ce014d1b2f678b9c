// A picture file that a certificate definition or a text item names: fitted into its box and
// printed on a page as a job prints it, in a large box and a small one (decoded at the printed
// size, scaled and turned as its rows come: JPEGs through libjpeg, PNGs (an ICO's too) through
// libpng, run-length BMPs through our own reader, the formats our header looks bound through Qt),
// then decoded whole.
#include "FuzzCommon.h"

#include "platform/PrintDevice.h"
#include "platform/QtPrintDevice.h"
#include "platform/picture/Picture.h"
#include "print_library/PrintLib.h"
#include "shared/dModPrint.h"

#include <QGuiApplication>
#include <QImage>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartApplication<QGuiApplication>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::BeginInput();
  // The programs' own limit, as they set it when they start: the bounds fuzzed are theirs.
  platform::SetPictureLimit();
  fuzz::WriteBytes(fuzz::ProgramDir(), QStringLiteral("枠.png"),
                   QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
  const QString path = fuzz::ProgramDir() + QStringLiteral("枠.png");
  // An A4 page at 10 dpi: the picture is decoded as for paper, drawn small.
  QImage page(83, 117, QImage::Format_RGB32);
  page.setDotsPerMeterX(394);
  page.setDotsPerMeterY(394);
  platform::QtPrintDevice device(&page);
  fuzz::RunGuarded([&] {
    InsatsuFont = platform::MinchoFace;
    SetPrintDevice(&device);
    InsatsuStart();
    PrintImage(10, 10, 190, 277, path);
    PrintImage(20, 20, 0, 30, path);
    PrintImage(5, 5, 3, 2, path);
    InsatsuEnd();
    platform::ReadPicture(path);
  });
  SetPrintDevice(nullptr);
  return 0;
}
