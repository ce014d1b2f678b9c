/*
 * Each event handler lets Qt's base class act first and only then emits its signal, so a connected
 * slot finds the box already updated. The free functions serve the windows that hold such boxes.
 */
#include "print_control/EditBox.h"

#include "platform/TextUtil.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <cmath>

// A context menu opening over a box does not leave it.
void EditBox::focusInEvent(QFocusEvent *e) {
  QLineEdit::focusInEvent(e);
  if (e->reason() != Qt::PopupFocusReason)
    emit gotFocus();
}

void EditBox::focusOutEvent(QFocusEvent *e) {
  QLineEdit::focusOutEvent(e);
  if (e->reason() != Qt::PopupFocusReason)
    emit lostFocus();
}

void EditBox::mouseReleaseEvent(QMouseEvent *e) {
  QLineEdit::mouseReleaseEvent(e);
  // Qt sends the release to the box that was pressed, even when the pointer has left it; that is
  // no click.
  if (rect().contains(e->position().toPoint()))
    emit clicked();
}

void EditBox::mouseDoubleClickEvent(QMouseEvent *e) {
  QLineEdit::mouseDoubleClickEvent(e);
  emit doubleClicked();
}

QString EditArea::Text() const { return toPlainText().replace(u'\n', QStringLiteral("\r\n")); }

void EditArea::SetText(const QString &text) {
  // Works on a copy, as replace changes the string in place.
  setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void EditArea::focusInEvent(QFocusEvent *e) {
  QPlainTextEdit::focusInEvent(e);
  if (e->reason() != Qt::PopupFocusReason)
    emit gotFocus();
}

void EditArea::focusOutEvent(QFocusEvent *e) {
  QPlainTextEdit::focusOutEvent(e);
  if (e->reason() != Qt::PopupFocusReason)
    emit lostFocus();
}

void DisconnectChildren(QObject *window) {
  // The search is recursive, so controls nested in group boxes are found too. Connections between
  // two controls stay.
  const QList<QObject *> kids = window->findChildren<QObject *>();
  for (QObject *k : kids)
    QObject::disconnect(k, nullptr, window, nullptr);
}

void SetBoxColor(QLineEdit *box, const QColor &color) {
  QPalette p = box->palette();
  p.setColor(QPalette::Base, color);
  box->setPalette(p);
}

bool ReadLength(const QString &text, float &out) {
  double v = 0;
  // The test is on the float: 1e39 is finite as a double but becomes infinite here and is refused.
  if (!platform::TryParseNumber(text, v) || !std::isfinite(float(v)))
    return false;
  out = float(v);
  return true;
}
