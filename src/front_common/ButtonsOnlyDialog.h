#pragma once
// A dialog that only its own buttons close: the close box is refused with the program's message
// and Escape does nothing. A button closes it through CloseFromCode.
#include <QDialog>

class QCloseEvent;

class ButtonsOnlyDialog : public QDialog {
  Q_OBJECT
public:
  using QDialog::QDialog;

protected:
  // Closes the dialog with `result`, past the guard.
  void CloseFromCode(int result);
  void closeEvent(QCloseEvent *e) override;
  void reject() override;

private:
  bool closingFromCode_ = false;
};
