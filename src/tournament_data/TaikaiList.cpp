#include "tournament_data/TaikaiList.h"

#include "platform/Codec.h"
#include "platform/FileService.h"

#include <QCollator>
#include <QFile>
#include <algorithm>

namespace {

// The chooser reads no more of a file than a header can take: a real header is a few KB, so
// 64 KB is generous, and a huge file, or one without line ends, costs no more than that. Keys
// beyond it are not found.
constexpr qint64 kHeaderBytes = 64 * 1024;

bool EndsTheHeaderSearch(QStringView line, bool &inHeader) {
  if (!line.startsWith(u'【'))
    return false;
  if (line == u"【大会データ】") {
    inHeader = true;
    return false;
  }
  // The section after the header section, or a participant list of a file without one.
  return inHeader || line == u"【種目別参加者名簿】" || line == u"【申込団体別参加者名簿】" ||
         line == u"【団体別参加者名簿】";
}

} // namespace

bool ReadTaikaiListKeys(const QString &path, QString &name, QString &date) {
  name.clear();
  date.clear();
  QFile f(platform::ResolveCaseInsensitive(path));
  if (!f.open(QIODevice::ReadOnly))
    return false;
  QByteArray head = f.read(kHeaderBytes);
  // A line that runs on beyond the bound is not read at all, rather than read cut short.
  if (!f.atEnd())
    head.truncate(head.lastIndexOf('\n') + 1);
  bool inHeader = false;
  // Lines are cut at LF in the bytes (no two-byte character holds one) and decoded one by one.
  const QByteArrayView all(head);
  qsizetype at = 0;
  while (at < all.size() && (name.isEmpty() || date.isEmpty())) {
    qsizetype end = all.indexOf('\n', at);
    if (end < 0)
      end = all.size();
    QByteArrayView raw = all.sliced(at, end - at);
    at = end + 1;
    if (raw.endsWith('\r'))
      raw.chop(1);
    const QString line = platform::DecodeCp932(raw);
    if (EndsTheHeaderSearch(line, inHeader))
      break;
    if (line.startsWith(u"大会名="))
      name = line.sliced(4);
    else if (line.startsWith(u"開催日="))
      date = line.sliced(4);
  }
  return true;
}

QList<TypTaikaiListLine> ReadTaikaiList(const QString &dir, QStringList *unreadable) {
  QList<TypTaikaiListLine> found;
  for (const QString &file : platform::ListFiles(dir, QStringLiteral("*.tai"))) {
    QString name, date;
    if (!ReadTaikaiListKeys(dir + file, name, date)) {
      if (unreadable)
        unreadable->append(file);
      continue;
    }
    if (!name.isEmpty() && !date.isEmpty())
      found.append({date + QStringLiteral("  ") + name, file});
  }
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(found.begin(), found.end(),
                   [&](const TypTaikaiListLine &a, const TypTaikaiListLine &b) {
                     return collator.compare(a.Text, b.Text) < 0;
                   });
  std::reverse(found.begin(), found.end());
  return found;
}
