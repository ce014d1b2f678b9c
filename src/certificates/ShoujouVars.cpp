/*
 * Fills the template variables of a certificate in stages, from the place down to the single
 * printed sheet. SetShoujouPlaceVars comes first, because it empties the team, group, name and
 * club variables that the later steps fill. SetShoujouTeamVars then writes a team and its division
 * lists, while ResolveShoujouWinner turns an entry into names and clubs that SetShoujouMemberVars
 * prints in the order of one sheet. The input is the shared state in Nyushou, Taikai and
 * TeamTaikai, and the results leave through SetVariable.
 */
#include "certificates/ShoujouVars.h"

#include "certificates/Suuji.h"
#include "platform/TextUtil.h"
#include "print_library/Variables.h"
#include "results/SankashaRef.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "tournament_data/Clock.h"
#include "tournament_data/EntryName.h"
#include "tournament_data/ModTaikai.h"
#include "tournament_data/Wareki.h"

#include <QStringList>

namespace {

void Set(const char *name, const QString &value) { SetVariable(QString::fromUtf8(name), value); }

// The number the text begins with, to the nearest whole number; 0 when it begins with none.
// Blanks anywhere are passed over, so "第 5 回" counts as 5.
int32_t LeadingWholeNumber(QString text) {
  text.remove(u' ').remove(u'\t').remove(u'\n').remove(u'\r');
  qsizetype i = 0;
  if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
    ++i;
  // Only the first point belongs to the number, so "1.2.3" is read as "1.2".
  bool point = false;
  qsizetype end = i;
  while (end < text.size() && (text.at(end).isDigit() || (text.at(end) == u'.' && !point))) {
    if (text.at(end) == u'.')
      point = true;
    ++end;
  }
  const QString number = text.left(end);
  if (!platform::IsNumeric(number))
    return 0;
  return platform::RoundToLong(platform::ParseNumber(number));
}

// Null when the event has no team record. The pointer leads into TeamTaikai.Shumoku, so it must
// not be kept across a change of that list.
const TypTeamShumoku *TeamRecord(int32_t shumoku) {
  const int32_t t = TeamShumokuIndex(shumoku);
  if (t < 0 || t >= TeamTaikai.Shumoku.size())
    return nullptr;
  return &TeamTaikai.Shumoku.at(t);
}

// The member names of a division up to the first empty one.
QStringList FilledNames(const TypTeamMember &member) {
  QStringList names;
  for (int32_t i = 0; i < member.Count && i < member.Name.size(); ++i) {
    if (member.Name.at(i).isEmpty())
      break;
    names.append(member.Name.at(i));
  }
  return names;
}

// DelMaruSuuji widens the name first, so with ZenkakuNames on CutAtBracket gets the widened text.
QString PrintedName(const QString &name) { return CutAtBracket(DelMaruSuuji(name)); }

} // namespace

// The kind must match exactly: "3人" with a half-width digit gives 0, like a single.
int32_t ShoujouLastMember(const QString &kind) {
  if (kind == QStringLiteral("複"))
    return 1;
  if (kind == QStringLiteral("３人"))
    return 2;
  return 0;
}

// Places count from 0, so 3 is the fourth. Every other place, and a row or event out of range,
// comes back unchanged. The result picks the place's names only; it does not change whose result
// is printed.
int32_t ShoujouNamePlace(int32_t row, int32_t place) {
  if (place != 3 || row < 0 || row >= Nyushou.size())
    return place;
  const int32_t e = Nyushou.at(row).ShumokuIndex;
  if (e < 0 || e >= Taikai.Shumoku.size())
    return place;
  const TypShumoku &ev = Taikai.Shumoku.at(e);
  if (ev.TournamentCount > 0 && !ev.Tournament.isEmpty() && ev.Tournament.at(0).KetteiJuni == 1)
    return 2;
  return place;
}

// row must be a valid index of Nyushou, and the place that ShoujouNamePlace returns must lie
// within the six place-name tables read below.
void SetShoujouPlaceVars(int32_t row, int32_t place) {
  const TypNyushou &r = Nyushou.at(row);
  const int32_t j = ShoujouNamePlace(row, place);

  QString taikaiName = Taikai.Name;
  if (IsOption(QStringLiteral("バドミントン除去")))
    taikaiName.remove(QStringLiteral("バドミントン"));
  if (IsOption(QStringLiteral("大会除去")))
    taikaiName.remove(QStringLiteral("大会"));
  QString kai;
  // With "春季第5回県大会" the edition is "5". Under 回除去 everything up to and including 回 goes, the words
  // before 第 too, which leaves "県大会". A 回 that does not follow 第 counts as no edition.
  const qsizetype dai = taikaiName.indexOf(u'第');
  const qsizetype kaiPos = taikaiName.indexOf(u'回');
  const bool hasKai = dai >= 0 && kaiPos > dai;
  if (hasKai)
    kai = taikaiName.mid(dai + 1, kaiPos - dai - 1);
  QString printedName = taikaiName;
  if (hasKai && IsOption(QStringLiteral("回除去")))
    printedName = taikaiName.mid(kaiPos + 1);
  Set("&大会名称", printedName);

  const QString today = TodayText().left(10);
  Set("&実施年月日西暦", FormatSeirekiDate(today));
  Set("&実施年月日", FormatWarekiDate(today));
  Set("&実施年月日漢数字", FormatWarekiKanji(today).remove(u'\u3000'));

  const QString kaisai = NormalizeDateText(Taikai.Kaisaibi);
  Set("&開催年月日西暦", FormatSeirekiDate(kaisai));
  Set("&開催年月日", FormatWarekiDate(kaisai));
  Set("&開催年月日漢数字", FormatWarekiKanji(Taikai.Kaisaibi).remove(u'\u3000'));
  QString year, month, day, nendo;
  // SplitWareki drops the first two characters as the era name, so it needs the era form, not the
  // plain date.
  SplitWareki(FormatWarekiDate(kaisai), year, month, day, nendo);
  Set("&開催年", year);
  Set("&開催月", month);
  Set("&開催日", day);
  Set("&開催年度", nendo);

  Set("&順位名", JuniName.at(j));
  Set("&順位名A", JuniNameA.at(j));
  Set("&順位名3", JuniName3.at(j));
  Set("&順位数", JuniSuu.at(j));
  Set("&順位数1", JuniSuu1.at(j));
  Set("&第順位", DaiJuni.at(j));

  // remove() changes its string in place, hence the copy of the shared result's name.
  Set("&種目名", platform::ToWide(QString(r.Name).remove(QStringLiteral("下位トーナメント"))));
  // Values of the place before would otherwise stay on sheets whose event does not set these
  // variables.
  Set("&チーム名", QString());
  Set("&グループ", QString());
  Set("&回", kai);
  Set("&回漢数字", FormatKanjiNumber(LeadingWholeNumber(platform::ToNarrow(kai))));
  for (const char *name : {"&選手名単", "&所属名単", "&選手名複１", "&選手名複２", "&選手名複３",
                           "&所属名複１", "&所属名複２", "&所属名複３", "&所属名複"})
    Set(name, QString());
}

void SetShoujouTeamVars(int32_t shumoku, int32_t winner, int32_t sheet) {
  const TypTeamShumoku *rec = TeamRecord(shumoku);
  const TypTeam *team = nullptr;
  if (rec && winner >= 0 && winner < rec->Team.size())
    team = &rec->Team.at(winner);
  const QString teamName = team ? team->Name : QString();
  Set("&チーム名", CutAtBracket(ConvZenkaku(teamName)));
  // SetShoujouMemberVars leaves this variable alone for team events, so the team's name stays in
  // it for the sheet.
  if (!TeamNameUsed)
    Set("&選手名単", ConvZenkaku(teamName));
  // Without a team the division names still come from the event's record; without a record there
  // are no names to clear by.
  if (!rec || !team) {
    if (rec)
      ClearShoujouTeamVars(shumoku);
    return;
  }
  for (int32_t d = 0; d < team->DivCount && d < team->Member.size(); ++d) {
    const QString division = rec->Waku.Name.value(d);
    const QStringList names = FilledNames(team->Member.at(d));
    const qsizetype n = names.size();
    // The players' list turns by one place per sheet, over the names actually listed.
    const qsizetype start = (division == QStringLiteral("選手") && n > 0) ? sheet % n : 0;
    // For names A, B, C, sheet 1 starts at 1 and gives B,C,A; sheet 3 is back at A,B,C. Divisions
    // other than 選手 keep their order on every sheet.
    QStringList printed;
    for (qsizetype i = 0; i < n; ++i)
      printed.append(PrintedName(names.at((start + i) % n)));
    SetVariable(QStringLiteral("&.") + division, printed.join(u','));
  }
}

// An event or winner out of range returns before any shared state or "&グループ" is touched.
ShoujouNames ResolveShoujouWinner(int32_t shumoku, int32_t winner) {
  ShoujouNames out;
  if (shumoku < 0 || shumoku >= Taikai.Shumoku.size())
    return out;
  const TypShumoku &ev = Taikai.Shumoku.at(shumoku);
  if (winner < 0 || winner >= ev.SankashaCount || winner >= ev.Sankasha.size())
    return out;
  // Emptied before the call, so that the test after it can tell whether a group was set meanwhile;
  // if not, the entry's own group is used.
  CurGroup.clear();
  CurShumoku = shumoku;
  CurSankasha = winner;
  QString extra;
  const QString text = ResolveSankashaRef(ev.Sankasha.at(winner).Hyouji, extra);
  SplitEntryName3(text, QStringLiteral("並列"), out.Name[0], out.Name[1], out.Name[2], out.Club[0],
                  out.Club[1], out.Club[2]);
  if (CurGroup.isEmpty())
    CurGroup = ev.Sankasha.at(winner).Group;
  Set("&グループ", CurGroup);

  // A club that stands in for a missing name is taken out of the club field, so it does not print
  // twice.
  if (out.Name[0].isEmpty()) {
    out.Name[0] = out.Club[0];
    out.Club[0].clear();
  }
  // A second member with a name but no club takes the first member's club. This runs after the
  // first member's step, so a club that has become the first name is not passed on. The third
  // member stays as split.
  if (out.Name[1].isEmpty()) {
    out.Name[1] = out.Club[1];
    out.Club[1].clear();
  } else if (out.Club[1].isEmpty()) {
    out.Club[1] = out.Club[0];
  }
  return out;
}

void SetShoujouMemberVars(const ShoujouNames &names, int32_t lastMember, int32_t member,
                          bool teamEvent) {
  if (lastMember > 0) {
    // Order of the entry's members on the sheet of `member`.
    static const int order[3][3][3] = {
        {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}},
        {{0, 1, 2}, {1, 0, -1}, {0, 1, 2}},
        {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}},
    };
    static const char *nameVars[] = {"&選手名複１", "&選手名複２", "&選手名複３"};
    static const char *clubVars[] = {"&所属名複１", "&所属名複２", "&所属名複３"};
    // For a trio, member 1 reads {1, 2, 0}: the second member comes first, then the third and the
    // first. For a pair, member 1 swaps the two, and -1 leaves the third slot's variables as they
    // are.
    const int kind = lastMember >= 2 ? 2 : 1;
    // A member number past the last one uses the last row.
    const int m = qBound(0, int(member), kind);
    for (int slot = 0; slot < 3; ++slot) {
      const int who = order[kind][m][slot];
      if (who < 0)
        continue;
      Set(nameVars[slot], PrintedName(names.Name.at(who)));
      Set(clubVars[slot], ConvZenkaku(names.Club.at(who)));
    }
    // Always in entry order, whichever member comes first. Only neighbours are compared: clubs A,
    // A, B give A・B, while A, B, A give A・B・A.
    QString clubs = ConvZenkaku(names.Club[0]);
    if (names.Club[1] != names.Club[0])
      clubs += QStringLiteral("・") + ConvZenkaku(names.Club[1]);
    if (names.Club[2] != names.Club[1] && !names.Club[2].isEmpty())
      clubs += QStringLiteral("・") + ConvZenkaku(names.Club[2]);
    Set("&所属名複", clubs);
  } else if (!teamEvent) {
    Set("&選手名単", PrintedName(names.Name[0]));
    Set("&所属名単", ConvZenkaku(names.Club[0]));
  }
}

void ClearShoujouTeamVars(int32_t shumoku) {
  const TypTeamShumoku *rec = TeamRecord(shumoku);
  if (!rec)
    return;
  // Goes by the event's division list and not by a team's, so divisions a particular team lacks
  // are emptied as well.
  for (int32_t d = 0; d < rec->Waku.Count && d < rec->Waku.Name.size(); ++d)
    SetVariable(QStringLiteral("&.") + rec->Waku.Name.at(d), QString());
}
