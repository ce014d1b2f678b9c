// A job timed in a child process of its own. Jobs timed in turn in one process interleave their
// blocks through the heap: after the booklets' prints, malloc's searches of its free lists slowed
// the certificate batch and its direct drawing to more than twice their time, and the batch's
// ratio rose by a fifth. Forked, each job's heap holds only what the process held at the fork and
// what the job itself leaves. The parent asks for a number of samples and waits while the child
// takes them; only one process works at a time.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sys/types.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace bench {

// All n bytes through read or write, however many calls it takes.
template <typename Call, typename Byte> bool Whole(Call call, int fd, Byte *p, size_t n) {
  while (n > 0) {
    const ssize_t k = call(fd, p, n);
    if (k < 0 && errno == EINTR)
      continue;
    if (k <= 0)
      return false;
    p += k;
    n -= size_t(k);
  }
  return true;
}

inline bool WriteAll(int fd, const void *data, size_t n) {
  return Whole(::write, fd, static_cast<const char *>(data), n);
}

inline bool ReadAll(int fd, void *data, size_t n) {
  return Whole(::read, fd, static_cast<char *>(data), n);
}

template <typename Sample> class Worker {
  static_assert(std::is_trivially_copyable_v<Sample>);

public:
  // Appends n samples to those taken so far; false when the job failed.
  using Taker = std::function<bool(int n, std::vector<Sample> &samples)>;
  // Run in the child: sets the job up and says how to take its samples; returns a figure of the
  // job (such as its pages), negative when it cannot run.
  using Setup = std::function<int64_t(Taker &take)>;

  // The child forked and set up; the setup's figure, negative when the child could not start or
  // the job cannot run.
  int64_t Start(const Setup &setup) {
    int command[2], reply[2];
    if (::pipe(command) != 0)
      return Failed("pipe");
    if (::pipe(reply) != 0) {
      ::close(command[0]);
      ::close(command[1]);
      return Failed("pipe");
    }
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(command[1]);
      ::close(reply[0]);
      Serve(command[0], reply[1], setup);
    }
    ::close(command[0]);
    ::close(reply[1]);
    command_ = command[1];
    reply_ = reply[0];
    if (pid_ < 0) {
      ::close(command_);
      ::close(reply_);
      return Failed("fork");
    }
    // A child that ended early fails the next write instead of ending this process.
    ::signal(SIGPIPE, SIG_IGN);
    int64_t figure = -1;
    if (!ReadAll(reply_, &figure, sizeof figure) || figure < 0) {
      Finish();
      return -1;
    }
    return figure;
  }

  // n more samples appended to samples; false when the child failed, which then ends.
  bool Take(int n, std::vector<Sample> &samples) {
    int32_t ok = 0;
    const size_t at = samples.size();
    samples.resize(at + size_t(n));
    if (pid_ > 0 && WriteAll(command_, &n, sizeof n) && ReadAll(reply_, &ok, sizeof ok) && ok &&
        ReadAll(reply_, samples.data() + at, size_t(n) * sizeof(Sample)))
      return true;
    samples.resize(at);
    Finish();
    return false;
  }

  bool Running() const { return pid_ > 0; }

  // Ends the child; whether it ended well. It is told to end: closing its pipe alone would not,
  // as the children forked after it hold copies of the pipe's ends.
  bool Finish() {
    if (pid_ <= 0)
      return false;
    const int end = 0;
    WriteAll(command_, &end, sizeof end);
    ::close(command_);
    ::close(reply_);
    int status = 0;
    const bool waited = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    if (!waited)
      return Failed("waitpid") >= 0;
    if (WIFSIGNALED(status))
      std::fprintf(stderr, "a benchmark's child was ended by signal %d\n", WTERMSIG(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

private:
  // Why the child could not be started or waited for, on standard error.
  static int64_t Failed(const char *call) {
    std::perror(call);
    return -1;
  }

  // Batches of samples as asked, each sent back, until a batch of none.
  // An exception ends the child here: let through, it would unwind into the parent's code and run
  // the rest of the benchmarks a second time.
  [[noreturn]] static void Serve(int command, int reply, const Setup &setup) {
    try {
      Taker take;
      const int64_t figure = setup(take);
      std::vector<Sample> samples;
      int n = 0;
      if (WriteAll(reply, &figure, sizeof figure) && figure >= 0)
        while (ReadAll(command, &n, sizeof n) && n > 0) {
          const size_t at = samples.size();
          const int32_t ok = take(n, samples) && samples.size() == at + size_t(n);
          if (!WriteAll(reply, &ok, sizeof ok) || !ok ||
              !WriteAll(reply, samples.data() + at, size_t(n) * sizeof(Sample)))
            break;
        }
    } catch (...) {
      std::fprintf(stderr, "a benchmark's child ended on an exception\n");
      ::_exit(1);
    }
    ::_exit(0);
  }

  pid_t pid_ = -1;
  int command_ = -1, reply_ = -1;
};

} // namespace bench
