#include "platform/picture/PngFilters.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::png_rows {
namespace {

#if defined(__SSE2__)
// A pixel's bytes, one to a 16-bit lane.
inline __m128i Load(const uchar *at) {
  return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(at)),
                           _mm_setzero_si128());
}

// The first B lanes of `x` (each under 256) put back as bytes, from a register.
template <int B> inline void Store(uchar *at, __m128i x) {
  const __m128i bytes = _mm_packus_epi16(x, x);
  if constexpr (B <= 4) {
    const int low = _mm_cvtsi128_si32(bytes);
    std::memcpy(at, &low, B);
  } else {
#if defined(__x86_64__)
    const long long low = _mm_cvtsi128_si64(bytes);
    std::memcpy(at, &low, B);
#else
    alignas(16) uchar all[16];
    _mm_store_si128(reinterpret_cast<__m128i *>(all), bytes);
    std::memcpy(at, all, B);
#endif
  }
}

inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Whether the N bytes at `at` are all zeros, N a multiple of 16.
template <int N> inline bool Zeros(const uchar *at) {
  __m128i any = _mm_setzero_si128();
  for (int i = 0; i < N; i += 16)
    any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + i)));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xffff;
}

// Whether the first B lanes of two pixels are alike.
template <int B> inline bool Same(__m128i x, __m128i y) {
  constexpr int kLanes = (1 << (2 * B)) - 1;
  return (_mm_movemask_epi8(_mm_cmpeq_epi16(x, y)) & kLanes) == kLanes;
}

// Whether the N bytes at `at` are all the pixel `x`.
template <int B, int N> inline bool AllOf(const uchar *at, __m128i x) {
  uchar first[8];
  Store<B>(first, x);
  return std::memcmp(at, first, B) == 0 && std::memcmp(at + B, at, N - B) == 0;
}

// Each pixel depends on the one before it: a pixel's bytes go together, a byte to a lane. Gives
// the pixels undone one by one.
template <int B> qint64 Undo(int filter, uchar *row, const uchar *prev, qint64 length) {
  __m128i a = _mm_setzero_si128(); // the pixel to the left, as undone
  __m128i c = _mm_setzero_si128(); // the one above that
  if (filter == kAverage) {
    for (qint64 i = 0; i < length; i += B) {
      const __m128i mean = _mm_srli_epi16(_mm_add_epi16(a, Load(prev + i)), 1);
      a = _mm_add_epi8(Load(row + i), mean);
      Store<B>(row + i, a);
    }
    return length / B;
  }
  // Rows of one colour, or the same as the row above, are mostly zeros: a run of 16 pixels of
  // zeros is each time the pixel to its left (Sub, or Paeth above a run of one colour), or the
  // row above's (Paeth, the pixel before the run being the one above it).
  constexpr qint64 kRun = 16 * B;
  qint64 slow = 0;
  for (qint64 i = 0; i < length;) {
    const qint64 end = std::min(length, i + kRun);
    if (end - i == kRun && Zeros<kRun>(row + i)) {
      if (filter == kPaeth && Same<B>(a, c)) {
        std::memcpy(row + i, prev + i, kRun);
        a = c = Load(prev + end - B);
        i = end;
        continue;
      }
      if (filter == kSub || AllOf<B, kRun>(prev + i, c)) {
        for (; i < end; i += B)
          Store<B>(row + i, a);
        continue;
      }
    }
    slow += (end - i) / B;
    if (filter == kSub) {
      for (; i < end; i += B) {
        a = _mm_add_epi8(Load(row + i), a);
        Store<B>(row + i, a);
      }
      continue;
    }
    // The left pixel's path through a step is kept short: what comes of the pixels above is
    // worked out beside it.
    for (; i < end; i += B) {
      const __m128i b = Load(prev + i);
      const __m128i p = _mm_sub_epi16(b, c);
      const __m128i pa = _mm_max_epi16(p, _mm_sub_epi16(c, b));
      const __m128i q = _mm_sub_epi16(a, c);
      const __m128i negQ = _mm_sub_epi16(c, a);
      const __m128i pb = _mm_max_epi16(q, negQ);
      const __m128i pc = _mm_max_epi16(_mm_add_epi16(q, p), _mm_sub_epi16(negQ, p));
      const __m128i predicted = Select(_mm_cmpgt_epi16(_mm_min_epi16(pa, pb), pc), c,
                                       Select(_mm_cmpgt_epi16(pa, pb), b, a));
      // Bytes added alone: each lane's high byte stays zero.
      a = _mm_add_epi8(Load(row + i), predicted);
      c = b;
      Store<B>(row + i, a);
    }
  }
  return slow;
}
#else
// The predictor of Paeth's filter: of left, above and above-left, the one nearest to
// left + above - above-left, ties going to left, then above.
inline int PaethOf(int a, int b, int c) {
  const int pa = std::abs(b - c);
  const int pb = std::abs(a - c);
  const int pc = std::abs(b - c + a - c);
  if (pa <= pb && pa <= pc)
    return a;
  return pb <= pc ? b : c;
}

template <int B> qint64 Undo(int filter, uchar *row, const uchar *prev, qint64 length) {
  for (qint64 i = 0; i < length; ++i) {
    const int a = i >= B ? row[i - B] : 0;
    const int c = i >= B ? prev[i - B] : 0;
    const int b = prev[i];
    const int predicted = filter == kSub ? a : filter == kAverage ? (a + b) >> 1 : PaethOf(a, b, c);
    row[i] = uchar(row[i] + predicted);
  }
  return length / B;
}
#endif

} // namespace

qint64 Unfilter(int filter, uchar *row, const uchar *prev, qint64 length, int bpp) {
  switch (filter) {
  case kNone:
    return 0;
  case kUp: {
    qint64 i = 0;
#if defined(__SSE2__)
    for (; i < length; i += 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(prev + i));
      _mm_storeu_si128(reinterpret_cast<__m128i *>(row + i), _mm_add_epi8(x, b));
    }
#endif
    for (; i < length; ++i)
      row[i] = uchar(row[i] + prev[i]);
    return 0;
  }
  case kSub:
  case kAverage:
  case kPaeth:
    switch (bpp) {
    case 1:
      return Undo<1>(filter, row, prev, length);
    case 2:
      return Undo<2>(filter, row, prev, length);
    case 3:
      return Undo<3>(filter, row, prev, length);
    case 4:
      return Undo<4>(filter, row, prev, length);
    case 6:
      return Undo<6>(filter, row, prev, length);
    case 8:
      return Undo<8>(filter, row, prev, length);
    }
    return -1;
  }
  return -1;
}

void To8Bits(const uchar *from, uchar *to, qint64 samples) {
  qint64 i = 0;
#if defined(__SSE2__)
  // The high byte, one less when the low one is more than 128 under it, one more when it is more
  // than 128 over it: libpng's rounding of v / 257.
  const auto eight = [](__m128i x) {
    const __m128i high = _mm_and_si128(x, _mm_set1_epi16(0xff));
    const __m128i d = _mm_add_epi16(_mm_sub_epi16(_mm_srli_epi16(x, 8), high), _mm_set1_epi16(128));
    return _mm_sub_epi16(_mm_add_epi16(high, _mm_cmpgt_epi16(_mm_setzero_si128(), d)),
                         _mm_cmpgt_epi16(d, _mm_set1_epi16(256)));
  };
  for (; i + 16 <= samples; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i * 2));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i * 2 + 16));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i), _mm_packus_epi16(eight(x), eight(y)));
  }
#endif
  for (; i < samples; ++i) {
    const int high = from[i * 2];
    const int d = from[i * 2 + 1] - high + 128;
    to[i] = uchar(high + (d < 0 ? -1 : d > 256 ? 1 : 0));
  }
}

} // namespace platform::png_rows
