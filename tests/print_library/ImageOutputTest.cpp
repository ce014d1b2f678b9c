// Jobs through the Qt print device onto an image, looked at pixel by pixel.
#include "common/TestSeams.h"
#include "platform/QtPrintDevice.h"
#include "print_library/PrintLib.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QTemporaryDir>
#include <QTransform>
#include <gtest/gtest.h>

namespace {

bool Dark(QRgb p) { return qGray(p) < 128; }

} // namespace

// The sample's 土-over-口 and 魚-beside-花 composites printed in a vertical face read, with the
// sheet turned a quarter clockwise, as the same composites printed upright.
TEST(ImageOutput, AVerticalCompositeReadsAsTheUprightOne) {
  if (!QFontDatabase::families().contains(QStringLiteral("IPAMincho")))
    GTEST_SKIP() << "the IPA fonts are not installed";
  TestSeams seams;
  QTemporaryDir dir;
  dModPrint::reset();
  BasePath = dir.path() + "/";
  InsatsuFont = QStringLiteral("ＭＳ 明朝");
  QFile::copy(QStringLiteral(TOWAREKA_EXAMPLES "/suite/外字定義.txt"),
              dir.filePath("外字定義.txt"));
  // 10 pixels a millimetre; 20 mm cells.
  QImage page(500, 500, QImage::Format_RGB32);
  page.setDotsPerMeterX(10000);
  page.setDotsPerMeterY(10000);
  page.fill(Qt::white);
  {
    platform::QtPrintDevice device(&page);
    SetPrintDevice(&device);
    InsatsuStart();
    for (int i = 0; i < 2; ++i) {
      const QString composite(QChar(char16_t(0xE000 + i)));
      SetFont(QStringLiteral("ＭＳ 明朝"));
      PrintString(2 + 25 * i, 2, 20, 20, 20, composite);
      SetFont(QStringLiteral("@ＭＳ 明朝"));
      PrintString(2 + 25 * i, 27, 20, 20, 20, composite);
    }
    InsatsuEnd();
    SetPrintDevice(nullptr);
  }
  if (const QString keep = qEnvironmentVariable("TOWAREKA_KEEP_PNG"); !keep.isEmpty())
    page.save(keep);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const QImage upright = page.copy(20 + 250 * i, 20, 200, 200);
    const QImage read = page.copy(20 + 250 * i, 270, 200, 200).transformed(QTransform().rotate(90));
    ASSERT_EQ(read.size(), upright.size());
    int ink = 0, differ = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        const bool a = Dark(upright.pixel(x, y)), b = Dark(read.pixel(x, y));
        ink += a ? 1 : 0;
        differ += a != b ? 1 : 0;
      }
    ASSERT_GT(ink, 1000);
    EXPECT_LT(differ, ink / 10) << differ << " of " << ink;
  }
}
