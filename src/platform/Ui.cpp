/*
 * Routes messages and the end of the program through replaceable handlers, held in function-local
 * statics so that each is built on first use, whatever the order of static initialisation. A
 * message goes to the handler set in front, else to the default one. Ending runs the abandoner
 * first, then the end handler.
 */
#include "platform/Ui.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {

// Where no window can show it: the text on standard error, answered as the usual choice.
MsgResult TextMessage(const Message &m) {
  std::fprintf(stderr, "%s: %s\n", m.title.toLocal8Bit().constData(),
               m.text.toLocal8Bit().constData());
  // YesNo and YesNoCancel both give Yes, so an unattended run goes on instead of cancelling.
  return m.buttons == MsgButtons::Ok || m.buttons == MsgButtons::OkCancel ? MsgResult::Ok
                                                                          : MsgResult::Yes;
}

[[noreturn]] void DefaultEnd(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(status);
}

MessageHandler &DefaultMessage() {
  static MessageHandler h = TextMessage;
  return h;
}

// Empty: the default answers.
MessageHandler &CurrentMessage() {
  static MessageHandler h;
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
  // The slot is emptied before the step runs, so a nested EndProgram finds nothing to call. The
  // destructor puts the step back even when it throws, unless the step installed another one
  // meanwhile.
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

MsgResult ShowMessage(const QString &text, const QString &title, MsgIcon icon, MsgButtons buttons) {
  const Message m{text, title, icon, buttons};
  return CurrentMessage() ? CurrentMessage()(m) : DefaultMessage()(m);
}

void EndProgram(int status) {
  AbandonOpenJob();
  CurrentEnd()(status);
  // A handler that throws leaves before this line.
  DefaultEnd(status);
}

MessageHandler SetMessageHandler(MessageHandler handler) {
  MessageHandler old = std::move(CurrentMessage());
  CurrentMessage() = std::move(handler);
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

void SetDefaultMessageHandler(MessageHandler handler) {
  DefaultMessage() = handler ? std::move(handler) : MessageHandler(TextMessage);
}

} // namespace platform
