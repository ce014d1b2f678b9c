/*
 * Lets a close through only while CloseFromCode holds closingFromCode_ true; otherwise reject does
 * nothing, and closeEvent refuses when CheckFormUnload answers nonzero.
 */
#include "front_common/ButtonsOnlyDialog.h"

#include "tournament_data/Common.h"

#include <QCloseEvent>
#include <QScopedValueRollback>

void ButtonsOnlyDialog::CloseFromCode(int result) {
  const QScopedValueRollback<bool> fromCode(closingFromCode_, true);
  done(result);
}

void ButtonsOnlyDialog::closeEvent(QCloseEvent *e) {
  if (closingFromCode_) {
    e->accept();
    return;
  }
  if (CheckFormUnload(0) != 0)
    e->ignore();
}

void ButtonsOnlyDialog::reject() {
  if (closingFromCode_)
    QDialog::reject();
}
