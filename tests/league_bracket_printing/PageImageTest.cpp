// The sample program folder's booklet (league tables, brackets and the roster) printed to PDF,
// page for page as the reference images show it.
#include "common/PageImages.h"
#include "common/TestSeams.h"
#include "league_bracket_printing/Kumiawase.h"
#include "league_bracket_printing/SampleBooklet.h"
#include "platform/QtPrintDevice.h"
#include "print_library/PrintLib.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PageImages, SampleBooklet) {
  if (!page_images::Available())
    GTEST_SKIP() << "pdftoppm or the IPA fonts are not installed";
  TestSeams seams;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(LoadSampleBooklet(dir.path()));
  ASSERT_TRUE(seams.messages.isEmpty());

  const QString pdf = dir.filePath(QStringLiteral("booklet.pdf"));
  {
    platform::QtPrintDevice device(pdf);
    SetPrintDevice(&device);
    PrintKumiawase();
    SetPrintDevice(nullptr);
  }
  SankashaRefResolver = nullptr;
  MojiTemplateExpander = nullptr;
  page_images::ExpectSamePages(pdf, QStringLiteral("booklet"));
  ResetAllModuleState();
}
