#include "front_common/FrmPrinter.h"
#include "common/TestSeams.h"
#include "front_common/PrinterForm.h"
#include "platform/RecordingPrintDevice.h"
#include "print_library/PrintLib.h"
#include "shared/ModuleState.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Stands for the print-setup dialog: records its presets and answers as told.
class FakeDialog : public PrintSetupDialog {
public:
  bool Run(int32_t &orientation, int32_t &copies) override {
    ++calls;
    presetOrientation = orientation;
    presetCopies = copies;
    if (fail)
      throw std::runtime_error("dialog failed");
    if (!accept)
      return false;
    if (chosenOrientation)
      orientation = chosenOrientation;
    if (chosenCopies)
      copies = chosenCopies;
    return true;
  }
  bool accept = true;
  bool fail = false;
  int32_t chosenOrientation = 0;
  int32_t chosenCopies = 0;
  int calls = 0;
  int32_t presetOrientation = -1;
  int32_t presetCopies = -1;
};

class FrmPrinterTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    SetPrintDevice(&device);
    PrinterDialog = &dialog;
  }
  void TearDown() override {
    PrinterDialog = nullptr;
    SetPrintDevice(nullptr);
    ResetAllModuleState();
  }
  platform::RecordingPrintDevice device;
  FakeDialog dialog;
  TestSeams seams;
};

TEST_F(FrmPrinterTest, CancelSetsCancelAndTheNextConfirmedDialogClearsIt) {
  PrinterOrientation = 2;
  dialog.accept = false;
  ShowPrinterForm();
  EXPECT_EQ(dialog.calls, 1);
  EXPECT_EQ(dialog.presetOrientation, 2);
  EXPECT_TRUE(PrinterCancel);
  EXPECT_EQ(PrinterOrientation, 2);
  EXPECT_EQ(PrinterCopies, 0);

  dialog.accept = true;
  dialog.chosenOrientation = 1;
  ShowPrinterForm();
  EXPECT_EQ(dialog.calls, 2);
  EXPECT_FALSE(PrinterCancel);
  EXPECT_EQ(PrinterOrientation, 1);
  EXPECT_TRUE(seams.messages.isEmpty());
  // The window never stays on screen.
  for (QWidget *w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString();
}

TEST_F(FrmPrinterTest, CopiesAreAppliedAndPresetIntoTheNextDialog) {
  PrinterOrientation = 0;
  dialog.chosenCopies = 2;
  ShowPrinterForm();
  EXPECT_EQ(dialog.presetOrientation, 0); // no preset: the platform's own orientation
  EXPECT_EQ(dialog.presetCopies, 0);      // first dialog of the run: no copies preset
  EXPECT_FALSE(PrinterCancel);
  EXPECT_EQ(PrinterCopies, 2);
  EXPECT_EQ(device.Copies(), 2);

  dialog.chosenCopies = 0;
  ShowPrinterForm();
  EXPECT_EQ(dialog.presetCopies, 2);
  EXPECT_EQ(PrinterCopies, 2);
}

TEST_F(FrmPrinterTest, AFailingDialogCountsAsCancelled) {
  dialog.fail = true;
  ShowPrinterForm();
  EXPECT_TRUE(PrinterCancel);
  EXPECT_TRUE(seams.messages.isEmpty());

  // Copies that do not fit the dialog's 16-bit field fail the same way, without a dialog.
  dialog.fail = false;
  PrinterCopies = 40000;
  ShowPrinterForm();
  EXPECT_EQ(dialog.calls, 1);
  EXPECT_TRUE(PrinterCancel);
}

TEST_F(FrmPrinterTest, QtDialogFailsWithoutAPrinterDevice) {
  // The recorder has no QPrinter behind it: the Qt dialog cannot be shown, nothing prints.
  PrinterDialog = nullptr;
  ShowPrinterForm();
  EXPECT_TRUE(PrinterCancel);
}

} // namespace
