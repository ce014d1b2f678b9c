/*
 * Runs the print-setup dialog from a window that hides itself. The first show queues
 * Form_Activate, which hides the window and calls ShowPrinterSetup; that runs PrinterDialog, or
 * Qt's dialog when none is installed, stores the choice in the shared printer variables and closes
 * the window.
 */
#include "front_common/FrmPrinter.h"

#include "platform/PrintDevice.h"
#include "platform/QtPrintDevice.h"
#include "shared/dModShoujou.h"

#include <QLabel>
#include <QListWidget>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

bool QtPrintSetupDialog::Run(int32_t &orientation, int32_t &copies) {
  auto *device = dynamic_cast<platform::QtPrintDevice *>(OutputDevice);
  if (!device || !device->printer())
    return false;
  QPrinter &printer = *device->printer();
  if (orientation != 0)
    printer.setPageOrientation(orientation == platform::kLandscape ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
  if (copies != 0)
    printer.setCopyCount(copies);
  QPrintDialog dialog(&printer);
  // Printing to a PDF file stays possible, also where no printer is installed.
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  // The dialog writes the operator's choice into the printer, so both values are read back from
  // there.
  orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? platform::kLandscape
                                                                             : platform::kPortrait;
  copies = printer.copyCount();
  return true;
}

FrmPrinter::FrmPrinter(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("プリンタの選択"));
  setModal(true);
  // Never usable: the window hides before any input reaches it.
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("プリンタの選択"), this));
  layout->addWidget(new QListWidget(this));
  layout->addWidget(new QPushButton(QStringLiteral("キャンセル"), this));
}

void FrmPrinter::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (activated_)
    return;
  activated_ = true;
  // Queued, so that hiding and the nested dialog wait until the show event is over; activated_
  // keeps a later show from starting a second run.
  QTimer::singleShot(0, this, &FrmPrinter::Form_Activate);
}

void FrmPrinter::Form_Activate() {
  hide();
  ShowPrinterSetup();
}

void FrmPrinter::ShowPrinterSetup() {
  QtPrintSetupDialog qtDialog;
  PrintSetupDialog *dialog = PrinterDialog ? PrinterDialog : &qtDialog;
  bool ok = false;
  try {
    // Local copies, so a cancelled or failed dialog leaves the shared presets as they were.
    int32_t orientation = PrinterOrientation;
    int32_t copies = PrinterCopies;
    // Copies go to the dialog as a 16-bit number; a larger value is a failed dialog.
    if (copies >= std::numeric_limits<int16_t>::min() &&
        copies <= std::numeric_limits<int16_t>::max() && dialog->Run(orientation, copies)) {
      PrinterOrientation = orientation;
      PrinterCopies = copies;
      if (OutputDevice) {
        OutputDevice->SetCopies(PrinterCopies);
        // A device that does not take over the number of copies counts as a failure, though the
        // choice is already stored. Without a device the choice alone is enough.
        ok = OutputDevice->Copies() == PrinterCopies;
      } else {
        ok = true;
      }
    }
  } catch (const std::exception &) {
    ok = false;
  }
  // Cancelling, a copy count out of range and an exception all reach the caller as the same
  // cancel.
  PrinterCancel = !ok;
  done(ok ? QDialog::Accepted : QDialog::Rejected);
}
