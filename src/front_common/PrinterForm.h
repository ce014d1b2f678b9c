#pragma once
// Opens the printer window for a print command. Set PrinterOrientation first (0 = no preset);
// afterwards print only when PrinterCancel is false.
void ShowPrinterForm();
