/*
 * Gives tests real read and write failures, and ways to see what they leave on disk. Both public
 * child runners go through InChild, which forks, applies a limit or drops privileges in the child,
 * runs the step there and carries its text back through a pipe, so the test process keeps its own
 * limits and rights. What the step changes in memory is lost with the child; the text and the
 * files it touched remain. The other helpers build awkward targets, imitate a second program's
 * save and read back folders and files.
 */
#include "common/WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_seams {

namespace {

// Runs `step` in a child process after `setup` (false: the child gives up) and returns the text
// `step` returned there; nothing when the child did not end normally.
std::optional<QString> InChild(const std::function<bool()> &setup,
                               const std::function<QString()> &step) {
  int fds[2];
  if (::pipe(fds) != 0)
    return std::nullopt;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    ::close(fds[0]);
    // The exit status says where the child stopped: 2 in setup, 3 on an exception, 4 on writing
    // the answer. The parent turns each of them into nullopt.
    int status = setup() ? 0 : 2;
    if (status == 0) {
      QByteArray answer;
      try {
        answer = step().toUtf8();
      } catch (...) {
        status = 3;
      }
      for (qsizetype at = 0; status == 0 && at < answer.size();) {
        const ssize_t n = ::write(fds[1], answer.constData() + at, size_t(answer.size() - at));
        if (n <= 0)
          status = 4;
        else
          at += n;
      }
    }
    ::close(fds[1]);
    ::_exit(status);
  }
  ::close(fds[1]);
  // A child stuck on a lock that another thread held at the fork fails the test instead of
  // holding up the whole run.
  constexpr int kSeconds = 300;
  // The deadline is set once, so arriving data does not extend it: after 100 s the next poll waits
  // at most 200 s.
  const time_t end = std::time(nullptr) + kSeconds;
  QByteArray answer;
  char buf[4096];
  for (;;) {
    pollfd ready{fds[0], POLLIN, 0};
    const int left = int(end - std::time(nullptr));
    // A time left of zero or less counts as a timeout here, since a negative timeout would make
    // poll wait without end.
    const int got = left > 0 ? ::poll(&ready, 1, left * 1000) : 0;
    if (got == 0) {
      std::fprintf(stderr, "the child process did not finish within %d s\n", kSeconds);
      ::kill(pid, SIGKILL);
      break;
    }
    if (got < 0) {
      if (errno == EINTR)
        continue;
      break;
    }
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n > 0)
      answer.append(buf, n);
    else if (n == 0 || errno != EINTR)
      break;
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  return QString::fromUtf8(answer);
}

} // namespace

std::optional<QString> InChildWithFileLimit(qint64 limit, const std::function<QString()> &step) {
  return InChild(
      [limit] {
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit binds regular files, not the pipe, so the answer may be longer than `limit`.
        const rlimit lim{rlim_t(limit), rlim_t(limit)};
        return ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
      },
      step);
}

std::optional<QString> InChildWithoutPrivileges(const std::function<QString()> &step) {
  return InChild(
      [] {
        if (::geteuid() != 0)
          return true;
        constexpr uid_t kNobody = 65534;
        // The user id goes last: once it is given up, the process may no longer change its groups.
        return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
      },
      step);
}

bool MakeUnreadable(const QString &path) {
  // The direct parent folder becomes 0705; folders above it are left to the caller.
  return QFile::setPermissions(path, {}) &&
         QFile::setPermissions(QFileInfo(path).absolutePath(),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                   QFile::ReadOther | QFile::ExeOther);
}

QStringList UnexpectedEntries(const QString &dir, const QStringList &expected) {
  QStringList extra;
  // System brings in FIFOs, devices and dangling links, which would otherwise be missing from the
  // names.
  const QStringList names =
      QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString &n : names)
    if (!expected.contains(n))
      extra << n;
  return extra;
}

QByteArray FileBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const char *SaveKindName(SaveKind kind) {
  return kind == SaveKind::InPlace ? "saved in place" : "saved by a rename";
}

bool SaveAsOtherProgram(const QString &path, const QByteArray &data, SaveKind kind) {
  const QString to = kind == SaveKind::InPlace ? path : path + QStringLiteral(".other");
  {
    // The inner block closes f, and so flushes it, before the rename gives the new file its final
    // name.
    QFile f(to);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
      return false;
  }
  // POSIX rename replaces an existing target, which QFile::rename refuses to do.
  return kind == SaveKind::InPlace ||
         ::rename(QFile::encodeName(to).constData(), QFile::encodeName(path).constData()) == 0;
}

bool MakeFifo(const QString &path) {
  return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

QStringList MakeTargetsThatAreNoFiles(const QString &d, const QString &suffix) {
  const QString fifo = "fifo" + suffix, folder = "folder" + suffix, device = "device" + suffix;
  const QString toFifo = "to-fifo" + suffix, toFolder = "to-folder" + suffix;
  // The chain stops at the first failure, and nodes made before it stay in the folder.
  if (!MakeFifo(d + fifo) || !QDir().mkdir(d + folder) || !QFile::link("/dev/full", d + device) ||
      !QFile::link(d + fifo, d + toFifo) || !QFile::link(d + folder, d + toFolder))
    return {};
  return {fifo, folder, device, toFifo, toFolder};
}

unsigned NodeType(const QString &path) {
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0u;
}

} // namespace testing_seams
