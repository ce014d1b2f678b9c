/*
 * Checks what ResetAllModuleState clears and what it must leave alone. The reset tests put values
 * that differ from the start values into the global module state, reset, and read the globals
 * back; one test looks at freshly constructed elements instead. The state is shared by the whole
 * process, so a global the reset misses would carry over from one test into the next.
 */
#include <gtest/gtest.h>

#include "platform/RecordingPrintDevice.h"
#include "shared/ModuleState.h"
#include "shared/dModLayout.h"

#include <QDir>

namespace {

TEST(ModuleState, ResetEmptiesTournamentAndRestoresStartValues) {
  ResetAllModuleState();
  Taikai.Name = "春季大会";
  Taikai.ShumokuCount = 2;
  // The list is longer than its count of 2, so list size and count are separate things to restore.
  Taikai.Shumoku.resize(3);
  Taikai.Shumoku[0].ShokaisenIndex = 4;
  DantaiCount = 2;
  Dantai.resize(3);
  Options << "YOJ";
  OptionCount = 1;
  ZenkakuNames = true;
  CurGroup = "A";
  Variable.append(TypNameValue{"協会名", "X"});
  VariableCount = 1;
  PageMojiCount = 13;
  PageMoji[0].Text = "&大会名";
  PageMojiAllPages[0] = true;
  TeamTaikai.Shumoku.append(TypTeamShumoku{});
  TeamTaikai.ShumokuCount = 1;
  TeamShiaiOffset[3] = 7;
  TaikaiTrim[2] = "第";
  PrinterCancel = true;
  InsatsuSeigyo.Pages.resize(2);
  InsatsuSeigyo.PageCount = 1;
  // 0 is a changed value here, because the start value is -1.
  CurRyoiki = 0;
  ShokaisenCount = 1;
  Shokaisen.resize(1);

  ResetAllModuleState();

  EXPECT_TRUE(Taikai.Name.isEmpty());
  EXPECT_EQ(Taikai.ShumokuCount, 0);
  // The event and organisation tables keep one empty element.
  ASSERT_EQ(Taikai.Shumoku.size(), 1);
  // The element left over must be a new one: the old element 0 held 4 here, so merely shrinking
  // the list would fail.
  EXPECT_EQ(Taikai.Shumoku[0].ShokaisenIndex, -1);
  EXPECT_EQ(DantaiCount, 0);
  // The size is asserted first because the next check indexes element 0.
  ASSERT_EQ(Dantai.size(), 1);
  EXPECT_EQ(Dantai[0].Value, -1);
  EXPECT_TRUE(Options.isEmpty());
  EXPECT_EQ(OptionCount, 0);
  EXPECT_FALSE(ZenkakuNames);
  EXPECT_TRUE(CurGroup.isEmpty());
  EXPECT_TRUE(Variable.isEmpty());
  EXPECT_EQ(VariableCount, 0);
  EXPECT_EQ(PageMojiCount, 0);
  EXPECT_TRUE(PageMoji[0].Text.isEmpty());
  EXPECT_FALSE(PageMojiAllPages[0]);
  EXPECT_EQ(TeamTaikai.ShumokuCount, 0);
  EXPECT_TRUE(TeamTaikai.Shumoku.isEmpty());
  EXPECT_EQ(TeamShiaiOffset[3], 0);
  EXPECT_TRUE(TaikaiTrim[2].isEmpty());
  EXPECT_FALSE(PrinterCancel);
  EXPECT_TRUE(InsatsuSeigyo.Pages.isEmpty());
  EXPECT_EQ(InsatsuSeigyo.PageCount, 0);
  EXPECT_EQ(CurRyoiki, -1);
  EXPECT_EQ(ShokaisenCount, 0);
  EXPECT_TRUE(Shokaisen.isEmpty());
  // The template lists always hold element 0, with no first template.
  EXPECT_EQ(Bunshou.Head, -1);
  EXPECT_EQ(Bunshou.Name.size(), 1);
  EXPECT_EQ(Bunshou.NextIndex.size(), 1);
}

TEST(ModuleState, NewElementsCarryTheirNoneValues) {
  // -1 has to mean none, since 0 is a valid index or draw number.
  EXPECT_EQ(TypSankasha{}.Bangou, -1);
  EXPECT_EQ(TypShumoku{}.ShokaisenIndex, -1);
  EXPECT_EQ(TypHaichi{}.ShumokuIndex, -1);
  const TypTeamShumoku team;
  EXPECT_TRUE(team.Insatsu && team.Kaipage && team.Kaigyou);
  // A new bracket node is all zero; the bracket builder sets its -1 values.
  EXPECT_EQ(TypTournamentShiai{}.Shousha, 0);
}

TEST(ModuleState, ResetDropsADumpBeingGathered) {
  ResetAllModuleState();
  // DumpFile is an optional, so the reset must remove the list itself; an empty list left inside
  // would still count as a value.
  DumpFile.emplace(QStringList{"【トーナメント】"});
  ResetAllModuleState();
  EXPECT_FALSE(DumpFile.has_value());
}

// What the program installs once (the print device, the expander, the resolver, test seams)
// is no tournament state: a reset leaves it in place.
TEST(ModuleState, ResetKeepsTheInstalledHooks) {
  platform::RecordingPrintDevice device;
  int dummy = 0;
  // Only the address is compared and the pointer is never followed here, so no real dialog is
  // needed.
  auto *dialog = reinterpret_cast<PrintSetupDialog *>(&dummy);
  OutputDevice = &device;
  // The two lambdas append different characters, so the calls below show that each hook still
  // holds its own function.
  MojiTemplateExpander = [](const QString &t) { return t + "!"; };
  SankashaRefResolver = [](const QString &t, int32_t, int32_t, QString &, QString &) {
    return t + "?";
  };
  PrinterDialog = dialog;
  ShowTaikaiChooser = [] {};
  InstanceLockFolder = "lock";
  dModTaikai::hooks.FixedNow = QDateTime(QDate(2024, 6, 9), QTime(9, 0));

  ResetAllModuleState();

  EXPECT_EQ(OutputDevice, &device);
  // Asserted rather than expected, because the next line calls through the pointer.
  ASSERT_NE(MojiTemplateExpander, nullptr);
  EXPECT_EQ(MojiTemplateExpander("a"), "a!");
  ASSERT_NE(SankashaRefResolver, nullptr);
  QString extra, group;
  EXPECT_EQ(SankashaRefResolver("b", 0, 0, extra, group), "b?");
  EXPECT_EQ(PrinterDialog, dialog);
  EXPECT_TRUE(bool(ShowTaikaiChooser));
  EXPECT_EQ(InstanceLockFolder, "lock");
  EXPECT_TRUE(dModTaikai::hooks.FixedNow.isValid());

  // A reset keeps the hooks, so they are emptied by hand; otherwise pointers to this test's local
  // device and dummy could outlast them.
  dModPrint::hooks = {};
  dModShoujou::hooks = {};
  dModTaikai::hooks = {};
}

} // namespace

TEST(ModuleState, PrintRunStateBackToProgramStart) {
  ResetAllModuleState();
  InsatsuPageCount = 3;
  NameWidthRate = 0.2f;
  // This flag starts as true, so false is the value that shows whether the reset restores it;
  // zeroing the whole record would not be enough.
  TournamentInsatsu.ShowShiaiNo = false;
  TournamentInsatsu.TopN = 4;
  DrawArea.X2 = 185;
  TournamentColumnX[1][5] = 9;

  ResetAllModuleState();

  EXPECT_EQ(InsatsuPageCount, 0);
  EXPECT_EQ(NameWidthRate, 0.0f);
  // Match numbers shown and scores hidden until a bracket placement says otherwise.
  EXPECT_TRUE(TournamentInsatsu.ShowShiaiNo);
  EXPECT_FALSE(TournamentInsatsu.ShowPoint);
  EXPECT_EQ(TournamentInsatsu.TopN, 0);
  EXPECT_EQ(DrawArea.X2, 0.0f);
  EXPECT_EQ(TournamentColumnX[1][5], 0.0f);
}

// Covers single values, an array slot inside a record, and whole records with text, so a reset
// that handles only the plain counters fails.
TEST(ModuleState, TeamSheetStateBackToProgramStart) {
  ResetAllModuleState();
  TeamBoxCount = 7;
  TeamRowY = 12;
  TeamBoxMetrics.ScoreY[4] = 2.4f;
  TeamMeisaiLayout = {QStringLiteral("ブロック"), 20, 20, 180, 270, 2, 5};
  HtmlLink.On = true;
  HtmlLink.IndexFile = QStringLiteral("x.htm");
  HtmListStyle = true;

  ResetAllModuleState();

  EXPECT_EQ(TeamBoxCount, 0);
  EXPECT_EQ(TeamRowY, 0.0f);
  EXPECT_EQ(TeamBoxMetrics.ScoreY[4], 0.0f);
  // The layout dialog finds no columns and sets its defaults again.
  EXPECT_EQ(TeamMeisaiLayout.Cols, 0);
  EXPECT_TRUE(TeamMeisaiLayout.Order.isEmpty());
  EXPECT_FALSE(HtmlLink.On);
  EXPECT_TRUE(HtmlLink.IndexFile.isEmpty());
  EXPECT_FALSE(HtmListStyle);
}
