#pragma once
// The school tournament of the team sheet tests: four junior-high schools in one league block
// and a final, printed as the program prints their block-order sheets and one school's own.
#include "SheetFixture.h"
#include "platform/QtPrintDevice.h"
#include "print_library/PageText.h"
#include "print_library/PrintLib.h"
#include "team_output/TeamSheets.h"
#include "tournament_data/Meishou.h"

namespace sheet_fixture {

// Four junior-high schools in one league block, then a final between two of them: a singles,
// a doubles and a singles per tie.
inline void SchoolTournament() {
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
inline void SchoolSheets(const QString &folder) {
  SchoolTournament();
  BasePath = folder + "/";
  MojiTemplateExpander = &ExpandMeishou;
  InitBunshouItem();
  PageMojiAllPages.fill(false);
  PageMojiAllPages[13] = true;
  SankashaRefResolver = nullptr;
}

// The block-order sheets and 桜台's own sheets on `device`; the pages printed.
inline int32_t PrintSchoolSheets(platform::PrintDevice &device) {
  int32_t pages = 0;
  device.SetPaperSize(platform::kPaperA4);
  device.SetOrientation(platform::kLandscape); // the sheets turn the paper upright
  SetPrintDevice(&device);
  PrintTeamMeisaiBlock(0, pages, 15, 25, 195, 280, 2, 4);
  PrintTeamMeisaiByTeam(pages, 15, 25, 195, 280, 2, 3, QStringLiteral("桜台中学校（南市）"));
  if (pages > 0)
    InsatsuEnd();
  SetPrintDevice(nullptr);
  MojiTemplateExpander = nullptr;
  return pages;
}

// The same to the PDF `pdf`.
inline int32_t PrintSchoolSheets(const QString &pdf) {
  platform::QtPrintDevice device(pdf);
  return PrintSchoolSheets(device);
}

} // namespace sheet_fixture
