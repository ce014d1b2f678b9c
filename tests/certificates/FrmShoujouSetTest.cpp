/*
 * Drives the item selection window with real mouse clicks and checks that its check boxes and the
 * TextOn flags of the global ShoujouDef agree. Each test fills ShoujouDef before it builds a
 * window, because the captions and ticks are taken from there. The definition outlives the window,
 * so a flag switched in one window shows in the next.
 */
#include "certificates/FrmShoujouSet.h"
#include "shared/dModShoujou.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The reset must come first, since the loop appends and would otherwise add to the items of an
// earlier round. Each name starts with "&" so that an unescaped caption would lose that character
// and gain a shortcut key.
void MakeDefinition(int items) {
  dModShoujou::reset();
  ShoujouDef.Name = "優勝賞状";
  ShoujouDef.TextCount = items;
  for (int i = 0; i < items; ++i) {
    TypMojiItem item;
    item.Text = QStringLiteral("&項目%1").arg(i);
    ShoujouDef.Text.append(item);
    ShoujouDef.TextOn.append(true);
  }
}

// What a check box shows of its caption: "&&" is one "&", a lone "&" marks a shortcut key and
// is not shown.
QString Shown(const QCheckBox *box) {
  const QString caption = box->text();
  QString out;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // "&&項目1" gives "&項目1"; an "&" at the very end has nothing to escape and is kept.
    if (caption[i] == u'&' && i + 1 < caption.size())
      ++i;
    out += caption[i];
  }
  return out;
}

void ClickBox(QCheckBox *box) {
  // Near the left edge the click lands on the box itself; the middle of a wide widget may lie
  // beyond its caption, where Qt ignores clicks.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

TEST(FrmShoujouSetTest, FewItemsShowTheirBoxesOnlyAndTheBoxesSwitchTheFlags) {
  for (int items : {0, 5, 12}) {
    SCOPED_TRACE(items);
    MakeDefinition(items);
    FrmShoujouSet w;
    w.show();
    EXPECT_EQ(w.TxtName->text(), "優勝賞状");
    EXPECT_TRUE(w.VScKoumoku->isHidden());
    for (int i = 0; i < FrmShoujouSet::BoxCount; ++i) {
      EXPECT_EQ(w.ChkKoumoku[i]->isHidden(), i >= items) << i;
      if (i < items) {
        EXPECT_EQ(Shown(w.ChkKoumoku[i]), QStringLiteral("&項目%1").arg(i));
        EXPECT_TRUE(QKeySequence::mnemonic(w.ChkKoumoku[i]->text()).isEmpty());
        EXPECT_TRUE(w.ChkKoumoku[i]->isChecked());
      }
    }
    if (items > 0) {
      ClickBox(w.ChkKoumoku[items - 1]);
      EXPECT_FALSE(ShoujouDef.TextOn[items - 1]);
      ClickBox(w.ChkKoumoku[items - 1]);
      EXPECT_TRUE(ShoujouDef.TextOn[items - 1]);
    }
  }
}

TEST(FrmShoujouSetTest, ScrollingShowsLaterItemsAndClicksReachThem) {
  MakeDefinition(15);
  ShoujouDef.TextOn[14] = false;
  const QList<bool> before = ShoujouDef.TextOn;
  FrmShoujouSet w;
  w.show();
  EXPECT_FALSE(w.VScKoumoku->isHidden());
  // 15 items less 12 boxes leave 3 steps.
  EXPECT_EQ(w.VScKoumoku->maximum(), 3);
  EXPECT_EQ(w.VScKoumoku->pageStep(), 12);
  EXPECT_EQ(Shown(w.ChkKoumoku[11]), "&項目11");

  w.VScKoumoku->setValue(3);
  EXPECT_EQ(ShoujouDef.TextOn, before); // filling the boxes changes no flag
  EXPECT_EQ(Shown(w.ChkKoumoku[0]), "&項目3");
  EXPECT_EQ(Shown(w.ChkKoumoku[11]), "&項目14");
  EXPECT_FALSE(w.ChkKoumoku[11]->isChecked());

  // Scrolled by 3, box 0 stands for item 3, so flag 0 must stay.
  ClickBox(w.ChkKoumoku[0]);
  EXPECT_FALSE(ShoujouDef.TextOn[3]);
  EXPECT_TRUE(ShoujouDef.TextOn[0]);

  QTest::mouseClick(w.CmdQuit, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());

  FrmShoujouSet again;
  again.show();
  EXPECT_FALSE(again.ChkKoumoku[3]->isChecked());
  EXPECT_TRUE(again.ChkKoumoku[0]->isChecked());
  EXPECT_EQ(again.VScKoumoku->value(), 0);
}

} // namespace
