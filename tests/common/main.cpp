// Every test executable runs under a QApplication (offscreen) so that fonts, printing and
// widgets are available, with the programs' picture limit.
#include "platform/PrintDevice.h"
#include "platform/picture/Picture.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                  : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  platform::SetPictureLimit();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
