#include "common/WriteFailure.h"
#include "platform/Codec.h"
#include "platform/FileService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <vector>

using testing_seams::FileBytes;
using testing_seams::InChildWithFileLimit;
using testing_seams::UnexpectedEntries;

namespace {

void Put(const QString &path, const QByteArray &data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(data), data.size());
}

QByteArray Cp932Lines(const QStringList &lines) {
  QByteArray b;
  for (const QString &l : lines)
    b += platform::EncodeCp932(l) + "\r\n";
  return b;
}

// n lines of text, about 40 bytes each.
QStringList ManyLines(int n) {
  QStringList lines;
  for (int i = 0; i < n; ++i)
    lines << QStringLiteral("%1,選手の名前,所属の名前,せんしゅ").arg(i, 6);
  return lines;
}

// The old file, no line end at its end: an append must keep it as it is.
const QByteArray kOld = QByteArray("\x8c\xc3\x82\xa2\x8d\x73\r\nold", 11);

struct Writer {
  const char *name;
  // Writes `lines` to dir/old.txt; src.txt in dir holds the same lines for the copy.
  std::function<bool(const QString &dir, const QStringList &lines)> write;
  // What old.txt holds after a successful write.
  std::function<QByteArray(const QStringList &lines)> expected;
};

const Writer kWriters[] = {
    {"WriteLines",
     [](const QString &dir, const QStringList &lines) {
       return platform::WriteLines(dir + "/old.txt", lines);
     },
     [](const QStringList &lines) { return Cp932Lines(lines); }},
    {"AppendLines",
     [](const QString &dir, const QStringList &lines) {
       return platform::AppendLines(dir + "/old.txt", lines);
     },
     [](const QStringList &lines) { return kOld + Cp932Lines(lines); }},
    {"CopyFile",
     [](const QString &dir, const QStringList &) {
       return platform::CopyFile(dir + "/src.txt", dir + "/old.txt");
     },
     [](const QStringList &lines) { return Cp932Lines(lines); }},
    {"WriteBackup",
     [](const QString &dir, const QStringList &lines) {
       return platform::WriteBackup(dir + "/old.txt", Cp932Lines(lines));
     },
     [](const QStringList &lines) { return Cp932Lines(lines); }},
    {"ReplaceIfUnchanged",
     [](const QString &dir, const QStringList &lines) {
       return platform::ReplaceIfUnchanged(dir + "/old.txt", Cp932Lines(lines), kOld) ==
              platform::ReplaceResult::Replaced;
     },
     [](const QStringList &lines) { return Cp932Lines(lines); }},
};

} // namespace

// A write that the disk stops part-way reports failure, leaves the old file byte for byte and
// leaves no temporary file. A short file fails only when its buffer is flushed, a long one
// already while it is written; with room enough the same step succeeds.
TEST(FileWrite, AWriteStoppedPartWayLeavesTheOldFile) {
  const struct Size {
    const char *what;
    int lines;
  } sizes[] = {{"short, failing at the flush", 60}, {"long, failing while written", 2000}};
  for (const Writer &w : kWriters) {
    for (const Size &s : sizes) {
      for (const bool room : {false, true}) {
        SCOPED_TRACE(std::string(w.name) + ", " + s.what + (room ? ", room enough" : ""));
        QTemporaryDir dir;
        const QStringList lines = ManyLines(s.lines);
        Put(dir.filePath("old.txt"), kOld);
        Put(dir.filePath("src.txt"), Cp932Lines(lines));
        const QString path = dir.path();
        const auto answer = InChildWithFileLimit(room ? 1 << 24 : 1024, [&] {
          return w.write(path, lines) ? QStringLiteral("written") : QStringLiteral("failed");
        });
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->toStdString(), room ? "written" : "failed");
        EXPECT_EQ(FileBytes(dir.filePath("old.txt")), room ? w.expected(lines) : kOld);
        EXPECT_EQ(UnexpectedEntries(dir.path(), {"old.txt", "src.txt"}), QStringList());
      }
    }
  }
}

// A name that stands for a device, a FIFO or a folder, directly or through a link, is refused
// by every writer and stays what it was.
TEST(FileWrite, ATargetThatIsNoFileIsRefusedAndStays) {
  QTemporaryDir dir;
  const QString d = dir.path() + "/";
  const QStringList made = testing_seams::MakeTargetsThatAreNoFiles(d, "");
  ASSERT_FALSE(made.isEmpty());
  Put(d + "folder/inside.txt", "x");
  Put(d + "src.txt", "new\r\n");
  const QStringList all = made + QStringList{"src.txt"};
  using testing_seams::NodeType;

  const struct Target {
    const char *name;
    unsigned type;
    const char *linkTo;
  } targets[] = {{"device", S_IFLNK, "/dev/full"},
                 {"fifo", S_IFIFO, nullptr},
                 {"to-fifo", S_IFLNK, "fifo"},
                 {"folder", S_IFDIR, nullptr},
                 {"to-folder", S_IFLNK, "folder"}};
  for (const Target &t : targets) {
    SCOPED_TRACE(t.name);
    const QString p = d + t.name;
    EXPECT_FALSE(platform::WriteLines(p, {"new"}));
    EXPECT_FALSE(platform::AppendLines(p, {"new"}));
    EXPECT_FALSE(platform::CopyFile(d + "src.txt", p));
    EXPECT_FALSE(platform::WriteBackup(p, "new\r\n"));
    EXPECT_EQ(platform::ReplaceIfUnchanged(p, "new\r\n", {}), platform::ReplaceResult::Failed);
    EXPECT_EQ(NodeType(p), t.type);
    if (t.linkTo)
      EXPECT_EQ(QFileInfo(p).symLinkTarget(),
                t.linkTo[0] == '/' ? QString(t.linkTo) : d + t.linkTo);
  }
  EXPECT_EQ(NodeType("/dev/full"), unsigned(S_IFCHR));
  EXPECT_EQ(QDir(d + "folder").entryList(QDir::Files | QDir::Hidden), QStringList{"inside.txt"});
  EXPECT_EQ(UnexpectedEntries(dir.path(), all), QStringList());

  // Nor is a FIFO or a device copied from: the copy would wait for a writer, or never end.
  EXPECT_FALSE(platform::CopyFile(d + "fifo", d + "copy.txt"));
  EXPECT_FALSE(platform::CopyFile(d + "device", d + "copy.txt"));
  EXPECT_FALSE(QFile::exists(d + "copy.txt"));
}

// A file made read-only by its permission bits keeps what it holds, for the superuser too, who
// could write it: it was protected on purpose.
TEST(FileWrite, AReadOnlyFileIsRefusedAndStays) {
  QTemporaryDir dir;
  const QString d = dir.path() + "/";
  Put(d + "src.txt", "new\r\n");
  Put(d + "kept.txt", "old\r\n");
  QFile::setPermissions(d + "kept.txt", QFile::ReadOwner | QFile::ReadGroup);
  EXPECT_FALSE(platform::WriteLines(d + "kept.txt", {"new"}));
  EXPECT_FALSE(platform::AppendLines(d + "kept.txt", {"new"}));
  EXPECT_FALSE(platform::CopyFile(d + "src.txt", d + "kept.txt"));
  EXPECT_EQ(platform::ReplaceIfUnchanged(d + "kept.txt", "new\r\n", "old\r\n"),
            platform::ReplaceResult::Failed);
  EXPECT_EQ(FileBytes(d + "kept.txt"), QByteArray("old\r\n"));
  EXPECT_EQ(UnexpectedEntries(dir.path(), {"src.txt", "kept.txt"}), QStringList());
}

// A link to a file is written through: the file takes the new content, the link stays a link.
// An append keeps the old bytes as they are and creates a missing file.
TEST(FileWrite, LinksToFilesAreWrittenThroughAndAppendsKeepTheOldBytes) {
  QTemporaryDir dir;
  const QString d = dir.path() + "/";
  Put(d + "real.txt", kOld);
  ASSERT_TRUE(QFile::link(d + "real.txt", d + "link.txt"));
  ASSERT_TRUE(platform::AppendLines(d + "link.txt", {"追加", ""}));
  EXPECT_EQ(FileBytes(d + "real.txt"), kOld + Cp932Lines({"追加", ""}));
  EXPECT_TRUE(QFileInfo(d + "link.txt").isSymLink());
  ASSERT_TRUE(platform::WriteLines(d + "link.txt", {"新"}));
  EXPECT_EQ(FileBytes(d + "real.txt"), Cp932Lines({"新"}));
  EXPECT_TRUE(QFileInfo(d + "link.txt").isSymLink());
  ASSERT_EQ(platform::ReplaceIfUnchanged(d + "link.txt", Cp932Lines({"再"}), Cp932Lines({"新"})),
            platform::ReplaceResult::Replaced);
  EXPECT_EQ(FileBytes(d + "real.txt"), Cp932Lines({"再"}));
  EXPECT_TRUE(QFileInfo(d + "link.txt").isSymLink());

  ASSERT_TRUE(platform::AppendLines(d + "new.txt", {"a", "b"}));
  EXPECT_EQ(FileBytes(d + "new.txt"), Cp932Lines({"a", "b"}));
  EXPECT_EQ(UnexpectedEntries(dir.path(), {"real.txt", "link.txt", "new.txt"}), QStringList());
}

// The lines of bytes are the lines ReadLines decodes, cut at the same places: a lead byte before a
// line end does not take the line end with it.
TEST(FileWrite, LinesOfBytesAreCutWhereTheTextIs) {
  const QByteArray cases[] = {
      QByteArray("a\r\nb\nc", 7),
      QByteArray("\x81\n\x82\xa0\r\n\r\n", 8),
      QByteArray("x\ry\r\n\x85\x40\xfd", 8),
      QByteArray(),
  };
  for (const QByteArray &c : cases) {
    SCOPED_TRACE(c.toHex().toStdString());
    const QList<QByteArray> raw = platform::SplitLines(c);
    const QStringList text = platform::DecodeLines(c);
    ASSERT_EQ(raw.size(), text.size());
    for (qsizetype i = 0; i < raw.size(); ++i)
      EXPECT_EQ(platform::DecodeCp932(raw.at(i)), text.at(i)) << i;
  }
}

// The other program may save the file at any moment of a replacement, in place or by a rename.
// Its last save always ends at the target, and the replacement tells when it came first; a save
// that comes between the exchange and the exchange back lands on the new file and is put back in
// turn. Where the file system cannot exchange, the last look before the rename still tells. The
// target keeps its permissions, and no temporary file is left.
TEST(FileWrite, ASaveAtAnyMomentOfAReplacementEndsAtTheTarget) {
  using platform::ReplaceResult;
  using platform::WriteMoment;
  struct Save {
    WriteMoment moment;
    int call; // which call of that moment, from 1
  };
  const struct Case {
    const char *what;
    std::vector<Save> saves; // save i + 1 comes at saves[i]
    ReplaceResult result;
    bool exchange;
  } cases[] = {
      {"no save", {}, ReplaceResult::Replaced, true},
      {"before the last look", {{WriteMoment::BeforeCompare, 1}}, ReplaceResult::Changed, true},
      {"at the replacement", {{WriteMoment::BeforeExchange, 1}}, ReplaceResult::Changed, true},
      {"right after the replacement",
       {{WriteMoment::AfterExchange, 1}},
       ReplaceResult::Replaced,
       true},
      {"at the replacement and before the exchange back",
       {{WriteMoment::BeforeExchange, 1}, {WriteMoment::AfterExchange, 1}},
       ReplaceResult::Changed,
       true},
      {"at the replacement and after each of two exchanges",
       {{WriteMoment::BeforeExchange, 1},
        {WriteMoment::AfterExchange, 1},
        {WriteMoment::AfterExchange, 2}},
       ReplaceResult::Changed,
       true},
      {"no save, no exchange", {}, ReplaceResult::Replaced, false},
      {"before the last look, no exchange",
       {{WriteMoment::BeforeCompare, 1}},
       ReplaceResult::Changed,
       false},
  };
  const QByteArray data = "new\r\n";
  for (const testing_seams::SaveKind kind : testing_seams::kSaveKinds) {
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + testing_seams::SaveKindName(kind));
      QTemporaryDir dir;
      const QString p = dir.filePath("old.txt");
      Put(p, kOld);
      ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0640), 0);
      std::map<WriteMoment, int> calls;
      int saves = 0;
      testing_seams::WriteSeam seam([&](WriteMoment m, const QString &target) {
        EXPECT_EQ(target, p);
        ++calls[m];
        for (size_t i = 0; i < c.saves.size(); ++i)
          if (c.saves[i].moment == m && c.saves[i].call == calls[m]) {
            ++saves;
            EXPECT_TRUE(testing_seams::SaveAsOtherProgram(
                p, QByteArray("save ") + QByteArray::number(qsizetype(i + 1)) + "\r\n", kind));
          }
      });
      const bool could = platform::SetExchangeUnavailable(!c.exchange);
      const ReplaceResult result = platform::ReplaceIfUnchanged(p, data, kOld);
      platform::SetExchangeUnavailable(could);
      EXPECT_EQ(saves, int(c.saves.size()));
      EXPECT_EQ(result, c.result);
      EXPECT_EQ(FileBytes(p),
                c.saves.empty()
                    ? data
                    : QByteArray("save ") + QByteArray::number(qsizetype(c.saves.size())) + "\r\n");
      struct stat st;
      ASSERT_EQ(::stat(QFile::encodeName(p).constData(), &st), 0);
      if (c.saves.empty() || kind == testing_seams::SaveKind::InPlace)
        EXPECT_EQ(st.st_mode & 07777, 0640u);
      EXPECT_EQ(UnexpectedEntries(dir.path(), {"old.txt"}), QStringList());
    }
  }
}

// Saves that keep coming, one right after each exchange back, outlast the exchanges back: the
// write fails, the last save is at the target and the save taken out last stays beside it, named
// for the failure's message.
TEST(FileWrite, SavesBeyondTheExchangesBackLeaveTheOlderOneNamed) {
  using platform::WriteMoment;
  for (const testing_seams::SaveKind kind : testing_seams::kSaveKinds) {
    SCOPED_TRACE(testing_seams::SaveKindName(kind));
    QTemporaryDir dir;
    const QString p = dir.filePath("old.tai");
    Put(p, kOld);
    int saves = 0;
    testing_seams::WriteSeam seam([&](WriteMoment m, const QString &) {
      if (m == WriteMoment::BeforeExchange || m == WriteMoment::AfterExchange)
        EXPECT_TRUE(testing_seams::SaveAsOtherProgram(
            p, QByteArray("save ") + QByteArray::number(++saves) + "\r\n", kind));
    });
    QString aside = "stale";
    EXPECT_EQ(platform::ReplaceIfUnchanged(p, "new\r\n", kOld, &aside),
              platform::ReplaceResult::Failed);
    // The save at the replacement, one after it and one after each of the 8 exchanges back.
    EXPECT_EQ(saves, 10);
    EXPECT_EQ(FileBytes(p), "save 10\r\n");
    const QFileInfo left(aside);
    EXPECT_EQ(left.canonicalPath(), QFileInfo(dir.path()).canonicalFilePath());
    EXPECT_TRUE(left.fileName().startsWith("old.tai.")) << aside.toStdString();
    EXPECT_EQ(FileBytes(aside), "save 9\r\n");
    EXPECT_EQ(UnexpectedEntries(dir.path(), {"old.tai", left.fileName()}), QStringList());
  }
  // A write that succeeds names nothing.
  QTemporaryDir dir;
  const QString p = dir.filePath("old.tai");
  Put(p, kOld);
  QString aside = "stale";
  EXPECT_EQ(platform::ReplaceIfUnchanged(p, "new\r\n", kOld, &aside),
            platform::ReplaceResult::Replaced);
  EXPECT_EQ(aside, QString());
}

// The file taken out by the exchange cannot be read (here a FIFO stands in its place): it goes
// back to the target's name and the write fails; it is not taken for another program's save.
TEST(FileWrite, AFileTakenOutThatCannotBeReadGoesBackAndTheWriteFails) {
  QTemporaryDir dir;
  const QString p = dir.filePath("old.txt");
  Put(p, kOld);
  const QString aside = dir.filePath("aside");
  bool done = false;
  testing_seams::WriteSeam seam([&](platform::WriteMoment m, const QString &) {
    if (m != platform::WriteMoment::AfterExchange || done)
      return;
    done = true;
    const QStringList temps =
        QDir(dir.path()).entryList({"old.txt.*"}, QDir::Files | QDir::System | QDir::Hidden);
    ASSERT_EQ(temps.size(), 1);
    const QByteArray temp = QFile::encodeName(dir.filePath(temps.first()));
    ASSERT_EQ(::rename(temp.constData(), QFile::encodeName(aside).constData()), 0);
    ASSERT_EQ(::mkfifo(temp.constData(), 0600), 0);
  });
  EXPECT_EQ(platform::ReplaceIfUnchanged(p, "new\r\n", kOld), platform::ReplaceResult::Failed);
  EXPECT_TRUE(done);
  // The FIFO is back at the target's name; nothing of the new file stays.
  EXPECT_FALSE(QFileInfo(p).isFile());
  EXPECT_EQ(FileBytes(aside), kOld);
  EXPECT_EQ(UnexpectedEntries(dir.path(), {"old.txt", "aside"}), QStringList());
}
