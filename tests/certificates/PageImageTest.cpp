// The sample program folder's two certificates, horizontal and vertical, printed to PDF page for
// page as the reference images show them: a team's sheet with its member lists and a sheet whose
// name holds a composite character.
#include "certificates/Nyushou.h"
#include "certificates/PrintShoujou.h"
#include "certificates/ShoujouCfg.h"
#include "common/PageImages.h"
#include "common/SampleSuite.h"
#include "common/TestSeams.h"
#include "platform/QtPrintDevice.h"
#include "print_library/PrintLib.h"
#include "results/KaiFile.h"
#include "shared/ModuleState.h"
#include "tournament_data/Clock.h"
#include "tournament_data/Kankyou.h"
#include "tournament_data/Meishou.h"
#include "tournament_data/TaikaiFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Leaves due only the first place of the first row (a team, with its member lists) and the
// winner of the first singles event, whose name is given both composite characters of the
// sample's table; true when both were found.
bool DueSheets() {
  bool composite = false;
  for (int32_t r = 0; r < NyushouCount; ++r)
    for (int k = 0; k < 4; ++k) {
      TypNyushou &row = Nyushou[r];
      if (row.Status[k] != QStringLiteral("未発行"))
        continue;
      TypShumoku &ev = Taikai.Shumoku[row.ShumokuIndex];
      const int32_t w = row.Winner[k];
      const bool singles = !composite && k == 0 && ev.Kind == QStringLiteral("単") && w >= 0 &&
                           w < ev.Sankasha.size();
      if (singles) {
        QString &name = ev.Sankasha[w].Hyouji;
        name = QChar(0xE000) + name.left(1) + QChar(0xE001) + name.mid(1);
        composite = true;
      }
      row.Status[k] =
          (r == 0 && k == 0) || singles ? QStringLiteral("未発行") : QStringLiteral("発行済");
    }
  return composite;
}

} // namespace

TEST(PageImages, SampleCertificates) {
  if (!page_images::Available())
    GTEST_SKIP() << "pdftoppm or the IPA fonts are not installed";
  const struct {
    const char *name, *reference;
  } kinds[] = {{"横書賞状", "certificate-horizontal"}, {"縦書賞状", "certificate-vertical"}};
  for (const auto &kind : kinds) {
    SCOPED_TRACE(kind.reference);
    ResetAllModuleState();
    TestSeams seams;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(sample_suite::CopyTree(sample_suite::kSuite, dir.path()));
    SetNow(QDateTime(QDate(2024, 6, 9), QTime(9, 0)));
    BasePath = dir.path() + u'/';
    DefaultShoujou = QStringLiteral("横書賞状");
    ReadKankyouTeigi();
    DataPath = BasePath + QStringLiteral("data/");
    ReadTaikaiFile(sample_suite::kTaikai);
    ReadKaiFile();
    InitJuniName();
    Taikai.Shoujou = QString::fromUtf8(kind.name);
    ASSERT_TRUE(LoadShoujouCfg());
    MojiTemplateExpander = &ExpandMeishou;
    MakeShoujouList();
    ASSERT_TRUE(DueSheets());

    const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
    {
      platform::QtPrintDevice device(pdf);
      SetPrintDevice(&device);
      SetShoujouPaper();
      PrintShoujouAll();
      SetPrintDevice(nullptr);
    }
    MojiTemplateExpander = nullptr;
    page_images::ExpectSamePages(pdf, QString::fromLatin1(kind.reference));
    SetNow(QDateTime());
    ResetAllModuleState();
  }
}
