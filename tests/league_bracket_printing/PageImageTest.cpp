// The sample program folder's booklet (league tables, brackets and the roster) and brackets
// split over sides and pages printed to PDF, page for page as the reference images show them.
#include "BracketPageFixture.h"
#include "common/PageImages.h"
#include "common/TestSeams.h"
#include "league_bracket_printing/Kumiawase.h"
#include "league_bracket_printing/SampleBooklet.h"
#include "league_bracket_printing/TournamentBracket.h"
#include "league_bracket_printing/TournamentPlan.h"
#include "platform/QtPrintDevice.h"
#include "print_library/PrintLib.h"
#include "results/Bracket.h"
#include "shared/dModInsatsu.h"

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

namespace {

// One bracket of a first-round definition, printed to PDF alone and held against its reference.
struct BracketPrint {
  const char *name;
  const char *shokaisen;
  int d;
  const char *mode;
  int pages;
  int played = 0; // matches decided, in the order of their numbers
  int topN = 0;   // 0: the whole bracket
};

void ExpectBracketPages(const BracketPrint &p) {
  SCOPED_TRACE(p.name);
  ResetAllModuleState();
  TestSeams seams;
  InsatsuFont = QStringLiteral("ＭＳ 明朝");
  KesshouLabel = QStringLiteral("決勝戦");
  ShozokuHyouji = true;
  TypTournamentInsatsu &ti = TournamentInsatsu;
  ti.Narabi = QStringLiteral("並列");
  ti.ShowPoint = true;
  ti.PageMode = QString::fromUtf8(p.mode);
  ti.PageCount = p.pages;
  ti.X1 = 10;
  ti.X2 = 200;
  ti.Y1 = 20;
  ti.Y2 = 280;
  ti.TitleSize = 4;
  const int e = test_tournament::AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"),
                                          bracket_page::Singles(p.d));
  CurShumoku = e;
  ASSERT_TRUE(ReadShokaisen(QString::fromUtf8(p.shokaisen)));
  TypTournament &t = test_tournament::BuildBracket(e, p.d);
  if (p.played > 0)
    bracket_page::Play(t, p.played);
  ti.TopN = p.topN;
  if (p.topN > 0)
    MakeJouiTournament(t, p.topN);
  TypTournament &printed = p.topN > 0 ? JouiTournament : t;

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("bracket.pdf"));
  {
    platform::QtPrintDevice device(pdf);
    SetPrintDevice(&device);
    InsatsuStart();
    PrintTournamentBracket(printed, -1, {0.25f, 0.2f});
    InsatsuEnd();
    SetPrintDevice(nullptr);
  }
  EXPECT_TRUE(seams.messages.isEmpty());
  page_images::ExpectSamePages(pdf, QString::fromUtf8(p.name));
  ResetAllModuleState();
}

} // namespace

// Brackets whose first round (初回戦) moves seeds into the other half: each side and each page
// shows its own part of the draw, its lines joined, the final between the sides or in the block
// below the first of two pages.
TEST(PageImages, BracketsWhoseFirstRoundMovesSeeds) {
  if (!page_images::Available())
    GTEST_SKIP() << "pdftoppm or the IPA fonts are not installed";
  const BracketPrint prints[] = {
      {"bracket-moved-seeds-sides", "3,3,3,4", 16, "左右", 1},
      {"bracket-moved-seeds-two-pages", "3,3,3,4", 16, "左右", 2},
      {"bracket-moved-seeds-40-two-pages", "3,5,5,6", 40, "左右", 2},
      {"bracket-moved-seeds-40-four-pages", "3,5,5,6", 40, "左右", 4},
      {"bracket-moved-seeds-40-eight-pages", "3,5,5,6", 40, "左右", 8},
  };
  for (const BracketPrint &p : prints)
    ExpectBracketPages(p);
}

// Brackets whose first round leaves a bye above a real match: each match's line runs through the
// byes to the connector it feeds, and the red way follows the winner carried through them.
TEST(PageImages, BracketsWithAByeAboveAMatch) {
  if (!page_images::Available())
    GTEST_SKIP() << "pdftoppm or the IPA fonts are not installed";
  const BracketPrint prints[] = {
      {"bracket-bye-above-match-three-played", "4,1,1,2,3", 3, "左", 1, 2, 0},
      {"bracket-bye-above-match-sides", "7,2,2,2,3,2,2,2", 12, "左右", 1, 8, 0},
      {"bracket-bye-above-match-semifinal", "5,1,1,2,4,3", 12, "左右", 1, 11, 0},
      {"bracket-bye-above-match-left-top", "5,1,1,3,4,2", 8, "左右", 1, 7, 0},
      {"bracket-bye-above-match-right-top", "6,3,1,1,1,4,1", 10, "左右", 1, 9, 0},
      {"bracket-bye-above-match-two-pages", "10,6,4,2,1,4,1,4,2,1,1", 8, "左右", 2, 4, 0},
      {"bracket-bye-above-match-top-four-empty-block", "7,4,1,1,2,2,1,1", 11, "左", 1, 8, 4},
  };
  for (const BracketPrint &p : prints)
    ExpectBracketPages(p);
}
