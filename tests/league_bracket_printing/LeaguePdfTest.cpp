// League tables printed to PDF through the Qt print device and read back with poppler's tools.
// The PDFs stay in the build folder for a look: league-tables-fixture.pdf and
// league-tables-sample.pdf (the sample program folder's league).
#include "common/PdfText.h"
#include "common/SampleSuite.h"
#include "common/TestSeams.h"
#include "league_bracket_printing/LeagueFixture.h"
#include "league_bracket_printing/PrintLeague.h"
#include "league_bracket_printing/RyoikiGrid.h"
#include "platform/QtPrintDevice.h"
#include "print_library/PrintLib.h"
#include "results/KaiFile.h"
#include "results/SankashaRef.h"
#include "shared/ModuleState.h"
#include "tournament_data/Kankyou.h"
#include "tournament_data/TaikaiFile.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace league_fixture;

namespace {

// Every block of every league of the tournament, four to an A4 page, one under the other.
void PrintAllLeagues(platform::QtPrintDevice &device) {
  // The device belongs to the caller, so it is attached before the job starts and detached after
  // the job ends. Otherwise the library would keep a pointer to a destroyed device.
  SetPrintDevice(&device);
  InsatsuStart();
  device.SetPaperSize(platform::kPaperA4);
  device.SetOrientation(platform::kPortrait);
  // Left, right, top and bottom in millimetres: 165 wide and 270 high on a portrait A4 sheet of
  // 210 by 297.
  const TypDrawArea page{20, 185, 15, 285};
  int32_t cols, rows;
  float w, h, gx, gy;
  CalcRyoikiGrid(page, 1, 4, cols, rows, w, h, gx, gy);
  int32_t cell = 0;
  for (int32_t e = 0; e < Taikai.ShumokuCount; ++e) {
    const TypLeague &league = Taikai.Shumoku[e].YosenLeague;
    if (Taikai.Shumoku[e].HasYosenLeague <= 0)
      continue;
    for (int32_t b = 0; b < league.BlockCount; ++b) {
      // Skipped blocks take no cell, so the tables that do print stay packed together.
      if (league.Block[b].Dummy)
        continue;
      // The page turns only when another table needs room, so a full last page is not followed by
      // an empty one. With four cells, the fifth table finds cell at 4, starts a new page and
      // takes cell 0.
      if (cell == cols * rows) {
        NewPage();
        cell = 0;
      }
      // PrintLeague takes no area argument; the place for the table is handed over in the global
      // DrawArea, which has to be set before each call.
      DrawArea = GridCellArea(page, cell++, cols, w, h, gx, gy);
      PrintLeague(e, Taikai.Shumoku[e].YosenLeague.Block[b], b);
    }
  }
  InsatsuEnd();
  SetPrintDevice(nullptr);
}

class LeaguePdf : public ::testing::Test {
protected:
  void SetUp() override {
    // A skip here keeps the test body from running, but TearDown still runs, so it must cope with
    // a half-finished SetUp.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
      GTEST_SKIP() << "pdftotext is not installed";
    // The reset comes first so that it cannot undo the path and resolver set below.
    ResetAllModuleState();
    ASSERT_TRUE(dir.isValid());
    BasePath = dir.path() + u'/';
    SankashaRefResolver = &ResolveEntrantRef;
  }
  void TearDown() override {
    SankashaRefResolver = nullptr;
    ResetAllModuleState();
  }
  QTemporaryDir dir;
  TestSeams seams;
};

} // namespace

TEST_F(LeaguePdf, TablesOfEveryKindOfEvent) {
  InsatsuFont = QStringLiteral("ＭＳ 明朝");
  BlockLabel = QStringLiteral("ブロック");
  LeagueNameColumn = QStringLiteral("姓");
  LeagueLeftColumn = QStringLiteral("所属");
  // Below mode 2 the cells show plain marks and scores, so the team event needs no team records.
  LeagueMeisaiMode = 1;
  ShozokuHyouji = true;
  GridGapY1 = 10;
  GridGapX1 = 10;
  const int ms =
      AddEvent("一般男子シングルス", "MS", "単",
               {"山田　太郎,東高校", "川上　一郎,西高校", "佐藤　健,南クラブ", "田中　翔,北クラブ",
                "伊藤　大輔,東高校", "渡辺　拓海,西高校", "中村　蓮,南クラブ"});
  // Results go row by row: 1-2, 1-3, 1-4, 2-3, 2-4, 3-4. The first, "2:0:21-15:21-10", is a win
  // for member 1; member 2's cell mirrors it, which is why both 21-15 and 15-21 are expected
  // below.
  AddBlock(ms, "A", {0, 1, 2, 3}, {1, 2, 3, 4},
           {{"2:0:21-15:21-10"},
            {"2:1:21-15:18-21:21-19"},
            {"2:0:21-8:21-9"},
            {"2:1:19-21:21-17:21-18"},
            {"Ｘ:2:", "", 3},
            {"0:2:13-21:11-21"}});
  // Members are indexes into the event's entry list, so this block continues at 4. The level
  // "1:1:" is the one result here that gives the △ looked for below.
  AddBlock(ms, "B", {4, 5, 6}, {0, 0, 999}, {{"1:1:"}, {""}, {"", "0"}});
  // Each pair lists both names, then both clubs. The second pair's clubs differ, so the partner's
  // （南高校） has to appear as well.
  const int wd =
      AddEvent("一般女子ダブルス", "WD", "複",
               {"佐藤　花子,高橋　美咲,東高校,東高校", "伊藤　由美,渡辺　彩,西高校,南高校",
                "山本　愛,中村　優子,北クラブ,北クラブ"},
               "女子");
  AddBlock(wd, "A", {0, 1, 2}, {2, 1, 3},
           {{"0:2:18-21:20-22"}, {"2:0:21-5:21-6"}, {"2:0:21-19:21-17"}});
  const int t3 = AddEvent("３人制", "T3", "３人",
                          {"甲野,乙野,丙野,Ａ高,Ａ高,Ａ高", "丁野,戊野,己野,Ｃ高,Ｄ高,Ｅ高"});
  AddBlock(t3, "A", {0, 1}, {1, 2}, {{"2:0:21-3:21-4"}});
  const int mt = AddEvent("一般男子団体", "MT", "団体", {"東高校", "西高校", "南クラブ"});
  AddBlock(mt, "A", {0, 1, 2}, {0, 0, 0}, {{"2:1:"}, {""}, {""}});

  const QString pdf = pdf_text::BuildFile(QStringLiteral("league-tables-fixture.pdf"));
  {
    // The inner scope destroys the device before the PDF is read back.
    platform::QtPrintDevice device(pdf);
    PrintAllLeagues(device);
  }
  EXPECT_TRUE(seams.messages.isEmpty());
  const QString text = pdf_text::PdfText(pdf, pdf_text::Layout::Physical);
  // Names lose their full-width space and block letters become full-width in print, so the
  // expected strings differ from the input. Only presence is checked, not position or count.
  for (const char *s : {"一般男子シングルス",
                        "Ａブロック",
                        "Ｂブロック",
                        "山田太郎（東高校）",
                        "川上一郎",
                        "21-15",
                        "15-21",
                        "18-21",
                        "21-19",
                        "○",
                        "×",
                        "△",
                        "勝敗",
                        "M2-1",
                        "佐藤花子",
                        "高橋美咲",
                        "（南高校）",
                        "甲野",
                        "己野",
                        "東高校",
                        "－",
                        "Ｘ",
                        "１",
                        "順",
                        "位"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
}

TEST_F(LeaguePdf, SampleSuiteLeague) {
  ASSERT_TRUE(sample_suite::CopyTree(sample_suite::kSuite, dir.path()));
  // These defaults are set before the settings are read, and DataPath before the tournament file,
  // which is named without a folder.
  DefaultShoujou = QStringLiteral("横書賞状");
  LeagueJuniHantei = QStringLiteral("多勝少敗");
  ReadKankyouTeigi();
  DataPath = BasePath + QStringLiteral("data/");
  ReadTaikaiFile(QStringLiteral("2024市民大会.tai"));
  ReadKaiFile();
  // Stops here if loading reported anything, so a partly loaded tournament is not printed.
  ASSERT_TRUE(seams.messages.isEmpty());

  const QString pdf = pdf_text::BuildFile(QStringLiteral("league-tables-sample.pdf"));
  {
    platform::QtPrintDevice device(pdf);
    PrintAllLeagues(device);
  }
  EXPECT_TRUE(seams.messages.isEmpty());
  const QString text = pdf_text::PdfText(pdf, pdf_text::Layout::Physical);
  for (const char *s : {"一般男子団体", "東高校", "西高校", "南クラブ", "北クラブ", "勝敗", "順"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
}
