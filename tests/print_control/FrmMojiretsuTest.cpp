// The page-texts dialog: texts shown with their references expanded, stored only when edited,
// sizes set square, switches of every page and of the editor's page, bad numbers refused.
#include "print_control/FrmMojiretsu.h"
#include "common/TestSeams.h"
#include "print_control/EditBox.h"
#include "print_library/PageText.h"
#include "print_library/Variables.h"
#include "results/InsatsuSeigyoData.h"
#include "shared/ModuleState.h"
#include "shared/dModLayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test works on the shared print settings and page texts, rebuilt by SetUp, and on one dialog
// at a time held in d. The dialog writes to those globals as boxes are left and switches clicked,
// so tests check the globals without closing it.
class PageTexts : public ::testing::Test {
protected:
  // The reset has to come first, because it would wipe the settings and page texts that the lines
  // after it fill in.
  void SetUp() override {
    ResetAllModuleState();
    InitInsatsuSeigyo();
    InitBunshouItem();
    InsatsuSeigyo.PageCount = 2;
    // One entry more than PageCount, which gives the switch test a page on either side of page 1.
    InsatsuSeigyo.Pages.resize(3);
    PrinterFonts = {QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ ゴシック")};
    // Kept by hand beside the list, so it must match the number of names above.
    PrinterFontCount = 2;
    PageMojiFont = QStringLiteral("ＭＳ 明朝");
    // 会場名 is left unset, which gives the tests a reference without a value.
    SetVariable(QStringLiteral("大会名"), QStringLiteral("市民大会"));
  }
  void TearDown() override {
    // The dialog is destroyed before the state it shows is reset.
    d.reset();
    ResetAllModuleState();
  }

  // A second call replaces the dialog, and references returned earlier then dangle; tests that
  // reopen go on with the new reference.
  FrmMojiretsu &Open() {
    d = std::make_unique<FrmMojiretsu>();
    d->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    // Focus changes reach the boxes only in an active window, and Type and Visit depend on them.
    QApplication::setActiveWindow(d.get());
    return *d;
  }

  // Types into a box and leaves it, as the operator does.
  void Type(QLineEdit *box, const QString &text) {
    // Leaving the box is what makes the dialog take the value, so focus ends on another widget and
    // the events are processed. insert() replaces the selected text, so an empty string empties
    // the box.
    box->setFocus();
    QApplication::processEvents();
    box->selectAll();
    box->insert(text); // typed: input methods deliver whole characters
    d->CmdReturn->setFocus();
    QApplication::processEvents();
  }
  // Enters and leaves the box without typing, to show that passing through does not store the
  // displayed text over the reference.
  void Visit(QLineEdit *box) {
    box->setFocus();
    QApplication::processEvents();
    d->CmdReturn->setFocus();
    QApplication::processEvents();
  }

  TestSeams seams;
  std::unique_ptr<FrmMojiretsu> d;
};

TEST_F(PageTexts, ReferencesShowTheirValueAndStayReferencesUnlessEdited) {
  FrmMojiretsu &f = Open();
  EXPECT_EQ(d->windowTitle(), QStringLiteral("各頁に印刷する固定文字"));
  EXPECT_EQ(f.TxtPage[0]->text(), QStringLiteral("市民大会"));
  EXPECT_EQ(f.TxtPage[3]->text(), QString());  // 会場名 was never set
  EXPECT_EQ(f.TxtPage[13]->text(), QString()); // no print has set 頁 yet
  EXPECT_EQ(f.TxtLeft[0]->text(), QStringLiteral("20"));
  EXPECT_EQ(f.TxtSize[1]->text(), QStringLiteral("3.5"));
  EXPECT_EQ(f.TxtKaishi->text(), QStringLiteral("1"));
  EXPECT_TRUE(f.ChkZenPage[0]->isChecked());
  EXPECT_FALSE(f.ChkZenPage[2]->isChecked());

  // The box shows 市民大会 while PageMoji holds &大会名; storing the shown text here would freeze the
  // reference at its present value.
  Visit(f.TxtPage[0]);
  Visit(f.TxtPage[3]);
  EXPECT_EQ(PageMoji[0].Text, QStringLiteral("&大会名"));
  EXPECT_EQ(PageMoji[3].Text, QStringLiteral("&会場名"));
  // A real edit replaces the reference for good: the reopened dialog shows this text and no longer
  // the value of 大会名.
  Type(f.TxtPage[0], QStringLiteral("第５３回大会"));
  EXPECT_EQ(PageMoji[0].Text, QStringLiteral("第５３回大会"));

  // Reopened: the references are expanded afresh.
  SetVariable(QStringLiteral("会場名"), QStringLiteral("市体育館"));
  FrmMojiretsu &g = Open();
  EXPECT_EQ(g.TxtPage[3]->text(), QStringLiteral("市体育館"));
  EXPECT_EQ(g.TxtPage[0]->text(), QStringLiteral("第５３回大会"));
}

TEST_F(PageTexts, HeightSetsWidthAndPitchAndBadNumbersAreRefused) {
  FrmMojiretsu &f = Open();
  // One size box serves three fields, height, width and pitch, so the character cell stays square.
  Type(f.TxtSize[2], QStringLiteral("5"));
  EXPECT_EQ(PageMoji[2].Height, 5.0f);
  EXPECT_EQ(PageMoji[2].Width, 5.0f);
  EXPECT_EQ(PageMoji[2].Pitch, 5.0f);
  Type(f.TxtLeft[2], QStringLiteral("12.5"));
  Type(f.TxtTop[2], QStringLiteral("-3"));
  EXPECT_EQ(PageMoji[2].X, 12.5f);
  EXPECT_EQ(PageMoji[2].Y, -3.0f);

  // Each box is paired with the last good value entered above, or with the starting page number,
  // and must return to it.
  struct Case {
    QLineEdit *box;
    const char *shown;
  } cases[] = {
      {f.TxtLeft[2], "12.5"}, {f.TxtTop[2], "-3"}, {f.TxtSize[2], "5"}, {f.TxtKaishi, "1"}};
  for (const Case &c : cases) {
    // Letters, nothing, two decimal points, and fifty nines, a number beyond the range of a float
    // (about 3.4e38).
    for (const QString &bad : {QStringLiteral("abc"), QString(), QStringLiteral("1.2.3"),
                               QStringLiteral("9").repeated(50)}) {
      Type(c.box, bad);
      EXPECT_EQ(c.box->text(), QString::fromLatin1(c.shown)) << c.box->objectName().toStdString();
    }
  }
  EXPECT_EQ(PageMoji[2].X, 12.5f);
  EXPECT_EQ(PageMoji[2].Y, -3.0f);
  EXPECT_EQ(PageMoji[2].Height, 5.0f);
  EXPECT_EQ(FirstPageNo, 1);
  // A full-width digit is read like a plain one, and the page number becomes whole: 2.5 gives 2.
  Type(f.TxtKaishi, QStringLiteral("２.5"));
  EXPECT_EQ(FirstPageNo, 2);
}

TEST_F(PageTexts, SwitchesActOnEveryPageOrOnTheEditorsPageOnly) {
  // Set before opening: the ChkPage switches belong to the page the editor is on, here the middle
  // one of three.
  CurPage = 1;
  FrmMojiretsu &f = Open();
  QTest::mouseClick(f.ChkPage[2], Qt::LeftButton);
  QTest::mouseClick(f.ChkZenPage[5], Qt::LeftButton);
  EXPECT_TRUE(InsatsuSeigyo.Pages[1].PageMojiOn[2]);
  EXPECT_FALSE(InsatsuSeigyo.Pages[0].PageMojiOn[2]);
  EXPECT_FALSE(InsatsuSeigyo.Pages[2].PageMojiOn[2]);
  EXPECT_TRUE(PageMojiAllPages[5]);
  // This switch is on from the start, so one click turns it off.
  QTest::mouseClick(f.ChkZenPage[0], Qt::LeftButton);
  EXPECT_FALSE(PageMojiAllPages[0]);

  CurPage = 0;
  // On page 0 the switch set for page 1 shows off, while the one for the whole print still shows
  // on.
  FrmMojiretsu &g = Open();
  EXPECT_FALSE(g.ChkPage[2]->isChecked());
  EXPECT_TRUE(g.ChkZenPage[5]->isChecked());
}

TEST_F(PageTexts, OnlyAFontChosenFromTheListIsStored) {
  FrmMojiretsu &f = Open();
  EXPECT_EQ(f.CmbFont->count(), 2);
  EXPECT_EQ(f.CmbFont->currentText(), QStringLiteral("ＭＳ 明朝"));
  // Typed text that is not in the list must not reach PageMojiFont, even when confirmed with
  // Return.
  f.CmbFont->setEditText(QStringLiteral("游明朝"));
  QTest::keyClick(f.CmbFont, Qt::Key_Return);
  EXPECT_EQ(PageMojiFont, QStringLiteral("ＭＳ 明朝"));
  f.CmbFont->setCurrentIndex(1);
  // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
  // sends it itself.
  emit f.CmbFont->activated(1);
  EXPECT_EQ(PageMojiFont, QStringLiteral("ＭＳ ゴシック"));
}

} // namespace
