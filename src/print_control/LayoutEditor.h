#pragma once
// レイアウト: the page-layout editor, shown modally over the print-control window. Returns when
// it has closed; the window then redraws its tiles.
class FrmInsatsuSeigyo;

void ShowLayoutEditor(FrmInsatsuSeigyo &window);
