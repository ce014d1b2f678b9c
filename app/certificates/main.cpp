// towareka: prints the award certificates of a tournament. The optional command line is the path
// of one tournament data file.
#include "certificates/FrmShoujou.h"
#include "front_common/ProgramHooks.h"
#include "platform/QtPrintDevice.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  platform::QtPrintDevice printer;
  InstallProgramHooks(&printer);

  QStringList args = QApplication::arguments();
  args.removeFirst();

  FrmShoujou window;
  window.Form_Load(QApplication::applicationDirPath(), args.join(u' '));
  window.show();
  return QApplication::exec();
}
