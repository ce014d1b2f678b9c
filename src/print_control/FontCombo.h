#pragma once
// The font boxes of the print-control dialogs offer the Japanese fonts of the print device.
class QComboBox;

// Empties the box and adds PrinterFonts in their listed order.
void SetFontCombo(QComboBox &combo);
