// The programs' message box: title, text, icon and buttons as asked, and the button pressed as
// the answer.
#include "platform_ui/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Copies of what the box showed, taken by value so that the checks can run after ShowMessage has
// returned and the box is closed.
struct Seen {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

// Presses `press` in the next message box and notes what the box showed.
void PressWhenShown(QMessageBox::StandardButton press, Seen &seen) {
  // Has to be queued before ShowMessage is called: that call returns only with an answer, so the
  // zero timer fires inside the box's own event loop. `seen` is captured by reference and must
  // outlive the call.
  QTimer::singleShot(0, [press, &seen] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // Read before the click, because the click answers the box and ends it.
    seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
    box->button(press)->click();
  });
}

TEST(MessageBox, ShowsWhatIsAskedAndAnswersTheButtonPressed) {
  platform_ui::InstallMessageBox();
  struct Case {
    MsgIcon icon;
    MsgButtons buttons;
    QMessageBox::Icon boxIcon;
    QMessageBox::StandardButtons boxButtons;
    QMessageBox::StandardButton press;
    MsgResult answer;
  };
  // Two cases share YesNoCancel but press Yes and Cancel, so the answer has to follow the button
  // pressed and not the button set.
  const Case cases[] = {
      {MsgIcon::None, MsgButtons::Ok, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok,
       MsgResult::Ok},
      {MsgIcon::Information, MsgButtons::OkCancel, QMessageBox::Information,
       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, MsgResult::Cancel},
      {MsgIcon::Exclamation, MsgButtons::YesNo, QMessageBox::Warning,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::No, MsgResult::No},
      {MsgIcon::Critical, MsgButtons::YesNoCancel, QMessageBox::Critical,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, MsgResult::Yes},
      {MsgIcon::Question, MsgButtons::YesNoCancel, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel,
       MsgResult::Cancel},
  };
  for (const Case &c : cases) {
    // The icon differs in each case, so its number tells which one failed.
    SCOPED_TRACE(int(c.icon));
    Seen seen;
    PressWhenShown(c.press, seen);
    EXPECT_EQ(ShowMessage(QStringLiteral("既に起動されています"),
                          QStringLiteral("トワレカシステム"), c.icon, c.buttons),
              c.answer);
    EXPECT_EQ(seen.title, QStringLiteral("トワレカシステム"));
    EXPECT_EQ(seen.text, QStringLiteral("既に起動されています"));
    EXPECT_EQ(seen.icon, c.boxIcon);
    EXPECT_EQ(seen.buttons, c.boxButtons);
  }
  // Leaves an empty handler behind, so that what the cases used does not carry over to later
  // tests.
  SetDefaultMessageHandler({});
}

} // namespace
