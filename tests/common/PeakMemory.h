#pragma once
// How much memory a piece of work allocates at its peak: the work runs in a child process, which
// reports how far what it held from the allocator rose above what it held when it started.
// Nothing the work does (or fails to do) touches the test process, and no other thread's
// allocations are counted. The count is what the program asks for (AllocatedMemory.h), the same
// under the sanitizers and on any kernel, whatever the kernel backs with pages.
#include <functional>
#include <optional>

namespace testing_seams {

// Peak growth in megabytes of what `work` allocated and held at once (also when it ends by an
// exception); empty when the child died (an allocation the system refused, a crash), ended
// itself, or a check of the test failed in the work.
std::optional<double> PeakMegabytesOf(const std::function<void()> &work);

} // namespace testing_seams
