#include "common/WriteFailure.h"
#include "platform/QtPrintDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testing_seams::FileBytes;
using testing_seams::InChildWithFileLimit;
using testing_seams::UnexpectedEntries;

namespace {

// Some pages of lines and text, ended: "kept" when the document took its name.
QString PrintSomePages(const QString &pdf) {
  platform::QtPrintDevice device(pdf);
  for (int page = 0; page < 6; ++page) {
    if (page > 0)
      device.NewPage();
    device.SelectFont({40, 0, 400, QStringLiteral("ＭＳ 明朝")});
    for (int i = 0; i < 40; ++i) {
      device.Line(10, 10 + i * 5, 200 - i, 12 + i * 5);
      device.TextOut(100, 100 + i * 50, QStringLiteral("第%1頁 第%2行 賞状").arg(page).arg(i));
    }
  }
  return device.EndDocument() ? QStringLiteral("kept") : QStringLiteral("failed");
}

} // namespace

// A PDF that the disk stops part-way is no document: its end reports failure, the earlier file
// of its name stays byte for byte and no part-written file is left. With room, the same pages
// make the document.
TEST(PdfFile, APdfStoppedPartWayLeavesTheEarlierFile) {
  for (const bool room : {false, true}) {
    SCOPED_TRACE(room ? "room enough" : "stopped part-way");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("賞状.pdf");
    {
      QFile old(pdf);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("earlier");
    }
    const auto answer =
        InChildWithFileLimit(room ? 1 << 26 : 4096, [&] { return PrintSomePages(pdf); });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->toStdString(), room ? "kept" : "failed");
    EXPECT_EQ(UnexpectedEntries(dir.path(), {"賞状.pdf"}), QStringList());
    const QByteArray now = FileBytes(pdf);
    if (room) {
      EXPECT_TRUE(now.startsWith("%PDF-"));
      EXPECT_GT(now.size(), 4096);
    } else {
      EXPECT_EQ(now, QByteArray("earlier"));
    }
  }
}

// A name that stands for a device, a FIFO or a folder, directly or through a link, does not
// take the document: its end reports failure and the name stays what it was.
TEST(PdfFile, ATargetThatIsNoFileIsNeverReplaced) {
  QTemporaryDir dir;
  const QString d = dir.path() + "/";
  const QStringList all = testing_seams::MakeTargetsThatAreNoFiles(d, ".pdf");
  ASSERT_FALSE(all.isEmpty());
  using testing_seams::NodeType;
  const struct Target {
    const char *name;
    unsigned type;
  } targets[] = {{"device.pdf", S_IFLNK},
                 {"fifo.pdf", S_IFIFO},
                 {"to-fifo.pdf", S_IFLNK},
                 {"folder.pdf", S_IFDIR},
                 {"to-folder.pdf", S_IFLNK}};
  for (const Target &t : targets) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(PrintSomePages(d + t.name).toStdString(), "failed");
    EXPECT_EQ(NodeType(d + t.name), t.type);
  }
  EXPECT_EQ(NodeType("/dev/full"), unsigned(S_IFCHR));
  EXPECT_EQ(QFileInfo(d + "device.pdf").symLinkTarget(), "/dev/full");
  EXPECT_EQ(QDir(d + "folder.pdf").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList());
  EXPECT_EQ(UnexpectedEntries(dir.path(), all), QStringList());
}

// A PDF never replaces a file made read-only, as no writer does, for the superuser too: its end
// fails and the file stays, whether it was read-only when the job began or became so meanwhile.
// The device names the file its documents go to.
TEST(PdfFile, APdfNeverReplacesAReadOnlyFile) {
  QTemporaryDir dir;
  const QString target = dir.filePath("out.pdf");
  {
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier");
  }
  for (const bool before : {true, false}) {
    SCOPED_TRACE(before ? "read-only before" : "read-only meanwhile");
    QFile::setPermissions(target, before ? QFile::ReadOwner : QFile::ReadOwner | QFile::WriteOwner);
    platform::QtPrintDevice device(target);
    EXPECT_EQ(device.OutputFile(), target);
    ASSERT_TRUE(device.BeginDocument());
    EXPECT_EQ(device.OutputFile(), target); // not the name it is written under meanwhile
    device.Line(0, 0, 10, 10);
    QFile::setPermissions(target, QFile::ReadOwner);
    EXPECT_FALSE(device.EndDocument());
    EXPECT_EQ(FileBytes(target), QByteArray("earlier"));
    EXPECT_EQ(UnexpectedEntries(dir.path(), {"out.pdf"}), QStringList());
  }
  platform::QtPrintDevice printer;
  EXPECT_EQ(printer.OutputFile(), QString());
}

// A PDF whose name is a link to a file is written through the link, as every file writer writes:
// the link stays, and the file it names, in another folder, takes the document.
TEST(PdfFile, ALinkToAFileKeepsItsLinkAndTheFileTakesTheDocument) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
  const QString real = dir.filePath("real/賞状.pdf");
  const QString link = dir.filePath("賞状.pdf");
  {
    QFile old(real);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier");
  }
  ASSERT_TRUE(QFile::link(real, link));
  EXPECT_EQ(PrintSomePages(link).toStdString(), "kept");
  EXPECT_EQ(testing_seams::NodeType(link), unsigned(S_IFLNK));
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
  EXPECT_TRUE(FileBytes(real).startsWith("%PDF-"));
  EXPECT_EQ(UnexpectedEntries(dir.path(), {"賞状.pdf", "real"}), QStringList());
  EXPECT_EQ(UnexpectedEntries(dir.filePath("real"), {"賞状.pdf"}), QStringList());
}
