#pragma once
// What both programs' main() does.
#include "front_common/ProgramHooks.h"
#include "platform/QtPrintDevice.h"
#include "platform/picture/Picture.h"

#include <QApplication>
#include <QStringList>

// Prints through the system's printers with the pictures' memory limit, loads the main window from
// the program's folder and the optional command line (the path of one tournament data file), and
// runs until it closes.
template <typename MainWindow> int RunProgram(int argc, char **argv) {
  QApplication app(argc, argv);
  platform::SetPictureLimit();
  platform::QtPrintDevice printer;
  InstallProgramHooks(&printer);

  QStringList args = QApplication::arguments();
  args.removeFirst();

  MainWindow window;
  window.Form_Load(QApplication::applicationDirPath(), args.join(u' '));
  window.show();
  return QApplication::exec();
}
