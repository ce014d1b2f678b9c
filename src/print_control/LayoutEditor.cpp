#include "print_control/LayoutEditor.h"

#include "print_control/FrmInsatsuSeigyo.h"
#include "print_control/FrmLayout.h"

void ShowLayoutEditor(FrmInsatsuSeigyo &window) {
  ShowLayoutEditorWindow(&window);
}
