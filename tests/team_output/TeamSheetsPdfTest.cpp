// A tournament's team sheets through the Qt print device into a PDF, read back with pdftotext.
#include "SheetFixture.h"
#include "common/PageImages.h"
#include "common/PdfText.h"
#include "common/TestSeams.h"
#include "platform/QtPrintDevice.h"
#include "print_library/PageText.h"
#include "print_library/PrintLib.h"
#include "team_output/TeamSheets.h"
#include "tournament_data/Meishou.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sheet_fixture;
using pdf_text::RunTool;

namespace {

// Four junior-high schools in one league block, then a final between two of them: a singles,
// a doubles and a singles per tie.
void SchoolTournament() {
  Fresh();
  DelBla = true;
  Taikai.Name = QStringLiteral("市民バドミントン大会");
  AddTeamEvent(
      "中学男子団体", "BT", {{"単"}, {"複"}, {"単"}},
      {"桜台中学校（南市）", "北町中学校（北市）", "青葉中学校（東市）", "緑が丘中学校（西市）"});
  const QList<QStringList> players = {{"佐藤翔", "鈴木大", "高橋仁", "田中陸"},
                                      {"伊藤蓮", "渡辺湊", "山本蒼", "中村樹"},
                                      {"小林悠", "加藤颯", "吉田律", "山田湊"},
                                      {"佐々木", "山口誠", "松本輝", "井上瞬"}};
  for (int t = 0; t < 4; ++t)
    TeamEvent(0).Team[t].Order[0].Senshu = players[t];
  AddLeagueBlock(0, "A", {0, 1, 2, 3});
  auto tie = [](int a, int b, const QString &k0, const QString &k1, const QStringList &g,
                const QList<QStringList> &scores) {
    QList<TypTeamShiaiKekka> r;
    for (int m = 0; m < 3; ++m)
      r.append(Result(g[2 * m], g[2 * m + 1], scores[m]));
    return Tie(a, b, r, k0, k1);
  };
  AddBlock(0, "A",
           {tie(0, 1, "2", "1", {"2", "0", "1", "2", "2", "1"},
                {{"21-15", "21-18"}, {"21-19", "15-21", "18-21"}, {"21-12", "19-21", "21-17"}}),
            tie(0, 2, "3", "0", {"2", "0", "2", "0", "2", "0"},
                {{"21-8", "21-10"}, {"21-16", "21-14"}, {"21-9", "21-11"}}),
            tie(0, 3, "1", "2", {"0", "2", "2", "1", "1", "1"},
                {{"17-21", "16-21"}, {"21-18", "20-22", "21-19"}, {"21-15", "11-5X"}}),
            tie(1, 2, "2", "1", {"2", "0", "0", "2", "2", "0"},
                {{"21-13", "21-17"}, {"14-21", "19-21"}, {"21-16", "22-20"}}),
            tie(1, 3, "0", "3", {"0", "2", "0", "2", "0", "2"},
                {{"10-21", "13-21"}, {"18-21", "17-21"}, {"15-21", "19-21"}}),
            tie(2, 3, "1", "2", {"2", "1", "0", "2", "1", "2"},
                {{"21-19", "18-21", "21-15"}, {"12-21", "16-21"}, {"21-18", "19-21", "20-22"}})});
  AddBlock(0, "決勝トーナメント",
           {tie(3, 0, "2", "1", {"2", "0", "1", "2", "2", "0"},
                {{"21-17", "21-19"}, {"21-14", "18-21", "17-21"}, {"21-11", "21-16"}})});
}

// The school tournament in a program folder at `folder`, its sheets numbered by page text 13.
void SchoolSheets(const QString &folder) {
  SchoolTournament();
  BasePath = folder + "/";
  MojiTemplateExpander = &ExpandMeishou;
  InitBunshouItem();
  PageMojiAllPages.fill(false);
  PageMojiAllPages[13] = true;
  SankashaRefResolver = nullptr;
}

// The block-order sheets and 桜台's own sheets to the PDF `pdf`; the pages printed.
int32_t PrintSchoolSheets(const QString &pdf) {
  int32_t pages = 0;
  {
    platform::QtPrintDevice device(pdf);
    device.SetPaperSize(platform::kPaperA4);
    device.SetOrientation(platform::kLandscape); // the sheets turn the paper upright
    SetPrintDevice(&device);
    PrintTeamMeisaiBlock(pages, 15, 25, 195, 280, 2, 4);
    PrintTeamMeisaiByTeam(pages, 15, 25, 195, 280, 2, 3, QStringLiteral("桜台中学校（南市）"));
    if (pages > 0)
      InsatsuEnd();
    SetPrintDevice(nullptr);
  }
  MojiTemplateExpander = nullptr;
  return pages;
}

TEST(TeamSheetsPdf, BlockOrderAndPerTeamSheetsReadBack) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "pdftotext is not installed";
  TestSeams seams;
  QTemporaryDir dir;
  SchoolSheets(dir.path());

  // Set TOWAREKA_KEEP_PDF to a file name to keep the PDF for a look.
  const QString keep = qEnvironmentVariable("TOWAREKA_KEEP_PDF");
  const QString pdf = keep.isEmpty() ? dir.filePath("team.pdf") : keep;
  const int32_t pages = PrintSchoolSheets(pdf);
  // The league strip and its boxes, the final on a page of its own, then 桜台's four ties.
  EXPECT_EQ(pages, 3);
  EXPECT_TRUE(seams.messages.isEmpty());

  const QString info = RunTool("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Page size: +595 x 842 "))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Pages: +3\n"))) << info.toStdString();
  QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
  text.remove(QRegularExpression(QStringLiteral("[ \\x3000]")));
  for (const char *want : {"市民バドミントン大会", "桜台中", "北町中", "緑が丘中", "南市", "佐藤翔",
                           "伊藤蓮", "鈴木大", "21-15", "15-21", "試合番号Ａ－１", "試合番号１",
                           "ｷｹﾝ", "【桜台中学校（南市）】", "-1-", "-2-"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want;
  // The final on 桜台's own sheet: its first singles lost 17-21, 19-21, read from its side.
  EXPECT_TRUE(text.contains("17-21")) << text.toStdString();
  EXPECT_TRUE(text.contains("19-21")) << text.toStdString();
}

} // namespace

// The same sheets, page for page as the reference images show them.
TEST(TeamSheetsPdf, PagesAsTheReferenceImages) {
  if (!page_images::Available())
    GTEST_SKIP() << "pdftoppm or the IPA fonts are not installed";
  TestSeams seams;
  QTemporaryDir dir;
  SchoolSheets(dir.path());
  const QString pdf = dir.filePath("team.pdf");
  PrintSchoolSheets(pdf);
  page_images::ExpectSamePages(pdf, QStringLiteral("team-sheets"));
}
