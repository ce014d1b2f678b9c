/*
 * Runs the printer dialog modally, returning once it has closed.
 */
#include "certificates/PrinterForm.h"

#include "certificates/FrmPrinter.h"

void ShowPrinterForm() {
    FrmPrinter window;
    window.exec();
}
