// Pictures with an alpha channel are held in the form Qt's PDF writer embeds as it is: straight
// alpha when a pixel is short of opaque, opaque when none is. The writer then makes no copy of
// the picture of its own.
#include "common/AllocatedMemory.h"
#include "common/PeakMemory.h"
#include "common/TestSeams.h"
#include "platform/PrintDevice.h"
#include "platform/QtPrintDevice.h"
#include "platform/picture/Picture.h"
#include "platform/picture/PictureRows.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtMath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace {

QByteArray PngOf(const QImage &image) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return data;
}

// Colour bands across, their alpha as given: `alpha(x, y)` of 0 ... 255.
template <typename Alpha> QImage Bands(QSize size, QImage::Format format, Alpha alpha) {
  QImage image(size, QImage::Format_ARGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      image.setPixel(
          x, y, qRgba(x * 255 / size.width(), y * 255 / size.height(), (x + y) % 256, alpha(x, y)));
  return image.convertToFormat(format);
}

// The largest difference of a channel between two pictures of one size, compared straight.
int MostDifference(const QImage &a, const QImage &b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  int most = 0;
  for (int r = 0; r < x.height(); ++r)
    for (int c = 0; c < x.width(); ++c) {
      const QRgb p = x.pixel(c, r);
      const QRgb q = y.pixel(c, r);
      for (const int d :
           {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
        most = std::max(most, std::abs(d));
    }
  return most;
}

// An A3 frame at 600 dpi in 8-bit RGBA, as libpng writes it quickly: coloured bands round a
// transparent middle, the bands half translucent towards the inside.
bool WriteTransparentFrame(const QString &path, QSize size) {
  FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
  if (!file)
    return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_compression_level(png, 1);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int border = 700;
  std::vector<png_byte> row(size_t(size.width()) * 4);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      const int edge = std::min({x, y, size.width() - 1 - x, size.height() - 1 - y});
      png_byte *p = row.data() + size_t(x) * 4;
      p[0] = png_byte(40 + edge % 200);
      p[1] = png_byte(120 + (edge / 3) % 100);
      p[2] = png_byte(200 - edge % 150);
      p[3] = png_byte(edge >= border ? 0 : edge >= border / 2 ? 128 : 255);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

} // namespace

// A translucent picture is held straight, with the pixels of Qt's reader scaled once; a picture
// whose alpha channel is opaque throughout is held opaque. Scaled or at its own size, in 8 or 16
// bits, whole alpha or a palette's transparent entry.
TEST(PictureAlpha, ATranslucentPictureIsHeldStraightAndAnOpaqueOneOpaque) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QSize size(320, 200);
  const auto translucent = [](int x, int) { return x < 100 ? 255 : x < 200 ? 90 : 0; };
  const auto opaque = [](int, int) { return 255; };
  const auto oneClear = [](int x, int y) { return x == 319 && y == 199 ? 0 : 255; };
  QImage palette = Bands(size, QImage::Format_ARGB32, [](int x, int) {
                     return x < 160 ? 255 : 0;
                   }).convertToFormat(QImage::Format_Indexed8);
  const struct Case {
    const char *name;
    QImage image;
    QImage::Format held;
  } cases[] = {
      {"translucent.png", Bands(size, QImage::Format_ARGB32, translucent), QImage::Format_ARGB32},
      {"translucent16.png", Bands(size, QImage::Format_RGBA64, translucent), QImage::Format_ARGB32},
      {"opaque-alpha.png", Bands(size, QImage::Format_ARGB32, opaque), QImage::Format_RGB32},
      {"opaque-alpha16.png", Bands(size, QImage::Format_RGBA64, opaque), QImage::Format_RGB32},
      {"one-clear-pixel.png", Bands(size, QImage::Format_ARGB32, oneClear), QImage::Format_ARGB32},
      {"palette-clear.png", palette, QImage::Format_ARGB32},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = PngOf(c.image);
    // The file has an alpha channel, or a palette with a transparent entry.
    ASSERT_TRUE(QImage::fromData(bytes).hasAlphaChannel());
    const QString path = testing_seams::WriteBytes(dir, QString::fromLatin1(c.name), bytes);
    ASSERT_FALSE(path.isEmpty());
    // 3/4 of its size at 600 dpi, and its own size.
    for (const QSize printed : {size * 3 / 4, size}) {
      SCOPED_TRACE(printed.width());
      const QSizeF mm(printed.width() * 25.4 / 600, printed.height() * 25.4 / 600);
      const QImage held = platform::ReadPicture(path, mm);
      ASSERT_EQ(held.size(), printed);
      EXPECT_EQ(held.format(), c.held);
      const QImage qt = QImageReader(path)
                            .read()
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                            .scaled(printed, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      EXPECT_LE(MostDifference(held, qt), printed == size ? 2 : 4);
    }
  }
}

// A frame's transparent middle is never written where it covers whole pages of the picture: the
// picture is allocated zeroed, once and at its printed size, and only what is not zero is written
// into it. (Whether pages only read then take memory is the kernel's choice; scripts/bench.sh
// measures it.)
TEST(PictureAlpha, ATransparentMiddleIsNeverWritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString frame = dir.filePath(QStringLiteral("frame.png"));
  ASSERT_TRUE(WriteTransparentFrame(frame, QSize(7016, 9921)));
  const QSizeF box(194, 194.0 * 9921 / 7016);
  const QSize printed(4583, 6481);
  const qint64 storedBefore = platform::PictureRows::StoredBytes();
  const int64_t allocatedBefore = testing_seams::RestartAllocatedPeak();
  const QImage held = platform::ReadPicture(frame, box);
  const double peakMB = double(testing_seams::AllocatedPeakBytes() - allocatedBefore) / 1048576;
  const qint64 stored = platform::PictureRows::StoredBytes() - storedBefore;
  ASSERT_EQ(held.size(), printed);
  ASSERT_EQ(held.format(), QImage::Format_ARGB32);
  EXPECT_EQ(held.pixel(printed.width() / 2, printed.height() / 2), 0u);
  EXPECT_EQ(qAlpha(held.pixel(0, 0)), 255);
  const qint64 bytes = held.sizeInBytes();
  // The picture's pages that hold nothing but zeros, whole within it.
  constexpr quintptr kPage = 4096;
  const quintptr begin = reinterpret_cast<quintptr>(held.constBits());
  qint64 zeroPages = 0;
  for (quintptr page = (begin + kPage - 1) / kPage * kPage; page + kPage <= begin + quintptr(bytes);
       page += kPage) {
    const uchar *p = held.constBits() + (page - begin);
    zeroPages += p[0] == 0 && std::memcmp(p, p + 1, kPage - 1) == 0;
  }
  // Over a third of the picture lies in such pages, and none of them was written.
  EXPECT_GT(zeroPages * qint64(kPage), bytes / 3);
  EXPECT_LE(stored, bytes - zeroPages * qint64(kPage));
  // The picture once, allocated whole (as the count sees it, whatever pages the kernel gave), and
  // libpng's rows and the scaling's beside it.
  EXPECT_GE(peakMB, bytes / 1048576.0);
  EXPECT_LT(peakMB, bytes / 1048576.0 + 4);
}

// An A3 frame at 600 dpi with a transparent middle, printed on sheets of a PDF, takes its printed
// size and little more, as an opaque one does: the PDF writer embeds the picture held without a
// straight copy of its own. The transparency reaches the PDF as the picture's soft mask.
TEST(PictureAlpha, ATransparentA3FramePrintsToPdfWithinItsPrintedSize) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString frame = dir.filePath(QStringLiteral("frame.png"));
  ASSERT_TRUE(WriteTransparentFrame(frame, QSize(7016, 9921)));
  const QString pdf = dir.filePath(QStringLiteral("frames.pdf"));
  // The certificate's frame box, 194 mm wide, and the picture's height at that width.
  const QSizeF box(194, 194.0 * 9921 / 7016);
  const QSize printed = platform::PrintedPixels(QSize(7016, 9921), box, platform::PictureDpiMax);
  ASSERT_EQ(printed, QSize(4583, 6481));
  const std::optional<double> peak = testing_seams::PeakMegabytesOf([&] {
    platform::QtPrintDevice device(pdf);
    for (int sheet = 0; sheet < 2; ++sheet) {
      if (sheet > 0)
        device.NewPage();
      if (!device.PaintPicture(frame, 10, 10, float(box.width()), float(box.height())))
        throw std::runtime_error("not printed");
    }
    device.EndDocument();
  });
  ASSERT_TRUE(peak.has_value());
  const double printedMB = printed.width() * double(printed.height()) * 4 / 1048576.0;
  // The picture, its soft mask of one byte a pixel and the deflated streams: no copy of the
  // picture.
  EXPECT_LT(*peak, printedMB * 5 / 4 + 16);
  QProcess list;
  list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  ASSERT_TRUE(list.waitForFinished(60000));
  const QString images = QString::fromLatin1(list.readAllStandardOutput());
  EXPECT_TRUE(images.contains(QStringLiteral("smask"))) << images.toStdString();
  EXPECT_TRUE(images.contains(QStringLiteral("4583  6481"))) << images.toStdString();
}
