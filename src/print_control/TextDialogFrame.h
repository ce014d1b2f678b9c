#pragma once
// The frame the two text dialogs of the layout editor share (印刷文章の編集 and
// 各頁に印刷する固定文字): a light-yellow window with its heading, a font box that offers the
// Japanese fonts of the print device, and the return button.
#include <QString>

class QComboBox;
class QDialog;
class QPushButton;

// Empties the box and adds PrinterFonts in their listed order.
void SetFontCombo(QComboBox &combo);

// Where the heading ends and the font box stands (twips); the rest of the frame is the same.
struct TextDialogLayout {
  int headingWidth = 0;
  int fontLabelLeft = 0;
  int fontBoxLeft = 0;
  int fontBoxWidth = 0;
};

struct TextDialogFrame {
  QComboBox *font = nullptr;
  QPushButton *ret = nullptr;
};

// Sets up the dialog (object name `name`, the title as its heading) and makes the frame's
// controls: the font box "CmbFont" and the button "CmdReturn".
TextDialogFrame BuildTextDialogFrame(QDialog &dialog, const QString &name, const QString &title,
                                     const TextDialogLayout &layout);
