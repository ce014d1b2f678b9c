// Bracket pages through the Qt print device into a PDF, read back with poppler's tools.
#include "BracketPageFixture.h"

#include "common/PdfText.h"
#include "common/TestSeams.h"
#include "league_bracket_printing/TournamentColumns.h"
#include "league_bracket_printing/TournamentPage.h"
#include "platform/QtPrintDevice.h"
#include "print_library/PrintLib.h"
#include "shared/ModuleState.h"
#include "shared/dModInsatsu.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace bracket_page;
using pdf_text::RunTool;

namespace {

void Page(TypTournament &t, float top1, float bottom1, float top2, float bottom2,
          const QString &caption = QString()) {
  PrintTournamentPage(t, top1, bottom1, top2, bottom2, caption, -1);
}

class BracketPdf : public ::testing::Test {
protected:
  // The module settings are globals shared by all tests, so they are reset first and then given
  // the values these pages need. Setting them before the reset would lose them.
  void SetUp() override {
    ResetAllModuleState();
    BasePath = dir.path() + u'/';
    InsatsuFont = QStringLiteral("ＭＳ 明朝");
    ShozokuHyouji = true;
    TournamentInsatsu.Narabi = QStringLiteral("並列");
    TournamentInsatsu.ShowShiaiNo = false;
    TournamentInsatsu.ShowPoint = true;
    TournamentInsatsu.TitleSize = 4;
    NameWidthRate = 0.25f;
    ShozokuWidthRate = 0.2f;
  }
  void TearDown() override {
    // Both tests hand the printer a device that lives on their own stack. Clearing the pointer
    // here also covers a body that returns early, so that it does not outlive the device.
    SetPrintDevice(nullptr);
    ResetAllModuleState();
  }
  // Call this before the first Page of a bracket: it fills the print area and page mode, then lays
  // out the columns from the entrant and level counts. One call serves all pages of the same
  // bracket.
  static void Plan(const TypTournament &t, const QString &mode, int pages, float y2 = 280) {
    TournamentInsatsu.PageMode = mode;
    TournamentInsatsu.PageCount = pages;
    TournamentInsatsu.X1 = 10;
    TournamentInsatsu.X2 = 200;
    TournamentInsatsu.Y1 = 20;
    TournamentInsatsu.Y2 = y2;
    InsatsuShumoku = t.ShumokuIndex;
    SetTournamentColumns(t.SankaSuu, t.LevelCount, t.KetteiJuni, 0.95f,
                         {NameWidthRate, ShozokuWidthRate});
  }
  // The display row of first-round slot i of a full bracket of 128 slots.
  static float SlotRow(const TypTournament &t, int i) {
    // Nodes are numbered as a heap, the feeders of k being 2k and 2k + 1, so slot i is node
    // SlotCount + i: slot 16 of 128 is node 144. Pages are asked for by display row, which differs
    // from the slot number once there are byes.
    return t.Shiai[t.SlotCount + i].HyoujiIchi;
  }

  QTemporaryDir dir;
};

} // namespace

TEST_F(BracketPdf, EveryEntrantOfA128LineBracketWithByes) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "pdftotext is not installed";
  TestSeams seams;
  const QStringList entries = Singles(100);
  const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), entries);
  TypTournament &t = BuildBracket(e, 100);
  // 100 entrants round up to 128 slots, leaving 28 byes. The paging below counts on it: 4 pages x
  // 32 lines reach slot 127.
  ASSERT_EQ(t.SlotCount, 128);
  // A few decided first-round matches and byes carried up.
  for (int k = 64; k < 72; ++k)
    if (t.Shiai[k].Taisen1 >= 0 && t.Shiai[k].Taisen2 >= 0)
      Win(t, k, t.Shiai[2 * k].Shousha, "2:0:21-10:21-12:");

  // Set TOWAREKA_KEEP_PDF to a file name to keep the PDF for a look.
  const QString keep = qEnvironmentVariable("TOWAREKA_KEEP_PDF");
  const QString pdf = keep.isEmpty() ? dir.filePath("bracket128.pdf") : keep;
  platform::QtPrintDevice device(pdf);
  SetPrintDevice(&device);
  InsatsuStart();
  // Four pages of two sides, sixteen lines each.
  const int pages = 4;
  Plan(t, QStringLiteral("左右"), pages);
  for (int p = 0; p < pages; ++p) {
    // Page p starts at slot 32p: p = 1 puts slots 32 to 47 on the left and 48 to 63 on the right.
    const int line = 32 * p;
    Page(t, SlotRow(t, line), SlotRow(t, line + 15), SlotRow(t, line + 16), SlotRow(t, line + 31));
    if (p + 1 < pages)
      NewPage();
  }
  // The job ends before the tools read the file, since a PDF is complete only once its writer has
  // finished it.
  InsatsuEnd();
  SetPrintDevice(nullptr);
  EXPECT_TRUE(seams.messages.isEmpty());

  QString text = RunTool("pdftotext", {pdf, "-"});
  // Text extraction may put blanks and line breaks between separately placed characters, so all
  // white space goes before the names are looked for.
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  for (const QString &entry : entries) {
    const QString name = entry.section(u',', 0, 0);
    EXPECT_TRUE(text.contains(name)) << name.toStdString();
  }
  const QString info = RunTool("pdfinfo", {pdf});
  // The line break after the 4 keeps a count such as 40 from matching.
  EXPECT_TRUE(info.contains(QRegularExpression("Pages: +4\n"))) << info.toStdString();
}

// A sample for the eye, kept in the build folder (bracket-sample.pdf): sixteen singles on two
// sides with the third-place match, then twelve pairs with byes, groups and a select-list club
// on one side.
TEST_F(BracketPdf, SampleForTheEye) {
  TestSeams seams;
  JunbanHyouji = true;
  SelectList = QStringLiteral("北高");
  const QString pdf = QDir::current().filePath(QStringLiteral("bracket-sample.pdf"));
  platform::QtPrintDevice device(pdf);
  SetPrintDevice(&device);
  InsatsuStart();

  const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(16));
  TypTournament &t = BuildBracket(e, 16, 0);
  const char *first[] = {
      "2:0:21-15:21-10:", "2:1:21-15:18-21:21-9:", "2:0:21-8:21-11:", "2:1:19-21:21-17:21-19:"};
  // The upper feeder wins except where k % 3 is 1: matches 10 and 13 go to the lower one, nodes 21
  // and 27.
  for (int k = 8; k < 16; ++k)
    Win(t, k, t.Shiai[2 * k + (k % 3 == 1)].Shousha, first[k % 4]);
  // Later rounds take their entrant from the winner of a feeder, so they must follow the round
  // before. Nodes 6, 3 and 1 stay undecided, which puts open and decided lines on one page.
  Win(t, 4, t.Shiai[8].Shousha, "2:0:21-13:21-14:");
  Win(t, 5, t.Shiai[11].Shousha, "2:1:21-16:17-21:22-20:");
  Win(t, 2, t.Shiai[4].Shousha, "2:0:21-18:21-19:");
  Win(t, 7, t.Shiai[15].Shousha, "3:2:21-19:19-21:21-18:18-21:21-15:");
  Plan(t, QStringLiteral("左右"), 1);
  Page(t, 0, 7, 8, 15, QStringLiteral("三位決定戦"));

  NewPage();
  QStringList pairs;
  const QString families = QStringLiteral("青赤黄緑紫白黒金銀茶桃灰");
  for (int i = 0; i < 12; ++i) {
    const QString a = families.mid(i, 1) + QStringLiteral("山太郎");
    const QString b = families.mid(i, 1) + QStringLiteral("川次郎");
    // The clubs mix by index: pair 0 is 北高 with 東高, pair 3 南高 with 東高, pair 4 北高 twice.
    const QString c1 = i % 4 == 0 ? QStringLiteral("北高") : QStringLiteral("南高");
    const QString c2 = i % 3 == 0 ? QStringLiteral("東高") : c1;
    pairs << a + u',' + b + u',' + c1 + u',' + c2 +
                 (i == 5 ? QStringLiteral("|１年／２年") : QString());
  }
  const int d =
      AddEvent(QStringLiteral("男子ダブルス"), QStringLiteral("MD"), pairs, QStringLiteral("複"));
  TypTournament &u = BuildBracket(d, 12, 0);
  // Only nodes 8 to 11 with two real opponents are decided, each for the lower feeder. Byes have
  // no match to win.
  for (int k = 8; k < 16; ++k)
    if (u.Shiai[k].Taisen1 >= 0 && u.Shiai[k].Taisen2 >= 0 && k < 12)
      Win(u, k, u.Shiai[2 * k + 1].Shousha, "2:0:21-12:21-13:");
  Plan(u, QStringLiteral("左"), 1);
  // The second side gets rows far beyond the last one, 11, as this page has one side only.
  Page(u, 0, 11, 9999, 9999, QStringLiteral("三位決定戦"));
  InsatsuEnd();
  SetPrintDevice(nullptr);
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(pdf));
}
