// The standard seeding order of the first-round slots.
#include "league_bracket_printing/SeedOrder.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(SeedOrder, SmallOrdersAsListed) {
  EXPECT_EQ(StandardSeedOrder(2), (QList<int32_t>{1, 2}));
  EXPECT_EQ(StandardSeedOrder(4), (QList<int32_t>{1, 4, 3, 2}));
  EXPECT_EQ(StandardSeedOrder(8), (QList<int32_t>{1, 8, 5, 4, 3, 6, 7, 2}));
  EXPECT_EQ(StandardSeedOrder(16),
            (QList<int32_t>{1, 16, 9, 8, 5, 12, 13, 4, 3, 14, 11, 6, 7, 10, 15, 2}));
  // A draw that is no power of two takes the order of the next one.
  EXPECT_EQ(StandardSeedOrder(5), StandardSeedOrder(8));
}

TEST(SeedOrder, LargeOrdersBeginAndEndAsExpectedAndPairToTheSum) {
  const QList<int32_t> o32 = StandardSeedOrder(32);
  EXPECT_EQ(o32.mid(0, 8), (QList<int32_t>{1, 32, 17, 16, 9, 24, 25, 8}));
  // Without a length, mid(24) runs to the end, so this compares the last eight of the 32 slots.
  EXPECT_EQ(o32.mid(24), (QList<int32_t>{7, 26, 23, 10, 15, 18, 31, 2}));
  const QList<int32_t> o128 = StandardSeedOrder(128);
  EXPECT_EQ(o128.mid(0, 8), (QList<int32_t>{1, 128, 65, 64, 33, 96, 97, 32}));
  EXPECT_EQ(o128.last(), 2);

  for (int32_t n : {2, 4, 8, 16, 32, 64, 128}) {
    const QList<int32_t> o = StandardSeedOrder(n);
    // Stops the test on a wrong size, because the pair loop below indexes up to n - 1.
    ASSERT_EQ(o.size(), n);
    // The set drops duplicates, so n distinct integers with minimum 1 and maximum n must be
    // exactly 1 to n.
    const QSet<int32_t> seen(o.begin(), o.end());
    EXPECT_EQ(seen.size(), n) << n;
    EXPECT_EQ(*std::min_element(o.begin(), o.end()), 1);
    EXPECT_EQ(*std::max_element(o.begin(), o.end()), n);
    // Slots 2j and 2j + 1 are first-round neighbours; for n = 8 the pairs 1+8, 5+4, 3+6 and 7+2
    // each give 9.
    for (int32_t j = 0; j < n / 2; ++j)
      EXPECT_EQ(o[2 * j] + o[2 * j + 1], n + 1) << n << " pair " << j;
  }
}
