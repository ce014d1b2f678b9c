#include "platform/picture/PnmPicture.h"

#include <QIODevice>
#include <algorithm>

namespace platform {
namespace {

// The most a header may take with its comments: a real one takes a few lines.
constexpr qint64 kHeaderMaxBytes = 64 << 10;
// The sides Qt's reader takes, and the largest value of a sample.
constexpr int kLargestSide = 32767;
constexpr int kLargestValue = 0xffff;

bool Space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// The header's numbers read as Qt's reader reads them: blanks and comments (from "#" to the end
// of the line) before a number, the character after it taken with it.
class Numbers {
public:
  explicit Numbers(const QByteArray &bytes) : b_(bytes) {}
  qint64 at() const { return at_; }
  // -1 for no number; a number too large for its field comes as more than it allows.
  qint64 Next() {
    qint64 value = -1;
    while (at_ < b_.size()) {
      const char c = b_.at(at_++);
      if (value >= 0) {
        if (Digit(c)) {
          value = std::min<qint64>(value * 10 + (c - '0'), qint64(1) << 40);
          continue;
        }
        if (c == '#')
          SkipLine();
        return value;
      }
      if (Digit(c))
        value = c - '0';
      else if (c == '#')
        SkipLine();
      else if (!Space(c))
        return -1;
    }
    return value;
  }

private:
  void SkipLine() {
    while (at_ < b_.size() && b_.at(at_++) != '\n') {
    }
  }
  const QByteArray &b_;
  qint64 at_ = 3;
};

} // namespace

bool IsPnm(const QByteArray &head) {
  return head.size() >= 3 && head.at(0) == 'P' && head.at(1) >= '1' && head.at(1) <= '6' &&
         Space(head.at(2));
}

PictureFault ReadPnmHeader(QIODevice &device, QSize *size, QByteArray *format) {
  const qint64 start = device.pos();
  const QByteArray head = device.peek(kHeaderMaxBytes);
  if (!IsPnm(head))
    return PictureFault::FormatNotRead;
  const char type = head.at(1);
  const bool bits = type == '1' || type == '4';
  Numbers numbers(head);
  const qint64 w = numbers.Next();
  const qint64 h = numbers.Next();
  const qint64 largest = bits ? 1 : numbers.Next();
  if (w <= 0 || w > kLargestSide || h <= 0 || h > kLargestSide || largest <= 0 ||
      largest > kLargestValue)
    return PictureFault::Damaged;
  const qint64 data = device.size() - start - numbers.at();
  const int channels = type == '3' || type == '6' ? 3 : 1;
  const qint64 samples = w * h * channels;
  qint64 needed = 0;
  if (type == '4')
    needed = (w + 7) / 8 * h;
  else if (type >= '5')
    needed = samples * (largest > 255 ? 2 : 1);
  else if (type == '1')
    needed = samples;
  else
    needed = 2 * samples - 1;
  if (data < needed)
    return PictureFault::Damaged;
  *size = QSize(int(w), int(h));
  *format = bits ? "pbm" : channels == 1 ? "pgm" : "ppm";
  return PictureFault::None;
}

} // namespace platform
