// Files that data files name are read only when they are regular files of a size fit for their
// kind: a name may lead to a device, a pipe or something huge.
#include "common/TestSeams.h"
#include "platform/FileService.h"
#include "platform/PrintDevice.h"
#include "platform/picture/Picture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

quint32 Crc32(const QByteArray &data) {
  quint32 c = 0xFFFFFFFFu;
  for (const char ch : data) {
    c ^= quint8(ch);
    for (int k = 0; k < 8; ++k)
      c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

QByteArray Chunk(const char *type, const QByteArray &body) {
  QByteArray c(4, 0);
  qToBigEndian<quint32>(quint32(body.size()), c.data());
  const QByteArray typed = QByteArray(type) + body;
  QByteArray crc(4, 0);
  qToBigEndian<quint32>(Crc32(typed), crc.data());
  return c + typed + crc;
}

// A valid grey PNG of the given size, all black: a few kilobytes for any size.
QByteArray BlankPng(quint32 width, quint32 height) {
  QByteArray ihdr(13, 0);
  qToBigEndian<quint32>(width, ihdr.data());
  qToBigEndian<quint32>(height, ihdr.data() + 4);
  ihdr[8] = 1; // bit depth
  ihdr[9] = 0; // greyscale
  const QByteArray rows(qsizetype(height) * (1 + (width + 7) / 8), 0);
  const QByteArray z = qCompress(rows, 9).mid(4); // the zlib stream without Qt's length
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", z) +
         Chunk("IEND", {});
}

} // namespace

TEST(BoundedRead, OnlyRegularFilesWithinTheBound) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString small = testing_seams::WriteBytes(dir, "a.txt", "abc\r\nde\n");
  const QString over = testing_seams::WriteBytes(dir, "b.txt", QByteArray(101, 'x'));
  const QString exact = testing_seams::WriteBytes(dir, "c.txt", QByteArray(100, 'x'));
  ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.txt")));
  ASSERT_TRUE(QFile::link(small, dir.filePath("link.txt")));
  ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe.txt")).constData(), 0600), 0);
  QDir(dir.path()).mkdir("folder.txt");
  // /dev/zero reached from the folder by a relative path.
  QString up = dir.path() + "/";
  for (int i = 0; i < QDir(dir.path()).absolutePath().count(u'/') + 2; ++i)
    up += "../";

  struct Case {
    QString path;
    bool read;
    qsizetype bytes;
  } const cases[] = {
      {small, true, 8},
      {dir.filePath("A.TXT"), true, 8}, // another letter case, as from Windows
      {dir.filePath("link.txt"), true, 8},
      {exact, true, 100},
      {over, false, 0},
      {"/dev/zero", false, 0},
      {up + "dev/zero", false, 0},
      {dir.filePath("zero.txt"), false, 0},
      {dir.filePath("pipe.txt"), false, 0}, // opening it would wait for a writer
      {dir.filePath("folder.txt"), false, 0},
      {dir.filePath("none.txt"), false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QByteArray data = "left over";
    EXPECT_EQ(platform::ReadBoundedBytes(c.path, 100, data), c.read);
    EXPECT_EQ(data.size(), c.bytes);
  }

  QStringList lines{"old"};
  EXPECT_TRUE(platform::ReadBoundedLines(small, 100, lines));
  EXPECT_EQ(lines, (QStringList{"abc", "de"}));
  EXPECT_FALSE(platform::ReadBoundedLines(dir.filePath("zero.txt"), 100, lines));
  EXPECT_TRUE(lines.isEmpty());

  platform::LineReader in;
  EXPECT_FALSE(in.openBounded(up + "dev/zero", 100));
  EXPECT_TRUE(in.atEnd());
  ASSERT_TRUE(in.openBounded(small, 100));
  EXPECT_EQ(in.next(), "abc");
}

TEST(BoundedRead, PicturesOnlyFromRegularFilesAndOfABoundedDecodedSize) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fine = testing_seams::WriteBytes(dir, "fine.png", BlankPng(300, 200));
  EXPECT_EQ(platform::ReadPictureSize(fine), QSize(300, 200));
  EXPECT_EQ(platform::ReadPicture(fine).size(), QSize(300, 200));

  // 20000 x 20000 pixels: a small file that would decode to far more memory than a picture of
  // a certificate needs. Its size can still be told from its header.
  const QString huge = testing_seams::WriteBytes(dir, "huge.png", BlankPng(20000, 20000));
  ASSERT_LT(QFile(huge).size(), 1 << 20);
  EXPECT_TRUE(platform::ReadPicture(huge).isNull());

  ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.png")));
  EXPECT_TRUE(platform::ReadPicture(dir.filePath("zero.png")).isNull());
  EXPECT_FALSE(platform::ReadPictureSize(dir.filePath("zero.png")).isValid());

  // A picture is read as far as decoding takes it, from a file of any size: what follows its end
  // is never read.
  const QString big = dir.filePath("big.png");
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(BlankPng(300, 200));
    ASSERT_TRUE(f.resize(qint64(4) << 30));
  }
  EXPECT_EQ(platform::ReadPictureSize(big), QSize(300, 200));
  EXPECT_EQ(platform::ReadPicture(big).size(), QSize(300, 200));
}

// The data files themselves (tournament, results, configuration) are read whole, but only when
// they are files: a name that leads to a pipe or a device reads as a missing file.
TEST(BoundedRead, DataFilesOnlyFromRegularFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString small = testing_seams::WriteBytes(dir, "a.tai", "abc\r\nde\n");
  ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.tai")));
  ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe.tai")).constData(), 0600), 0);
  QDir(dir.path()).mkdir("folder.tai");
  for (const QString name : {"zero.tai", "pipe.tai", "folder.tai", "none.tai"}) {
    SCOPED_TRACE(name.toStdString());
    QStringList lines{"old"};
    EXPECT_FALSE(platform::ReadLines(dir.filePath(name), lines));
    EXPECT_TRUE(lines.isEmpty());
    platform::LineReader in;
    EXPECT_FALSE(in.open(dir.filePath(name)));
    EXPECT_TRUE(in.atEnd());
  }
  QStringList lines;
  EXPECT_TRUE(platform::ReadLines(small, lines));
  EXPECT_EQ(lines, (QStringList{"abc", "de"}));
}
