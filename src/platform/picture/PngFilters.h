#pragma once

#include <QtGlobal>

// The rows of a PNG's data made plain by us before libpng takes them: Debian's libpng undoes the
// filters a byte at a time, which costs more than all else a decode does.
namespace platform::png_rows {

// A row's filter, its first byte.
enum Filter { kNone, kSub, kUp, kAverage, kPaeth };

// Room a row's buffer must have past its last byte: the rows are read and written a pixel, or
// sixteen bytes, at a time.
constexpr int kSlack = 16;

// Undoes the filter of a row of `length` bytes in place, against `prev`, the row before it as
// undone (zeros for a pass's first row); `bpp` bytes a pixel, at least 1 and at most 8. Both
// buffers have kSlack bytes of room past their ends. Gives the pixels undone one at a time, each
// after the one to its left (the rest go sixteen bytes at once, or are the row above), or -1 for
// a filter PNG does not define.
qint64 Unfilter(int filter, uchar *row, const uchar *prev, qint64 length, int bpp);

// `samples` of 16 bits, high byte first, made 8 bits as libpng makes them (the value over 257,
// rounded) at `to`, which may be `from`.
void To8Bits(const uchar *from, uchar *to, qint64 samples);

} // namespace platform::png_rows
