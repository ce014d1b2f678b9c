#include "print_control/LayoutEditor.h"

#include "print_control/FrmInsatsuSeigyo.h"

#include <QDialog>

// Until the editor itself is built, an empty window stands in for it.
void ShowLayoutEditor(FrmInsatsuSeigyo &window) {
  QDialog editor(&window);
  editor.setObjectName(QStringLiteral("FrmLayout"));
  editor.setWindowTitle(QStringLiteral("レイアウト"));
  editor.exec();
}
