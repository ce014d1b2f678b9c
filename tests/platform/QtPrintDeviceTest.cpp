#include "common/TestSeams.h"
#include "platform/QtPrintDevice.h"

#include <QFontDatabase>
#include <QPrinterInfo>
#include <gtest/gtest.h>

TEST(QtPrintDevice, WindowsFacesMapToTheInstalledJapaneseFonts) {
  if (!QFontDatabase::families().contains("IPAMincho"))
    GTEST_SKIP() << "the IPA fonts are not installed";
  const QList<QPair<QString, QString>> cases = {
      {"ＭＳ 明朝", "IPAMincho"},          {"@ＭＳ 明朝", "IPAMincho"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"},        {"MS PMincho", "IPAPMincho"},
      {"ＭＳ ゴシック", "IPAGothic"},       {"@ＭＳ Ｐゴシック", "IPAGothic"},
      {"HG正楷書体-PRO", "IPAMincho"},      {"ＨＧ行書体", "IPAMincho"},
      {"IPAexMincho", "IPAexMincho"},      {"", "IPAMincho"},
      {"Unknown Face", "IPAMincho"},
  };
  for (const auto &[face, family] : cases)
    EXPECT_EQ(platform::QtPrintDevice::MapFaceName(face), family) << face.toStdString();
}

TEST(QtPrintDevice, NoPrinterMeansNoDocument) {
  if (!QPrinterInfo::availablePrinters().isEmpty())
    GTEST_SKIP() << "a printer is installed; nothing is sent to it from a test";
  platform::QtPrintDevice device;
  EXPECT_FALSE(device.BeginDocument());
  device.Line(0, 0, 10, 10); // no crash, nothing drawn
  EXPECT_FALSE(device.DocumentOpen());
  device.EndDocument();
}

TEST(QtPrintDevice, PaperOrientationAndCopies) {
  platform::QtPrintDevice device(QString{});
  device.SetPaperSize(platform::kPaperB4);
  EXPECT_EQ(device.printer().pageLayout().pageSize().id(), QPageSize::JisB4);
  device.SetPaperSize(platform::kPaperA3);
  EXPECT_EQ(device.printer().pageLayout().pageSize().id(), QPageSize::A3);
  device.SetOrientation(platform::kLandscape);
  EXPECT_EQ(device.printer().pageLayout().orientation(), QPageLayout::Landscape);
  device.SetCopies(3);
  EXPECT_EQ(device.Copies(), 3);
  EXPECT_GT(device.PixelsPerMM(), 10.0f);
}
