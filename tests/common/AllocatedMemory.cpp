// Linked into every test executable as an object of its own, so that its malloc family replaces
// glibc's for the whole process (Qt's libraries and the C library's own calls included).
#include "common/AllocatedMemory.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define TOWAREKA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOWAREKA_ASAN 1
#endif
#endif

#if defined(TOWAREKA_ASAN)
// The sanitizer runtime's allocator interface (GCC ships no header for it).
extern "C" {
size_t __sanitizer_get_allocated_size(const volatile void *p);
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void *, size_t),
                                              void (*free_hook)(const volatile void *));
}
#endif

namespace {

std::atomic<int64_t> gHeld{0};
std::atomic<int64_t> gPeak{0};

void Grow(int64_t bytes) {
  const int64_t now = gHeld.fetch_add(bytes, std::memory_order_relaxed) + bytes;
  int64_t peak = gPeak.load(std::memory_order_relaxed);
  while (now > peak && !gPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void Shrink(int64_t bytes) { gHeld.fetch_sub(bytes, std::memory_order_relaxed); }

} // namespace

namespace testing_seams {

int64_t AllocatedBytes() { return gHeld.load(std::memory_order_relaxed); }

int64_t AllocatedPeakBytes() { return gPeak.load(std::memory_order_relaxed); }

int64_t RestartAllocatedPeak() {
  const int64_t now = gHeld.load(std::memory_order_relaxed);
  gPeak.store(now, std::memory_order_relaxed);
  // Another thread may have allocated between the two: the peak is never below what is held.
  Grow(0);
  return now;
}

} // namespace testing_seams

#if defined(TOWAREKA_ASAN)

// The sanitizer's allocator tells the size each block was asked for, without its guard bytes or
// the quarantine that holds freed blocks back; a block is counted at its free before it is let go.
namespace {

void Allocated(const volatile void *p, size_t size) {
  if (p)
    Grow(int64_t(size));
}

void Freed(const volatile void *p) {
  if (p)
    Shrink(int64_t(__sanitizer_get_allocated_size(p)));
}

// Before Qt's and the tests' own static objects where it can; what the libraries allocated before
// it is only seen when freed, which makes the count lower, never higher.
[[gnu::constructor(101)]] void InstallHooks() {
  __sanitizer_install_malloc_and_free_hooks(Allocated, Freed);
}

} // namespace

#else

// glibc's own allocator behind the count: a block counts at the size glibc gives it (at least what
// was asked), read back from the block itself, so a free needs no table.
extern "C" {
void *__libc_malloc(size_t size);
void __libc_free(void *p);
void *__libc_calloc(size_t n, size_t size);
void *__libc_realloc(void *p, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void *__libc_valloc(size_t size);
void *__libc_pvalloc(size_t size);
}

namespace {

void *Counted(void *p) {
  if (p)
    Grow(int64_t(malloc_usable_size(p)));
  return p;
}

} // namespace

extern "C" {

void *malloc(size_t size) noexcept { return Counted(__libc_malloc(size)); }

void free(void *p) noexcept {
  if (!p)
    return;
  Shrink(int64_t(malloc_usable_size(p)));
  __libc_free(p);
}

void *calloc(size_t n, size_t size) noexcept { return Counted(__libc_calloc(n, size)); }

void *realloc(void *p, size_t size) noexcept {
  const int64_t was = p ? int64_t(malloc_usable_size(p)) : 0;
  void *q = __libc_realloc(p, size);
  if (q) {
    Shrink(was);
    Grow(int64_t(malloc_usable_size(q)));
  } else if (p && size == 0) {
    // glibc frees the block for a size of 0.
    Shrink(was);
  }
  return q;
}

void *reallocarray(void *p, size_t n, size_t size) noexcept {
  size_t bytes = 0;
  if (__builtin_mul_overflow(n, size, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  return realloc(p, bytes);
}

void *memalign(size_t alignment, size_t size) noexcept {
  return Counted(__libc_memalign(alignment, size));
}

void *aligned_alloc(size_t alignment, size_t size) noexcept {
  if (alignment == 0 || (alignment & (alignment - 1)) != 0) {
    errno = EINVAL;
    return nullptr;
  }
  return Counted(__libc_memalign(alignment, size));
}

int posix_memalign(void **out, size_t alignment, size_t size) noexcept {
  if (alignment < sizeof(void *) || (alignment & (alignment - 1)) != 0)
    return EINVAL;
  void *p = Counted(__libc_memalign(alignment, size));
  if (!p)
    return ENOMEM;
  *out = p;
  return 0;
}

void *valloc(size_t size) noexcept { return Counted(__libc_valloc(size)); }

void *pvalloc(size_t size) noexcept { return Counted(__libc_pvalloc(size)); }

} // extern "C"

#endif
