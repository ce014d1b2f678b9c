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
#include <QTest>
#include <functional>
#include <memory>

using namespace print_control_test;

namespace {

TEST_F(PrintControl, EditorAndDialogsShowEveryControlWhole) {
  FrmInsatsuSeigyo w;
  Start(w);
  const QList<std::pair<const char *, std::function<QDialog *()>>> windows = {
      {"FrmLayout", [&] { return new FrmLayout(&w); }},
      {"FrmMojiretsu", [&] { return new FrmMojiretsu(&w); }},
      {"FrmBunshou", [&] { return new FrmBunshou(&w); }},
      {"FrmTeamMeisaiLayout", [&] { return new FrmTeamMeisaiLayout(&w); }},
  };
  for (const auto &[name, open] : windows) {
    SCOPED_TRACE(name);
    std::unique_ptr<QDialog> d(open());
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    window_check::Keep(d.get(), QString::fromLatin1(name));
    EXPECT_EQ(window_check::Problems(d.get()), QStringList());
    d->hide();
  }
}

} // namespace
