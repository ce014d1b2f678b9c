/*
 * Builds the shared record TeamShiaiMeisai for one individual match of a team tie, turned so that
 * the chosen side stands on the left. A call by tie number text is checked and converted to a
 * 0-based index, the event is looked up, and the overload taking the event does the work. That
 * overload takes line-up positions from TeamShiaiOffset, so SetTeamShiaiIndex must have run for
 * the same event first. Names and results are copied, scores are turned, retirement marks are
 * applied and the scores are then aligned, in that order.
 */
#include "team_results/TeamMeisai.h"

#include "platform/TextUtil.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "tournament_data/Common.h"

#include <algorithm>

const TypTeamShumoku *TeamEventAt(int32_t teamShumoku) {
  // The stored count and the list length are separate values; the smaller one bounds the index so
  // that at() stays in range.
  const int32_t n = std::min<int32_t>(TeamTaikai.ShumokuCount, int32_t(TeamTaikai.Shumoku.size()));
  if (teamShumoku < 0 || teamShumoku >= n)
    return nullptr;
  return &TeamTaikai.Shumoku.at(teamShumoku);
}

const TypTeamShumoku *CurrentTeamEvent() { return TeamEventAt(CurTeamShumoku); }

namespace {

int32_t KouseiHeld(const TypTeamShumoku &ev) {
  return std::clamp<int32_t>(ev.KouseiCount, 0, int32_t(ev.Kousei.size()));
}

const TypTeamBlock *BlockOf(const TypTeamShumoku &ev, int32_t block) {
  const int32_t n = std::min<int32_t>(ev.BlockCount, int32_t(ev.Block.size()));
  if (block < 0 || block >= n)
    return nullptr;
  return &ev.Block.at(block);
}

// The players of line-up `order` of team `team`; null when the event has no such line-up.
const QStringList *LineUp(const TypTeamShumoku &ev, int32_t team, int32_t order) {
  const int32_t teams = std::min<int32_t>(ev.TeamCount, int32_t(ev.Team.size()));
  if (team < 0 || team >= teams)
    return nullptr;
  const TypTeam &t = ev.Team.at(team);
  const int32_t orders = std::min<int32_t>(t.OrderCount, int32_t(t.Order.size()));
  if (order < 0 || order >= orders)
    return nullptr;
  return &t.Order.at(order).Senshu;
}

// A short line-up gives empty names rather than reading past its end.
QString Player(const QStringList *lineUp, int32_t pos) {
  if (lineUp == nullptr || pos < 0 || pos >= lineUp->size())
    return QString();
  return lineUp->at(pos);
}

QString UpperAscii(QString s) {
  for (QChar &c : s)
    if (c >= u'a' && c <= u'z')
      c = QChar(char16_t(c.unicode() - u'a' + u'A'));
  return s;
}

// A retirement mark (X, x, Ｘ or ｘ) in a score names the left side, or the right side when it
// ends the score; the first marked game of a side keeps its points, later ones are emptied, and
// the opponent's games won are lowered by the number of marked games.
void ApplyRetirements() {
  TypTeamShiaiMeisai &m = TeamShiaiMeisai;
  m.KikenSide.clear();
  int32_t right = 0, left = 0;
  for (QString &score : m.Score) {
    // Narrowing and upper-casing come first, so that one test for X covers all four written forms.
    const QString t = TrimBlanks(UpperAscii(platform::ToNarrow(score)));
    if (!t.contains(u'X'))
      continue;
    // The reference picks the counter of the retiring side: "15-21X" counts for the right, while
    // an X at any other place counts for the left.
    int32_t &count = t.endsWith(u'X') ? right : left;
    ++count;
    // The first marked "15-21X" becomes "15-21"; a second one for the same side becomes empty.
    // Unmarked scores keep their original text.
    score = count > 1 ? QString() : QString(t).remove(u'X');
  }
  // Rewrites the games won in full width: 2 games with one marked game become １.
  auto lower = [](QString &games, int32_t by) {
    const double won = platform::LeadingNumber(platform::ToNarrow(games));
    games = platform::ToWide(QString::number(platform::RoundToLong(won - by)));
  };
  if (right > 0) {
    // The right side retired, so the left side's games, index 0, are lowered.
    lower(m.GameKachi[0], right);
    m.KikenSide = QStringLiteral("右");
  }
  if (left > 0) {
    lower(m.GameKachi[1], left);
    m.KikenSide = QStringLiteral("左");
  }
}

} // namespace

void SetTeamShiaiIndex() {
  if (const TypTeamShumoku *ev = CurrentTeamEvent())
    SetTeamShiaiIndex(*ev);
}

// Keeps a running sum of the players each match takes, storing it before the match's own players
// are added. Kinds "単", "３", "単" give the positions 0, 1 and 4. Entries beyond the event's matches
// keep their old values; the fill refuses such match numbers before reading them.
void SetTeamShiaiIndex(const TypTeamShumoku &ev) {
  const int32_t n = std::min<int32_t>(KouseiHeld(ev), TeamShiaiOffsetMax);
  int32_t pos = 0;
  for (int32_t i = 0; i < n; ++i) {
    TeamShiaiOffset[i] = pos;
    const QString &kind = ev.Kousei.at(i).Kind;
    pos += kind == QStringLiteral("単") ? 1 : 2;
    if (kind == QStringLiteral("３"))
      pos += 1;
  }
}

void SetTeamShiaiMeisai(int32_t block, int32_t shiai, int32_t leftSide, int32_t rightSide) {
  if (!platform::IsNumeric(TeamShiaiNo))
    return;
  const TypTeamShumoku *ev = CurrentTeamEvent();
  if (ev == nullptr)
    return;
  const TypTeamBlock *blk = BlockOf(*ev, block);
  if (blk == nullptr)
    return;
  const double no = platform::ParseNumber(TeamShiaiNo);
  // Only the upper bound is tested here, before the conversion to an integer; a number such as 0
  // becomes index -1, which the fill refuses.
  if (no > double(blk->Taisen.size()))
    return;
  FillTeamShiaiMeisai(block, platform::RoundToLong(no - 1), shiai, leftSide, rightSide);
}

bool FillTeamShiaiMeisai(int32_t block, int32_t taisen, int32_t shiai, int32_t leftSide,
                         int32_t rightSide) {
  const TypTeamShumoku *ev = CurrentTeamEvent();
  return ev != nullptr && FillTeamShiaiMeisai(*ev, block, taisen, shiai, leftSide, rightSide);
}

bool FillTeamShiaiMeisai(const TypTeamShumoku &ev, int32_t block, int32_t taisen, int32_t shiai,
                         int32_t leftSide, int32_t rightSide) {
  const TypTeamBlock *blk = BlockOf(ev, block);
  // This and the next three checks come before the first write, so a false return leaves the
  // earlier record and CurTeamTaisen as they were.
  if (blk == nullptr || taisen < 0 || taisen >= blk->Taisen.size())
    return false;
  if (shiai < 0 || shiai >= std::min<int32_t>(KouseiHeld(ev), TeamShiaiOffsetMax))
    return false;
  if (leftSide < 0 || leftSide > 1 || rightSide < 0 || rightSide > 1)
    return false;
  const TypTeamTaisen &tie = blk->Taisen.at(taisen);
  const int32_t TL = tie.TeamNo[leftSide];
  const int32_t TR = tie.TeamNo[rightSide];
  if (TL == 0 && TR == 0)
    return false;

  TypTeamShiaiMeisai &m = TeamShiaiMeisai;
  m.TaisenNo = TeamShiaiNo;
  CurTeamTaisen = taisen;
  m.Kind = ev.Kousei.at(shiai).Kind;

  // The position is that of the match's first player in both line-ups; offsets made for another
  // event would pick the wrong names.
  const int32_t p = TeamShiaiOffset[shiai];
  const QStringList *L = LineUp(ev, TL, tie.OrderNo[leftSide]);
  const QStringList *R = LineUp(ev, TR, tie.OrderNo[rightSide]);
  m.Hidari1 = Player(L, p);
  m.Migi1 = Player(R, p);
  // Second and third names are written only for kinds that have them, so Kind decides which name
  // fields belong to this match.
  if (m.Kind != QStringLiteral("単")) {
    m.Hidari2 = Player(L, p + 1);
    m.Migi2 = Player(R, p + 1);
    if (m.Kind == QStringLiteral("３")) {
      m.Hidari3 = Player(L, p + 2);
      m.Migi3 = Player(R, p + 2);
    }
  }

  // A tie read before all its matches were defined has no result for the later ones.
  const TypTeamShiaiKekka kekka =
      shiai < tie.Shiai.size() ? tie.Shiai.at(shiai) : TypTeamShiaiKekka{};
  // Results are stored by side of the tie, while index 0 of the record is the side shown on the
  // left.
  m.GameKachi[0] = kekka.GameKachi[leftSide];
  m.GameKachi[1] = kekka.GameKachi[rightSide];
  m.Score = kekka.Score;
  // Scores are stored as read from side 0. They are turned before the marks are read, because the
  // mark's place names the side: "15-21X" turns into "21X-15" and then counts for the left.
  if (leftSide == 1)
    for (QString &s : m.Score)
      s = ReverseScore(s);
  ApplyRetirements();
  // Alignment comes last, since handling a marked score trims its blanks and would undo the
  // padding.
  for (QString &s : m.Score)
    AlignScore(s);
  return true;
}

QString ReverseScore(const QString &s) {
  const qsizetype p = s.indexOf(u'-');
  if (p < 0)
    return s;
  return s.mid(p + 1) + u'-' + s.left(p);
}

// "5-21" gets one blank and "-21" two; "21-5" already fits, and a text without "-" is left alone.
void AlignScore(QString &v) {
  const qsizetype p = v.indexOf(u'-');
  if (p == 0)
    v.prepend(QStringLiteral("  "));
  else if (p == 1)
    v.prepend(u' ');
}
