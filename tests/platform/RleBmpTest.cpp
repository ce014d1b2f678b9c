// Run-length coded BMPs are decoded row by row into their printed size with the pixels of Qt's
// reader, and a blank frame of A3 at 600 dpi under 1 MB prints in a box without being held whole.
#include "common/PeakMemory.h"
#include "common/TestSeams.h"
#include "platform/PrintDevice.h"
#include "platform/picture/Picture.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtMath>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

namespace {

// Colour i of the test palettes: distinct, none black, index 0 included.
QRgb PaletteColour(int i) { return qRgb((i * 37 + 11) % 256, (i * 91 + 50) % 256, 255 - i); }

// A BMP of run-length coded pixels, 8 or 4 bits a pixel, with an info header of `infoBytes` and
// a palette of `colours` entries (0: as many as the depth addresses), its runs at `dataAt` (0:
// right after the palette).
QByteArray RleBmp(QSize size, int depth, const QByteArray &runs, int colours = 0,
                  int infoBytes = 40, quint32 dataAt = 0) {
  QByteArray f(14 + infoBytes, 0);
  f[0] = 'B';
  f[1] = 'M';
  qToLittleEndian<quint32>(quint32(infoBytes), f.data() + 14);
  qToLittleEndian<qint32>(size.width(), f.data() + 18);
  qToLittleEndian<qint32>(size.height(), f.data() + 22);
  qToLittleEndian<quint16>(1, f.data() + 26);
  qToLittleEndian<quint16>(quint16(depth), f.data() + 28);
  qToLittleEndian<quint32>(depth == 8 ? 1 : 2, f.data() + 30);
  qToLittleEndian<quint32>(quint32(colours), f.data() + 46);
  if (infoBytes >= 52) // masks that a run-length picture does not use
    qToLittleEndian<quint32>(0xdeadbeef, f.data() + 54);
  const int entries = colours ? colours : 1 << depth;
  for (int i = 0; i < entries; ++i) {
    const QRgb c = PaletteColour(i);
    f += char(qBlue(c));
    f += char(qGreen(c));
    f += char(qRed(c));
    f += '\0';
  }
  qToLittleEndian<quint32>(dataAt ? dataAt : quint32(f.size()), f.data() + 10);
  f += runs;
  qToLittleEndian<quint32>(quint32(f.size()), f.data() + 2);
  return f;
}

// Qt's reader's picture in 32 bits. It leaves the pixels that no run sets as its picture's memory
// was: it is given a picture of zeros to read into, as fresh memory is.
QImage QtRead(const QString &path) {
  QImageReader reader(path);
  const QSize size = reader.size();
  QImage image(size, QImage::Format_Indexed8);
  image.fill(0);
  if (!reader.read(&image))
    return {};
  return image.convertToFormat(QImage::Format_RGB32);
}

// The largest difference of a channel between two pictures of one size.
int Difference(const QImage &a, const QImage &b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  int most = 0;
  for (int r = 0; r < x.height(); ++r)
    for (int c = 0; c < x.width(); ++c) {
      const QRgb p = x.pixel(c, r);
      const QRgb q = y.pixel(c, r);
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q))});
    }
  return most;
}

QSizeF MmOf(QSize pixels) { return QSizeF(pixels) * 25.4 / 600; }

// Runs that an encoder could write for a picture of `size`, row by row from the bottom: runs of
// one index (of two for 4 bits), absolute runs of every length and padding, deltas across and
// up, rows ended early, and the end of the picture before its top.
QByteArray RandomRuns(QSize size, int depth, unsigned seed) {
  std::mt19937 random(seed);
  const auto pick = [&](int n) { return int(random() % unsigned(n)); };
  const int top = depth == 8 ? 256 : 16;
  QByteArray runs;
  int y = 0;
  while (y < size.height()) {
    int x = 0;
    while (x < size.width()) {
      const int left = size.width() - x;
      const int what = pick(10);
      if (what < 4) {
        const int n = 1 + pick(std::min(left, 255));
        runs += char(n);
        runs += char(depth == 8 ? pick(top) : pick(256));
        x += n;
      } else if (what < 7 && left >= 3) {
        const int n = 3 + pick(std::min(left, 255) - 2);
        const int bytes = depth == 8 ? n : (n + 1) / 2;
        runs += '\0';
        runs += char(n);
        for (int i = 0; i < bytes; ++i)
          runs += char(depth == 8 ? pick(top) : pick(256));
        if (bytes & 1)
          runs += '\0';
        x += n;
      } else if (what == 7 && left > 1) {
        const int dx = pick(left);
        const int dy = pick(3);
        runs += QByteArray("\0\2", 2) + char(dx) + char(dy);
        x += dx;
        if (dy > 0) {
          y += dy;
          if (y >= size.height())
            return runs + QByteArray("\0\1", 2);
        }
      } else if (what == 8) {
        break; // the row ends early
      } else if (pick(40) == 0) {
        return runs + QByteArray("\0\1", 2); // the picture ends early
      }
    }
    runs += QByteArray("\0\0", 2);
    ++y;
  }
  return runs + QByteArray("\0\1", 2);
}

} // namespace

// Small pictures of each escape and edge, held whole, have the very pixels of Qt's reader; held
// at a printed size, those of Qt's reader scaled once.
TEST(RleBmp, PixelsAreThoseOfQtsReader) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto hex = [](const char *h) { return QByteArray::fromHex(h); };
  struct Case {
    const char *name;
    QByteArray bytes;
  };
  const QSize small(7, 5);
  const QList<Case> cases = {
      // A run, a delta across and up, an absolute run of 3 (padded), rows ended early, the end.
      {"rle8-escapes.bmp",
       RleBmp(small, 8,
              hex("0301 00020101 0202 0000 0003040506 00 0000 0007 01020304050607 00 "
                  "0001"))},
      // Absolute runs of even and odd lengths over odd widths, and a delta to the top row.
      {"rle8-absolute.bmp",
       RleBmp(QSize(5, 4), 8,
              hex("0004 0a0b0c0d 0101 0000 0005 0102030405 00 0000 00020100 0203 "
                  "00020009 0109 0001"))},
      // A palette of 4: indices past it are black.
      {"rle8-small-palette.bmp", RleBmp(small, 8, hex("0301 0405 0000 0003 020607 00 0001"), 4)},
      // The data ends after a run, with no end of the picture.
      {"rle8-data-ends.bmp", RleBmp(small, 8, hex("0702 0000 0303"))},
      // The picture ends on its second row.
      {"rle8-ends-early.bmp", RleBmp(small, 8, hex("0709 0000 0208 0001"))},
      // A delta that overshoots the last column: the next run starts in it.
      {"rle8-delta-clamped.bmp", RleBmp(small, 8, hex("00020900 0305 0000 0701 0001"))},
      // Runs of two alternating indices of odd and even counts, absolute runs of 3 to 6.
      {"rle4-runs.bmp",
       RleBmp(small, 4,
              hex("0312 0434 0000 0003 abc0 0000 0004 1234 0000 0005 123450 00 0000 "
                  "0006 123456 00 0001"))},
      {"rle4-small-palette.bmp", RleBmp(small, 4, hex("07f1 0000 0003 0e20 0000 0502 0001"), 3)},
      {"rle4-data-ends.bmp", RleBmp(small, 4, hex("0712 0000 0512"))},
      // The larger headers, the runs where the file header says and never inside the palette.
      {"os2-header.bmp", RleBmp(small, 8, hex("0301 00020101 0202 0001"), 0, 64)},
      {"v4-header.bmp", RleBmp(small, 8, hex("0301 00020101 0202 0001"), 0, 108)},
      {"v5-header.bmp", RleBmp(small, 4, hex("0512 0000 0003 abc0 0001"), 0, 124)},
      {"data-past-palette.bmp",
       RleBmp(small, 8, hex("ffff 0301 0000 0205 0001"), 0, 40, 14 + 40 + 1024 + 2)},
      {"data-inside-palette.bmp", RleBmp(small, 8, hex("0301 0000 0205 0001"), 0, 40, 20)},
      // Larger pictures of random runs, for the scaling.
      {"random8.bmp", RleBmp(QSize(301, 203), 8, RandomRuns(QSize(301, 203), 8, 1))},
      {"random4.bmp", RleBmp(QSize(299, 207), 4, RandomRuns(QSize(299, 207), 4, 2), 11)},
      {"random8-small-palette.bmp",
       RleBmp(QSize(256, 160), 8, RandomRuns(QSize(256, 160), 8, 3), 100)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = testing_seams::WriteBytes(dir, QString::fromLatin1(c.name), c.bytes);
    ASSERT_FALSE(path.isEmpty());
    const QImage qt = QtRead(path);
    ASSERT_FALSE(qt.isNull());
    EXPECT_EQ(platform::ReadPictureSize(path), qt.size());
    const QImage whole = platform::ReadPicture(path);
    ASSERT_EQ(whole.size(), qt.size());
    EXPECT_EQ(whole.format(), QImage::Format_RGB32);
    EXPECT_EQ(whole, qt);
    if (qt.width() < 100)
      continue;
    for (const QSize held : {qt.size() / 3, qt.size() / 2, qt.size() - QSize(1, 1)}) {
      SCOPED_TRACE(held.width());
      // The side that decides is held as asked, the other in the picture's aspect.
      const QImage scaled = platform::ReadPicture(path, MmOf(held));
      ASSERT_NEAR(scaled.width(), held.width(), 1);
      ASSERT_NEAR(scaled.height(), held.height(), 1);
      EXPECT_LE(Difference(scaled, qt.scaled(scaled.size(), Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation)),
                2);
    }
  }
}

// A run longer than what is left of its row is cut at the row's end: the rows decoded before it
// keep their pixels (Qt's reader carries such a run on over the row below, from the second row
// up), and the rows after it decode as usual.
TEST(RleBmp, ARunPastItsRowsEndIsCutThere) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = testing_seams::WriteBytes(
      dir, QStringLiteral("overrun.bmp"),
      RleBmp(QSize(5, 3), 8, QByteArray::fromHex("0501 0000 0302 ff03 0000 0204 0001")));
  const QImage held = platform::ReadPicture(path);
  ASSERT_EQ(held.size(), QSize(5, 3));
  const auto row = [&](int y) {
    QList<QRgb> pixels;
    for (int x = 0; x < 5; ++x)
      pixels.append(held.pixel(x, y));
    return pixels;
  };
  const QRgb c0 = PaletteColour(0), c2 = PaletteColour(2), c3 = PaletteColour(3),
             c4 = PaletteColour(4);
  EXPECT_EQ(row(2), QList<QRgb>(5, PaletteColour(1)));
  EXPECT_EQ(row(1), (QList<QRgb>{c2, c2, c2, c3, c3}));
  EXPECT_EQ(row(0), (QList<QRgb>{c4, c4, c0, c0, c0}));
}

// Info headers of 52 and 56 bytes, which Qt's reader takes for the oldest header and cannot
// read, decode as the same picture under the header of 40 bytes.
TEST(RleBmp, HeadersQtsReaderDoesNotReadDecodeAsTheirData) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray runs = QByteArray::fromHex("0301 00020101 0202 0000 0003 040506 00 0001");
  const QImage want = QtRead(
      testing_seams::WriteBytes(dir, QStringLiteral("40.bmp"), RleBmp(QSize(7, 5), 8, runs)));
  ASSERT_FALSE(want.isNull());
  for (const int infoBytes : {52, 56}) {
    SCOPED_TRACE(infoBytes);
    const QString path = testing_seams::WriteBytes(dir, QStringLiteral("%1.bmp").arg(infoBytes),
                                                   RleBmp(QSize(7, 5), 8, runs, 0, infoBytes));
    EXPECT_EQ(platform::ReadPictureSize(path), QSize(7, 5));
    EXPECT_EQ(platform::ReadPicture(path), want);
  }
}

// What no run-length picture is, or what Qt's reader finds damaged, is refused, and not handed to
// Qt's reader, which would make the whole picture first.
TEST(RleBmp, HeadersAndDataThatAreNoPictureAreRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray runs = QByteArray::fromHex("0301 0000 0205 0001");
  const auto withField = [](QByteArray bytes, int at, qint32 value) {
    qToLittleEndian<qint32>(value, bytes.data() + at);
    return bytes;
  };
  const auto withShort = [](QByteArray bytes, int at, quint16 value) {
    qToLittleEndian<quint16>(value, bytes.data() + at);
    return bytes;
  };
  const QByteArray good = RleBmp(QSize(7, 5), 8, runs);
  struct Case {
    const char *name;
    QByteArray bytes;
  };
  const QList<Case> cases = {
      {"top-down.bmp", withField(good, 22, -5)},
      {"no-width.bmp", withField(good, 18, 0)},
      {"rle8-of-4-bits.bmp", withShort(good, 28, 4)},
      {"two-planes.bmp", withShort(good, 26, 2)},
      {"palette-of-300.bmp", withField(good, 46, 300)},
      {"palette-cut.bmp", RleBmp(QSize(7, 5), 8, {}).left(14 + 40 + 100)},
      {"no-data.bmp", RleBmp(QSize(7, 5), 8, {})},
      // Qt's reader fails an absolute run of 8 bits that the file ends inside.
      {"absolute-cut.bmp", RleBmp(QSize(7, 5), 8, QByteArray::fromHex("0301 0000 0005 0102"))},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = testing_seams::WriteBytes(dir, QString::fromLatin1(c.name), c.bytes);
    EXPECT_TRUE(platform::ReadPicture(path).isNull());
    EXPECT_TRUE(platform::ReadPicture(path, QSizeF(1, 1)).isNull());
  }
  EXPECT_TRUE(QtRead(dir.filePath(QStringLiteral("absolute-cut.bmp"))).isNull());
  EXPECT_FALSE(platform::ReadPictureSize(dir.filePath(QStringLiteral("top-down.bmp"))).isValid());
}

namespace {

// A blank frame of A3 at 600 dpi as an encoder writes it: each row in runs of at most 255, a
// border of 300 pixels in index 1 around paper of index 0 (RLE4: two of one index).
QByteArray BlankA3Frame(int depth) {
  const QSize size(7016, 9921);
  const int border = 300;
  const char ink = depth == 8 ? 1 : 0x11;
  const auto runs = [&](int n, char index) {
    QByteArray r;
    for (; n > 0; n -= 255)
      r += char(std::min(n, 255)) + QByteArray(1, index);
    return r;
  };
  const QByteArray edge = runs(size.width(), ink) + QByteArray("\0\0", 2);
  const QByteArray middle = runs(border, ink) + runs(size.width() - 2 * border, 0) +
                            runs(border, ink) + QByteArray("\0\0", 2);
  QByteArray data;
  for (int y = 0; y < size.height(); ++y)
    data += y < border || y >= size.height() - border ? edge : middle;
  return RleBmp(size, depth, data + QByteArray("\0\1", 2), 2);
}

} // namespace

// A real blank A3 600 dpi frame under 1 MB prints in the certificate's box and in a small one:
// the decode holds the picture printed and a few rows, never the 70 million pixels whole, and
// its work (counted as it decodes, in units of about a nanosecond of the processor the costs were
// measured on) is well under the second a small file may take and within the header's estimate.
TEST(RleBmp, ABlankA3FrameUnderOneMegabytePrintsInAnyBox) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const int depth : {8, 4}) {
    SCOPED_TRACE(depth);
    const QByteArray bytes = BlankA3Frame(depth);
    ASSERT_LT(bytes.size(), 1 << 20);
    const QString path =
        testing_seams::WriteBytes(dir, QStringLiteral("frame%1.bmp").arg(depth), bytes);
    EXPECT_EQ(platform::ReadPictureSize(path), QSize(7016, 9921));
    for (const QSizeF box : {QSizeF(40, 30), QSizeF(194, 281)}) {
      SCOPED_TRACE(box.width());
      platform::PictureReport read;
      const QImage held = platform::ReadPicture(path, box, &read);
      EXPECT_LE(read.work, read.estimate);
      EXPECT_LT(read.work, 0.5e9);
      const double scale =
          std::max(box.width() * 600 / 25.4 / 7016, box.height() * 600 / 25.4 / 9921);
      const QSize want(qCeil(7016 * scale - 1e-3), qCeil(9921 * scale - 1e-3));
      ASSERT_EQ(held.size(), want);
      // The border, the paper, the palette's colours.
      EXPECT_EQ(held.pixel(2, want.height() / 2), PaletteColour(1));
      EXPECT_EQ(held.pixel(want.width() / 2, 2), PaletteColour(1));
      EXPECT_EQ(held.pixel(want.width() / 2, want.height() / 2), PaletteColour(0));
      const std::optional<double> peak =
          testing_seams::PeakMegabytesOf([&] { platform::ReadPicture(path, box); });
      ASSERT_TRUE(peak.has_value());
      const double printedMB = want.width() * double(want.height()) * 4 / 1048576.0;
      // Well within the 100 MB that a small file may take besides its picture: a few rows.
      EXPECT_LT(*peak, printedMB + 8);
      std::printf("RLE%d in %g x %g mm: %.1f MB peak (picture %.1f MB), work %.3g\n", depth,
                  box.width(), box.height(), *peak, printedMB, read.work);
    }
  }
}
