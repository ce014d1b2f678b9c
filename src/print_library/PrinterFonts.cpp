#include "print_library/PrinterFonts.h"

#include "platform/Codec.h"
#include "platform/PrintDevice.h"
#include "shared/dModPrint.h"

// Only Japanese names are offered: vertical "@" forms and names of half-width characters only
// are left out.
void ListPrinterFonts() {
  PrinterFonts.clear();
  PrinterFontCount = 0;
  if (!OutputDevice)
    return;
  const QStringList names = OutputDevice->FontNames();
  for (const QString &name : names) {
    if (name.startsWith(u'@'))
      continue;
    if (LenByte(name) == name.toUcs4().size())
      continue;
    PrinterFonts.append(name);
    ++PrinterFontCount;
  }
}
