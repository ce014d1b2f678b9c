#include "tournament_data/Meibo.h"

#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "tournament_data/Common.h"
#include "tournament_data/ModTaikai.h"

#include <QStringList>

namespace {

const QString kEof = QStringLiteral("eof");
const QString kZenkakuBlank = QStringLiteral("　");

[[noreturn]] void StopWithMessage(const QString &text, const QString &title) {
  platform::ShowMessage(text, title, platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
  platform::EndProgram(1);
}

void AddTeam(int32_t shumoku, const QString &name) {
  const int32_t t = TeamShumokuIndex(shumoku);
  if (t < 0)
    return;
  TypTeamShumoku &ts = TeamTaikai.Shumoku[t];
  TypTeam team;
  team.Name = name;
  ts.Team.resize(ts.TeamCount);
  ts.Team.append(team);
  ++ts.TeamCount;
}

void AddEntry(int32_t shumoku, TypSankasha entry) {
  TypShumoku &e = Taikai.Shumoku[shumoku];
  entry.ShumokuName = e.Name;
  e.Sankasha.resize(e.SankashaCount);
  e.Sankasha.append(entry);
  ++e.SankashaCount;
  ++e.SankaSuu;
}

// Field of a by-club line: trimmed of half-width blanks, except a field that is exactly one blank.
QString Field(const QStringList &parts, int i) {
  if (i >= parts.size())
    return QString();
  const QString &p = parts.at(i);
  if (p == QStringLiteral(" ") || p == kZenkakuBlank)
    return p;
  return TrimBlanks(p);
}

// Moves the group of a club ("club[group]") into its group field.
void MoveGroup(QString &club, QString &group) {
  const qsizetype k = club.indexOf(u'[');
  if (k < 0)
    return;
  group = club.mid(k + 1).remove(u']');
  club = club.left(k);
}

void Widen(int32_t &maxLen, const QString &s) {
  maxLen = std::max<int32_t>(maxLen, int32_t(s.size()));
}

} // namespace

QString ReadShumokuBetsuMeibo(platform::LineReader &in) {
  int32_t e = 0;
  while (!in.atEnd()) {
    const QString line = in.next();
    if (line.startsWith(u'【'))
      return line;
    // A stray end marker inside the list ends the reading as it does outside.
    if (line == kEof)
      return kEof;
    if (line.startsWith(u'[')) {
      const QString name = line.size() >= 2 ? line.mid(1, line.size() - 2) : QString();
      e = FindShumokuIndex(name);
      if (e < 0)
        StopWithMessage(QStringLiteral("種目名が見つかりません"),
                        QStringLiteral("種目別参加者名簿読み込みシステムエラー"));
      continue;
    }
    const qsizetype comma = line.indexOf(u',');
    QString rest = TrimBlanks(comma < 0 ? line : line.mid(comma + 1));
    // An empty line, or one with nothing after its first field, holds no entry; neither does a
    // list whose tournament defines no event.
    if (rest.isEmpty() || Taikai.ShumokuCount < 1)
      continue;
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
    AddEntry(e, entry);
    if (Taikai.Shumoku.at(e).Kind == QStringLiteral("団体"))
      AddTeam(e, display);
  }
  return kEof;
}

QString ReadMoushikomiMeibo(platform::LineReader &in, int32_t &count) {
  count = 0;
  QString club;                                  // club of the current organisation line
  QString prevAbb;
  int32_t e = 0;
  QString kind;
  QString prevClubKey = QStringLiteral("------");
  int32_t run = 0;

  while (!in.atEnd()) {
    QString line = in.next();
    if (!ZenkakuNames)
      line = platform::ToNarrow(line);
    if (line.startsWith(u'【')) {
      count -= Taikai.ShumokuCount;
      return line;
    }
    if (line == kEof) {
      count -= Taikai.ShumokuCount;
      return kEof;
    }
    if (line.startsWith(QStringLiteral("団体="))) {
      const QString t = line.mid(3);
      club = t == QStringLiteral("共通") ? kZenkakuBlank : t;
      bool known = false;
      for (int32_t i = 0; i < DantaiCount && i < Dantai.size(); ++i)
        if (Dantai.at(i).Name == t)
          known = true;
      if (!known && DantaiCount < INT16_MAX) {
        Dantai.resize(DantaiCount);
        Dantai.append(TypDantai{t, -1});
        ++DantaiCount;
      }
      continue;
    }
    if (TrimBlanks(line).isEmpty())
      continue;

    const QStringList parts = line.split(u',');
    const QString abb = TrimBlanks(parts.at(0));
    if (abb != prevAbb) {
      prevAbb = abb;
      ++count;
      e = -1;
      for (int32_t i = 0; i < Taikai.ShumokuCount && i < Taikai.Shumoku.size(); ++i)
        if (Taikai.Shumoku.at(i).Ryakugou == abb) {
          e = i;
          break;
        }
      if (e < 0)
        StopWithMessage(QStringLiteral("種目略号が見つかりません ") + abb,
                        QStringLiteral("申込団体別参加者名簿読み込みシステムエラー"));
      kind = Taikai.Shumoku.at(e).Kind;
    }
    // Lines without an abbreviation before the first one go to the first event, if there is one.
    if (Taikai.ShumokuCount < 1)
      continue;
    TypShumoku &ev = Taikai.Shumoku[e];

    QString f[14];
    for (int i = 0; i < 14; ++i)
      f[i] = Field(parts, i);
    Widen(ev.MaxNameLen, f[1]);

    QString clubKey;
    QString extra;
    int n = 1;
    if (kind == QStringLiteral("単")) {
      if (f[2].isEmpty())
        f[2] = club;
      MoveGroup(f[2], f[11]);
      Widen(ev.MaxClubLen, f[2]);
      Widen(ev.MaxGroupLen, f[11]);
      clubKey = f[2];
      extra = f[4];
      n = 2;
    } else if (kind == QStringLiteral("複")) {
      if (f[3].isEmpty())
        f[3] = club;
      if (TrimBlanks(f[4]).isEmpty())
        f[4] = f[3];
      MoveGroup(f[3], f[11]);
      MoveGroup(f[4], f[12]);
      Widen(ev.MaxGroupLen, f[11]);
      Widen(ev.MaxGroupLen, f[12]);
      Widen(ev.MaxNameLen, f[2]);
      Widen(ev.MaxClubLen, f[3]);
      Widen(ev.MaxClubLen, f[4]);
      clubKey = f[3] + f[4];
      extra = f[6] + u',' + f[7];
      n = 4;
    } else if (kind == QStringLiteral("３人")) {
      if (f[4].isEmpty())
        f[4] = club;
      if (TrimBlanks(f[5]).isEmpty())
        f[5] = f[4];
      if (TrimBlanks(f[6]).isEmpty())
        f[6] = f[5];
      MoveGroup(f[4], f[11]);
      MoveGroup(f[5], f[12]);
      MoveGroup(f[6], f[13]);
      for (int i = 11; i <= 13; ++i)
        Widen(ev.MaxGroupLen, f[i]);
      Widen(ev.MaxNameLen, f[2]);
      Widen(ev.MaxNameLen, f[3]);
      for (int i = 4; i <= 6; ++i)
        Widen(ev.MaxClubLen, f[i]);
      clubKey = f[4] + f[5] + f[6];
      extra = f[8] + u',' + f[9] + u',' + f[10];
      n = 6;
    }

    if (clubKey != prevClubKey) {
      run = 1;
      prevClubKey = clubKey;
    } else {
      ++run;
    }

    QString display = ZenkakuNames ? platform::ToWide(f[1]) : f[1];
    for (int i = 2; i <= n; ++i)
      display += u',' + (ZenkakuNames ? platform::ToWide(f[i]) : platform::ToNarrow(f[i]));
    display.replace(kZenkakuBlank, QStringLiteral(" "));
    if (display.startsWith(QStringLiteral("削除")))
      continue;

    TypSankasha entry;
    entry.Hyouji = display;
    entry.Extra = extra;
    if (f[12] != f[13] && !f[13].isEmpty())
      f[12] = f[12] + QStringLiteral("／") + f[13];
    if (f[11] != f[12] && !f[12].isEmpty())
      f[11] = f[11] + QStringLiteral("／") + f[12];
    entry.Group = f[11];
    entry.Bangou = -1;
    if (n + 1 < parts.size() && !TrimBlanks(parts.at(n + 1)).isEmpty())
      entry.Bangou = ParseLng(parts.at(n + 1), -1);
    entry.Index = ev.SankashaCount;
    entry.ClubSeq = run;
    AddEntry(e, entry);
    ++ev.KumiawaseSuu;
    if (kind == QStringLiteral("団体"))
      AddTeam(e, display);
  }
  count -= Taikai.ShumokuCount;
  return kEof;
}
