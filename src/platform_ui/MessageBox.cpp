/*
 * Translates a platform message into Qt's terms and the pressed button back, or answers by itself
 * where no box can be shown.
 */
#include "platform_ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace platform_ui {

platform::MsgResult ShowMessageBox(const platform::Message &m) {
  using platform::MsgButtons;
  using platform::MsgIcon;
  using platform::MsgResult;
  // The cast is also null for a plain QCoreApplication, under which no widget may be created.
  if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr) {
    std::fprintf(stderr, "%s: %s\n", m.title.toLocal8Bit().constData(),
                 m.text.toLocal8Bit().constData());
    // Nobody is asked here, so the answer is the consenting one: YesNoCancel gives Yes, OkCancel
    // gives Ok. A caller that confirms a step this way goes ahead with it.
    return m.buttons == MsgButtons::Ok || m.buttons == MsgButtons::OkCancel ? MsgResult::Ok
                                                                            : MsgResult::Yes;
  }
  QMessageBox box;
  box.setWindowTitle(m.title);
  box.setText(m.text);
  switch (m.icon) {
  case MsgIcon::Information:
    box.setIcon(QMessageBox::Information);
    break;
  case MsgIcon::Exclamation:
    box.setIcon(QMessageBox::Warning);
    break;
  case MsgIcon::Critical:
    box.setIcon(QMessageBox::Critical);
    break;
  case MsgIcon::Question:
    box.setIcon(QMessageBox::Question);
    break;
  case MsgIcon::None:
    break;
  }
  switch (m.buttons) {
  case MsgButtons::Ok:
    box.setStandardButtons(QMessageBox::Ok);
    break;
  case MsgButtons::OkCancel:
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    break;
  case MsgButtons::YesNo:
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    break;
  case MsgButtons::YesNoCancel:
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    break;
  }
  // Blocks until the box is closed. Escape counts as Cancel where there is one, as No for YesNo
  // and as Ok for a lone Ok button.
  switch (box.exec()) {
  case QMessageBox::Cancel:
    return MsgResult::Cancel;
  case QMessageBox::Yes:
    return MsgResult::Yes;
  case QMessageBox::No:
    return MsgResult::No;
  default:
    return MsgResult::Ok;
  }
}

void InstallMessageBox() { platform::SetDefaultMessageHandler(&ShowMessageBox); }

} // namespace platform_ui
