#pragma once
// The resident memory of this process, for benchmarks that measure work done in place (work with
// windows, which a child process cannot take over). Tests count what is allocated instead
// (tests/common/AllocatedMemory.h): what the kernel backs with pages is its own choice.
#include <QByteArray>
#include <QFile>
#include <malloc.h>

namespace resident_memory {

// The peak resident size of the process in kB; -1 when the system does not tell.
inline long PeakKb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly))
    return -1;
  for (const QByteArray &line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// Brings the peak down to the present size, so that what follows is measured alone; the new
// peak, or -1 when the system does not allow it.
inline long RestartPeakKb() {
  // Memory freed by earlier work goes back to the system first, or it would hide new growth.
  malloc_trim(0);
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (!f.open(QIODevice::WriteOnly) || f.write("5") != 1)
    return -1;
  f.close();
  return PeakKb();
}

// The megabytes the process holds from the allocator.
inline double AllocatedMb() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd) / (1024 * 1024);
}

} // namespace resident_memory
