// towareka-print-control: prints a tournament's league tables, brackets, rosters and team sheets
// as a booklet. The optional command line is the path of one tournament data file.
#include "front_common/ProgramHooks.h"
#include "platform/QtPrintDevice.h"
#include "print_control/FrmInsatsuSeigyo.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  platform::QtPrintDevice printer;
  InstallProgramHooks(&printer);

  QStringList args = QApplication::arguments();
  args.removeFirst();

  FrmInsatsuSeigyo window;
  window.Form_Load(QApplication::applicationDirPath(), args.join(u' '));
  window.show();
  return QApplication::exec();
}
