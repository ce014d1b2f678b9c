#pragma once
// The standard seeding order of a bracket: draw numbers in the order of the first-round slots.
#include <QList>
#include <cstdint>

// Draw numbers 1..m top to bottom for the smallest power of two m (at least 2, at most 65536)
// not below n:
// (1, 2), then each list of length L doubles by putting x at an even position i beside
// 2L + 1 - x (x first) and at an odd position beside it the other way round. Neighbours 2j and
// 2j + 1 always sum to m + 1. For 8: 1, 8, 5, 4, 3, 6, 7, 2.
QList<int32_t> StandardSeedOrder(int32_t n);
