#include "platform/FileService.h"

#include "platform/Codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// What a name stands for, links followed.
enum class Kind { Missing, File, Other };

Kind KindOf(const QString &path) {
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) == 0)
    return S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
  // A link to nowhere is missing too: a write creates its target.
  return errno == ENOENT ? Kind::Missing : Kind::Other;
}

WriteSeam writeSeam;
bool exchangeUnavailable = false;

void Moment(WriteMoment moment, const QString &target) {
  if (writeSeam)
    writeSeam(moment, target);
}

// No bound: the whole file is read.
constexpr qint64 kWhole = -1;

// The bytes of a regular file (a link to one counts), of at most maxBytes unless kWhole; false,
// with data empty, otherwise. A pipe is never opened: it would wait for a writer.
bool ReadFile(const QString &file, qint64 maxBytes, QByteArray &data) {
  data.clear();
  QFile f;
  if (!OpenRegularFile(f, file) || (maxBytes >= 0 && f.size() > maxBytes))
    return false;
  // The file may have grown since it was looked at: one byte more than allowed tells.
  data = maxBytes >= 0 ? f.read(maxBytes + 1) : f.readAll();
  if (f.error() != QFileDevice::NoError || (maxBytes >= 0 && data.size() > maxBytes)) {
    data.clear();
    return false;
  }
  return true;
}

// Written under a temporary name in the same folder and renamed over the target, only when
// every byte has been written, flushed and synced: Qt's commit alone does not see a flush that
// failed in it (a full disk), and would rename a short file over the old one.
bool WriteBytes(const QString &path, const QByteArray &data) {
  const QString target = ResolveCaseInsensitive(path);
  if (!IsReplaceableTarget(target))
    return false;
  Moment(WriteMoment::Start, target);
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly))
    return false;
  if (out.write(data) != data.size() || !out.flush() || out.error() != QFileDevice::NoError ||
      ::fsync(out.handle()) != 0) {
    // The temporary file goes; the old file was never touched.
    out.cancelWriting();
    out.commit();
    return false;
  }
  return out.commit();
}

// A new file beside `file`, under a unique name, holding data with the given permissions, written
// and synced; false, with nothing left, when any step fails (a full disk, a folder that takes no
// file). A name of our own, unlike Qt's temporary files, stays ours to exchange and remove.
bool WriteTemporary(const QByteArray &file, mode_t mode, const QByteArray &data, QByteArray &temp) {
  temp = file + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0)
    return false;
  bool ok = true;
  for (qsizetype at = 0; ok && at < data.size();) {
    const ssize_t n = ::write(fd, data.constData() + at, size_t(data.size() - at));
    if (n > 0)
      at += n;
    else if (n < 0 && errno == EINTR)
      continue;
    else
      ok = false;
  }
  ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok)
    ::unlink(temp.constData());
  return ok;
}

// 0 when the two names now stand for each other's file; else why not.
int Exchange(const QByteArray &a, const QByteArray &b) {
  if (exchangeUnavailable)
    return EINVAL;
  return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0
             ? 0
             : errno;
}

// Each further exchange needs another save within microseconds of the last one.
constexpr int kMaxExchangesBack = 8;

// After the new file has taken the target's place, the file taken out stands under `temp`. It is
// removed only when it holds what the caller expected there (its caller keeps those bytes) or,
// after an exchange back, what was put in its place. A file that cannot be settled so stays under
// `temp`, and `leftAside` names it.
ReplaceResult SettleExchange(const QString &target, const QByteArray &file, const QByteArray &temp,
                             const QByteArray &data, const QByteArray &expected,
                             QString *leftAside) {
  const QString tempName = QFile::decodeName(temp);
  auto left = [&] {
    if (leftAside)
      *leftAside = tempName;
    return ReplaceResult::Failed;
  };
  Moment(WriteMoment::AfterExchange, target);
  QByteArray out;
  if (!ReadFile(tempName, kWhole, out)) {
    // What came out cannot be looked at: it goes back, and the write has failed.
    if (Exchange(temp, file) != 0)
      return left();
    ::unlink(temp.constData());
    return ReplaceResult::Failed;
  }
  if (out == expected) {
    ::unlink(temp.constData());
    return ReplaceResult::Replaced;
  }
  // Another program saved since the last look: its file goes back. A save between two exchanges
  // lands on the file just put at the target and comes out with the next exchange; it is the
  // newer one and goes back in turn, until a file comes out as it was put in. That one is the new
  // file, or an earlier save that the other program's own later save replaced.
  QByteArray placed = data;
  for (int i = 0; i < kMaxExchangesBack; ++i) {
    if (Exchange(temp, file) != 0)
      return left();
    Moment(WriteMoment::AfterExchange, target);
    QByteArray back;
    if (!ReadFile(tempName, kWhole, back))
      return left();
    if (back == placed) {
      ::unlink(temp.constData());
      return ReplaceResult::Changed;
    }
    placed = std::exchange(out, back);
  }
  // Saves keep coming: the one taken out last stays beside the target, for its user to look at.
  return left();
}

} // namespace

QByteArray EncodeLines(const QStringList &lines) {
  QByteArray data;
  for (const QString &l : lines) {
    data.append(EncodeCp932(l));
    data.append("\r\n");
  }
  return data;
}

QString FromWindowsName(const QString &name) {
  QString s = name;
  s.replace(u'\\', u'/');
  return s;
}

QString ResolveCaseInsensitive(const QString &path) {
  if (path.isEmpty() || QFileInfo::exists(path))
    return path;
  const QString clean = QDir::cleanPath(path);
  const QStringList parts = clean.split(u'/');
  QString cur = clean.startsWith(u'/') ? QStringLiteral("/") : QString();
  int i = clean.startsWith(u'/') ? 1 : 0;
  for (; i < parts.size(); ++i) {
    const QString &part = parts.at(i);
    const QString base = cur.isEmpty() ? QStringLiteral(".") : cur;
    QString candidate = cur.isEmpty() || cur.endsWith(u'/') ? cur + part : cur + u'/' + part;
    if (!QFileInfo::exists(candidate)) {
      // Windows also drops blanks and dots at the end of a path: "logo.bmp " opens logo.bmp. A
      // name of blanks alone names nothing, not the folder it stands in.
      QString bare = part;
      if (i == parts.size() - 1)
        while (bare.endsWith(u' ') || bare.endsWith(u'.'))
          bare.chop(1);
      if (bare.isEmpty())
        return path;
      const QStringList entries =
          QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
      QString found;
      for (const QString &e : entries) {
        if (e.compare(bare, Qt::CaseInsensitive) == 0) {
          found = e;
          break;
        }
      }
      if (found.isEmpty())
        return path;
      candidate = cur.isEmpty() || cur.endsWith(u'/') ? cur + found : cur + u'/' + found;
    }
    cur = candidate;
  }
  return cur;
}

QString WithSlash(const QString &folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

bool FileExists(const QString &path) {
  const QFileInfo fi(ResolveCaseInsensitive(path));
  return fi.exists() && fi.isFile();
}

bool DirExists(const QString &path) {
  const QFileInfo fi(ResolveCaseInsensitive(path));
  return fi.exists() && fi.isDir();
}

QDateTime FileModified(const QString &path) {
  return QFileInfo(ResolveCaseInsensitive(path)).lastModified();
}

bool IsReadOnly(const QString &path) {
  const QFileInfo fi(ResolveCaseInsensitive(path));
  return fi.exists() && !(fi.permissions() & QFileDevice::WriteOwner);
}

bool CopyFile(const QString &from, const QString &to) {
  const QString src = ResolveCaseInsensitive(from);
  // Only a file is copied: a device or a FIFO has no content to keep, and may never end.
  QByteArray data;
  return ReadFile(src, kWhole, data) && WriteBackup(to, data);
}

bool WriteBackup(const QString &path, const QByteArray &data) {
  if (!WriteBytes(path, data))
    return false;
  // A backup counts only when it reads back as what it keeps.
  QByteArray copy;
  return ReadFile(ResolveCaseInsensitive(path), kWhole, copy) && copy == data;
}

QStringList ListFiles(const QString &dir, const QString &pattern) {
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
  QStringList names;
  const QStringList entries =
      QDir(ResolveCaseInsensitive(dir)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString &e : entries)
    if (re.match(e).hasMatch())
      names.append(e);
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// The line that starts at `at` (without its CR LF or LF); `at` moves to the next line.
QStringView CutLine(QStringView text, qsizetype &at) {
  const qsizetype start = at;
  qsizetype end = text.indexOf(u'\n', start);
  if (end < 0) {
    at = end = text.size();
  } else {
    at = end + 1;
  }
  if (end > start && text[end - 1] == u'\r')
    --end;
  return text.sliced(start, end - start);
}

} // namespace

bool IsReplaceableTarget(const QString &path) {
  return KindOf(path) != Kind::Other && !IsReadOnly(path);
}

bool OpenRegularFile(QFile &file, const QString &path) {
  if (KindOf(path) != Kind::File)
    return false;
  file.setFileName(path);
  return file.open(QIODevice::ReadOnly);
}

bool ReadBoundedBytes(const QString &path, qint64 maxBytes, QByteArray &data) {
  return ReadFile(ResolveCaseInsensitive(path), std::max<qint64>(maxBytes, 0), data);
}

bool ReadBytes(const QString &path, QByteArray &data) {
  return ReadFile(ResolveCaseInsensitive(path), kWhole, data);
}

QStringList DecodeLines(QByteArrayView data) {
  const QString text = DecodeCp932(data);
  const QStringView all(text);
  QStringList lines;
  qsizetype at = 0;
  while (at < all.size())
    lines.append(CutLine(all, at).toString());
  return lines;
}

QList<QByteArray> SplitLines(QByteArrayView data) {
  QList<QByteArray> lines;
  qsizetype at = 0;
  while (at < data.size()) {
    qsizetype end = data.indexOf('\n', at);
    const qsizetype next = end < 0 ? data.size() : end + 1;
    if (end < 0)
      end = data.size();
    if (end > at && data[end - 1] == '\r')
      --end;
    lines.append(data.sliced(at, end - at).toByteArray());
    at = next;
  }
  return lines;
}

namespace {

bool ReadLinesWithin(const QString &path, qint64 maxBytes, QStringList &lines) {
  lines.clear();
  QByteArray data;
  if (!ReadFile(ResolveCaseInsensitive(path), maxBytes, data))
    return false;
  lines = DecodeLines(data);
  return true;
}

} // namespace

bool ReadLines(const QString &path, QStringList &lines) {
  return ReadLinesWithin(path, kWhole, lines);
}

bool ReadBoundedLines(const QString &path, qint64 maxBytes, QStringList &lines) {
  return ReadLinesWithin(path, std::max<qint64>(maxBytes, 0), lines);
}

bool WriteLines(const QString &path, const QStringList &lines) {
  return WriteBytes(path, EncodeLines(lines));
}

ReplaceResult ReplaceIfUnchanged(const QString &path, const QByteArray &data,
                                 const QByteArray &expected, QString *leftAside) {
  if (leftAside)
    leftAside->clear();
  const QString target = ResolveCaseInsensitive(path);
  if (!IsReplaceableTarget(target))
    return ReplaceResult::Failed;
  Moment(WriteMoment::Start, target);
  // The names exchanged are the file's own: a link is written through, as the other writers do.
  const QByteArray file = QFile::encodeName(QFileInfo(target).canonicalFilePath());
  struct stat st;
  if (file.isEmpty() || ::stat(file.constData(), &st) != 0 || !S_ISREG(st.st_mode))
    return ReplaceResult::Failed;
  QByteArray temp;
  if (!WriteTemporary(file, st.st_mode & 07777, data, temp))
    return ReplaceResult::Failed;
  // Until an exchange, the temporary file is the new file alone.
  auto drop = [&temp](ReplaceResult why) {
    ::unlink(temp.constData());
    return why;
  };
  Moment(WriteMoment::BeforeCompare, target);
  QByteArray now;
  if (!ReadFile(target, kWhole, now))
    return drop(ReplaceResult::Failed);
  if (now != expected)
    return drop(ReplaceResult::Changed);
  Moment(WriteMoment::BeforeExchange, target);
  const int why = Exchange(temp, file);
  if (why == EINVAL || why == ENOSYS || why == EOPNOTSUPP) {
    // A file system that cannot exchange: the look just taken was the last one.
    return ::rename(temp.constData(), file.constData()) == 0 ? ReplaceResult::Replaced
                                                             : drop(ReplaceResult::Failed);
  }
  if (why != 0)
    return drop(ReplaceResult::Failed);
  return SettleExchange(target, file, temp, data, expected, leftAside);
}

WriteSeam SetWriteSeam(WriteSeam seam) { return std::exchange(writeSeam, std::move(seam)); }

bool SetExchangeUnavailable(bool unavailable) {
  return std::exchange(exchangeUnavailable, unavailable);
}

bool AppendLines(const QString &path, const QStringList &lines) {
  // The old content and the new lines are written together as a new file, so that a failed
  // append leaves the old file as it was.
  const QString target = ResolveCaseInsensitive(path);
  const Kind kind = KindOf(target);
  QByteArray data;
  if (kind == Kind::Other || (kind == Kind::File && !ReadFile(target, kWhole, data)))
    return false;
  return WriteBytes(target, data + EncodeLines(lines));
}

bool LineReader::open(const QString &path) {
  QByteArray bytes;
  return openWithin(path, kWhole, bytes);
}

bool LineReader::open(const QString &path, QByteArray &bytes) {
  return openWithin(path, kWhole, bytes);
}

bool LineReader::openBounded(const QString &path, qint64 maxBytes) {
  QByteArray bytes;
  return openWithin(path, std::max<qint64>(maxBytes, 0), bytes);
}

bool LineReader::openWithin(const QString &path, qint64 maxBytes, QByteArray &bytes) {
  lines_.clear();
  fromList_ = false;
  pos_ = 0;
  at_ = 0;
  text_.clear();
  if (!ReadFile(ResolveCaseInsensitive(path), maxBytes, bytes))
    return false;
  text_ = DecodeCp932(bytes);
  return true;
}

bool LineReader::atEnd() const { return fromList_ ? pos_ >= lines_.size() : at_ >= text_.size(); }

QStringView LineReader::nextView() {
  if (atEnd())
    return {};
  ++pos_;
  if (fromList_)
    return lines_.at(pos_ - 1);
  return CutLine(text_, at_);
}

QString LineReader::next() {
  if (atEnd())
    return QString();
  if (fromList_)
    return lines_.at(pos_++);
  return nextView().toString();
}

} // namespace platform
