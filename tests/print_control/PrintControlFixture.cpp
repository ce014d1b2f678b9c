#include "PrintControlFixture.h"

#include "front_common/FrmTaikai.h"
#include "results/KaiFile.h"
#include "front_common/ProgramHooks.h"
#include "front_common/StartUp.h"
#include "print_library/PrintLib.h"
#include "shared/ModuleState.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "tournament_data/Clock.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace print_control_test {

void CopyTree(const QString &from, const QString &to) {
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString rel = QDir(from).relativeFilePath(it.next());
    QDir(to).mkpath(QFileInfo(rel).path());
    QFile::copy(from + u'/' + rel, to + rel);
  }
}

bool AnswerDialog::Run(int32_t &orientation, int32_t &copies) {
  ++shown;
  presetOrientation = orientation;
  if (whileOpen)
    whileOpen();
  copies = 1;
  return accept;
}

void PrintControl::SetUp() {
  ResetAllModuleState();
  ASSERT_TRUE(tmp.isValid());
  base = tmp.path() + QStringLiteral("/bin/");
  CopyTree(QStringLiteral(TOWAREKA_EXAMPLES "/suite"), base);
  data = base + QStringLiteral("data/");
  InstanceLockFolder = tmp.path();
  SetNow(QDateTime(QDate(2024, 6, 9), QTime(9, 0)));
  InstallProgramHooks(&recorder);
  PrinterDialog = &dialog;
  // The chooser as the operator answers it: the first line, then 決　定; キャンセル when the
  // folder holds no tournament.
  ShowTaikaiChooser = [this] {
    FrmTaikai chooser;
    ++choosers;
    for (int i = 0; i < chooser.LstTaikai->count(); ++i)
      chooserLines << chooser.LstTaikai->item(i)->text();
    if (chooserLines.isEmpty()) {
      QTest::mouseClick(chooser.CmdCancel, Qt::LeftButton);
      return;
    }
    chooser.LstTaikai->setCurrentRow(0);
    QTest::mouseClick(chooser.CmdReturn, Qt::LeftButton);
  };
}

void PrintControl::TearDown() {
  ShowTaikaiChooser = nullptr;
  ReleaseSingleInstance();
  PrinterDialog = nullptr;
  SetPrintDevice(nullptr);
  SetUserErrorWindow(nullptr);
  SetNow(QDateTime());
  ResetAllModuleState();
}

void PrintControl::Start(FrmInsatsuSeigyo &w) { w.Form_Load(base, data + kTaikai); }

void PrintControl::MakePages(int32_t count) {
  TypInsatsuSeigyo &is = InsatsuSeigyo;
  is.Pages.clear();
  for (int32_t i = 0; i <= count; ++i) {
    TypInsatsuPage page;
    if (i < count) {
      TypHaichi text;
      text.Kind = QStringLiteral("文字列");
      text.Name = QStringLiteral("P%1").arg(i + 1);
      TypRyoiki region;
      region.Haichi = {text};
      region.HaichiCount = 1;
      page.Ryoiki = {region};
      page.RyoikiCount = 1;
      page.InsatsuOn = true;
    }
    is.Pages.append(page);
  }
  is.PageCount = count;
}

} // namespace print_control_test
