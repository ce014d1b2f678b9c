#pragma once
// The print-control program started on a copy of the sample program folder, with the chooser
// and the print dialog answered by the test.
#include "common/SuiteProgram.h"
#include "print_control/FrmInsatsuSeigyo.h"

namespace print_control_test {

using sample_suite::AnswerDialog;
using sample_suite::CopyTree;
using sample_suite::kTaikai;

class PrintControl : public sample_suite::SuiteProgramTest {
protected:
  void SetUp() override;

  // Starts with the sample tournament on the command line.
  void Start(FrmInsatsuSeigyo &w);

  // Lays out `count` pages; page i holds one text placement named "P<i+1>", and every page is
  // selected for printing.
  static void MakePages(int32_t count);

  AnswerDialog dialog;
};

} // namespace print_control_test
