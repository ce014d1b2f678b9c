// The windows of the layout editor and its dialogs as the installed fonts draw them, on the
// sample tournament: nothing overlaps, nothing stands outside its window or frame, and every
// caption can be read whole.
#include "PrintControlFixture.h"

#include "common/WindowCheck.h"
#include "print_control/FrmBunshou.h"
#include "print_control/FrmLayout.h"
#include "print_control/FrmMojiretsu.h"
#include "print_control/FrmTeamMeisaiLayout.h"

#include <QApplication>

using namespace print_control_test;

namespace {

TEST_F(PrintControl, EditorAndDialogsShowEveryControlWhole) {
  FrmInsatsuSeigyo w;
  Start(w);
  const QList<std::pair<const char *, std::function<QWidget *()>>> windows = {
      {"FrmLayout", [&] { return new FrmLayout(&w); }},
      {"FrmMojiretsu", [&] { return new FrmMojiretsu(&w); }},
      {"FrmBunshou", [&] { return new FrmBunshou(&w); }},
      {"FrmTeamMeisaiLayout", [&] { return new FrmTeamMeisaiLayout(&w); }},
  };
  window_check::ExpectWhole(windows);
}

} // namespace
