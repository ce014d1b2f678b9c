/*
 * Fills a font box from PrinterFonts, never reading beyond PrinterFontCount or the list's real
 * length.
 */
#include "print_control/FontCombo.h"

#include "shared/dModPrint.h"

#include <QComboBox>
#include <algorithm>

void SetFontCombo(QComboBox &combo) {
  combo.clear();
  const qsizetype n = std::min<qsizetype>(PrinterFontCount, PrinterFonts.size());
  for (qsizetype i = 0; i < n; ++i)
    combo.addItem(PrinterFonts[i]);
}
