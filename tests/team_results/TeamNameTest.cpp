/*
 * Checks how school names are shortened, cut and searched for a bracketed part. The short form
 * depends on shared switches, so they are set anew for each case; its result is then passed on to
 * the school cut, which edits the string in place.
 */
#include "team_results/TeamName.h"

#include "shared/ModuleState.h"
#include "shared/dModTaikai.h"

#include <gtest/gtest.h>

namespace {

void SetSwitches(bool kanto, bool delBla) {
  ResetAllModuleState();
  // With kanto set, DELBLA is in the option list whatever DelBla says. The case 桜台中学校（南市） with
  // DelBla off keeps its brackets, so the flag decides, not the option text.
  Options =
      kanto ? QStringList{QStringLiteral("DELBLA"), QStringLiteral("関東中学")} : QStringList{};
  OptionCount = int32_t(Options.size());
  DelBla = delBla;
  CutGakkou = true;
}

TEST(TeamName, ShortFormAndSchoolCut) {
  struct Case {
    const char *name;
    bool kanto, delBla;
    const char *ryaku, *cut; // short form, and the short form after the school cut
  } cases[] = {
      {"桜台中学校", false, false, "桜台中学校", "桜台中"},
      {"桜台中学", true, false, "桜台中学", "桜台中学"},
      {"北県・南市立桜台中学校", true, false, "北県・桜台中", "北県・桜台中"},
      {"北県・立花中学校", true, false, "北県・花中", "北県・花中"},
      {"立花中学校", true, false, "立花中", "立花中"},
      {"北県・桜台中学校", true, false, "北県・桜台中", "北県・桜台中"},
      {"桜台中学校（南市）", true, true, "桜台中学校", "桜台中"},
      {"桜台中学校（南市）", true, false, "桜台中学校（南市）", "桜台中学校（南市）"},
      {"桜台（南市）", false, true, "桜台", "桜台"},
      {"（南市）桜台", false, true, "", ""},
      {"桜 台　中", false, false, "桜台中", "桜台中"},
      {"桜 台　中学校（南 市）", true, true, "桜台中学校", "桜台中"},
      {"学校", false, false, "学校", ""},
      {"校", false, false, "校", "校"},
      {"", true, true, "", ""},
  };
  for (const Case &c : cases) {
    SetSwitches(c.kanto, c.delBla);
    const QString name = QString::fromUtf8(c.name);
    QString r = GetGakkouRyaku(name);
    EXPECT_EQ(r, QString::fromUtf8(c.ryaku)) << c.name;
    CutGakkouSuffix(r);
    EXPECT_EQ(r, QString::fromUtf8(c.cut)) << c.name;
    // The source name must survive, as only r is cut.
    EXPECT_EQ(name, QString::fromUtf8(c.name));
  }
}

TEST(TeamName, SchoolCutOnlyWhileSwitchedOn) {
  SetSwitches(false, false);
  CutGakkou = false;
  QString name = QStringLiteral("桜台中学校");
  CutGakkouSuffix(name);
  EXPECT_EQ(name, QStringLiteral("桜台中学校"));
}

// Expected is the text after the first （ with each ） dropped: （南市）（東） gives 南市（東. Without an
// opening bracket the result is empty.
TEST(TeamName, BracketContent) {
  const char *cases[][2] = {
      {"桜台中（南市）", "南市"},
      {"Ａ（Ｂ（Ｃ））", "Ｂ（Ｃ"},
      {"桜台）", ""},
      {"桜台（", ""},
      {"", ""},
      {"（南市）（東）", "南市（東"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(GetKakkoNaiyou(QString::fromUtf8(c[0])), QString::fromUtf8(c[1])) << c[0];
}

} // namespace
