#include "print_library/PrinterFonts.h"

// Placeholder until the print device lands.
void ListPrinterFonts() {}
