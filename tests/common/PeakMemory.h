#pragma once
// How much memory a piece of work takes at its peak: the work runs in a child process, which
// reports how far its resident size rose above what it had when it started. Nothing the work
// does (or fails to do) touches the test process.
#include <functional>
#include <optional>

namespace testing_seams {

// Peak growth in megabytes of resident memory while `work` runs; empty when the child did not
// come back within `seconds` or died (an allocation the system refused, a crash).
std::optional<double> PeakMegabytesOf(const std::function<void()> &work, int seconds = 30);

} // namespace testing_seams
