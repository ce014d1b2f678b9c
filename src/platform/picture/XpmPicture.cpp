#include "platform/picture/XpmPicture.h"

#include <QIODevice>
#include <cstdio>

namespace platform {
namespace {

constexpr int kLargestSide = 32767;
constexpr qint64 kMostColours = 64 * 64 * 64 * 64;
constexpr int kMostCharsPerPixel = 15;
constexpr qint64 kChunkBytes = 64 << 10;
// Qt's reader reads its first line, the "/* XPM */", in at most this many bytes.
constexpr qint64 kFirstLineBytes = 199;

// The file's strings in order, as Qt's reader takes them: whatever stands between a quote and
// the next.
class Strings {
public:
  Strings(QIODevice &device) : device_(device) {}
  // The next string's length, its first bytes (up to `keep`) in `text`; false at the end.
  bool Next(qint64 *length, QByteArray *text = nullptr, qsizetype keep = 0) {
    bool open = false;
    qint64 n = 0;
    for (;;) {
      if (at_ == chunk_.size()) {
        chunk_ = device_.read(kChunkBytes);
        at_ = 0;
        if (chunk_.isEmpty())
          return false;
      }
      const char c = chunk_.at(at_++);
      if (!open) {
        open = c == '"';
      } else if (c == '"') {
        *length = n;
        return true;
      } else {
        if (text && text->size() < keep)
          text->append(c);
        ++n;
      }
    }
  }

private:
  QIODevice &device_;
  QByteArray chunk_;
  qsizetype at_ = 0;
};

} // namespace

bool IsXpm(const QByteArray &head) { return head.startsWith("/* XPM"); }

PictureFault ReadXpmHeader(QIODevice &device, QSize *size) {
  const qint64 start = device.pos();
  const QByteArray head = device.peek(kFirstLineBytes);
  if (!IsXpm(head))
    return PictureFault::FormatNotRead;
  const qsizetype lineEnd = head.indexOf('\n');
  if (!device.seek(start + (lineEnd < 0 ? head.size() : lineEnd + 1)))
    return PictureFault::Damaged;
  Strings strings(device);
  qint64 length = 0;
  QByteArray values;
  int w = 0, h = 0, colours = 0, cpp = 0;
  const bool read = strings.Next(&length, &values, 200) &&
                    std::sscanf(values.constData(), "%d %d %d %d", &w, &h, &colours, &cpp) == 4;
  PictureFault fault = PictureFault::None;
  if (!read || w <= 0 || w > kLargestSide || h <= 0 || h > kLargestSide || colours <= 0 ||
      colours > kMostColours || cpp <= 0 || cpp > kMostCharsPerPixel)
    fault = PictureFault::Damaged;
  for (qint64 i = 0; fault == PictureFault::None && i < colours; ++i)
    if (!strings.Next(&length))
      fault = PictureFault::Damaged;
  // Every row's pixels are in the file, at their characters a pixel.
  for (int y = 0; fault == PictureFault::None && y < h; ++y)
    if (!strings.Next(&length) || length < qint64(w) * cpp)
      fault = PictureFault::Damaged;
  device.seek(start);
  if (fault == PictureFault::None)
    *size = QSize(w, h);
  return fault;
}

} // namespace platform
