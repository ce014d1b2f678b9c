#include "common/PeakMemory.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_seams {

std::optional<double> PeakMegabytesOf(const std::function<void()> &work, int seconds) {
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
    // A new process starts its high-water mark at its size when it was forked.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    try {
      work();
    } catch (...) {
      // A program end or other fault of the work still leaves its peak to tell.
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const long grown = after.ru_maxrss - before.ru_maxrss; // kilobytes
    (void)!write(fds[1], &grown, sizeof grown);
    _exit(0);
  }
  close(fds[1]);
  long grown = -1;
  bool got = false;
  const time_t end = std::time(nullptr) + seconds;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid)
      break;
    if (std::time(nullptr) > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      close(fds[0]);
      return std::nullopt;
    }
    usleep(20000);
  }
  got = read(fds[0], &grown, sizeof grown) == ssize_t(sizeof grown);
  close(fds[0]);
  if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || grown < 0)
    return std::nullopt;
  return double(grown) / 1024.0;
}

double PeakBoundMB(double megabytes) {
#if defined(__SANITIZE_ADDRESS__)
  return 2 * megabytes + 256;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return 2 * megabytes + 256;
#else
  return megabytes;
#endif
#else
  return megabytes;
#endif
}

} // namespace testing_seams
