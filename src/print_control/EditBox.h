#pragma once
// A text box with the events the print-control dialogs react to: getting and losing the focus,
// a click and a double click. Tag keeps the text the box had when it got the focus, so that
// leaving it unchanged stores nothing.
#include <QLineEdit>
#include <QPlainTextEdit>

class EditBox : public QLineEdit {
  Q_OBJECT
public:
  explicit EditBox(QWidget *parent = nullptr) : QLineEdit(parent) {}

  QString Tag;

signals:
  void gotFocus();
  void lostFocus();
  void clicked();
  void doubleClicked();

protected:
  void focusInEvent(QFocusEvent *e) override;
  void focusOutEvent(QFocusEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseDoubleClickEvent(QMouseEvent *e) override;
};

// A multi-line text box with the same focus events. Its text is read and written with CR LF
// line ends, as the templates keep them.
class EditArea : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit EditArea(QWidget *parent = nullptr) : QPlainTextEdit(parent) {}

  QString Tag;
  QString Text() const;
  void SetText(const QString &text);

signals:
  void gotFocus();
  void lostFocus();

protected:
  void focusInEvent(QFocusEvent *e) override;
  void focusOutEvent(QFocusEvent *e) override;
};

// Cuts every connection from a window's controls to the window: a box losing the focus while
// the window is being destroyed must not reach the window's handlers.
void DisconnectChildren(QObject *window);

// Sets the base colour of a text box (the background behind its text).
void SetBoxColor(QLineEdit *box, const QColor &color);

// The value of a box holding a length in mm; false, and `out` untouched, when the text is no
// number or one too large for a length on paper.
bool ReadLength(const QString &text, float &out);
