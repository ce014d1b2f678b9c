#pragma once
// Work run in a child process of the benchmark's, timed in the child's own processor time, so
// that what the work leaves behind (memory, caches of the libraries) never reaches the next run.
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench_child {

// The processor time of `who` (RUSAGE_SELF, RUSAGE_CHILDREN) in ms, user and system.
inline double ProcessCpuMs(int who) {
  rusage u{};
  getrusage(who, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Work in a child process, its processor time; false when it failed.
inline bool InChild(const std::function<bool()> &work, double *cpuMs = nullptr) {
  int fds[2];
  if (pipe(fds) != 0)
    return false;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const double start = ProcessCpuMs(RUSAGE_SELF);
    bool ok = false;
    try {
      ok = work();
    } catch (...) {
    }
    const double ms = ProcessCpuMs(RUSAGE_SELF) - start;
    if (ok && write(fds[1], &ms, sizeof ms) != ssize_t(sizeof ms))
      _exit(2);
    _exit(ok ? 0 : 1);
  }
  close(fds[1]);
  double ms = -1;
  const bool got = read(fds[0], &ms, sizeof ms) == ssize_t(sizeof ms);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (cpuMs)
    *cpuMs = got ? ms : -1;
  return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace bench_child
