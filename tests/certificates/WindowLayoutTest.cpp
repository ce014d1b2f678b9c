// The certificate program's dialogs and the windows it shares with the print-control program, as
// the installed fonts draw them on the sample tournament: nothing overlaps, nothing stands
// outside its window or frame, and every caption can be read whole.
#include "certificates/FrmNyushou.h"
#include "certificates/FrmShoujou.h"
#include "certificates/FrmShoujouSet.h"
#include "common/SuiteProgram.h"
#include "common/WindowCheck.h"
#include "front_common/FrmTaikai.h"
#include "front_common/FrmUserError.h"
#include "front_common/FrmWait.h"

#include <QApplication>

namespace {

class Windows : public sample_suite::SuiteProgramTest {};

TEST_F(Windows, DialogsShowEveryControlWhole) {
  FrmShoujou w;
  w.Form_Load(base, data + sample_suite::kTaikai);
  ASSERT_TRUE(seams.messages.isEmpty());
  const QList<std::pair<const char *, std::function<QWidget *()>>> windows = {
      {"FrmShoujouSet", [&] { return new FrmShoujouSet(&w); }},
      {"FrmNyushou", [&] { return new FrmNyushou(&w); }},
      {"FrmTaikai",
       [&] {
         DataPath = data;
         return new FrmTaikai(&w);
       }},
      {"FrmUserError", [&] { return new FrmUserError(&w); }},
      {"FrmWait", [&] { return new FrmWait; }},
  };
  window_check::ExpectWhole(windows);
}

} // namespace
