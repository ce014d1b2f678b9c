#include "tournament_data/Meibo.h"

#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "tournament_data/Common.h"
#include "tournament_data/ModTaikai.h"

#include <QHash>
#include <QMultiHash>
#include <QStringList>

namespace {

const QString kEof = QStringLiteral("eof");
const QString kZenkakuBlank = QStringLiteral("　");
const QString kOneComma = QStringLiteral(",");
const QString kTwoCommas = QStringLiteral(",,");

[[noreturn]] void StopWithMessage(const QString &text, const QString &title) {
  platform::ShowMessage(text, title, platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
  platform::EndProgram(1);
}

// The events of the tournament, looked up by name, by abbreviation and for their team record
// without a walk over all of them for every line. The events do not change while a list is read.
class EventLookup {
public:
  EventLookup()
      : byName_(ShumokuIndexByName()), byRyakugou_(ShumokuIndexBy(&TypShumoku::Ryakugou)),
        team_(TeamShumokuIndexes()) {}
  int32_t ByName(const QString &name) const { return byName_.value(name, -1); }
  int32_t ByRyakugou(QStringView abb) const { return byRyakugou_.value(abb.toString(), -1); }
  int32_t TeamOf(int32_t shumoku) const { return team_.value(shumoku, -1); }

private:
  QHash<QString, int32_t> byName_;
  QHash<QString, int32_t> byRyakugou_;
  QList<int32_t> team_;
};

// A team of team record t (-1: none) for an entry of its event.
void AddTeam(int32_t t, const QString &name) {
  if (t < 0)
    return;
  TypTeamShumoku &ts = TeamTaikai.Shumoku[t];
  TypTeam team;
  team.Name = name;
  ts.Team.resize(ts.TeamCount);
  ts.Team.append(std::move(team));
  ++ts.TeamCount;
}

void AddEntry(int32_t shumoku, TypSankasha &&entry) {
  TypShumoku &e = Taikai.Shumoku[shumoku];
  entry.ShumokuName = e.Name;
  e.Sankasha.resize(e.SankashaCount);
  e.Sankasha.append(std::move(entry));
  ++e.SankashaCount;
  ++e.SankaSuu;
}

// Parts of a by-club line; fields beyond the last one read are not cut.
constexpr int kFields = 14;
struct Parts {
  QStringView part[kFields];
  int count = 0; // parts the line has, counted up to kFields + 1
};

void SplitParts(QStringView line, Parts &out) {
  out.count = 0;
  qsizetype at = 0;
  for (;;) {
    const qsizetype comma = platform::FindChar(line, u',', at);
    if (out.count < kFields)
      out.part[out.count] = line.sliced(at, (comma < 0 ? line.size() : comma) - at);
    ++out.count;
    if (comma < 0 || out.count > kFields)
      return;
    at = comma + 1;
  }
}

// Field of a by-club line: trimmed of half-width blanks, except a field that is exactly one blank.
QStringView Field(const Parts &parts, int i) {
  if (i >= parts.count || i >= kFields)
    return {};
  const QStringView p = parts.part[i];
  if (p == u" " || p == kZenkakuBlank)
    return p;
  return TrimBlanks(p);
}

// Moves the group of a club ("club[group]") into its group field; `store` keeps a group that
// loses its "]".
void MoveGroup(QStringView &club, QStringView &group, QString &store) {
  const qsizetype k = platform::FindChar(club, u'[');
  if (k < 0)
    return;
  group = club.sliced(k + 1);
  if (platform::FindChar(group, u']') >= 0) {
    store = group.toString().remove(u']');
    group = store;
  }
  club = club.first(k);
}

void Widen(int32_t &maxLen, QStringView s) {
  maxLen = std::max<int32_t>(maxLen, int32_t(s.size()));
}

// a == b + c (+ d), without building the right side.
bool EqualsJoined(QStringView a, std::initializer_list<QStringView> parts) {
  qsizetype n = 0;
  for (QStringView p : parts)
    n += p.size();
  if (n != a.size())
    return false;
  qsizetype at = 0;
  for (QStringView p : parts) {
    if (a.sliced(at, p.size()) != p)
      return false;
    at += p.size();
  }
  return true;
}

// The pieces joined into `out`, reusing its buffer.
void JoinInto(QString &out, std::initializer_list<QStringView> pieces) {
  out.resize(0);
  for (QStringView p : pieces)
    out += p;
}

// The pieces joined into one text; readings that are all empty share one constant text.
QString JoinExtra(std::initializer_list<QStringView> pieces, const QString &allEmpty) {
  qsizetype n = 0;
  for (QStringView p : pieces)
    n += p.size();
  if (n == allEmpty.size())
    return allEmpty;
  QString out;
  out.reserve(n);
  for (QStringView p : pieces)
    out += p;
  return out;
}

enum class Kind { Single, Pair, Trio, Other };

Kind KindOf(const QString &kind) {
  if (kind == u"単")
    return Kind::Single;
  if (kind == u"複")
    return Kind::Pair;
  if (kind == u"３人")
    return Kind::Trio;
  return Kind::Other;
}

// The organisations of the tournament, looked up by name without copying a 団体= line.
class Organisations {
public:
  Organisations() {
    for (int32_t i = 0; i < DantaiCount && i < Dantai.size(); ++i)
      known_.insert(qHash(QStringView(Dantai.at(i).Name)), i);
  }

  // The club of the entries below a 団体= line naming t: the organisation's name in Dantai
  // (which only grows while the list is read), the full-width blank for 共通, or `store`. An
  // organisation not yet known joins the table.
  QStringView Enter(QStringView t, QString &store) {
    const int32_t i = Find(t);
    QStringView club;
    if (t == u"共通") {
      club = kZenkakuBlank;
    } else if (i >= 0) {
      club = Dantai.at(i).Name;
    } else {
      store = t.toString();
      club = store;
    }
    if (i < 0 && DantaiCount < INT16_MAX) {
      Dantai.resize(DantaiCount);
      Dantai.append(TypDantai{t.toString(), -1});
      known_.insert(qHash(t), DantaiCount);
      ++DantaiCount;
    }
    return club;
  }

private:
  int32_t Find(QStringView name) const {
    const size_t h = qHash(name);
    for (auto it = known_.constFind(h); it != known_.constEnd() && it.key() == h; ++it)
      if (*it < Dantai.size() && Dantai.at(*it).Name == name)
        return *it;
    return -1;
  }

  QMultiHash<size_t, int32_t> known_;
};

using Fields = QStringView[kFields];

// The fields of one entry of the event's kind: clubs that are left empty take the line's club
// (a pair's or trio's later players the club before theirs), groups move out of the clubs, and
// the event's widest texts grow. `prevClubKey` holds the clubs of the entry before, so that a
// run within one club is told; `extra` receives the readings. The last field of the display
// text is returned.
int EntryFields(Kind kind, Fields &f, QStringView club, TypShumoku &ev,
                QString (&groupStore)[kFields], QString &prevClubKey, bool &sameClubs,
                QString &extra) {
  switch (kind) {
  case Kind::Single:
    if (f[2].isEmpty())
      f[2] = club;
    MoveGroup(f[2], f[11], groupStore[11]);
    Widen(ev.MaxClubLen, f[2]);
    Widen(ev.MaxGroupLen, f[11]);
    sameClubs = f[2] == prevClubKey;
    if (!sameClubs)
      JoinInto(prevClubKey, {f[2]});
    extra = f[4].toString();
    return 2;
  case Kind::Pair:
    if (f[3].isEmpty())
      f[3] = club;
    if (TrimBlanks(f[4]).isEmpty())
      f[4] = f[3];
    MoveGroup(f[3], f[11], groupStore[11]);
    MoveGroup(f[4], f[12], groupStore[12]);
    Widen(ev.MaxGroupLen, f[11]);
    Widen(ev.MaxGroupLen, f[12]);
    Widen(ev.MaxNameLen, f[2]);
    Widen(ev.MaxClubLen, f[3]);
    Widen(ev.MaxClubLen, f[4]);
    sameClubs = EqualsJoined(prevClubKey, {f[3], f[4]});
    if (!sameClubs)
      JoinInto(prevClubKey, {f[3], f[4]});
    extra = JoinExtra({f[6], u",", f[7]}, kOneComma);
    return 4;
  case Kind::Trio:
    if (f[4].isEmpty())
      f[4] = club;
    if (TrimBlanks(f[5]).isEmpty())
      f[5] = f[4];
    if (TrimBlanks(f[6]).isEmpty())
      f[6] = f[5];
    MoveGroup(f[4], f[11], groupStore[11]);
    MoveGroup(f[5], f[12], groupStore[12]);
    MoveGroup(f[6], f[13], groupStore[13]);
    for (int i = 11; i <= 13; ++i)
      Widen(ev.MaxGroupLen, f[i]);
    Widen(ev.MaxNameLen, f[2]);
    Widen(ev.MaxNameLen, f[3]);
    for (int i = 4; i <= 6; ++i)
      Widen(ev.MaxClubLen, f[i]);
    sameClubs = EqualsJoined(prevClubKey, {f[4], f[5], f[6]});
    if (!sameClubs)
      JoinInto(prevClubKey, {f[4], f[5], f[6]});
    extra = JoinExtra({f[8], u",", f[9], u",", f[10]}, kTwoCommas);
    return 6;
  case Kind::Other:
    sameClubs = prevClubKey.isEmpty();
    if (!sameClubs)
      prevClubKey = QString();
    return 1;
  }
  return 1;
}

// Fields 1 to n joined by commas, names in the width the tournament prints them.
QString EntryDisplay(const Fields &f, int n, qsizetype reserve) {
  QString display;
  display.reserve(reserve);
  if (ZenkakuNames)
    platform::AppendWide(display, f[1]);
  else
    display += f[1];
  for (int i = 2; i <= n; ++i) {
    display += u',';
    if (ZenkakuNames)
      platform::AppendWide(display, f[i]);
    else
      platform::AppendNarrow(display, f[i]);
  }
  display.replace(u'　', u' ');
  return display;
}

// The groups of the players (fields 11 to 13) as one group text: "a／b／c" where they differ.
QString EntryGroup(const Fields &f) {
  QStringView g11 = f[11], g12 = f[12];
  QString joined12, joined11;
  if (g12 != f[13] && !f[13].isEmpty()) {
    JoinInto(joined12, {g12, u"／", f[13]});
    g12 = joined12;
  }
  if (g11 != g12 && !g12.isEmpty()) {
    JoinInto(joined11, {g11, u"／", g12});
    g11 = joined11;
  }
  return g11.toString();
}

} // namespace

QString ReadShumokuBetsuMeibo(platform::LineReader &in) {
  const EventLookup events;
  int32_t e = 0;
  while (!in.atEnd()) {
    const QStringView line = in.nextView();
    if (line.startsWith(u'【'))
      return line.toString();
    // A stray end marker inside the list ends the reading as it does outside.
    if (line == kEof)
      return kEof;
    if (line.startsWith(u'[')) {
      const QString name =
          line.size() >= 2 ? line.sliced(1, line.size() - 2).toString() : QString();
      e = events.ByName(name);
      if (e < 0)
        StopWithMessage(QStringLiteral("種目名が見つかりません"),
                        QStringLiteral("種目別参加者名簿読み込みシステムエラー"));
      continue;
    }
    const qsizetype comma = line.indexOf(u',');
    const QStringView trimmed = TrimBlanks(comma < 0 ? line : line.sliced(comma + 1));
    // An empty line, or one with nothing after its first field, holds no entry; neither does a
    // list whose tournament defines no event.
    if (trimmed.isEmpty() || Taikai.ShumokuCount < 1)
      continue;
    QString rest = trimmed.toString();
    const qsizetype last = rest.lastIndexOf(u',');
    QString number;
    if (last >= 0)
      number = rest.mid(last + 1).remove(u' ');
    rest.replace(kZenkakuBlank, QStringLiteral(" "));
    // The display text ends at the last ",", also when blanks stood before the number.
    const QString display = last >= 0 ? rest.left(last) : rest;

    TypSankasha entry;
    entry.Hyouji = display;
    entry.Bangou = ParseLng(number, -1);
    entry.Index = 0;
    entry.ClubSeq = 0;
    AddEntry(e, std::move(entry));
    if (Taikai.Shumoku.at(e).Kind == QStringLiteral("団体"))
      AddTeam(events.TeamOf(e), display);
  }
  return kEof;
}

QString ReadMoushikomiMeibo(platform::LineReader &in, int32_t &count) {
  count = 0;
  // Club of the current organisation line (see Organisations::Enter).
  QStringView club;
  QString clubStore;
  QString prevAbb;
  int32_t e = 0;
  Kind kind = Kind::Other; // of the event last looked up
  // Whether event e takes a team for each entry. Lines before the first abbreviation go to the
  // first event; when that is a team event, its teams must stay one per entry.
  bool team =
      Taikai.ShumokuCount >= 1 && !Taikai.Shumoku.isEmpty() && Taikai.Shumoku.at(0).Kind == u"団体";
  QString prevClubKey = QStringLiteral("------");
  int32_t run = 0;

  Organisations organisations;
  const EventLookup events;

  QString narrowLine;
  Parts parts;
  QStringView f[kFields]; // the fields of the line being read
  QString groupStore[kFields];
  while (!in.atEnd()) {
    QStringView line = in.nextView();
    if (!ZenkakuNames) {
      narrowLine = platform::ToNarrow(line);
      line = narrowLine;
    }
    if (line.startsWith(u'【')) {
      count -= Taikai.ShumokuCount;
      return line.toString();
    }
    if (line == kEof) {
      count -= Taikai.ShumokuCount;
      return kEof;
    }
    if (platform::BeginsWith(line, u"団体=")) {
      club = organisations.Enter(line.sliced(3), clubStore);
      continue;
    }
    if (TrimBlanks(line).isEmpty())
      continue;

    SplitParts(line, parts);
    const QStringView abb = TrimBlanks(parts.part[0]);
    if (abb != prevAbb) {
      prevAbb = abb.toString();
      ++count;
      e = events.ByRyakugou(abb);
      if (e < 0)
        StopWithMessage(QStringLiteral("種目略号が見つかりません ") + abb.toString(),
                        QStringLiteral("申込団体別参加者名簿読み込みシステムエラー"));
      kind = KindOf(Taikai.Shumoku.at(e).Kind);
      team = Taikai.Shumoku.at(e).Kind == u"団体";
    }
    // Lines without an abbreviation before the first one go to the first event, if there is one.
    if (Taikai.ShumokuCount < 1)
      continue;
    TypShumoku &ev = Taikai.Shumoku[e];

    for (int i = 0; i < kFields; ++i)
      f[i] = Field(parts, i);
    Widen(ev.MaxNameLen, f[1]);

    bool sameClubs = false;
    QString extra;
    const int n = EntryFields(kind, f, club, ev, groupStore, prevClubKey, sameClubs, extra);
    run = sameClubs ? run + 1 : 1;

    QString display = EntryDisplay(f, n, line.size());
    const bool deleted = platform::BeginsWith(display, u"削除");

    TypSankasha entry;
    entry.Hyouji = std::move(display);
    entry.Extra = std::move(extra);
    entry.Group = EntryGroup(f);
    entry.Bangou = -1;
    if (n + 1 < parts.count && !TrimBlanks(parts.part[n + 1]).isEmpty())
      entry.Bangou = ParseLng(parts.part[n + 1], -1);
    if (deleted) {
      // Not loaded; the rewrite of the file keeps the line where it stood.
      entry.ShumokuName = ev.Name;
      SakujoSankasha.append(TypSakujoSankasha{e, ev.SankashaCount, std::move(entry)});
      continue;
    }
    entry.Index = ev.SankashaCount;
    entry.ClubSeq = run;
    AddEntry(e, std::move(entry));
    ++ev.KumiawaseSuu;
    if (team)
      AddTeam(events.TeamOf(e), ev.Sankasha.last().Hyouji);
  }
  count -= Taikai.ShumokuCount;
  return kEof;
}
