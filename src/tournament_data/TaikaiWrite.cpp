#include "tournament_data/TaikaiWrite.h"

#include "platform/Codec.h"
#include "platform/FileService.h"
#include "platform/Ui.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "tournament_data/Common.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace {

// Parts of the old file that the rewrite does not regenerate.
struct CarriedLines {
  QStringList preamble; // lines before the first section
  QStringList options;  // every OPTION= line of the header, as written
  QStringList header;   // header lines of keys not written from memory (会長, variables, ...)
  QStringList others;   // lines under other 【…】 headers, with their headers
  QStringList tail;     // from 【団体別参加者名簿】 or an end marker on
};

bool IsRegeneratedKey(const QString &key) {
  static const QStringList keys = {QStringLiteral("大会名"),
                                   QStringLiteral("開催日"),
                                   QStringLiteral("協会名"),
                                   QStringLiteral("協会"),
                                   QStringLiteral("賞状"),
                                   QStringLiteral("参加資格"),
                                   QStringLiteral("リーグ戦順位判定方法"),
                                   QStringLiteral("ブロック"),
                                   QStringLiteral("予選"),
                                   QStringLiteral("日程"),
                                   QStringLiteral("団体結果検印"),
                                   QStringLiteral("種目")};
  return keys.contains(key);
}

// Splits the old file the way the loader walks it.
CarriedLines Carry(const QStringList &lines) {
  enum { None, Header, List, Other } section = None;
  CarriedLines c;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString &line = lines.at(i);
    if (line.startsWith(u'【')) {
      if (line == QStringLiteral("【団体別参加者名簿】")) {
        c.tail = lines.mid(i);
        break;
      }
      if (line == QStringLiteral("【大会データ】")) {
        section = Header;
      } else if (line == QStringLiteral("【種目別参加者名簿】") ||
                 line == QStringLiteral("【申込団体別参加者名簿】")) {
        section = List;
      } else {
        section = Other;
        c.others.append(line);
      }
      continue;
    }
    if (section != Header && line == QStringLiteral("eof")) {
      c.tail = lines.mid(i);
      break;
    }
    switch (section) {
    case None:
      c.preamble.append(line);
      break;
    case Header: {
      if (line.isEmpty())
        break;
      const qsizetype eq = line.indexOf(u'=');
      const QString key = eq >= 1 ? line.left(eq) : QString();
      if (key == QStringLiteral("OPTION"))
        c.options.append(line);
      else if (!IsRegeneratedKey(key))
        c.header.append(line);
      break;
    }
    case List:
      break;
    case Other:
      c.others.append(line);
      break;
    }
  }
  return c;
}

// An empty label is written as a word that reads back empty.
QString LabelValue(const QString &label) {
  return label.isEmpty() ? QStringLiteral("なし") : label;
}

// Display text of an entry as a by-club line writes it: the field count of its kind, and its
// group behind each club.
QString EntryText(const TypShumoku &ev, const TypSankasha &s) {
  const QString &kind = ev.Kind;
  const int n = kind == QStringLiteral("単")     ? 2
                : kind == QStringLiteral("複")   ? 4
                : kind == QStringLiteral("３人") ? 6
                                                 : 1;
  QStringList f = s.Hyouji.split(u',');
  while (f.size() < n)
    f.append(QString());
  const QString &g = s.Group;
  if (!g.isEmpty()) {
    const QString sep = QStringLiteral("／");
    if (n == 2) {
      f[1] += u'[' + g + u']';
    } else if (n == 4) {
      const qsizetype k = g.indexOf(sep);
      f[2] += u'[' + (k < 0 ? g : g.left(k)) + u']';
      f[3] += u'[' + (k < 0 ? g : g.mid(k + 1)) + u']';
    } else if (n == 6) {
      // The reader joins different neighbouring groups with "／": split them the same way.
      const QStringList p = g.split(sep);
      const QString g1 = p.at(0);
      const QString g2 = p.size() > 1 ? p.at(1) : g1;
      const QString g3 = p.size() > 2 ? p.mid(2).join(sep) : g2;
      f[3] += u'[' + g1 + u']';
      f[4] += u'[' + g2 + u']';
      f[5] += u'[' + g3 + u']';
    }
  }
  return f.join(u',');
}

QStringList NewLines(const CarriedLines &c) {
  QStringList out = c.preamble;
  out << QStringLiteral("【大会データ】");
  out << QStringLiteral("大会名=") + Taikai.Name;
  out << QStringLiteral("開催日=") + Taikai.Kaisaibi;
  out << QStringLiteral("協会名=") + KyoukaiName;
  out << QStringLiteral("賞状=") + Taikai.Shoujou;
  out << QStringLiteral("参加資格=") + Taikai.Shikaku;
  out << QStringLiteral("リーグ戦順位判定方法=") + LeagueJuniHantei;
  const TypTeamKenin &k = TeamKenin;
  out << QStringLiteral("団体結果検印=") +
             JoinVarArrayCsv({k.Value1, k.Value2, k.Value3, k.Value4, k.Value5, k.Count, k.Label[0],
                              k.Label[1], k.Label[2], k.Label[3], k.Flag});
  if (!NitteiFile.isEmpty())
    out << QStringLiteral("日程=") + NitteiFile;
  out << c.options;
  out << QStringLiteral("ブロック=") + LabelValue(BlockLabel);
  out << QStringLiteral("予選=") + LabelValue(YosenLabel);
  out << c.header;
  const int32_t events = std::min<int32_t>(Taikai.ShumokuCount, int32_t(Taikai.Shumoku.size()));
  for (int32_t i = 0; i < events; ++i) {
    const TypShumoku &ev = Taikai.Shumoku.at(i);
    out << QStringLiteral("種目=") + ev.Name + u',' + ev.Sex + u',' + ev.Kind + u',' + ev.Ryakugou;
  }

  out << QStringLiteral("【申込団体別参加者名簿】");
  // The deleted lines of each event by their place, in the order they were read.
  QList<QList<const TypSakujoSankasha *>> deleted(std::max<int32_t>(events, 0));
  for (const TypSakujoSankasha &d : SakujoSankasha)
    if (d.Shumoku >= 0 && d.Shumoku < events)
      deleted[d.Shumoku].append(&d);
  for (QList<const TypSakujoSankasha *> &list : deleted)
    std::stable_sort(list.begin(), list.end(),
                     [](const TypSakujoSankasha *a, const TypSakujoSankasha *b) {
                       return a->Position < b->Position;
                     });
  for (int32_t i = 0; i < events; ++i) {
    const TypShumoku &ev = Taikai.Shumoku.at(i);
    const int32_t n = std::min<int32_t>(ev.SankashaCount, int32_t(ev.Sankasha.size()));
    auto line = [&ev](const TypSankasha &s) {
      return ev.Ryakugou + u',' + EntryText(ev, s) + u',' + QString::number(s.Bangou) + u',' +
             s.Extra;
    };
    // Deleted lines stay before the entry that followed them, so that the entries keep their
    // places for the suite's programs that count them.
    const QList<const TypSakujoSankasha *> &del = deleted.at(i);
    qsizetype k = 0;
    auto deletedBefore = [&](int32_t j, bool rest) {
      while (k < del.size() && del.at(k)->Position < j)
        ++k; // a place before the first entry that no entry reaches
      while (k < del.size() && (del.at(k)->Position == j || rest))
        out << line(del.at(k++)->Sankasha);
    };
    for (int32_t j = 0; j < n; ++j) {
      deletedBefore(j, false);
      out << line(ev.Sankasha.at(j));
    }
    deletedBefore(n, true);
  }
  // The organisations come after the entries, whose clubs are all written out, so that they
  // fill the organisation table without giving an empty club a club.
  for (int32_t i = 0; i < DantaiCount && i < Dantai.size(); ++i)
    out << QStringLiteral("団体=") + Dantai.at(i).Name;

  out << c.others;
  if (!c.tail.isEmpty())
    out << c.tail;
  else if (!c.others.isEmpty())
    out << QStringLiteral("eof"); // the loader must not end while it skips those lines
  return out;
}

// leftAside: a file that the replacement took out of the file's place and left beside it (saves
// that kept coming, one that could not go back); its user must know where it is.
bool Fail(const QString &shownPath, const QString &leftAside = QString()) {
  QString text = QStringLiteral("大会データファイルを書き換えられませんでした。\n") + shownPath;
  if (!leftAside.isEmpty())
    text += QStringLiteral("\n差し替えの間に取り出したファイルは次の名前で残っています。\n") +
            leftAside;
  platform::ShowMessage(text, QStringLiteral("大会データ書き換え"), platform::MsgIcon::Exclamation,
                        platform::MsgButtons::Ok);
  return false;
}

bool BackupFailed(const QString &shownBak) {
  platform::ShowMessage(
      QStringLiteral(
          "控えファイルを書き込めないため、大会データファイルを書き換えませんでした。\n") +
          shownBak,
      QStringLiteral("大会データ書き換え"), platform::MsgIcon::Exclamation,
      platform::MsgButtons::Ok);
  return false;
}

// The new file's bytes. A line written as the old file had it takes that line's bytes, so that
// bytes the code page cannot decode, and characters that it encodes back in another form, stay
// as the suite's other programs wrote them. False when such a line would be written changed: the
// rewrite would change bytes that it does not mean to change.
bool KeepOldBytes(const QByteArray &old, const QStringList &lines, QByteArray &data) {
  struct Old {
    QList<qsizetype> lines; // indexes of old lines of one text, in file order
    qsizetype taken = 0;
  };
  const QList<QByteArray> raw = platform::SplitLines(old);
  QHash<QString, Old> byText;
  for (qsizetype i = 0; i < raw.size(); ++i)
    byText[platform::DecodeCp932(raw.at(i))].lines.append(i);
  QList<bool> kept(raw.size(), false);
  data.clear();
  for (const QString &l : lines) {
    const auto it = byText.find(l);
    if (it == byText.end()) {
      data += platform::EncodeCp932(l);
    } else {
      const qsizetype i = it->lines.at(std::min(it->taken++, it->lines.size() - 1));
      kept[i] = true;
      data += raw.at(i);
    }
    data += "\r\n";
  }
  for (qsizetype i = 0; i < raw.size(); ++i)
    if (!kept.at(i) && platform::EncodeCp932(platform::DecodeCp932(raw.at(i))) != raw.at(i))
      return false;
  return true;
}

} // namespace

bool WriteTaikaiFile(const QString &file) {
  if (!TaikaiDirty)
    return true;
  const QString shown = DataPath + file;
  const QString shownBak =
      DataPath + file.left(std::max<qsizetype>(0, file.size() - 3)) + QStringLiteral("bak");
  const QString path = platform::ResolveCaseInsensitive(DataPath + platform::FromWindowsName(file));
  const QFileInfo fi(path);
  const QString name = fi.fileName();
  const QString bak = fi.absolutePath() + u'/' +
                      name.left(std::max<qsizetype>(0, name.size() - 3)) + QStringLiteral("bak");
  // A file whose name is its backup's (taken in any letter case) would be its own backup: the
  // rewrite would then leave no copy of what it replaced.
  if (QFileInfo(platform::ResolveCaseInsensitive(bak)) == fi)
    return Fail(shown);

  // The backup and the rewrite come from the bytes the load read. The suite's other program may
  // have rewritten the file since: a fresh read would back up its rewrite in place of the original.
  QByteArray onDisk;
  if (!platform::ReadBytes(path, onDisk))
    return Fail(shown);
  QByteArray rewritten;
  const bool keeps =
      KeepOldBytes(TaikaiBytes, NewLines(Carry(platform::DecodeLines(TaikaiBytes))), rewritten);
  // A file changed since it was read is left as it stands, and its backup too. When it already is
  // this very rewrite (the other program regrouped it first), nothing is lost or to tell.
  auto changed = [&](const QByteArray &now) {
    if (now != rewritten)
      return Fail(shown);
    TaikaiDirty = false;
    return true;
  };
  if (onDisk != TaikaiBytes)
    return changed(onDisk);
  // Lines the code page does not carry through unchanged keep the file as it is; it needs no
  // backup then.
  if (!keeps)
    return Fail(shown);
  // Checked on the permission bits, so that a protected file or folder stays as it is for every
  // user (a rename would replace a read-only file, and the superuser may write anything).
  if (platform::IsReadOnly(path) || platform::IsReadOnly(fi.absolutePath()))
    return Fail(shown);
  if ((platform::FileExists(bak) && platform::IsReadOnly(bak)) ||
      !platform::WriteBackup(bak, TaikaiBytes))
    return BackupFailed(shownBak);
  // The other program may save between the first look and now, or at the replacement itself: the
  // file is replaced only while it still holds what the load read, and a save that comes at the
  // replacement is put back.
  QString leftAside;
  switch (platform::ReplaceIfUnchanged(path, rewritten, TaikaiBytes, &leftAside)) {
  case platform::ReplaceResult::Replaced:
    TaikaiDirty = false;
    return true;
  case platform::ReplaceResult::Changed: {
    QByteArray now;
    return platform::ReadBytes(path, now) ? changed(now) : Fail(shown);
  }
  case platform::ReplaceResult::Failed:
    break;
  }
  return Fail(shown, leftAside);
}
