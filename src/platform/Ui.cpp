#include "platform/Ui.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {

MsgResult DefaultMessage(const Message &m) {
  if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr) {
    std::fprintf(stderr, "%s: %s\n", m.title.toLocal8Bit().constData(),
                 m.text.toLocal8Bit().constData());
    return m.buttons == MsgButtons::Ok || m.buttons == MsgButtons::OkCancel ? MsgResult::Ok
                                                                            : MsgResult::Yes;
  }
  QMessageBox box;
  box.setWindowTitle(m.title);
  box.setText(m.text);
  switch (m.icon) {
  case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
  case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
  case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
  case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
  case MsgIcon::None: break;
  }
  switch (m.buttons) {
  case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
  case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
  case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
  case MsgButtons::YesNoCancel:
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    break;
  }
  switch (box.exec()) {
  case QMessageBox::Cancel: return MsgResult::Cancel;
  case QMessageBox::Yes: return MsgResult::Yes;
  case QMessageBox::No: return MsgResult::No;
  default: return MsgResult::Ok;
  }
}

[[noreturn]] void DefaultEnd(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(status);
}

MessageHandler &CurrentMessage() {
  static MessageHandler h = DefaultMessage;
  return h;
}

EndHandler &CurrentEnd() {
  static EndHandler h = DefaultEnd;
  return h;
}

JobAbandoner &CurrentAbandoner() {
  static JobAbandoner h;
  return h;
}

// Runs the abandoner once; an end of the program from inside it does not run it again.
void AbandonOpenJob() {
  JobAbandoner &slot = CurrentAbandoner();
  if (!slot)
    return;
  struct Restore {
    JobAbandoner &slot;
    JobAbandoner step;
    ~Restore() {
      if (!slot)
        slot = std::move(step);
    }
  } restore{slot, std::exchange(slot, JobAbandoner())};
  restore.step();
}

} // namespace

MsgResult ShowMessage(const QString &text, const QString &title, MsgIcon icon,
                      MsgButtons buttons) {
  return CurrentMessage()(Message{text, title, icon, buttons});
}

void EndProgram(int status) {
  AbandonOpenJob();
  CurrentEnd()(status);
  DefaultEnd(status);
}

MessageHandler SetMessageHandler(MessageHandler handler) {
  MessageHandler old = CurrentMessage();
  CurrentMessage() = handler ? std::move(handler) : MessageHandler(DefaultMessage);
  return old;
}

JobAbandoner SetJobAbandoner(JobAbandoner abandoner) {
  return std::exchange(CurrentAbandoner(), std::move(abandoner));
}

EndHandler SetEndHandler(EndHandler handler) {
  EndHandler old = CurrentEnd();
  CurrentEnd() = handler ? std::move(handler) : EndHandler(DefaultEnd);
  return old;
}

} // namespace platform
