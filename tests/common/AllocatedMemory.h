#pragma once
// The memory a test executable holds from its allocator, counted as the program asks for it: every
// block of the malloc family (operator new included) from when it is allocated until it is freed,
// at its full size whether its pages were ever touched or not. What the kernel backs with pages
// does not enter: a block of zeros only read counts as it was allocated.
//
// In the normal build the executable replaces the malloc family with glibc's own behind a count;
// under the address sanitizer, whose allocator the program uses, its allocation hooks count.
#include <cstdint>

namespace testing_seams {

// Bytes held now, from the count's start (blocks allocated before it and freed since may make
// this less than what is held: only its differences tell).
int64_t AllocatedBytes();

// The most bytes held since the last RestartAllocatedPeak (or the count's start).
int64_t AllocatedPeakBytes();

// Starts the peak again from what is held now; returns that.
int64_t RestartAllocatedPeak();

} // namespace testing_seams
