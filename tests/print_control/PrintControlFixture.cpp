/*
 * Puts the test's own print dialog in place, loads the sample tournament into the window and can
 * replace the global layout with numbered pages.
 */
#include "PrintControlFixture.h"

#include "shared/dModLayout.h"
#include "shared/dModPrint.h"

namespace print_control_test {

void PrintControl::SetUp() {
  SuiteProgramTest::SetUp();
  PrinterDialog = &dialog;
}

void PrintControl::Start(FrmInsatsuSeigyo &w) { w.Form_Load(base, data + kTaikai); }

void PrintControl::MakePages(int32_t count) {
  TypInsatsuSeigyo &is = InsatsuSeigyo;
  is.Pages.clear();
  // Runs once past the count to add the empty closing page: 4 gives P1 to P4 and a blank fifth.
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
