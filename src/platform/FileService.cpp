#include "platform/FileService.h"

#include "platform/Codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

namespace platform {
namespace {

// Written under a temporary name in the same folder and renamed over the target.
bool WriteBytes(const QString &path, const QByteArray &data) {
  QSaveFile out(ResolveCaseInsensitive(path));
  if (!out.open(QIODevice::WriteOnly))
    return false;
  if (out.write(data) != data.size()) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

QByteArray EncodeLines(const QStringList &lines) {
  QByteArray data;
  for (const QString &l : lines) {
    data.append(EncodeCp932(l));
    data.append("\r\n");
  }
  return data;
}

} // namespace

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
      const QStringList entries =
          QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
      QString found;
      for (const QString &e : entries) {
        if (e.compare(part, Qt::CaseInsensitive) == 0) {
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

QString WithSlash(const QString &folder) {
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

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
  QFile in(src);
  if (!in.open(QIODevice::ReadOnly))
    return false;
  const QByteArray data = in.readAll();
  if (in.error() != QFileDevice::NoError)
    return false;
  return WriteBytes(to, data);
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

// The whole file decoded; false when it cannot be opened.
bool ReadText(const QString &path, QString &text) {
  QFile f(ResolveCaseInsensitive(path));
  if (!f.open(QIODevice::ReadOnly))
    return false;
  text = DecodeCp932(f.readAll());
  return true;
}

// The whole file decoded, as ReadText, but only a regular file of at most maxBytes.
bool ReadBoundedText(const QString &path, qint64 maxBytes, QString &text) {
  QByteArray data;
  if (!ReadBoundedBytes(path, maxBytes, data))
    return false;
  text = DecodeCp932(data);
  return true;
}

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

bool ReadBoundedBytes(const QString &path, qint64 maxBytes, QByteArray &data) {
  data.clear();
  const QString file = ResolveCaseInsensitive(path);
  // Checked before opening: opening a pipe would wait for a writer.
  const QFileInfo fi(file);
  if (!fi.isFile() || fi.size() > maxBytes)
    return false;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly))
    return false;
  // The file may have grown since it was looked at: one byte more than allowed tells.
  data = f.read(maxBytes + 1);
  if (f.error() != QFileDevice::NoError || data.size() > maxBytes) {
    data.clear();
    return false;
  }
  return true;
}

namespace {

void SplitLines(const QString &text, QStringList &lines) {
  const QStringView all(text);
  qsizetype at = 0;
  while (at < all.size())
    lines.append(CutLine(all, at).toString());
}

} // namespace

bool ReadLines(const QString &path, QStringList &lines) {
  lines.clear();
  QString text;
  if (!ReadText(path, text))
    return false;
  SplitLines(text, lines);
  return true;
}

bool ReadBoundedLines(const QString &path, qint64 maxBytes, QStringList &lines) {
  lines.clear();
  QString text;
  if (!ReadBoundedText(path, maxBytes, text))
    return false;
  SplitLines(text, lines);
  return true;
}

bool WriteLines(const QString &path, const QStringList &lines) {
  return WriteBytes(path, EncodeLines(lines));
}

bool AppendLines(const QString &path, const QStringList &lines) {
  const QByteArray data = EncodeLines(lines);
  QFile out(ResolveCaseInsensitive(path));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
    return false;
  return out.write(data) == data.size() && out.flush();
}

bool LineReader::open(const QString &path) {
  lines_.clear();
  fromList_ = false;
  pos_ = 0;
  at_ = 0;
  text_.clear();
  return ReadText(path, text_);
}

bool LineReader::openBounded(const QString &path, qint64 maxBytes) {
  lines_.clear();
  fromList_ = false;
  pos_ = 0;
  at_ = 0;
  text_.clear();
  return ReadBoundedText(path, maxBytes, text_);
}

bool LineReader::atEnd() const {
  return fromList_ ? pos_ >= lines_.size() : at_ >= text_.size();
}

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
