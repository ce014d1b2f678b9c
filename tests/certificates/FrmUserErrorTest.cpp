/*
 * Checks that a click anywhere on the error window closes it, and that the global
 * UserErrorContinue decides what follows: the dialog is accepted, or the program ends. TestSeams
 * counts the program ends, which arrive here as a ProgramEnded exception.
 */
#include "certificates/FrmUserError.h"
#include "common/TestSeams.h"
#include "shared/dModTaikai.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(FrmUserErrorTest, AClickOnAnyTextOrTheWindowClosesItWhenContinuing) {
  TestSeams seams;
  UserErrorContinue = true;
  // Targets 0 to 4 are the labels, 5 the window itself.
  for (int target = 0; target <= 5; ++target) {
    SCOPED_TRACE(target);
    FrmUserError w;
    EXPECT_EQ(w.Label1[4]->text(), "画面をクリックすると処理を継続します。");
    w.show();
    if (target < 5)
      QTest::mouseClick(w.Label1[target], Qt::LeftButton);
    else
      QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, 5));   // the red background
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  EXPECT_EQ(seams.endCount, 0);
}

TEST(FrmUserErrorTest, AClickEndsTheProgramWhenNotContinuing) {
  TestSeams seams;
  UserErrorContinue = false;
  FrmUserError w;
  EXPECT_EQ(w.windowTitle(), "ファイルが書き換えられました");
  EXPECT_EQ(w.Label1[0]->text(), "!!! 保証できないデータです !!!");
  EXPECT_EQ(w.Label1[4]->text(), "");
  // Queued before ShowModal, which blocks until the window closes; the click is delivered from its
  // event loop.
  QTimer::singleShot(0, &w, [&w] { QTest::mouseClick(w.Label1[2], Qt::LeftButton); });
  EXPECT_THROW(w.ShowModal(), platform::ProgramEnded);
  EXPECT_EQ(seams.endCount, 1);
  EXPECT_FALSE(w.isVisible());
  UserErrorContinue = false;
}

TEST(FrmUserErrorTest, ModalShowReturnsAfterTheClickWhenContinuing) {
  TestSeams seams;
  UserErrorContinue = true;
  FrmUserError w;
  QTimer::singleShot(0, &w, [&w] { QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, 5)); });
  w.ShowModal();
  EXPECT_EQ(seams.endCount, 0);
  // The flag is global and would carry over into later tests.
  UserErrorContinue = false;
}

} // namespace
