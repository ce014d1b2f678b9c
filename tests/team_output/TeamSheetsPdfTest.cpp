// A tournament's team sheets through the Qt print device into a PDF, read back with pdftotext.
#include "SchoolSheets.h"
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

namespace {

// A club tournament of three singles and two doubles per tie: 桜台クラブ plays four ties.
void FiveMatchTies() {
  Fresh();
  Taikai.Name = QStringLiteral("市民バドミントン大会");
  AddTeamEvent(
      "一般男子団体", "MT", {{"単"}, {"複"}, {"単"}, {"複"}, {"単"}},
      {"桜台クラブ|桜", "北町クラブ|北", "青葉クラブ|青", "緑が丘クラブ|緑", "港クラブ|港"});
  const QList<QStringList> won = {{"2", "0"}, {"1", "2"}, {"2", "1"}, {"0", "2"}, {"2", "0"}};
  const QList<QStringList> scores = {{"21-15", "21-18"},
                                     {"21-19", "15-21", "18-21"},
                                     {"21-12", "19-21", "21-17"},
                                     {"17-21", "16-21"},
                                     {"21-8", "21-10"}};
  QList<TypTeamShiaiKekka> r;
  for (int m = 0; m < 5; ++m)
    r.append(Result(won[m][0], won[m][1], scores[m]));
  AddBlock(0, "A",
           {Tie(0, 1, r, "3", "2"), Tie(2, 0, r, "3", "2"), Tie(0, 3, r, "3", "2"),
            Tie(1, 2, r, "3", "2"), Tie(4, 0, r, "3", "2")});
}

// At the layout dialog's default area and grid a five-match box is lowered into its cell: no box
// runs into the one below it.
TEST(TeamSheetsPdf, PerTeamFiveMatchTiesAtTheDefaultLayout) {
  if (!page_images::Available())
    GTEST_SKIP() << "pdftoppm or the IPA fonts are not installed";
  TestSeams seams;
  QTemporaryDir dir;
  FiveMatchTies();
  // Set TOWAREKA_KEEP_PDF to a file name to keep the PDF for a look.
  const QString keep = qEnvironmentVariable("TOWAREKA_KEEP_PDF");
  const QString pdf = keep.isEmpty() ? dir.filePath("five.pdf") : keep;
  {
    platform::QtPrintDevice device(pdf);
    device.SetPaperSize(platform::kPaperA4);
    SetPrintDevice(&device);
    int32_t pages = 0;
    PrintTeamMeisaiByTeam(pages, 15, 15, 190, 275, 3, 4, QStringLiteral("桜台クラブ"));
    EXPECT_EQ(pages, 1);
    InsatsuEnd();
    SetPrintDevice(nullptr);
  }
  page_images::ExpectSamePages(pdf, QStringLiteral("team-five-matches"));
}

} // namespace
