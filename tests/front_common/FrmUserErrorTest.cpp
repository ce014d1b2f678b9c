/*
 * Checks the warning window for a data file changed outside the program: a click closes it, and
 * UserErrorContinue decides whether work goes on or the program ends. TestSeams counts program
 * ends, which surface as a ProgramEnded exception. Modal cases queue their click on a timer before
 * the window opens, because the modal call blocks until the window is closed. The last case
 * reaches the window through the results reader.
 */
#include "front_common/FrmUserError.h"
#include "common/TestSeams.h"
#include "front_common/ProgramHooks.h"
#include "platform/RecordingPrintDevice.h"
#include "print_library/PrintLib.h"
#include "results/KaiFile.h"
#include "shared/ModuleState.h"
#include "shared/dModTaikai.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(FrmUserErrorTest, AClickOnAnyTextOrTheWindowClosesItWhenContinuing) {
  TestSeams seams;
  UserErrorContinue = true;
  // Targets 0 to 4 are the labels and 5 is the bare window; each pass needs a new window because
  // the click closes it.
  for (int target = 0; target <= 5; ++target) {
    SCOPED_TRACE(target);
    FrmUserError w;
    EXPECT_EQ(w.Label1[4]->text(), "画面をクリックすると処理を継続します。");
    w.show();
    if (target < 5)
      QTest::mouseClick(w.Label1[target], Qt::LeftButton);
    else
      QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, 5)); // the red background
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
  // The zero timer fires inside ShowModal's event loop; a click sent before the call would find no
  // modal loop to end.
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
  UserErrorContinue = false;
}

// The results reader shows the real window when the file is newer than its save time; a click on
// one of its texts closes it and the load goes on.
TEST(FrmUserErrorTest, ShownByTheResultsReaderAndTheLoadGoesOn) {
  TestSeams seams;
  ResetAllModuleState();
  platform::RecordingPrintDevice device;
  InstallProgramHooks(&device);
  QTemporaryDir dir;
  DataPath = dir.path() + "/";
  TaikaiFile = "t.tai";
  UserErrorContinue = true;
  Taikai.ShumokuCount = 1;
  Taikai.Shumoku[0].Name = "男子シングルス";
  const QString kai =
      testing_seams::WriteCp932(dir.path(), "t.kai",
                                {"Ver=2", "【大会データ】", "会場=市民体育館", "【印刷制御データ】",
                                 "保存時刻=2024/05/12 10:30", ".eof."});
  {
    QFile f(kai);
    // ReadWrite keeps the content just written, where WriteOnly alone would truncate it;
    // setFileTime needs the file open.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // 13 May 09:00 is 22.5 hours after the save time in the file, 12 May 10:30, so the reader sees
    // a later change.
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 5, 13), QTime(9, 0)),
                              QFileDevice::FileModificationTime));
  }
  bool shown = false;
  // The reader brings up the window itself, so the timer has to find it as the active modal
  // widget.
  QTimer::singleShot(0, [&shown] {
    auto *w = qobject_cast<FrmUserError *>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    shown = true;
    QTest::mouseClick(w->Label1[1], Qt::LeftButton);
  });
  ReadKaiFile();
  EXPECT_TRUE(shown);
  EXPECT_EQ(Taikai.Kaijou, QStringLiteral("市民体育館"));
  EXPECT_EQ(seams.endCount, 0);
  // The window hook and the device are detached before the local device goes out of scope.
  SetUserErrorWindow(nullptr);
  SetPrintDevice(nullptr);
  ResetAllModuleState();
}

} // namespace
