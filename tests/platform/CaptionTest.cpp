#include "platform/Caption.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// What a button shows of its caption: "&&" is one "&", a single "&" marks the shortcut key
// and is not shown.
QString Shown(const QString &caption) {
  QString out;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size())
      ++i;
    out += caption[i];
  }
  return out;
}

} // namespace

TEST(Caption, DataTextsShowAsWrittenAndMakeNoShortcut) {
  const QStringList texts = {"&大会名称", "@&選手名単@　殿", "A&&B", "&", "三&", "&&&", "", "賞状"};
  for (const QString &text : texts) {
    SCOPED_TRACE(text.toStdString());
    QCheckBox box(platform::AsCaption(text));
    EXPECT_EQ(Shown(box.text()), text);
    EXPECT_TRUE(QKeySequence::mnemonic(box.text()).isEmpty());
  }
  // Unescaped, the template would have lost its "&" and made Alt+大 a shortcut.
  EXPECT_FALSE(QKeySequence::mnemonic("&大会名称").isEmpty());
}

TEST(Caption, ToolTipsShowTextThatLooksLikeHtmlAsWritten) {
  const QStringList texts = {"東高校", "<b>東</b>高校", "A<br>B", "a < b & c > d", "<p>"};
  for (const QString &text : texts) {
    SCOPED_TRACE(text.toStdString());
    const QString tip = platform::AsToolTip(text);
    if (!Qt::mightBeRichText(tip)) {
      EXPECT_EQ(tip, text);
      continue;
    }
    QTextDocument shown;
    shown.setHtml(tip);
    EXPECT_EQ(shown.toPlainText(), text);
  }
  EXPECT_EQ(platform::AsToolTip("東高校"), "東高校");
}
