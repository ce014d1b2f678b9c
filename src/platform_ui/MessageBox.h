#pragma once
// The message box of the programs: platform::ShowMessage as a QMessageBox.
#include "platform/Ui.h"

namespace platform_ui {

// Shows the message in a modal QMessageBox and returns the button pressed. Without a
// QApplication (a program without windows) the text goes to standard error instead.
platform::MsgResult ShowMessageBox(const platform::Message &m);

// Makes ShowMessageBox the default message handler of platform::ShowMessage.
void InstallMessageBox();

} // namespace platform_ui
