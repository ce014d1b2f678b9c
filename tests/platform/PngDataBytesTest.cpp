// A small PNG's allowance counts the bytes that carry its picture, its IDAT chunks, and nothing
// else: text, private chunks and bytes past its end buy no memory.
#include "platform/picture/PngPicture.h"

#include <QByteArray>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QByteArray Chunk(const char *type, const QByteArray &data) {
  QByteArray out(4, 0);
  qToBigEndian<quint32>(quint32(data.size()), out.data());
  const QByteArray body = QByteArray(type) + data;
  quint32 c = 0xFFFFFFFFu;
  for (const char byte : body) {
    c ^= quint8(byte);
    for (int k = 0; k < 8; ++k)
      c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  QByteArray crc(4, 0);
  qToBigEndian<quint32>(~c, crc.data());
  return out + body + crc;
}

} // namespace

TEST(PngDataBytes, OnlyIdatChunksCount) {
  const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
  const QByteArray header = signature + Chunk("IHDR", QByteArray(13, '\1'));
  const QByteArray text = Chunk("tEXt", QByteArray("Comment\0", 8) + QByteArray(200'000, 'x'));
  const QByteArray idat = Chunk("IDAT", QByteArray(3000, 'd'));
  const QByteArray end = Chunk("IEND", {});
  // An IDAT chunk that declares 5000 bytes where the file ends 700 bytes in, the last four of
  // them taken for its CRC.
  const QByteArray cut = Chunk("IDAT", QByteArray(5000, 'd')).left(8 + 700);
  const struct Case {
    const char *name;
    QByteArray file;
    qint64 data;
  } cases[] = {
      {"data alone", header + idat + end, 3000},
      {"text before, between and after the data",
       header + text + idat + Chunk("prVt", QByteArray(90'000, 'p')) + idat + text + end, 6000},
      {"bytes past its end", header + idat + end + idat + QByteArray(300'000, 'z'), 3000},
      {"its data cut short", header + idat + cut, 3696},
      {"no data", header + text + end, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::PngDataBytes(c.file), c.data);
  }
}
