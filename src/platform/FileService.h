#pragma once
// File services of the readers and writers. Files come from Windows: names may differ in
// letter case, "\" separates folders inside names, and text is code page 932.
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// The path itself when it exists; else the file or folder that Windows would open for it: each
// component in any letter case, the last without blanks and dots at its end; else the path
// unchanged.
QString ResolveCaseInsensitive(const QString &path);

// "\" in a name read from a data file becomes "/".
QString FromWindowsName(const QString &name);

// A folder name ending in "/", as BasePath and DataPath are kept.
QString WithSlash(const QString &folder);

bool FileExists(const QString &path);
bool DirExists(const QString &path);
QDateTime FileModified(const QString &path);
bool IsReadOnly(const QString &path);

// A name a write may replace: a regular file (or a link to one) that is not read-only, or nothing
// yet. A device, a FIFO or a folder under the name (or a link to one) would be swapped for a file
// by the rename; a read-only file was protected on purpose, and the superuser could replace it.
bool IsReplaceableTarget(const QString &path);

// Copies a file over an existing destination, written as WriteLines writes; true only when the
// copy reads back as the original.
bool CopyFile(const QString &from, const QString &to);

// A backup of bytes read before: written as WriteLines writes; true only when it reads back as
// data.
bool WriteBackup(const QString &path, const QByteArray &data);

// Names (not paths) of the files in dir matching a wildcard pattern ("賞状*.cfg"), compared
// without regard to letter case, sorted by name.
QStringList ListFiles(const QString &dir, const QString &pattern);

// Whole file decoded from code page 932 and split into lines at CR LF or LF. A last line
// without a line end counts; false when the file cannot be opened.
bool ReadLines(const QString &path, QStringList &lines);

// Lines encoded in code page 932, each followed by CR LF. The file is written under a temporary
// name in the same folder, flushed and synced, and only then renamed over the target, so a failed
// write (a full disk, a folder that takes no file) leaves the old file byte for byte. A target
// that is not a file (a device, a FIFO, a folder, or a link to one) is refused, never replaced.
bool WriteLines(const QString &path, const QStringList &lines);

// What a replacement of a file that may have changed came to.
enum class ReplaceResult { Replaced, Changed, Failed };

// Writes data as WriteLines writes its lines, but replaces the target only while it holds
// `expected`: a save by another program in the meantime is left at the target (Changed). The new
// file takes the target's place by an exchange of the two names, and the file taken out is looked
// at: when it no longer held `expected`, the exchange is undone, so that a save coming at the very
// moment of the replacement stays too. Where the file system cannot exchange two names, the
// target is compared right before a rename instead. A failed write leaves the target (Failed);
// when it also leaves a file taken out of the target's place beside it (more saves came than it
// puts back, or one it could not put back), leftAside names that file.
ReplaceResult ReplaceIfUnchanged(const QString &path, const QByteArray &data,
                                 const QByteArray &expected, QString *leftAside = nullptr);

// Test seam: the moments of a write at which another program's save may come. Start: before
// anything is written; BeforeCompare: right before a replacement looks at its target for the last
// time; BeforeExchange: after that, right before the new file takes the target's place;
// AfterExchange: right after each exchange of the two names, before the file taken out is looked
// at. Called with the file the write replaces. Returns the previous one; an empty function for
// none.
enum class WriteMoment { Start, BeforeCompare, BeforeExchange, AfterExchange };
using WriteSeam = std::function<void(WriteMoment moment, const QString &target)>;
WriteSeam SetWriteSeam(WriteSeam seam);

// Test seam: replacements behave as on a file system that cannot exchange two names. Returns the
// previous setting.
bool SetExchangeUnavailable(bool unavailable);

// Lines encoded as WriteLines does, added at the end of the file (created when missing). The
// whole file is written again as WriteLines writes, so a failed append leaves the old file.
bool AppendLines(const QString &path, const QStringList &lines);

// Files that data files name (text items, templates, schedules) are read only when they
// are regular files, and only up to a size fit for their kind: a name may point at a device or at
// something far larger than such a file can be.
constexpr qint64 TextItemFileMax = 256 * 1024;
constexpr qint64 TemplateFileMax = 1024 * 1024;
constexpr qint64 ScheduleFileMax = 4 * 1024 * 1024;

// Opens the file of this very path when it is a regular file (a link to one counts); anything
// else is never opened (a FIFO would wait for a writer).
bool OpenRegularFile(QFile &file, const QString &path);

// The bytes of a regular file (a link to one counts) of at most maxBytes; false when the file is
// missing, is no regular file, cannot be read or is larger.
bool ReadBoundedBytes(const QString &path, qint64 maxBytes, QByteArray &data);

// ReadLines over ReadBoundedBytes.
bool ReadBoundedLines(const QString &path, qint64 maxBytes, QStringList &lines);

// Lines encoded in code page 932, each followed by CR LF, as WriteLines writes them.
QByteArray EncodeLines(const QStringList &lines);

// Bytes decoded and split into lines as ReadLines does.
QStringList DecodeLines(QByteArrayView data);

// Bytes split into lines where DecodeLines splits them, without their line ends, undecoded.
QList<QByteArray> SplitLines(QByteArrayView data);

// The bytes of a whole regular file (a link to one counts); false when the file is missing, is no
// regular file or cannot be read.
bool ReadBytes(const QString &path, QByteArray &data);

// Sequential reading of a file's lines, as the readers consume them. The file is decoded whole
// when it is opened; its lines are cut one at a time as they are asked for.
class LineReader {
public:
  LineReader() = default;
  explicit LineReader(QStringList lines) : lines_(std::move(lines)), fromList_(true) {}
  bool open(const QString &path);
  // open() for a file that a data file names: see ReadBoundedBytes.
  bool openBounded(const QString &path, qint64 maxBytes);
  // open() that also hands back the bytes read, for a caller that must later know them.
  bool open(const QString &path, QByteArray &bytes);
  bool atEnd() const;
  // The next line; a null string at the end.
  QString next();
  // The next line without a copy; it stays valid as long as the reader lives.
  QStringView nextView();
  int lineNumber() const { return int(pos_); }

private:
  // open() and openBounded(): a negative bound reads the whole file.
  bool openWithin(const QString &path, qint64 maxBytes, QByteArray &bytes);

  QStringList lines_;
  QString text_;      // the decoded file, when opened from a file
  qsizetype at_ = 0;  // start of the next line in text_
  qsizetype pos_ = 0; // lines handed out
  bool fromList_ = false;
};

} // namespace platform
