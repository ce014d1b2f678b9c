#pragma once
// How much memory a piece of work takes at its peak: the work runs in a child process, which
// reports how far its resident size rose above what it had when it started. Nothing the work
// does (or fails to do) touches the test process.
#include <functional>
#include <optional>

namespace testing_seams {

// Peak growth in megabytes of resident memory while `work` runs (also when it ends by an
// exception); empty when the child did not come back within `seconds` or died (an allocation
// the system refused, a crash).
std::optional<double> PeakMegabytesOf(const std::function<void()> &work, int seconds = 30);

// The peak a test allows for a bound of `megabytes`. Under the address sanitizer freed memory
// is held back (up to 256 MB) and every block carries guard bytes, so the bound is widened
// there; faults of gigabytes still show.
double PeakBoundMB(double megabytes);

} // namespace testing_seams
