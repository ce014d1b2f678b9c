#include "common/PeakMemory.h"

#include "common/AllocatedMemory.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_seams {

std::optional<double> PeakMegabytesOf(const std::function<void()> &work) {
  int fds[2];
  if (pipe(fds) != 0)
    return std::nullopt;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    close(fds[0]);
    // Only this thread went on in the child: what it allocates from here on is the work's.
    const bool failedBefore = ::testing::Test::HasFailure();
    const int64_t before = RestartAllocatedPeak();
    try {
      work();
    } catch (...) {
      // A program end or other fault of the work still leaves its peak to tell.
    }
    const int64_t grown = AllocatedPeakBytes() - before;
    (void)!write(fds[1], &grown, sizeof grown);
    // A check that failed in the work (printed by the child) fails the test: no peak is told.
    _exit(!failedBefore && ::testing::Test::HasFailure() ? 1 : 0);
  }
  close(fds[1]);
  // A work that never ends is ended with the test by its time-out.
  int64_t grown = -1;
  const bool got = read(fds[0], &grown, sizeof grown) == ssize_t(sizeof grown);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || grown < 0)
    return std::nullopt;
  return double(grown) / (1024.0 * 1024.0);
}

} // namespace testing_seams
