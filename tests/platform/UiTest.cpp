// The message routine without windows: the program's default answers unless a handler is set in
// front of it, and a restored handler hands back to whatever default is current.
#include "platform/Ui.h"
#include "common/TestSeams.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MessageRoutine, DefaultAnswersUntilAHandlerStandsInFront) {
  QList<Message> shown;
  SetDefaultMessageHandler([&shown](const Message &m) {
    shown.append(m);
    return MsgResult::No;
  });
  EXPECT_EQ(ShowMessage("a", "t", MsgIcon::Question, MsgButtons::YesNo), MsgResult::No);
  {
    TestSeams seams(MsgResult::Cancel);
    EXPECT_EQ(ShowMessage("b", "t"), MsgResult::Cancel);
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].text, "b");
  }
  // The seams restored the empty handler: the default answers again, also one set meanwhile.
  EXPECT_EQ(ShowMessage("c", "t"), MsgResult::No);
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0].text, "a");
  EXPECT_EQ(shown[0].icon, MsgIcon::Question);
  EXPECT_EQ(shown[1].text, "c");
  SetDefaultMessageHandler({});
}

TEST(MessageRoutine, WithoutDefaultTheTextCountsAsTheUsualAnswer) {
  SetDefaultMessageHandler({});
  const std::pair<MsgButtons, MsgResult> cases[] = {
      {MsgButtons::Ok, MsgResult::Ok},
      {MsgButtons::OkCancel, MsgResult::Ok},
      {MsgButtons::YesNo, MsgResult::Yes},
      {MsgButtons::YesNoCancel, MsgResult::Yes},
  };
  for (const auto &[buttons, answer] : cases)
    EXPECT_EQ(ShowMessage("text", "title", MsgIcon::None, buttons), answer);
}
