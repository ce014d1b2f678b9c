/*
 * Checks that SetTeamKeninDefault sets the whole record, by first giving each field a value other
 * than its default.
 */
#include <gtest/gtest.h>

#include "shared/ModuleState.h"

namespace {

// The defaults replace every field a previous tournament file set, the fourth caption included.
TEST(TeamKenin, DefaultsOverwriteEveryFieldOfAnEarlierFile) {
  ResetAllModuleState();
  TeamKenin.Value1 = 60;
  TeamKenin.Value2 = 25.5f;
  TeamKenin.Value3 = 60;
  TeamKenin.Value4 = 10;
  TeamKenin.Value5 = 4;
  TeamKenin.Count = 4;
  TeamKenin.Label = {"勝", "負", "主審", "副審"};
  TeamKenin.Flag = 0;

  SetTeamKeninDefault();

  EXPECT_FLOAT_EQ(TeamKenin.Value1, 70);
  EXPECT_FLOAT_EQ(TeamKenin.Value2, 30);
  EXPECT_FLOAT_EQ(TeamKenin.Value3, 70);
  EXPECT_FLOAT_EQ(TeamKenin.Value4, 15);
  EXPECT_FLOAT_EQ(TeamKenin.Value5, 5);
  EXPECT_EQ(TeamKenin.Count, 3);
  // All four captions are compared although Count is 3, so a fourth one left from before fails the
  // test.
  const std::array<QString, 4> labels{"勝者", "敗者", "審判長", ""};
  EXPECT_EQ(TeamKenin.Label, labels);
  EXPECT_EQ(TeamKenin.Flag, 1);
  ResetAllModuleState();
}

} // namespace
