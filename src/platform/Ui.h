#pragma once
// The one way to show a message box and the one way to end the program. This layer knows no
// windows: the programs install the message box of platform_ui as the default, and tests
// replace both (record the message, throw ProgramEnded). Without a default a message goes to
// standard error and counts as answered with OK or Yes.
#include <QString>
#include <functional>
#include <stdexcept>

namespace platform {

enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct Message {
  QString text;
  QString title;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
};

using MessageHandler = std::function<MsgResult(const Message &)>;
using EndHandler = std::function<void(int status)>;
using JobAbandoner = std::function<void()>;

MsgResult ShowMessage(const QString &text, const QString &title, MsgIcon icon = MsgIcon::None,
                      MsgButtons buttons = MsgButtons::Ok);

// Ends the program. Never returns: when a replaced handler returns, the process exits. An open
// print job is abandoned first, before the end handler runs.
[[noreturn]] void EndProgram(int status = 1);

// The step that abandons the open print job at the end of the program (the print library
// installs it with its device); empty for none. Returns the previous one.
JobAbandoner SetJobAbandoner(JobAbandoner abandoner);

// Replace the handlers; an empty function restores the default. Returns the previous one (an
// empty message handler when the default was answering).
MessageHandler SetMessageHandler(MessageHandler handler);
EndHandler SetEndHandler(EndHandler handler);

// The default message handler of the program (the window part's message box); an empty
// function restores the text on standard error. A handler set by SetMessageHandler stays in
// front of it.
void SetDefaultMessageHandler(MessageHandler handler);

// What a test's end handler throws, so that a fatal path unwinds to the test.
struct ProgramEnded : std::runtime_error {
  int status;
  explicit ProgramEnded(int s) : std::runtime_error("program ended"), status(s) {}
};

} // namespace platform
