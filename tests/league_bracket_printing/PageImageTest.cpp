// The sample program folder's booklet (league tables, brackets and the roster) printed to PDF,
// page for page as the reference images show it.
#include "common/PageImages.h"
#include "common/SampleSuite.h"
#include "common/TestSeams.h"
#include "league_bracket_printing/Kumiawase.h"
#include "platform/QtPrintDevice.h"
#include "print_library/PrintLib.h"
#include "print_library/Variables.h"
#include "results/KaiFile.h"
#include "results/SankashaRef.h"
#include "shared/ModuleState.h"
#include "tournament_data/Kankyou.h"
#include "tournament_data/Meishou.h"
#include "tournament_data/TaikaiFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PageImages, SampleBooklet) {
  if (!page_images::Available())
    GTEST_SKIP() << "pdftoppm or the IPA fonts are not installed";
  ResetAllModuleState();
  TestSeams seams;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(sample_suite::CopyTree(sample_suite::kSuite, dir.path()));
  BasePath = dir.path() + u'/';
  SankashaRefResolver = &ResolveSankashaRef;
  MojiTemplateExpander = &ExpandMeishou;
  DefaultShoujou = QStringLiteral("横書賞状");
  LeagueJuniHantei = QStringLiteral("多勝少敗");
  ReadKankyouTeigi();
  DataPath = BasePath + QStringLiteral("data/");
  ReadTaikaiFile(sample_suite::kTaikai);
  ReadKaiFile();
  SetVariable(QStringLiteral("大会名"), Taikai.Name);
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
