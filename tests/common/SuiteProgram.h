#pragma once
// A front-end program started on a copy of the sample program folder, with the tournament
// chooser and the print dialog answered by the test. Only for the front ends' tests: it needs
// the front-end libraries, which the other test programs do not link.
#include "common/SampleSuite.h"
#include "common/TestSeams.h"
#include "front_common/FrmPrinter.h"
#include "front_common/FrmTaikai.h"
#include "front_common/ProgramHooks.h"
#include "front_common/StartUp.h"
#include "platform/RecordingPrintDevice.h"
#include "print_library/PrintLib.h"
#include "results/KaiFile.h"
#include "shared/ModuleState.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "tournament_data/Clock.h"

#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace sample_suite {

// The print dialog as the operator answers it.
class AnswerDialog : public PrintSetupDialog {
public:
  bool accept = true;
  int shown = 0;
  int32_t presetOrientation = -1;
  std::function<void()> whileOpen;
  bool Run(int32_t &orientation, int32_t &copies) override {
    ++shown;
    presetOrientation = orientation;
    if (whileOpen)
      whileOpen();
    copies = 1;
    return accept;
  }
};

// The program folder in a temporary place, on 2024-06-09, printing to a recorder.
class SuiteProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    ASSERT_TRUE(tmp.isValid());
    base = tmp.path() + QStringLiteral("/bin/");
    CopyTree(kSuite, base);
    data = base + QStringLiteral("data/");
    InstanceLockFolder = tmp.path();
    SetNow(QDateTime(QDate(2024, 6, 9), QTime(9, 0)));
    InstallProgramHooks(&recorder);
    // The chooser as the operator answers it: the first line, then 決　定; キャンセル when the
    // folder holds no tournament.
    ShowTaikaiChooser = [this] {
      FrmTaikai chooser;
      ++choosers;
      for (int i = 0; i < chooser.LstTaikai->count(); ++i)
        chooserLines << chooser.LstTaikai->item(i)->text();
      if (chooserLines.isEmpty()) {
        QTest::mouseClick(chooser.CmdCancel, Qt::LeftButton);
        return;
      }
      chooser.LstTaikai->setCurrentRow(0);
      QTest::mouseClick(chooser.CmdReturn, Qt::LeftButton);
    };
  }
  void TearDown() override {
    ShowTaikaiChooser = nullptr;
    ReleaseSingleInstance();
    PrinterDialog = nullptr;
    SetPrintDevice(nullptr);
    SetUserErrorWindow(nullptr);
    SetNow(QDateTime());
    ResetAllModuleState();
  }

  QTemporaryDir tmp;
  QString base; // the program folder
  QString data; // its data folder
  platform::RecordingPrintDevice recorder;
  int choosers = 0;
  QStringList chooserLines;
  TestSeams seams;
};

} // namespace sample_suite
