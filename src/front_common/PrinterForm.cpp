/*
 * Runs the printer window modally and returns once it closes.
 */
#include "front_common/PrinterForm.h"

#include "front_common/FrmPrinter.h"

void ShowPrinterForm() {
  FrmPrinter window;
  window.exec();
}
