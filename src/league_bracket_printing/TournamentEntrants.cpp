// What a bracket page prints for an entrant slot: names, clubs, groups, team
// texts, draw records and the numbers beside the slot.
#include "league_bracket_printing/EntrantWording.h"
#include "league_bracket_printing/TournamentPageParts.h"
#include "platform/Codec.h"
#include "platform/PrintDevice.h"
#include "platform/TextUtil.h"
#include "print_library/PrintLib.h"
#include "print_library/PrintStyle.h"
#include "results/SankashaRef.h"
#include "shared/dModInsatsu.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"
#include "tournament_data/Common.h"
#include "tournament_data/Cyusen.h"
#include "tournament_data/EntryName.h"
#include "tournament_data/ModTaikai.h"

#include <cmath>

namespace tournament_page {

namespace {

const QString Gothic = platform::GothicFace;

// SetTournamentColumns puts the name between x 0 and 1 and the club between 2 and 3 on either
// side, so the column helpers need no case for the side.
float X(int32_t side, int32_t j) { return ColumnX(side, j); }

void NameColumn(int32_t side, float top, float height, float width, float pitch, const QString &t) {
  PrintMoji(X(side, 0), top, height, width, pitch, X(side, 1), t);
}

void ClubColumn(int32_t side, float top, float height, float width, const QString &t) {
  PrintMoji(X(side, 2), top, height, width, 0, X(side, 3), t);
}

// Bold Gothic for a club of the select list around one text; the print font
// afterwards.
template <typename Draw> void WithSelectList(const QString &club, const QString &group, Draw draw) {
  // Weight and font set below last until this scope ends, so draw has to run inside it. The list
  // is asked for club and group joined without a separator, before brackets or a club number are
  // added.
  const PrintStyleScope select;
  if (IsInSelectList(club + group)) {
    BoldStyle = 900;
    SetFont(Gothic);
  }
  draw();
}

QString Bracketed(const QString &t) { return QStringLiteral("（") + t + QStringLiteral("）"); }

// A whole number as VB's "####" shows it: nothing for 0.
QString NumberText(double v) {
  const int32_t n = platform::RoundToLong(v);
  return n == 0 ? QString() : QString::number(n);
}

// Text2 to Text5 stand above the slot line and Text6 to Text9 below it, each half as name, club,
// second name, second club.
void DrawRecordSlot(const PageSetup &ps, const TypCyusen &c, int32_t side, float y) {
  const float h = 0.9f * ps.nameHeight;
  const QString &d1 = c.Text2, &d2 = c.Text3, &d3 = c.Text4, &d4 = c.Text5;
  const QString &d5 = c.Text6, &d6 = c.Text7, &d7 = c.Text8, &d8 = c.Text9;
  // The upper half grows upwards, so a second name moves its start; the lower half grows down from
  // l. With h = 10 a single upper name stands at y - 11, two stand at y - 22 and y - 12, and the
  // lower half starts at y + 1 either way.
  const float u = d3.isEmpty() ? y - 1.1f * h : y - 2.2f * h;
  const float l = y + 0.1f * h;
  // A club shared by both names is printed once, moved down 0.55 of a line to stand between them.
  const float uc = d4 == d2 ? u + 0.55f * h : u;
  const float lc = d8 == d6 ? l + 0.55f * h : l;
  NameColumn(side, u, h, h, ps.namePitch, d1);
  NameColumn(side, l, h, h, ps.namePitch, d5);
  if (!d2.isEmpty())
    ClubColumn(side, uc, h, h, Bracketed(d2));
  if (!d6.isEmpty())
    ClubColumn(side, lc, h, h, Bracketed(d6));
  if (!d3.isEmpty())
    NameColumn(side, u + h, h, h, ps.namePitch, d3);
  if (!d7.isEmpty())
    NameColumn(side, l + h, h, h, ps.namePitch, d7);
  if (!d3.isEmpty()) {
    if (d4 != d2)
      ClubColumn(side, uc + h, h, h, Bracketed(d4));
    if (d8 != d6)
      ClubColumn(side, lc + h, h, h, Bracketed(d8));
  }
}

// Splits "a／b／c" into up to three groups; a missing one repeats the one
// before.
void SplitGroups(QString &g1, QString &g2, QString &g3) {
  const QString slash = QStringLiteral("／");
  // "a／b" gives a, b, b and "a" gives a, a, a. A third slash is not split: "a／b／c／d" leaves "c／d"
  // in g3.
  qsizetype p = g1.indexOf(slash);
  if (p < 0) {
    g2 = g1;
    g3 = g2;
    return;
  }
  // g2 has to be taken before g1 is cut, because p points into the uncut text.
  g2 = g1.mid(p + 1);
  g1 = g1.left(p);
  p = g2.indexOf(slash);
  if (p < 0) {
    g3 = g2;
    return;
  }
  g3 = g2.mid(p + 1);
  g2 = g2.left(p);
}

// "Ａ－１" becomes "Ａ－１位", "１２Ｗ" "１２勝者", "１２Ｌ" "１２敗者"; the
// event prefix before "：" is dropped while the entries refer to one event
// only.
QString WordReference(const QString &t, int32_t refMode, bool place) {
  // Without a colon, or with refMode 2 or more, colon is -1 and mid(0) keeps the whole text. With
  // refMode 1, "Ｘ：Ａ－１" becomes "Ａ－１位".
  const qsizetype colon = refMode < 2 ? t.indexOf(u'：') : -1;
  const QString rest = t.mid(colon + 1);
  if (place)
    return rest + QStringLiteral("位");
  return WordWinLoss(t, colon + 1);
}

// A team text that is an entry code such as "A-1" or "B-12".
bool IsEntryCode(const QString &c1) {
  if (c1.isEmpty())
    return false;
  // Positions past the end read as a blank, so a short text fails the hyphen test instead of
  // reading outside the string.
  auto narrowAt = [&c1](qsizetype i) {
    return i < c1.size() ? platform::ToNarrow(c1.mid(i, 1)) : QStringLiteral(" ");
  };
  // "*" marks a failed text, as it lies outside both ranges tested at the end. "AB-3" passes with
  // its hyphen at index 2, a final digit and a leading A; a worded reference such as "Ａ－１位" fails
  // on its last character.
  QString code = narrowAt(0);
  if (narrowAt(1) != QStringLiteral("-") && narrowAt(2) != QStringLiteral("-"))
    code = QStringLiteral("*");
  else if (!platform::IsNumeric(platform::ToNarrow(c1.right(1))))
    code = QStringLiteral("*");
  const char16_t ch = code.size() == 1 ? code.at(0).unicode() : 0;
  return (ch >= u'A' && ch <= u'Z') || (ch >= u'1' && ch <= u'9');
}

} // namespace

namespace {

// What an entrant slot prints: the texts of up to three players, their clubs
// and groups, and the entry behind the slot (for its club number; -1 for none).
struct EntrantTexts {
  QString N1, N2, N3, C1, C2, C3, G1, G2, G3;
  // Index into ev.Sankasha; it can differ from the slot's who when the event has a
  // ShinshutsuCount.
  int32_t entry = -1;
};

// who indexes Shinshutsusha when ShinshutsuCount is not 0, otherwise Sankasha. Nobody, or an index
// out of range, leaves E and the groups empty and entry at -1.
EntrantTexts ResolveEntrant(const PageSetup &ps, int32_t who, const EntrantStyle &style) {
  const TypShumoku &ev = *ps.ev;
  EntrantTexts t;
  QString &N1 = t.N1, &N2 = t.N2, &N3 = t.N3, &C1 = t.C1, &C2 = t.C2, &C3 = t.C3;
  QString &G1 = t.G1, &G2 = t.G2, &G3 = t.G3;
  int32_t &entry = t.entry;
  QString E;
  // The entrant's text and groups.
  if (who == Nobody) {
  } else if (ev.ShinshutsuCount != 0) {
    // Both the stored count and the list length are limits, so a count larger than the list cannot
    // index past its end.
    if (who >= 0 && who < std::min<int32_t>(ev.ShinshutsuCount, int32_t(ev.Shinshutsusha.size()))) {
      const TypKesshouShinshutsusha &f = ev.Shinshutsusha.at(who);
      E = f.Hyouji;
      G1 = f.Group;
      entry = f.Sankasha;
    }
  } else {
    if (who >= 0 && who < std::min<int32_t>(ev.SankashaCount, int32_t(ev.Sankasha.size()))) {
      const TypSankasha &s = ev.Sankasha.at(who);
      QString extra, group;
      // A group that comes back with the resolved reference takes precedence over the entrant's
      // own.
      E = ResolveEntrantRef(s.Hyouji, ps.shumoku, who, extra, group);
      G1 = group.isEmpty() ? s.Group : group;
      entry = who;
    }
  }
  SplitGroups(G1, G2, G3);

  // Names and clubs.
  SplitEntryName3(E, TournamentInsatsu.Narabi, N1, N2, N3, C1, C2, C3);
  if (Bilingual != 0) {
    FormatPairNames(N1, N2, C1, C2);
  } else if (KanaKanji) {
    N1 = LookupEnglishName(N1);
    N2 = LookupEnglishName(N2);
    N3 = LookupEnglishName(N3);
  }
  for (QString *c : {&C1, &C2, &C3}) {
    *c = TrimBlanks(*c);
    // "学校" is two characters, so this turns "Ａ中学校" into "Ａ中". Blanks must be trimmed first or the
    // ending would not match. The club comparisons and select list tests that follow see the
    // shortened text.
    if (CutGakkou && c->endsWith(QStringLiteral("学校")))
      c->chop(2);
  }

  if (style.wordReferences && ps.wordReferences) {
    // A reference may sit in the club or in the name. Either way it ends up in C1 with N1 empty,
    // which is what sends it to the team and reference branch of DrawEntrantClubs.
    if (N1.isEmpty() && !C1.isEmpty()) {
      if (C1.contains(u'－'))
        C1 = WordReference(C1, ps.refMode, true);
      else if (EndsInWinLoss(C1))
        C1 = WordReference(C1, ps.refMode, false);
    } else if (!N1.isEmpty() && C1.isEmpty() && N1.contains(u'：')) {
      C1 = WordReference(N1, ps.refMode, !EndsInWinLoss(N1));
      N1.clear();
    }
  }

  return t;
}

// The tops of an entrant's lines about the slot's line y (mm); the letters are
// those of the layout's formulas.
struct EntrantLines {
  bool trio = false;
  bool grouped = false;  // the entrant has a group: names and clubs on lines of their own
  float firstTop = 0;    // E1: the first line of an entrant without a group
  float groupedSize = 0; // S: the size of a grouped entrant's texts
  float nameTop1 = 0;    // t1, t2: the names of a grouped entrant
  float nameTop2 = 0;
  float clubLine = 0, clubLine2 = 0, groupTop1 = 0, groupTop2 = 0;
  float groupedWidth = 0, groupSize = 0;
};

// Computes the line tops once so that DrawEntrantNames and DrawEntrantClubs agree on them. Tops
// that do not apply to the entrant's layout stay 0.
EntrantLines PlaceEntrant(const PageSetup &ps, const EntrantTexts &t, float y,
                          const EntrantStyle &style) {
  const TypShumoku &ev = *ps.ev;
  const float H = ps.nameHeight, H2 = ps.groupHeight;
  const QString &N2 = t.N2, &C1 = t.C1, &C2 = t.C2, &G1 = t.G1, &G2 = t.G2;
  EntrantLines l;
  // Line tops.
  l.trio = ev.Kind == QStringLiteral("３人");
  l.grouped = !G1.isEmpty();
  l.firstTop = N2.isEmpty() ? y - 0.5f * H : y - 1.1f * H;
  float &groupedSize = l.groupedSize, &nameTop1 = l.nameTop1, &nameTop2 = l.nameTop2,
        &clubLine = l.clubLine, &clubLine2 = l.clubLine2;
  float &groupTop1 = l.groupTop1, &groupTop2 = l.groupTop2;
  groupedSize = H2;
  if (l.grouped) {
    // Name above the slot line, club below it, with the group beside the name.
    if (N2.isEmpty()) {
      nameTop1 = y - 1.1f * H2;
      clubLine = nameTop1 + 1.2f * H2;
      groupTop1 = nameTop1;
    } else if (C1 == C2) {
      nameTop1 = y - 1.7f * H2;
      nameTop2 = nameTop1 + 1.2f * H2;
      clubLine = nameTop2 + 1.2f * H2;
      // Equal groups are printed once, halfway between the two names; different ones stand beside
      // their own names.
      groupTop1 = G1 != G2 ? nameTop1 : nameTop1 + 0.6f * H2;
      groupTop2 = nameTop2;
    } else {
      // Four lines: name, club, name, club; smaller when they would not fit the
      // row.
      groupedSize = 4.8f * H2 <= TournamentRowPitch ? H2 : 0.75f * H2;
      nameTop1 = y - 2.3f * groupedSize;
      clubLine = nameTop1 + 1.2f * groupedSize;
      nameTop2 = nameTop1 + 2.4f * groupedSize;
      clubLine2 = nameTop1 + 3.6f * groupedSize;
      groupTop1 = nameTop1;
      groupTop2 = nameTop2;
    }
  }
  // In the play-off block every text of a grouped player is square at the name
  // size.
  l.groupedWidth = style.playOff ? groupedSize : H2;
  // This differs from H2 just in the reduced four-line case: with H2 = 4 the play-off uses 3, a
  // bracket slot keeps 4.
  l.groupSize = style.playOff ? groupedSize : H2;

  return l;
}

// t is not const because a second name that is a lone "&" is cleared here. DrawEntrantClubs relies
// on that to leave out the second club, so it has to run afterwards.
void DrawEntrantNames(const PageSetup &ps, EntrantTexts &t, const EntrantLines &l, int32_t side,
                      float y, const EntrantStyle &style) {
  const float H = ps.nameHeight, H3 = ps.trioHeight, P = ps.namePitch;
  QString &N1 = t.N1, &N2 = t.N2, &N3 = t.N3, &C1 = t.C1, &C2 = t.C2, &C3 = t.C3;
  QString &G1 = t.G1, &G2 = t.G2, &G3 = t.G3;
  const bool trio = l.trio, grouped = l.grouped;
  const float firstTop = l.firstTop, groupedSize = l.groupedSize, nameTop1 = l.nameTop1,
              nameTop2 = l.nameTop2;
  const float groupTop1 = l.groupTop1, groupTop2 = l.groupTop2;
  const float groupedWidth = l.groupedWidth, groupSize = l.groupSize;
  // Name lines.
  if (N2.trimmed() == QStringLiteral("&"))
    N2.clear();
  const QString *names[3] = {&N1, &N2, &N3};
  const QString *clubs[3] = {&C1, &C2, &C3};
  const QString *groups[3] = {&G1, &G2, &G3};
  for (int32_t i = 0; i < 3; ++i) {
    const QString &n = *names[i];
    // The first player is not skipped when the name is empty, so that a grouped entrant without a
    // name still gets its group printed below.
    if (i > 0 && n.isEmpty())
      continue;
    {
      // The other-event colour ends with the name.
      const PrintStyleScope colour;
      if (style.otherEventColours && ps.markOtherEvents && !n.isEmpty())
        SetOtherEventColour(GetOtherShumokuMark(n));
      WithSelectList(*clubs[i], *groups[i], [&] {
        if (trio || i == 2) {
          const float tops[3] = {y - 1.7f * H3, y - 0.5f * H3, y + 0.7f * H3};
          NameColumn(side, tops[i], H3, H, P, n);
        } else if (!grouped) {
          NameColumn(side, i == 0 ? firstTop : firstTop + 1.2f * H, H, H, P, n);
        } else {
          NameColumn(side, i == 0 ? nameTop1 : nameTop2, groupedSize, groupedWidth, i == 0 ? P : 0,
                     n);
        }
      });
    }
    // Groups are drawn after the style scopes have closed, so neither the other-event colour nor
    // the select list's bold reaches them. A trio's groups are not printed; they just count for
    // the select list.
    if (grouped && !trio) {
      if (i == 0)
        ClubColumn(side, groupTop1, groupSize, groupSize, Bracketed(G1));
      else if (i == 1 && !((G1 == G2 && C1 == C2) || G2.isEmpty()))
        ClubColumn(side, groupTop2, groupSize, groupSize, Bracketed(G2));
    }
  }
}

// Three layouts: a trio, an entrant with a name, and one whose text is all in C1, which is a team
// or an open reference.
void DrawEntrantClubs(const PageSetup &ps, const EntrantTexts &t, const EntrantLines &l,
                      int32_t side, float y, const EntrantStyle &style) {
  const TypShumoku &ev = *ps.ev;
  const float H = ps.nameHeight, H2 = ps.groupHeight, H3 = ps.trioHeight;
  const QString &N1 = t.N1, &N2 = t.N2, &C1 = t.C1, &C2 = t.C2, &C3 = t.C3;
  const QString &G1 = t.G1, &G2 = t.G2, &G3 = t.G3;
  const int32_t entry = t.entry;
  const bool trio = l.trio, grouped = l.grouped;
  const float firstTop = l.firstTop, groupedSize = l.groupedSize, clubLine = l.clubLine,
              clubLine2 = l.clubLine2;
  const float groupedWidth = l.groupedWidth;
  const QString *clubs[3] = {&C1, &C2, &C3};
  const QString *groups[3] = {&G1, &G2, &G3};
  // Club number: the run number within the club.
  QString Q;
  // entry may come from a finalist's Sankasha field, so its range is checked again here. A ClubSeq
  // of 3 gives " 3", printed inside the brackets after the club.
  if (ShozokuNaiJunban && entry >= 0 &&
      entry < std::min<int32_t>(ev.SankashaCount, int32_t(ev.Sankasha.size())) &&
      ev.Sankasha.at(entry).ClubSeq > 0)
    Q = QStringLiteral(" ") + QString::number(ev.Sankasha.at(entry).ClubSeq);

  if (trio) {
    // One shared club is printed once on the middle line, and the first player's group decides its
    // select list style.
    if (C1 == C2 && C2 == C3) {
      if (!C1.isEmpty())
        WithSelectList(C1, G1, [&] { ClubColumn(side, y - 0.5f * H3, H3, H2, Bracketed(C1 + Q)); });
    } else {
      const float tops[3] = {y - 1.7f * H3, y - 0.5f * H3, y + 0.5f * H3};
      for (int32_t i = 0; i < 3; ++i)
        if (!clubs[i]->isEmpty())
          WithSelectList(*clubs[i], *groups[i],
                         [&] { ClubColumn(side, tops[i], H3, H2, Bracketed(*clubs[i] + Q)); });
    }
  } else if (!N1.isEmpty()) {
    if (!C1.isEmpty()) {
      // A club shared by an ungrouped pair starts at y - 1.1 H + 0.6 H = y - 0.5 H, centred on the
      // slot line between the two names.
      WithSelectList(C1, G1, [&] {
        const QString t = Bracketed(C1 + Q);
        if (grouped)
          NameColumn(side, clubLine, groupedSize, groupedWidth, 0, t);
        else
          ClubColumn(side, C1 != C2 ? firstTop : firstTop + 0.6f * H, H, H, t);
      });
      // The grouped case may use clubLine2 because PlaceEntrant sets it under the same condition:
      // a second name and two different clubs.
      if (!N2.isEmpty() && C1 != C2)
        WithSelectList(C2, G2, [&] {
          if (grouped)
            NameColumn(side, clubLine2, groupedSize, groupedWidth, 0, Bracketed(C2));
          else
            ClubColumn(side, firstTop + 1.2f * H, H, H, Bracketed(C2));
        });
    }
  } else if (!C1.isEmpty()) {
    // A team, or a reference that is not decided yet.
    const bool team = ev.Kind == QStringLiteral("団体") || IsOption(QStringLiteral("(TEAM)"));
    // The play-off block has just the left side's columns, so side 0 is used throughout.
    if (style.playOff) {
      if (!team)
        PrintMoji(X(0, 3) - C1.size() * H / 2 - 1.5f * H, firstTop, H, H, H, 0,
                  QStringLiteral("(") + C1 + QStringLiteral(")"));
      else
        WithSelectList(C1, G1, [&] { PrintMoji(X(0, 2), firstTop, H, H, 0, X(0, 3), C1); });
    } else if (!team) {
      // The text ends at the column edge next to the bracket lines on the left and starts at that
      // edge on the right. Each byte counts as H / 2 and the brackets as 2 bytes: 6 bytes with H =
      // 4 start 16 before X(0, 3).
      const float x = side == 0 ? X(0, 3) - (LenByte(C1 + Q) + 2) * H / 2 : X(1, 0);
      PrintMoji(x, firstTop, H, H, H, 0, QStringLiteral("(") + C1 + Q + QStringLiteral(")"));
    } else if (IsEntryCode(C1)) {
      // An entry code keeps a gap of H to the edge: "A-12" with H = 4 starts 8 + 4 = 12 before
      // X(0, 3).
      const float x = side == 0 ? X(0, 3) - LenByte(C1) * H / 2 - H : X(1, 0) + H;
      PrintMoji(x, firstTop, H, H, H, 0, C1);
    } else if (side == 0) {
      PrintMoji(X(0, 2), firstTop, H, H, 0, X(0, 3), C1 + Q);
    } else {
      // On the right the team starts at the inner edge, where names would stand, and gets the
      // width of the left side's club column.
      PrintMoji(X(1, 0), firstTop, H, H, 0, X(1, 0) + X(0, 3) - X(0, 2), C1 + Q);
    }
  }
}

} // namespace

// Resolves the texts, places the lines, then draws names before clubs. With the 抽選 option a draw
// record found for rank replaces all of this; without one the entrant is drawn as usual.
void DrawEntrant(const PageSetup &ps, int32_t who, int32_t rank, int32_t side, float y,
                 const EntrantStyle &style) {
  const TypShumoku &ev = *ps.ev;
  if (style.drawRecord && IsOption(QStringLiteral("抽選"))) {
    const int32_t d = FindCyusen(ev.Ryakugou, rank);
    if (d >= 0 && d < Cyusen.size()) {
      DrawRecordSlot(ps, Cyusen.at(d), side, y);
      return;
    }
  }
  EntrantTexts t = ResolveEntrant(ps, who, style);
  const EntrantLines lines = PlaceEntrant(ps, t, y, style);
  DrawEntrantNames(ps, t, lines, side, y, style);
  // Team texts and references are held in C1, so with ShozokuHyouji off they are left out along
  // with the clubs.
  if (ShozokuHyouji)
    DrawEntrantClubs(ps, t, lines, side, y, style);
}

void DrawSlotNumbers(const PageSetup &ps, const TypTournamentShiai &node, int32_t side, float y,
                     bool entrantDrawn) {
  // Only first-round nodes, at level 0, have an entrant slot to number.
  if (node.HyoujiLevel != 0)
    return;
  const float H = ps.nameHeight;
  // HyoujiIchi counts from 0, so 2 prints "3 ブロック". The slot number below can still follow.
  if (!entrantDrawn && TournamentInsatsu.TopN > 0) {
    // The slot stands for a block whose winner is not known yet.
    const QString t = NumberText(double(node.HyoujiIchi) + 1) + QStringLiteral(" ブロック");
    const float x = side == 0 ? X(0, 3) - 6.5f * H : X(1, 0) + H;
    PrintMoji(x, y - 0.5f * H, H, H, 0, 0, t);
  }
  if (!SeedHyouji && !JunbanHyouji && !ShozokuNaiJunban)
    return;
  QString t;
  if (JunbanHyouji)
    t = NumberText(double(node.HyoujiIchi) + 1);
  // The seed number replaces the running number when both are on, even when a Rank of 0 leaves
  // nothing to print. ShozokuNaiJunban alone also leaves t empty, since that number is printed
  // with the club.
  if (SeedHyouji)
    t = NumberText(node.Rank);
  if (t.isEmpty())
    return;
  // The number stands outside the columns and moves left by 0.2 H per digit to stay about centred.
  // With H = 5 two digits start 7 before X(0, 0) on the left, or 1 after X(1, 3) on the right.
  const float n = float(t.size());
  const float x = side == 0 ? X(0, 0) - H - 0.2f * n * H : X(1, 3) + 0.6f * H - 0.2f * n * H;
  PrintMoji(x, y - 0.4f * H, 0.8f * H, 0.8f * H, 0.8f * H, 0, t);
}

} // namespace tournament_page
