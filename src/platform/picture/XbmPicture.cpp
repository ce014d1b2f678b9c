#include "platform/picture/XbmPicture.h"

#include <QIODevice>
#include <QRegularExpression>

namespace platform {
namespace {

// Qt's reader looks for the header within the first 4 kB, in lines shorter than 300 bytes.
constexpr qint64 kHeaderMaxBytes = 4096;
constexpr qint64 kLineMaxBytes = 299;
constexpr int kLargestSide = 32767;
constexpr qint64 kChunkBytes = 64 << 10;

// The number a "#define <name> <number>" line gives; 0 for another line.
int Defined(const QByteArray &line) {
  static const QRegularExpression define(QStringLiteral("^#define[ \\t]+[a-zA-Z0-9._]+[ \\t]+"));
  const QString text = QString::fromLatin1(line);
  const QRegularExpressionMatch m = define.match(text);
  if (!m.hasMatch() || m.capturedEnd() >= text.size() || !text.at(m.capturedEnd()).isDigit())
    return 0;
  bool ok = false;
  const int n = line.mid(m.capturedEnd()).trimmed().toInt(&ok);
  return ok ? n : 0;
}

// The header's two lines, where Qt's reader finds them: the first line that starts with "#",
// and the one after it. False when there are none.
bool HeaderLines(const QByteArray &head, QByteArray *first, QByteArray *second) {
  qint64 at = 0;
  const auto next = [&](QByteArray *line) {
    const qint64 end = head.indexOf('\n', at);
    if (end < 0 || end - at + 1 > kLineMaxBytes - 1)
      return false;
    *line = head.mid(at, end - at + 1);
    at = end + 1;
    return true;
  };
  do {
    if (!next(first) || at >= kHeaderMaxBytes)
      return false;
  } while (!first->startsWith('#'));
  return next(second);
}

bool Hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

bool IsXbm(const QByteArray &head) {
  QByteArray first, second;
  return HeaderLines(head, &first, &second) && first.startsWith("#define");
}

PictureFault ReadXbmHeader(QIODevice &device, QSize *size) {
  const qint64 start = device.pos();
  const QByteArray head = device.peek(kHeaderMaxBytes + kLineMaxBytes);
  QByteArray first, second;
  if (!HeaderLines(head, &first, &second))
    return PictureFault::FormatNotRead;
  const int w = Defined(first);
  const int h = Defined(second);
  if (w <= 0 || w > kLargestSide || h <= 0 || h > kLargestSide)
    return PictureFault::Damaged;
  // Every byte of every row "0x" and two hex digits in the file after the header.
  const qint64 needed = (qint64(w) + 7) / 8 * h;
  qint64 found = 0;
  const qint64 dataStart = start + head.indexOf(second) + second.size();
  if (!device.seek(dataStart))
    return PictureFault::Damaged;
  QByteArray carry;
  while (found < needed) {
    const QByteArray chunk = device.read(kChunkBytes);
    if (chunk.isEmpty())
      break;
    const QByteArray b = carry + chunk;
    qsizetype i = 0;
    while (i + 4 <= b.size() && found < needed) {
      if (b.at(i) == '0' && b.at(i + 1) == 'x' && Hex(b.at(i + 2)) && Hex(b.at(i + 3))) {
        ++found;
        i += 4;
      } else {
        ++i;
      }
    }
    carry = b.mid(i);
  }
  device.seek(start);
  if (found < needed)
    return PictureFault::Damaged;
  *size = QSize(w, h);
  return PictureFault::None;
}

} // namespace platform
