/*
 * Builds the controls that two dialogs have in common and hands back just the two a caller has to
 * work with. The builder leaves the font box empty and connects no signals, so filling it with
 * SetFontCombo and reacting to the button remain with the caller.
 */
#include "print_control/TextDialogFrame.h"

#include "front_common/FrmStyle.h"
#include "shared/dModPrint.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

using namespace frm_style;

void SetFontCombo(QComboBox &combo) {
  combo.clear();
  // The smaller of the count and the list size, so the loop cannot index past the list.
  const qsizetype n = std::min<qsizetype>(PrinterFontCount, PrinterFonts.size());
  for (qsizetype i = 0; i < n; ++i)
    combo.addItem(PrinterFonts[i]);
}

TextDialogFrame BuildTextDialogFrame(QDialog &dialog, const QString &name, const QString &title,
                                     const TextDialogLayout &layout) {
  dialog.setObjectName(name);
  dialog.setWindowTitle(title);
  dialog.setModal(true);
  dialog.setFixedSize(platform::TwipsSize(11280, 7995));
  SetBackground(&dialog, LightYellow);
  dialog.setFont(MakeFont(Mincho, 12, false));

  // The dialog owns the controls as their parent, so the returned pointers are valid only while it
  // lives.
  auto *heading = new QLabel(title, &dialog);
  heading->setFont(MakeFont(Mincho, 18, true));
  SetForeground(heading, QColor(255, 0, 255));
  Place(heading, 600, 150, layout.headingWidth, 480);

  auto *fontLabel = new QLabel(QStringLiteral("フォント名"), &dialog);
  fontLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Place(fontLabel, layout.fontLabelLeft, 270, 1350, 390);
  TextDialogFrame f;
  f.font = new QComboBox(&dialog);
  f.font->setObjectName(QStringLiteral("CmbFont"));
  f.font->setEditable(true);
  f.font->setInsertPolicy(QComboBox::NoInsert);
  Place(f.font, layout.fontBoxLeft, 255, layout.fontBoxWidth, 420);

  f.ret = new QPushButton(QStringLiteral("戻　る"), &dialog);
  f.ret->setObjectName(QStringLiteral("CmdReturn"));
  f.ret->setFont(MakeFont(Gothic, 12, true));
  // Otherwise Enter typed in the font box could press this button, since push buttons in a QDialog
  // are auto-default.
  f.ret->setAutoDefault(false);
  Place(f.ret, 9630, 210, 1365, 495);
  return f;
}
