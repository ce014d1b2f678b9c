/*
 * Takes comma-separated display texts apart into names and clubs, and supplies the comparing,
 * selecting and formatting of names, scores and counts. The number of fields alone decides how a
 * text is read; a single field goes through one shared team reading, which also depends on the
 * program options and the kind of draw. The search for a player's other event builds on the pair
 * splitter, and the blank-insensitive comparisons build on one common key.
 */
#include "tournament_data/EntryName.h"

#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"
#include "tournament_data/Common.h"
#include "tournament_data/ModTaikai.h"

namespace {

// A one-field text: a team. Under "(TEAM)" (not while a league table is drawn) it is the team
// name with its club in full-width parentheses; otherwise the whole text is the club.
void SplitTeam(const QString &text, const QString &field, QString &name1, QString &club1) {
  const QString s = TrimBlanks(field);
  name1.clear();
  club1 = s;
  if (!IsOption(QStringLiteral("(TEAM)")) || DrawKind == QStringLiteral("L"))
    return;
  name1 = s;
  club1.clear();
  const qsizetype p = text.indexOf(u'（');
  if (p < 0)
    return;
  // Cut from the whole text, not the trimmed field. "Ａ（Ｂ）" has p = 1 and size 4, so the name is
  // "Ａ" and the club is 4 - 1 - 2 = 1 character, "Ｂ".
  name1 = text.left(p);
  // The club runs to the character before the last; nothing when "（" is the last character.
  const qsizetype len = text.size() - p - 2;
  club1 = len > 0 ? text.mid(p + 1, len) : QString();
}

QStringList Fields(const QString &text) {
  // Splitting an empty text would give one empty field; the test makes it count as no fields.
  return text.isEmpty() ? QStringList() : text.split(u',');
}

} // namespace

void SplitEntryName3(const QString &text, const QString &, QString &name1, QString &name2,
                     QString &name3, QString &club1, QString &club2, QString &club3) {
  const QStringList f = Fields(text);
  // Gives "" past the end, so a text short of its last club shares the case of the full one.
  auto at = [&f](int i) { return i < f.size() ? f.at(i) : QString(); };
  // The text must not be one of the outputs: SplitTeam reads it again after they are cleared.
  name1.clear();
  name2.clear();
  name3.clear();
  club1.clear();
  club2.clear();
  club3.clear();
  switch (f.size()) {
  case 0:
  case 1:
    SplitTeam(text, at(0), name1, club1);
    break;
  case 2:
    name1 = f.at(0);
    club1 = f.at(1);
    break;
  case 3: // a pair short of its second club
  case 4:
    name1 = at(0);
    name2 = at(1);
    club1 = at(2);
    club2 = at(3);
    break;
  default: // five fields: a trio short of its third club
    name1 = at(0);
    name2 = at(1);
    name3 = at(2);
    club1 = at(3);
    club2 = at(4);
    club3 = at(5);
    break;
  }
}

void SplitEntryName2(const QString &text, const QString &, QString &name1, QString &name2,
                     QString &club1, QString &club2) {
  const QStringList f = Fields(text);
  auto at = [&f](int i) { return i < f.size() ? f.at(i) : QString(); };
  name1.clear();
  name2.clear();
  club1.clear();
  club2.clear();
  switch (f.size()) {
  case 0:
    break;
  case 1:
    SplitTeam(text, f.at(0), name1, club1);
    break;
  case 2:
    name1 = f.at(0);
    club1 = f.at(1);
    break;
  // Only the first four fields are used. A six-field trio would give its third name as the first
  // club, so trios need SplitEntryName3.
  default: // three fields: a pair short of its second club
    name1 = at(0);
    name2 = at(1);
    club1 = at(2);
    club2 = at(3);
    break;
  }
}

// The first matching entry in event order decides: a player in a singles and a later doubles event
// gets "S". The name must not be empty, because the empty second name of a singles entry would
// match it.
QString GetOtherShumokuMark(const QString &name) {
  const int32_t events = std::min<int32_t>(Taikai.ShumokuCount, int32_t(Taikai.Shumoku.size()));
  for (int32_t e = 0; e < events; ++e) {
    if (e == InsatsuShumoku)
      continue;
    const TypShumoku &ev = Taikai.Shumoku.at(e);
    const int32_t n = std::min<int32_t>(ev.SankashaCount, int32_t(ev.Sankasha.size()));
    for (int32_t k = 0; k < n; ++k) {
      QString extra, group;
      const QString &hyouji = ev.Sankasha.at(k).Hyouji;
      // With a resolver set, its text for entry k of event e is split instead of the stored one.
      const QString t =
          SankashaRefResolver ? SankashaRefResolver(hyouji, e, k, extra, group) : hyouji;
      QString n1, n2, c1, c2;
      SplitEntryName2(t, QStringLiteral("並列"), n1, n2, c1, c2);
      if (n1 != name && n2 != name)
        continue;
      if (ev.Kind == QStringLiteral("単"))
        return QStringLiteral("S");
      if (ev.Kind == QStringLiteral("複"))
        return ev.Sex == QStringLiteral("混合") ? QStringLiteral("X") : QStringLiteral("D");
      return QString();
    }
  }
  return QString();
}

bool IsInSelectList(const QString &name) {
  const QString n = NameKey(name);
  if (n.isEmpty() || SelectList.isEmpty())
    return false;
  QString list = SelectList;
  // Both comma forms separate items; the work is done on a copy, so SelectList keeps its own form.
  list.replace(u',', u'、');
  for (const QString &item : list.split(u'、'))
    if (n.contains(item))
      return true;
  return false;
}

QString GetArrayItem(const QStringList &list, int32_t i) {
  return i >= 0 && i < list.size() ? list.at(i) : QString();
}

QString NameKey(QString name) {
  name.remove(u' ');
  name.remove(u'　');
  return name;
}

bool IsSameName(const QString &a, const QString &b) { return NameKey(a) == NameKey(b); }

QString CutAtBracket(const QString &s) {
  qsizetype p = s.indexOf(u'[');
  if (p < 0)
    p = s.indexOf(u'［');
  return p < 0 ? s : s.left(p);
}

void SwapHyphenParts(const QString &in1, const QString &in2, const QString &in3, const QString &in4,
                     const QString &in5, QString &out1, QString &out2, QString &out3, QString &out4,
                     QString &out5) {
  auto swap = [](const QString &s) {
    const qsizetype p = s.indexOf(u'-');
    // Cuts at the first hyphen: "21-15" becomes "15-21". A text that starts with a hyphen has no
    // left score and stays as it is.
    return p >= 1 ? s.mid(p + 1) + u'-' + s.left(p) : s;
  };
  // Worked out before any output is written: an output may be one of the inputs.
  const QString r[5] = {swap(in1), swap(in2), swap(in3), swap(in4), swap(in5)};
  out1 = r[0];
  out2 = r[1];
  out3 = r[2];
  out4 = r[3];
  out5 = r[4];
}

QString FormatKaisuMark(int32_t n) {
  if (n <= 0)
    return QString();
  // 0xFF10 is the full-width zero, so 3 gives U+FF13, "３".
  if (n <= 9)
    return QString(QChar(char16_t(0xFF10 + n)));
  if (n <= 98)
    return QString::number(n);
  return QStringLiteral("Ｘ");
}

QString LookupEnglishName(const QString &) { return QString(); }

void FormatPairNames(QString &name1, QString &name2, QString &club1, QString &club2) {
  // Both lookups come first, while the names are still bare; below they take on clubs and are
  // joined.
  const QString english1 = LookupEnglishName(name1);
  const QString english2 = LookupEnglishName(name2);
  if (name2.isEmpty()) {
    name2 = english1;
    club2 = club1;
    return;
  }
  // Differing clubs move into the names, as in "Ａ (Ｃ ) & Ｂ (Ｄ )", and the club outputs are
  // emptied; a shared club stays in both.
  if (club1 != club2) {
    name1 = name1 + QStringLiteral(" (") + club1 + QStringLiteral(" )");
    name2 = name2 + QStringLiteral(" (") + club2 + QStringLiteral(" )");
    club1.clear();
    club2.clear();
  }
  name1 = name1 + QStringLiteral(" & ") + name2;
  name2 = english1 + QStringLiteral(" & ") + english2;
}
