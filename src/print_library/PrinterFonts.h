#pragma once
// Rebuilds PrinterFonts from the current printer's font list.
void ListPrinterFonts();
