#pragma once
// The printer window: puts the print-setup dialog in front of the operator with orientation and
// copies preset, and hands the choice back through PrinterOrientation, PrinterCopies and
// PrinterCancel (shared/dModShoujou.h). The window itself hides as soon as it is shown.
#include <QDialog>

// The print-setup dialog as the printer window uses it; tests install their own through
// PrinterDialog.
class PrintSetupDialog {
public:
  virtual ~PrintSetupDialog() = default;
  // Shows the dialog. orientation (1 portrait, 2 landscape) and copies are presets when not 0,
  // and receive the choice. False when the operator cancelled or the dialog failed.
  virtual bool Run(int32_t &orientation, int32_t &copies) = 0;
};

// Qt's print dialog on the printer of the output device (a QtPrintDevice on a printer); fails on
// any other device.
class QtPrintSetupDialog : public PrintSetupDialog {
public:
  bool Run(int32_t &orientation, int32_t &copies) override;
};

class FrmPrinter : public QDialog {
  Q_OBJECT
public:
  explicit FrmPrinter(QWidget *parent = nullptr);

  // Runs the dialog and sets the three result variables; closes the window.
  void ShowPrinterSetup();

protected:
  void showEvent(QShowEvent *event) override;

private:
  void Form_Activate();
  bool activated_ = false;
};
