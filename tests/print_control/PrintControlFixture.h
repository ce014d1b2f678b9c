#pragma once
// The print-control program started on a copy of the sample program folder, with the chooser
// and the print dialog answered by the test.
#include "common/TestSeams.h"
#include "front_common/FrmPrinter.h"
#include "platform/RecordingPrintDevice.h"
#include "print_control/FrmInsatsuSeigyo.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace print_control_test {

inline const QString kTaikai = QStringLiteral("2024市民大会.tai");

// Copies every file of a folder tree into another (which ends in "/").
void CopyTree(const QString &from, const QString &to);

// The print dialog as the operator answers it.
class AnswerDialog : public PrintSetupDialog {
public:
  bool accept = true;
  int shown = 0;
  int32_t presetOrientation = -1;
  std::function<void()> whileOpen;
  bool Run(int32_t &orientation, int32_t &copies) override;
};

class PrintControl : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Starts with the sample tournament on the command line.
  void Start(FrmInsatsuSeigyo &w);

  // Lays out `count` pages; page i holds one text placement named "P<i+1>", and every page is
  // selected for printing.
  static void MakePages(int32_t count);

  QTemporaryDir tmp;
  QString base;  // the program folder
  QString data;  // its data folder
  platform::RecordingPrintDevice recorder;
  AnswerDialog dialog;
  int choosers = 0;
  QStringList chooserLines;
  TestSeams seams;
};

} // namespace print_control_test
