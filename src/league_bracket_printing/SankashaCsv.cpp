#include "league_bracket_printing/SankashaCsv.h"

#include "platform/FileService.h"
#include "results/SankashaRef.h"
#include "shared/dModKumiawase.h"
#include "shared/dModMeibo.h"
#include "shared/dModTaikai.h"
#include "tournament_data/EntryName.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace {

const QString kPlays = QStringLiteral("○");

// One club key of the tally: club "," group.
struct ClubCount {
  QString key;
  int32_t men = 0;
  int32_t women = 0;
  int32_t entries = 0;                 // one per player of every entry
  std::map<int32_t, int32_t> perEvent; // event -> players; events without any are left out
};

QString Count(int32_t n) { return n == 0 ? QString() : QString::number(n); }

// Both files have a column per event and a line per person or club. Beyond this many cells the
// tournament file cannot be one of a real tournament: the files are not made, and are noted
// with those that could not be written.
constexpr int64_t MaxTableCells = int64_t(1) << 23;

// Persons are the same when their names agree as IsSameName compares them and their clubs agree.
QString PersonKey(const QString &name, const QString &club) {
  return NameKey(name) + QChar(0) + club;
}

QString WithoutBrackets(QString s) {
  s.remove(u'(').remove(u')').remove(u'（').remove(u'）');
  return s;
}

int32_t EventCount() {
  return std::min<int32_t>(Taikai.ShumokuCount, int32_t(Taikai.Shumoku.size()));
}

// The group of player p: a pair's group "A／B" gives A to the first and B to the second; a trio
// whose group names three parts gives each its own; otherwise everybody has the whole group.
QString PlayerGroup(const QString &kind, const QString &group, int32_t p) {
  if (kind == QStringLiteral("複")) {
    const qsizetype cut = group.indexOf(u'／');
    if (cut < 0)
      return group;
    return p == 0 ? group.left(cut) : group.mid(cut + 1);
  }
  if (kind == QStringLiteral("３人")) {
    const QStringList parts = group.split(u'／');
    return parts.size() == 3 ? parts.at(p) : group;
  }
  return group;
}

int32_t SexCode(const QString &sex, int32_t p) {
  if (sex.startsWith(u'男'))
    return 1;
  if (sex.startsWith(u'女'))
    return 2;
  return p + 1;
}

void ClearPersons() {
  IchiranCount = 0;
  IchiranSex.clear();
  IchiranName.clear();
  IchiranClub.clear();
  IchiranGroup.clear();
  IchiranMark.clear();
  IchiranExtra.clear();
}

void Write(const QString &file, const QStringList &lines) {
  if (platform::WriteLines(DataPath + file, lines))
    return;
  if (!KumiawaseNotes.contains(file))
    KumiawaseNotes.append(file);
}

} // namespace

QList<EntryPlayer> EntryPlayers(const QString &kind, const QString &text) {
  const int32_t n = kind == QStringLiteral("複") ? 2 : kind == QStringLiteral("３人") ? 3 : 1;
  const QStringList parts = text.split(u',');
  QList<EntryPlayer> out;
  for (int32_t p = 0; p < n; ++p)
    out.append({GetArrayItem(parts, p), GetArrayItem(parts, p + n)});
  return out;
}

QString CutShumokuSeibetsu(const QString &abbr) {
  QString r = SexKindPos > 1 ? abbr.left(SexKindPos - 1) : QString();
  if (SexKindEnd < abbr.size())
    r += abbr.mid(std::max<int32_t>(SexKindEnd, 0));
  if (!abbr.isEmpty() && r.isEmpty())
    r = kPlays;
  return r;
}

void WriteSankashaCsv() {
  const bool threeColumns = SankashaShubetsu == QStringLiteral("単複混合別");
  const int32_t events = EventCount();
  ClearPersons();
  QList<ClubCount> clubs;
  QHash<QString, int32_t> persons;
  QHash<QString, qsizetype> clubIndex;

  for (int32_t e = 0; e < events; ++e) {
    const TypShumoku &ev = Taikai.Shumoku.at(e);
    const int32_t entries = std::min<int32_t>(ev.SankashaCount, int32_t(ev.Sankasha.size()));
    for (int32_t i = 0; i < entries; ++i) {
      const TypSankasha &entry = ev.Sankasha.at(i);
      QString resolvedExtra, group;
      const QString text = ResolveEntrantRef(entry.Hyouji, e, i, resolvedExtra, group);
      const QStringList extras = entry.Extra.split(u',');
      const QList<EntryPlayer> players = EntryPlayers(ev.Kind, text);
      for (int32_t p = 0; p < players.size(); ++p) {
        const QString name = WithoutBrackets(players.at(p).name);
        const QString club = WithoutBrackets(players.at(p).club);
        // A player without a name is no person to list or count.
        if (name.trimmed().isEmpty())
          continue;
        const QString group = PlayerGroup(ev.Kind, entry.Group, p);
        const int32_t sex = SexCode(ev.Sex, p);

        // The first person of the same name and club, as found in order of appearance.
        const QString personKey = PersonKey(name, club);
        const auto found = persons.constFind(personKey);
        const bool isNew = found == persons.constEnd();
        const int32_t who = isNew ? IchiranCount : *found;
        if (isNew) {
          persons.insert(personKey, who);
          ++IchiranCount;
          IchiranSex.append(sex);
          IchiranName.append(name);
          IchiranClub.append(club);
          IchiranGroup.append(group);
          IchiranMark.append(QList<int32_t>());
          IchiranExtra.append(GetArrayItem(extras, p));
        }
        QList<int32_t> &played = IchiranMark[who];
        if (played.isEmpty() || played.last() != e)
          played.append(e);

        const QString key = club + u',' + group;
        qsizetype c = clubIndex.value(key, -1);
        if (c < 0) {
          c = clubs.size();
          clubIndex.insert(key, c);
          clubs.append(ClubCount{key, 0, 0, 0, {}});
        }
        ClubCount *const it = &clubs[c];
        ++it->perEvent[e];
        ++it->entries;
        if (isNew && sex == 1)
          ++it->men;
        else if (isNew && sex == 2)
          ++it->women;
      }
    }
  }

  if ((int64_t(IchiranCount) + clubs.size() + 1) * std::max<int32_t>(events, 1) > MaxTableCells) {
    for (const QString &file :
         {QStringLiteral("所属団体別参加数.csv"), QStringLiteral("参加者一覧.csv")})
      if (!KumiawaseNotes.contains(file))
        KumiawaseNotes.append(file);
    ClearPersons();
    return;
  }

  // 所属団体別参加数.csv
  QStringList lines;
  QString head = QStringLiteral("No,所属団体,グループ,男子,女子,参加数,延べ参加数");
  for (int32_t e = 0; e < events; ++e)
    head += u',' + Taikai.Shumoku.at(e).Ryakugou;
  lines.append(head);
  ClubCount total{QStringLiteral("合計,"), 0, 0, 0, {}};
  auto countLine = [events](const QString &no, const ClubCount &c) {
    QString line = no + u',' + c.key + u',' + QString::number(c.men) + u',' +
                   QString::number(c.women) + u',' + QString::number(c.men + c.women) + u',' +
                   QString::number(c.entries);
    for (int32_t e = 0; e < events; ++e) {
      const auto n = c.perEvent.find(e);
      line += u',' + Count(n == c.perEvent.end() ? 0 : n->second);
    }
    return line;
  };
  for (int32_t k = 0; k < clubs.size(); ++k) {
    const ClubCount &c = clubs.at(k);
    lines.append(countLine(QString::number(k + 1), c));
    total.men += c.men;
    total.women += c.women;
    total.entries += c.entries;
    for (const auto &[e, n] : c.perEvent)
      total.perEvent[e] += n;
  }
  lines.append(countLine(QString(), total));
  Write(QStringLiteral("所属団体別参加数.csv"), lines);

  // 参加者一覧.csv
  lines.clear();
  head = QStringLiteral("男女,氏名,所属,グループ");
  if (threeColumns) {
    head += QStringLiteral(",複,単,混合,出場");
  } else {
    for (int32_t e = 0; e < events; ++e)
      head += u',' + Taikai.Shumoku.at(e).Ryakugou;
  }
  lines.append(head);
  for (int32_t k = 0; k < IchiranCount; ++k) {
    QString line = QString::number(IchiranSex.at(k)) + u',' + IchiranName.at(k) + u',' +
                   IchiranClub.at(k) + u',' + IchiranGroup.at(k);
    // Abbreviations of the events played, in event order: 複, 単 and 混合.
    QString lists[3];
    QString cut[3];
    const QList<int32_t> &played = IchiranMark.at(k);
    for (const int32_t e : played) {
      const TypShumoku &ev = Taikai.Shumoku.at(e);
      const int32_t which = ev.Sex == QStringLiteral("混合")  ? 2
                            : ev.Kind == QStringLiteral("複") ? 0
                                                              : 1;
      lists[which] += ev.Ryakugou;
      cut[which] += CutShumokuSeibetsu(ev.Ryakugou);
    }
    if (threeColumns) {
      for (const QString &c : cut)
        line += u',' + c;
    } else {
      qsizetype next = 0;
      for (int32_t e = 0; e < events; ++e) {
        line += u',';
        if (next < played.size() && played.at(next) == e) {
          line += kPlays;
          ++next;
        }
      }
    }
    QStringList kinds;
    for (const QString &l : lists)
      if (!l.isEmpty())
        kinds.append(l);
    line += u',' + kinds.join(u':') + u',' + IchiranExtra.at(k);
    lines.append(line);
  }
  Write(QStringLiteral("参加者一覧.csv"), lines);
  ClearPersons();
}
