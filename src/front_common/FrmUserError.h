#pragma once
// "ファイルが書き換えられました": the warning shown while a results file is read that another
// program seems to have saved. A click anywhere closes it when UserErrorContinue is set and ends
// the program otherwise.
#include <QDialog>
#include <QList>

class QLabel;

class FrmUserError : public QDialog {
  Q_OBJECT
public:
  explicit FrmUserError(QWidget *owner = nullptr);

  // The modal show: returns when the window has closed, or ends the program when the click
  // asked for it.
  void ShowModal();

  QList<QLabel *> Label1; // the five texts, top to bottom

protected:
  void mouseReleaseEvent(QMouseEvent *e) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void Form_Click();

  bool endRequested_ = false;
};

// Shows the warning modally over the active window.
void ShowUserError();
