/*
 * Builds a fixed-size red modal window and turns a left click into either a return to the caller
 * or the end of the program. Clicks on the bare window and on its labels arrive by two routes but
 * meet in Form_Click, which closes the dialog and notes in endRequested_ whether the program has
 * to end. ShowModal acts on that note after exec() has returned.
 */
#include "front_common/FrmUserError.h"

#include "front_common/FrmStyle.h"
#include "platform/Ui.h"
#include "shared/dModTaikai.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

using namespace frm_style;

FrmUserError::FrmUserError(QWidget *owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FrmUserError"));
  setWindowTitle(QStringLiteral("ファイルが書き換えられました"));
  setModal(true);
  setFixedSize(platform::TwipsSize(12015, 7605));
  SetBackground(this, QColor(192, 0, 0));

  const QString gothic = frm_style::Gothic;
  struct Line {
    int left, top, width, height;
    const char *text;
  };
  static constexpr Line lines[] = {
      {2100, 660, 7965, 765, "!!! 保証できないデータです !!!"},
      {450, 2040, 11535, 615, "ファイルが他のソフト等により書き換えられたものと思われます。"},
      {450, 3090, 11535, 615, "このデータの処理で問題が発生した場合は、サポートできません。"},
      {450, 4140, 12195, 615, "ただし、データをメールでやり取りしただけであれば、"},
      {450, 5190, 12195, 615, ""},
  };
  for (int i = 0; i < 5; ++i) {
    auto *label = new QLabel(QString::fromUtf8(lines[i].text), this);
    label->setObjectName(QStringLiteral("Label1_%1").arg(i));
    label->setFont(MakeFont(gothic, i == 0 ? 24 : 18, true));
    SetForeground(label, Qt::white);
    Place(label, lines[i].left, lines[i].top, lines[i].width, lines[i].height);
    // The labels cover much of the window, so clicks on them are watched as well. The fifth stays
    // blank unless UserErrorContinue is set.
    label->installEventFilter(this);
    Label1.append(label);
  }
  // Form load: the invitation to go on only when going on is allowed.
  if (UserErrorContinue)
    Label1[4]->setText(QStringLiteral("画面をクリックすると処理を継続します。"));
}

void FrmUserError::Form_Click() {
  if (!UserErrorContinue)
    endRequested_ = true; // ended by ShowModal once the window is gone
  accept();
}

void FrmUserError::mouseReleaseEvent(QMouseEvent *e) {
  // A press dragged off the window and released outside it does not count as a click.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
    Form_Click();
  else
    QDialog::mouseReleaseEvent(e);
}

bool FrmUserError::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonRelease && Label1.contains(watched)) {
    if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
      Form_Click();
      // The release stops here; passed on, it could travel to the dialog and run Form_Click a
      // second time.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FrmUserError::ShowModal() {
  endRequested_ = false;
  exec();
  if (endRequested_)
    platform::EndProgram(1);
}

void ShowUserError() {
  FrmUserError window(QApplication::activeWindow());
  window.ShowModal();
}
