#include "team_results/TeamTie.h"

#include "TeamEvent.h"

#include <gtest/gtest.h>

namespace {

struct SideCase {
  const char *kekka0;
  const char *kekka1;
  int32_t left;
};

TEST(TeamLeftSide, WinnerStandsOnTheLeft) {
  const SideCase cases[] = {
      {"3", "2", 0},
      {"2", "3", 1},
      {"2", "2", 1}, // equal results: side 1
      {"", "", 0},
      {"Ｘ", "Ｘ", 0},
      {"Ｘ", "", 1},
      {"", "Ｘ", 0},
      {"Ｘ", "3", 1},
      {"3", "Ｘ", 0},
      {"", "2", 1}, // a result against none: text order, the empty text first
      {"2", "", 0},
      // whole numbers compare as numbers, in either width
      {"10", "9", 0},
      {"9", "10", 1},
      {"１０", "９", 0},
      {"10", "９", 0},
      {" 3", "12", 1},
      // a default loss in half width, or with blanks around it, is a default loss all the same
      {"X", "9", 1},
      {"X", "", 1},
      {"", "X", 0},
      {"3", " Ｘ ", 0},
      {"X", "Ｘ", 0},
      // not both whole numbers: text order
      {"2.5", "10", 0}, // "2.5" sorts after "10"
  };
  for (const SideCase &c : cases) {
    const QString k0 = QString::fromUtf8(c.kekka0), k1 = QString::fromUtf8(c.kekka1);
    EXPECT_EQ(TeamLeftSide(k0, k1), c.left) << k0.toStdString() << " / " << k1.toStdString();
  }
}

TEST(ShumokuOfTeamEvent, TeamRecordsCountOnlyTeamEvents) {
  team_event::Start({{"単"}}); // event 0 singles, event 1 the team event
  EXPECT_EQ(ShumokuOfTeamEvent(0), 1);
  EXPECT_EQ(ShumokuOfTeamEvent(1), -1);
  EXPECT_EQ(ShumokuOfTeamEvent(-1), -1);
}

} // namespace
