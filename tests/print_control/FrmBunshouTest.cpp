// The text-template dialog: choosing, creating and editing templates, and what it hands back.
#include "print_control/FrmBunshou.h"
#include "common/TestSeams.h"
#include "print_control/EditBox.h"
#include "shared/ModuleState.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs the dialog against the module-level template table and the Sel... results. Both are global,
// so module state is reset before and after each test, and a test fills the table before it calls
// Open, which shows the dialog on the table as it stands.
class Templates : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    PrinterFonts = {QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ ゴシック")};
    PrinterFontCount = 2;
  }
  void TearDown() override {
    // The dialog is destroyed first, so that it never outlives the state it was opened on.
    d.reset();
    ResetAllModuleState();
  }

  // The table is a linked list over parallel arrays: Head gives the first index, NextIndex the
  // following one, and -1 ends it. Here 0 leads to 1, and 1 ends the list.
  static void TwoTemplates() {
    Bunshou.Count = 2;
    Bunshou.Head = 0;
    Bunshou.Name = {QStringLiteral("表彰のことば"), QStringLiteral("閉会のことば")};
    Bunshou.Text = {QStringLiteral("あなたは\r\n優秀な"), QStringLiteral("ありがとう")};
    Bunshou.Flag = {false, false};
    Bunshou.NextIndex = {1, -1};
  }

  // A second call replaces the dialog and destroys the earlier one, so a reference from an earlier
  // Open must not be used afterwards.
  FrmBunshou &Open() {
    d = std::make_unique<FrmBunshou>();
    d->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    // The tests rely on focus moving between the boxes, and Qt delivers focus only within the
    // active window.
    QApplication::setActiveWindow(d.get());
    return *d;
  }

  // Reads the list widget and not the table, so the order is the one shown to the operator.
  QStringList Names() const {
    QStringList out;
    for (int i = 0; i < d->CmbBunshouList->count(); ++i)
      out << d->CmbBunshouList->item(i)->text();
    return out;
  }
  void TypeName(const QString &name) {
    d->CmbBunshou->setFocus();
    // Lets the focus change be handled before the text is replaced. The name is only typed here;
    // callers then move the focus to the text box, and that is when the new template is expected
    // in the table.
    QApplication::processEvents();
    d->CmbBunshou->selectAll();
    d->CmbBunshou->insert(name); // typed: input methods deliver whole characters
  }
  void ClickName(int row) {
    QListWidgetItem *item = d->CmbBunshouList->item(row);
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list widget itself.
    QTest::mouseClick(d->CmbBunshouList->viewport(), Qt::LeftButton, {},
                      d->CmbBunshouList->visualItemRect(item).center());
  }
  void Return() {
    QTest::mouseClick(d->CmdReturn, Qt::LeftButton);
    QApplication::processEvents();
  }

  TestSeams seams;
  std::unique_ptr<FrmBunshou> d;
};

TEST_F(Templates, AnEmptyTableGetsItsFirstTemplateFromATypedName) {
  FrmBunshou &f = Open();
  EXPECT_TRUE(Names().isEmpty());
  EXPECT_EQ(f.TxtBunshou->Text(), QString());
  EXPECT_EQ(f.CmbFont->count(), 2);
  EXPECT_EQ(f.CmbFont->currentText(), QString()); // no font handed back yet
  TypeName(QStringLiteral("表彰式"));
  f.TxtBunshou->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Bunshou.Count, 1);
  EXPECT_EQ(Bunshou.Head, 0);
  EXPECT_EQ(Bunshou.Name[0], QStringLiteral("表彰式"));
  // The only template is both head and end of the chain.
  EXPECT_EQ(Bunshou.NextIndex[0], -1);
  EXPECT_EQ(Names(), QStringList{QStringLiteral("表彰式")});
}

TEST_F(Templates, ANewNameHeadsTheListAndReturnHandsBackNameTextAndFont) {
  TwoTemplates();
  FrmBunshou &f = Open();
  EXPECT_EQ(Names(), (QStringList{QStringLiteral("表彰のことば"), QStringLiteral("閉会のことば")}));
  EXPECT_EQ(f.CmbBunshou->text(), QStringLiteral("表彰のことば"));
  EXPECT_EQ(f.TxtBunshou->Text(), QStringLiteral("あなたは\r\n優秀な"));
  TypeName(QStringLiteral("表彰式"));
  f.TxtBunshou->setFocus();
  QApplication::processEvents();
  // Shown first although it is stored last: the new template takes table index 2, after 0 and 1,
  // and the list follows the links rather than the indexes.
  EXPECT_EQ(Names().first(), QStringLiteral("表彰式"));
  EXPECT_EQ(Bunshou.Count, 3);
  EXPECT_EQ(CurBunshou, 2);
  EXPECT_EQ(f.TxtBunshou->Text(), QString());
  f.TxtBunshou->insertPlainText(QStringLiteral("全種目の終了後"));
  // The Return key has to come back as "\r\n", the line break the stored templates use, as the
  // text checked below shows.
  QTest::keyClick(f.TxtBunshou, Qt::Key_Return);
  f.TxtBunshou->insertPlainText(QStringLiteral("に行います"));
  // Not one of the two printer fonts, so the font box has to hand back free text and not just a
  // list entry.
  f.CmbFont->setEditText(QStringLiteral("游明朝"));
  Return();
  EXPECT_EQ(SelBunshouName, QStringLiteral("表彰式"));
  EXPECT_EQ(SelBunshouText, QStringLiteral("全種目の終了後\r\nに行います"));
  EXPECT_EQ(SelBunshouFont, QStringLiteral("游明朝"));
  EXPECT_EQ(Bunshou.Text[2], SelBunshouText);
  EXPECT_FALSE(f.isVisible());

  // Reopened on the template shown last, with the font handed back.
  FrmBunshou &g = Open();
  EXPECT_EQ(g.CmbBunshou->text(), QStringLiteral("表彰式"));
  // Row 0 while CurBunshou was 2: the row is a position in the chain, not a table index.
  EXPECT_EQ(g.CmbBunshouList->currentRow(), 0);
  EXPECT_EQ(g.CmbFont->currentText(), QStringLiteral("游明朝"));
}

TEST_F(Templates, ChoosingAnExistingNameMakesNoNewTemplate) {
  TwoTemplates();
  FrmBunshou &f = Open();
  // From the text box into the list, then away again.
  f.TxtBunshou->setFocus();
  QApplication::processEvents();
  ClickName(1);
  EXPECT_EQ(f.CmbBunshou->text(), QStringLiteral("閉会のことば"));
  EXPECT_EQ(f.TxtBunshou->Text(), QStringLiteral("ありがとう"));
  f.TxtBunshou->setFocus();
  QApplication::processEvents();
  // Going back and forth changes the name box each time; none of these changes may count as a
  // newly typed name.
  ClickName(0);
  ClickName(1);
  Return();
  EXPECT_EQ(Bunshou.Count, 2);
  EXPECT_EQ(Names().size(), 2);
  EXPECT_EQ(SelBunshouName, QStringLiteral("閉会のことば"));
  EXPECT_EQ(SelBunshouText, QStringLiteral("ありがとう"));
  // A table index, equal to the row here only because the chain runs 0, 1.
  EXPECT_EQ(CurBunshou, 1);
}

TEST_F(Templates, AnEditedTextIsKeptInTheTable) {
  TwoTemplates();
  FrmBunshou &f = Open();
  ClickName(1);
  f.TxtBunshou->setFocus();
  QApplication::processEvents();
  f.TxtBunshou->moveCursor(QTextCursor::End);
  f.TxtBunshou->insertPlainText(QStringLiteral("ございました"));
  Return();
  EXPECT_EQ(Bunshou.Text[1], QStringLiteral("ありがとうございました"));
  EXPECT_EQ(SelBunshouText, QStringLiteral("ありがとうございました"));
  FrmBunshou &g = Open();
  // The reopened dialog shows template 1, the one last chosen, and not the head of the list.
  EXPECT_EQ(g.TxtBunshou->Text(), QStringLiteral("ありがとうございました"));
}

TEST_F(Templates, TheCloseBoxHandsBackNoText) {
  TwoTemplates();
  // Filled beforehand so that a cleared value can be told from one left alone.
  SelBunshouName = QStringLiteral("閉会のことば");
  SelBunshouText = QStringLiteral("ありがとう");
  SelBunshouFont = QStringLiteral("ＭＳ ゴシック");
  FrmBunshou &f = Open();
  f.close();
  EXPECT_FALSE(f.isVisible());
  // Only the text is emptied; name and font keep their earlier values. A caller therefore has to
  // look at the text to learn that nothing was chosen.
  EXPECT_TRUE(SelBunshouText.isEmpty());
  EXPECT_EQ(SelBunshouName, QStringLiteral("閉会のことば"));
  EXPECT_EQ(SelBunshouFont, QStringLiteral("ＭＳ ゴシック"));
}

} // namespace
