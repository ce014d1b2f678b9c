#include "league_bracket_printing/PrintLeague.h"

#include "league_bracket_printing/EntrantWording.h"
#include "platform/Codec.h"
#include "platform/PrintDevice.h"
#include "platform/TextUtil.h"
#include "print_library/PrintLib.h"
#include "print_library/PrintStyle.h"
#include "results/LeagueTable.h"
#include "results/SankashaRef.h"
#include "shared/dModInsatsu.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "team_results/TeamTotal.h"
#include "tournament_data/Common.h"
#include "tournament_data/EntryName.h"
#include "tournament_data/ModTaikai.h"
#include "tournament_data/Nittei.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <optional>

namespace {

const QString kSelectFont = platform::GothicFace;
constexpr int32_t kNoSchedule = -9999;

template <typename T> T ItemOr(const QList<T> &list, int32_t i, T fallback) {
  return i >= 0 && i < list.size() ? list.at(i) : fallback;
}

// Totals of one team tie for its two cells: results (ties' individual matches
// won), games and points of side 0 and side 1.
struct TieTotals {
  QString res0, games0, points0, res1, games1, points1;
};

// Totals of one team tie, from the team results of event e. False when e has no
// team record.
bool GetTieTotals(int32_t e, int32_t b, int32_t tie, const QString &label, TieTotals &totals) {
  totals = {};
  const int32_t team = TeamShumokuIndex(e);
  if (team < 0)
    return false;
  GetTeamTaisenTotal(team, b, tie, label, totals.res0, totals.games0, totals.points0, totals.res1,
                     totals.games1, totals.points1);
  return true;
}

// The marks of the row member (A) and the column member (B) of a recorded
// result.
void ResultMarks(const QString &gA, const QString &gB, const TypLeagueShiai &m, QString &markA,
                 QString &markB) {
  const QString won = QStringLiteral("○"), lost = QStringLiteral("×");
  const QString x = QStringLiteral("X");
  if (gA == gB)
    markA = markB = QStringLiteral("△");
  else if (platform::ToNarrow(gA) == x)
    markA = lost, markB = won;
  else if (platform::ToNarrow(gB) == x)
    markA = won, markB = lost;
  else if (m.Shousha == m.Taisen1)
    markA = won, markB = lost;
  else
    markA = lost, markB = won;
}

// The surname for the header: the text before the first blank (half-width
// first), unless full names are asked for or the name begins with the blank.
QString ShortName(const QString &name) {
  qsizetype p = name.indexOf(u' ');
  if (p < 0)
    p = name.indexOf(u'　');
  if (LeagueNameColumn != QStringLiteral("姓名") && p > 0)
    return TrimBlanks(name.left(p));
  return name;
}

class LeagueTable {
public:
  LeagueTable(int32_t e, const TypLeagueBlock &block, int32_t b)
      : e_(e), b_(b), ev_(Taikai.Shumoku.at(e)), blk_(block) {}
  void Print();

private:
  void Options();
  void Geometry();
  void Frame();
  void Standings();
  // A member's row and column heading: its texts resolved, then its names and
  // clubs drawn.
  struct MemberTexts {
    QString N1, N2, N3, C1, C2, C3; // names and clubs of up to three players
    QString G0, G1, G2;             // their groups
    QString colourName;             // the name the other-event colour goes by
    bool select1 = false;           // the first player's club is in the select list
  };
  void Member(int32_t i);
  MemberTexts ResolveMember(int32_t s) const;
  void DrawMemberNames(MemberTexts &t, float yi, float xi);
  void DrawMemberClubs(const MemberTexts &t, float yi);
  void RankAndTotals(int32_t i);
  void Match(int32_t i, int32_t j, int32_t k);
  void Colour(const QString &name);
  QString Club(const QString &club, const QString &group, const QString &g0) const;
  void PrintScheduleOrNumber(float cellX, float cellY, const QString &label, int32_t k);

  const TypLeagueSeiseki *SeisekiOf(int32_t i) const;

  int32_t e_, b_;
  const TypShumoku &ev_;
  const TypLeagueBlock &blk_;

  // options and kind
  bool trio_ = false, dbl_ = false, team_ = false;
  bool kaigyou_ = false, juniHyouji_ = false, smallNo_ = false, jitsugyou_ = false;
  bool tashumoku_ = false, ryakugou_ = false;

  // geometry (mm); the letters are those of the layout's formulas
  int32_t n_ = 0; // members
  float X1_ = 0, X2_ = 0, Y1_ = 0, Y2_ = 0;
  float unit_ = 0;       // u: the width unit across the table
  float colWidth_ = 0;   // c = 3.4 u: a member's column
  float rowHeight_ = 0;  // r: a member's row, and the heading row
  float lineHeight_ = 0; // t0: one line of a name or club
  float nameHeight_ = 0; // t: the names (smaller for trios)
  float xName_ = 0,
        xRes_ = 0;          // left of the first column; left of the results column
  float headingHeight_ = 0; // hh: the event and block names
  float nameTop_ = 0;       // a: the first name line below the top of a member's row
  float headNameTop_ = 0;   // bh: the first name line below the top of the heading row

  // standings and schedule
  bool complete_ = false;
  int32_t schedule_ = -1; // the block's schedule entry; kNoSchedule for none
  const TypLeagueBlock *standings_ = nullptr;

  // cell sizes
  float scoreLine_ = 0;                  // L: a line of a match cell
  float scoreHeight_ = 0;                // t2: scores and games
  float markHeight_ = 0;                 // m: the win and loss marks
  float matchNoHeight_ = 0;              // z: the match number
  float scheduleHeight_ = 0;             // hs: the schedule's texts
  float rankHeight_ = 0, rankWidth_ = 0; // the rank mark
};

void LeagueTable::Options() {
  const QString &kind = ev_.Kind;
  trio_ = kind == QStringLiteral("３人");
  dbl_ = kind == QStringLiteral("複");
  team_ = kind == QStringLiteral("団体");
  juniHyouji_ = IsOption(QStringLiteral("勝上り順位表示"));
  smallNo_ = IsOption(QStringLiteral("小試合番号"));
  jitsugyou_ = IsOption(QStringLiteral("実業団TT"));
  kaigyou_ = IsOption(QStringLiteral("リーグ戦所属改行"));
  tashumoku_ = IsOption(QStringLiteral("多種目参加者"));
  ryakugou_ = IsOption(QStringLiteral("略号"));
}

void LeagueTable::Geometry() {
  n_ = std::max<int32_t>(blk_.SankashaSuu, 0);
  X1_ = DrawArea.X1;
  X2_ = DrawArea.X2;
  Y1_ = DrawArea.Y1;
  Y2_ = DrawArea.Y2;
  const float n = float(n_);
  const bool clubsBeside = ShozokuHyouji && !kaigyou_;
  const float wName = clubsBeside ? 11.0f : 5.5f;
  const float wSh = LeagueMeisaiMode > 0 ? 3.0f : 0.0f;
  unit_ = (X2_ - X1_) / (wName + 3.4f * n + wSh + 2);
  colWidth_ = 3.4f * unit_;
  rowHeight_ = (Y2_ - Y1_) / (n + 1);
  const float k = trio_ ? 3.0f : 2.0f;
  float l = rowHeight_ / (1.2f * k + 0.2f);
  const bool oneLine = !dbl_ && !kaigyou_;
  if (oneLine)
    l = rowHeight_ / 1.4f;
  lineHeight_ = std::min(unit_, l);
  nameHeight_ = trio_ ? 10 * rowHeight_ / 38 : lineHeight_;
  xName_ = X1_ + wName * unit_;
  xRes_ = LeagueMeisaiMode > 0 ? X2_ - 5 * unit_ : X2_ - 2 * unit_;
  headingHeight_ = rowHeight_ / 2.4f;
  nameTop_ = oneLine ? rowHeight_ / 2 - lineHeight_ / 2 : rowHeight_ / 2 - 1.1f * lineHeight_;
  headNameTop_ = !dbl_ ? rowHeight_ / 2 - nameHeight_ / 2 : rowHeight_ / 2 - 1.1f * nameHeight_;
}

void LeagueTable::Frame() {
  // The rules of the table are thin; its outline, the heading's rule and the
  // names' rule wide.
  SetLineWidth(0.2f);
  {
    const PrintStyleScope wide;
    SetLineWidth(0.5f);
    PrintRect(X1_, Y1_, X2_, Y2_, false);
    PrintLine(X1_, Y1_ + rowHeight_, X2_, Y1_ + rowHeight_);
    PrintLine(xName_, Y1_, xName_, Y2_);
  }
  if (LeagueMeisaiMode > 0) {
    PrintLine(X2_ - 2 * unit_, Y1_, X2_ - 2 * unit_, Y2_);
    PrintMoji(X2_ - 5 * unit_ + 0.3f * nameHeight_, Y1_ + rowHeight_ / 2 - nameHeight_ / 2,
              nameHeight_, nameHeight_, 0, X2_ - 2 * unit_ - 0.3f * nameHeight_,
              QStringLiteral("勝敗"));
  }
  PrintLine(xName_, Y1_ + rowHeight_, xRes_, Y2_);

  const QString suffix =
      ryakugou_ ? QStringLiteral("(") + ev_.Ryakugou + QStringLiteral(")") : QString();
  if (ev_.YosenLeague.BlockCount > 1) {
    PrintMoji(X1_ + headingHeight_ / 2, Y1_ + rowHeight_ / 2 - 1.1f * headingHeight_,
              headingHeight_, headingHeight_, 0, xName_ - headingHeight_ / 2, ev_.Name + suffix);
    PrintMoji(X1_ + headingHeight_ / 2, Y1_ + rowHeight_ / 2 + 0.1f * headingHeight_,
              headingHeight_, headingHeight_, 0, xName_ - headingHeight_ / 2,
              platform::ToWide(blk_.Name) + BlockLabel);
  } else {
    const float th = std::max(headingHeight_, nameHeight_);
    PrintMoji(X1_ + nameHeight_ / 2, Y1_ + rowHeight_ / 2 - th / 2, th, nameHeight_, 0,
              xName_ - nameHeight_ / 2, ev_.Name + suffix);
  }
  const float jw = std::min(headingHeight_, 1.4f * unit_);
  PrintMoji(X2_ - unit_ - jw / 2, Y1_ + rowHeight_ / 2 - 1.1f * headingHeight_, headingHeight_, jw,
            jw, 0, QStringLiteral("順"));
  PrintMoji(X2_ - unit_ - jw / 2, Y1_ + rowHeight_ / 2 + 0.1f * headingHeight_, headingHeight_, jw,
            jw, 0, QStringLiteral("位"));
}

const TypLeagueSeiseki *LeagueTable::SeisekiOf(int32_t i) const {
  if (!standings_ || i < 0 || i >= standings_->Seiseki.size())
    return nullptr;
  return &standings_->Seiseki.at(i);
}

void LeagueTable::Standings() {
  // The standings are those of block b of the event; a block handed in from
  // elsewhere keeps its own.
  const TypLeague &league = ev_.YosenLeague;
  standings_ =
      b_ >= 0 && b_ < league.BlockCount && b_ < league.Block.size() ? &league.Block.at(b_) : &blk_;
  int32_t count = 0;
  for (int32_t i = 0; i < n_; ++i) {
    const TypLeagueSeiseki *s = SeisekiOf(i);
    if (!s || s->Kachi + s->Make < float(n_ - 1))
      break;
    ++count;
  }
  complete_ = count == n_;

  schedule_ = -1;
  if (!NitteiFile.isEmpty())
    schedule_ = FindNitteiIndex(ev_.Ryakugou, b_);
  if (jitsugyou_)
    schedule_ = kNoSchedule;
}

void LeagueTable::Colour(const QString &name) {
  if (!tashumoku_)
    return;
  SetOtherEventColour(GetOtherShumokuMark(name));
}

// A name or club of the select list in bold Gothic, for as long as the run
// lasts.
class SelectRun {
public:
  explicit SelectRun(bool on) {
    if (!on)
      return;
    BoldStyle = 900;
    SetFont(kSelectFont);
  }

private:
  PrintStyleScope style_;
};

QString LeagueTable::Club(const QString &club, const QString &group, const QString &g0) const {
  if (LeagueLeftColumn == QStringLiteral("所属グループ"))
    return g0.isEmpty() ? QStringLiteral("（") + club + QStringLiteral("）")
                        : QStringLiteral("（") + club + u'[' + group + QStringLiteral("]）");
  if (LeagueLeftColumn == QStringLiteral("グループ"))
    return QStringLiteral("［") + group + QStringLiteral("］");
  return QStringLiteral("（") + club + QStringLiteral("）");
}

LeagueTable::MemberTexts LeagueTable::ResolveMember(int32_t s) const {
  const TypSankasha &entry = ev_.Sankasha.at(s);
  MemberTexts t;
  QString extra, group;
  const QString text = ResolveEntrantRef(entry.Hyouji, e_, s, extra, group);
  QString &N1 = t.N1, &C1 = t.C1;
  SplitEntryName3(text, QStringLiteral("並列"), N1, t.N2, t.N3, C1, t.C2, t.C3);
  if (group.isEmpty())
    group = entry.Group;

  if (team_) {
    N1 = ZenkakuNames ? platform::ToWide(C1) : C1;
    C1.clear();
    const qsizetype p = N1.indexOf(u'（');
    if (ShozokuHyouji && p >= 0) {
      C1 = N1.mid(p + 1).remove(u'）');
      N1 = N1.left(p);
    }
  }
  // The colour goes by the name as entered, before a place stands in for it.
  t.colourName = N1;

  // A group "a／b／c" gives each player of a pair or trio from other clubs a
  // group of their own.
  t.G0 = group;
  t.G1 = t.G2 = t.G0;
  if (!t.N2.isEmpty() && C1 != t.C2 && t.G0.contains(u'／')) {
    const qsizetype p = t.G0.indexOf(u'／');
    t.G1 = t.G0.mid(p + 1);
    t.G0 = t.G0.left(p);
    const qsizetype q = t.G1.indexOf(u'／');
    if (q >= 0) {
      t.G2 = t.G1.mid(q + 1);
      t.G1 = t.G1.left(q);
    } else {
      t.G2 = t.G1;
    }
  }
  t.select1 = IsInSelectList(C1 + t.G0);

  if (juniHyouji_) {
    if (N1.isEmpty() && !C1.isEmpty()) {
      if (C1.contains(u'－'))
        C1 += QStringLiteral("位");
      else if (EndsInWinLoss(C1))
        C1 = WordWinLoss(C1, C1.indexOf(u'：') + 1);
    }
    const qsizetype p = N1.indexOf(u'：');
    if (!N1.isEmpty() && TrimBlanks(C1).isEmpty() && p >= 0) {
      C1 = EndsInWinLoss(N1) ? WordWinLoss(N1, p + 1) : N1.mid(p + 1) + QStringLiteral("位");
      N1.clear();
    }
  }
  return t;
}

void LeagueTable::DrawMemberNames(MemberTexts &t, float yi, float xi) {
  const float leftX = X1_ + 0.2f * nameHeight_, leftRight = X1_ + 4.95f * unit_;
  const float topX = xi + 0.2f * nameHeight_, topRight = xi + 3.2f * unit_;

  // First name, in the member's row and (shortened) in its column's heading.
  {
    const SelectRun select(t.select1);
    const float y1 = trio_                     ? yi + 2 * rowHeight_ / 38
                     : !dbl_ && !ShozokuHyouji ? yi + rowHeight_ / 2 - nameHeight_ / 2
                                               : yi + nameTop_;
    {
      const PrintStyleScope colour;
      Colour(t.colourName);
      PrintMoji(leftX, y1, nameHeight_, nameHeight_, 0, leftRight,
                DelBla ? CutAtBracket(t.N1) : t.N1);
    }
    if (t.N1.isEmpty())
      t.N1 = t.C1;
    const QString top1 = DelBla ? CutAtBracket(ShortName(t.N1)) : ShortName(t.N1);
    PrintMoji(topX, trio_ ? Y1_ + 2 * rowHeight_ / 38 : Y1_ + headNameTop_, nameHeight_,
              nameHeight_, 0, topRight, top1);
  }

  if (!t.N2.isEmpty()) {
    const SelectRun select(IsInSelectList(t.C2 + t.G1));
    {
      const PrintStyleScope colour;
      Colour(t.N2);
      PrintMoji(leftX, trio_ ? yi + 14 * rowHeight_ / 38 : yi + nameTop_ + 1.2f * nameHeight_,
                nameHeight_, nameHeight_, 0, leftRight, t.N2);
    }
    PrintMoji(topX, trio_ ? Y1_ + 14 * rowHeight_ / 38 : Y1_ + headNameTop_ + 1.2f * nameHeight_,
              nameHeight_, nameHeight_, 0, topRight, ShortName(t.N2));
  }
  if (!t.N3.isEmpty()) {
    const SelectRun select(IsInSelectList(t.C3 + t.G2));
    {
      const PrintStyleScope colour;
      Colour(t.N3);
      PrintMoji(leftX, yi + 26 * rowHeight_ / 38, nameHeight_, nameHeight_, 0, leftRight, t.N3);
    }
    PrintMoji(topX, Y1_ + 26 * rowHeight_ / 38, nameHeight_, nameHeight_, 0, topRight,
              ShortName(t.N3));
  }
}

void LeagueTable::DrawMemberClubs(const MemberTexts &t, float yi) {
  QString K1 = Club(t.C1, t.G0, t.G0);
  if ((LeagueLeftColumn == QStringLiteral("所属グループ") && K1 == QStringLiteral("（）")) ||
      (LeagueLeftColumn == QStringLiteral("グループ") && K1 == QStringLiteral("［］")))
    K1.clear();
  const QString K2 = Club(t.C2, t.G1, t.G0);
  const QString K3 = Club(t.C3, t.G2, t.G0);
  std::optional<SelectRun> select(std::in_place, t.select1);
  if (!kaigyou_) {
    const float cx = X1_ + 4.95f * unit_, cr = X1_ + 10.9f * unit_;
    auto club = [&](float y, const QString &k) {
      PrintMoji(cx, y, nameHeight_, nameHeight_, 0, cr, k);
    };
    if (t.N2.isEmpty()) {
      club(yi + nameTop_, K1);
    } else if (t.C1 == t.C2) {
      if (!trio_)
        club(yi + nameTop_ + 0.6f * nameHeight_, K1);
      else if (t.C2 == t.C3)
        club(yi + 14 * rowHeight_ / 38, K1);
    } else if (trio_) {
      club(yi + 2 * rowHeight_ / 38, K1);
      select.emplace(IsInSelectList(t.C2 + t.G0));
      club(yi + 14 * rowHeight_ / 38, K2);
      club(yi + 26 * rowHeight_ / 38, K3);
    } else {
      club(yi + nameTop_, K1);
      select.emplace(IsInSelectList(t.C2 + t.G0));
      club(yi + nameTop_ + 1.2f * nameHeight_, K2);
    }
  } else {
    const float x = std::max(xName_ - nameHeight_ * float(K1.size()), X1_ + 0.2f * nameHeight_);
    PrintMoji(x, yi + nameTop_ + 1.2f * nameHeight_, nameHeight_, nameHeight_, 0, xName_, K1);
  }
}

void LeagueTable::Member(int32_t i) {
  const float yi = Y1_ + float(i + 1) * rowHeight_;
  const float xi = xName_ + float(i) * colWidth_;
  const int32_t s = ItemOr(blk_.SankashaNo, i, -1);
  if (s >= 0 && s < ev_.SankashaCount && s < ev_.Sankasha.size()) {
    MemberTexts t = ResolveMember(s);
    DrawMemberNames(t, yi, xi);
    if (ShozokuHyouji)
      DrawMemberClubs(t, yi);
  }
  PrintLine(X1_, yi + rowHeight_, X2_, yi + rowHeight_);
  PrintLine(xi + colWidth_, Y1_, xi + colWidth_, Y2_);
}

void LeagueTable::RankAndTotals(int32_t i) {
  const float yi = Y1_ + float(i + 1) * rowHeight_;
  const TypLeagueSeiseki *s = SeisekiOf(i);
  const int32_t juni = ItemOr(blk_.Juni, i, 0);
  const float all = float(n_ - 1);
  if (juni > 0 && (juni == 999 || complete_ || (s && (s->Kachi == all || s->Make == all))))
    PrintMoji(X2_ - unit_ - rankWidth_ / 2, yi + rowHeight_ / 2 - rankHeight_ / 2, rankHeight_,
              rankWidth_, rankWidth_, 0, FormatKaisuMark(juni));

  if (LeagueMeisaiMode > 0 && s && int64_t(s->KachiSuu) + s->MakeSuu > 0) {
    const float h = rowHeight_ / 4, x = xRes_ + 0.5f, right = X2_ - 2 * colWidth_ / 3;
    auto pair = [](int32_t a, int32_t b) { return QString::number(a) + u'-' + QString::number(b); };
    PrintMoji(x, yi + rowHeight_ / 16, h, h, h, right,
              QStringLiteral("M ") + pair(s->KachiSuu, s->MakeSuu));
    PrintMoji(x, yi + 6 * rowHeight_ / 16, h, h, h, right,
              QStringLiteral("G ") + pair(s->KachiGame, s->MakeGame));
    PrintMoji(x, yi + 11 * rowHeight_ / 16, h, h, h, right,
              QStringLiteral("P ") + pair(s->KachiPoint, s->MakePoint));
  }
}

void LeagueTable::PrintScheduleOrNumber(float cellX, float cellY, const QString &label, int32_t k) {
  if (schedule_ == kNoSchedule)
    return;
  if (schedule_ < 0) {
    const float right = cellX + colWidth_ - 0.75f * scoreHeight_;
    float left = cellX + 0.75f * scoreHeight_;
    const float full = float(LenByte(label)) * 0.75f * scoreHeight_;
    if (right - left >= full)
      left = right - full;
    PrintMoji(left, cellY + 0.1f * scoreLine_, matchNoHeight_, matchNoHeight_, matchNoHeight_,
              right, label);
    return;
  }
  if (schedule_ >= Nittei.size())
    return;
  const TypNittei &entry = Nittei.at(schedule_);
  // An entry with fewer items than the block has matches leaves the later cells
  // empty.
  if (k >= entry.Count)
    return;
  const QString texts[3] = {GetArrayItem(entry.Hiduke, k), GetArrayItem(entry.Kaijou, k),
                            GetArrayItem(entry.Jikoku, k)};
  for (int line = 0; line < 3; ++line)
    PrintMoji(cellX + scheduleHeight_ / 2, cellY + (0.2f + 1.2f * float(line)) * scheduleHeight_,
              scheduleHeight_, scheduleHeight_, -scheduleHeight_,
              cellX + colWidth_ - scheduleHeight_ / 2, texts[line]);
}

void LeagueTable::Match(int32_t i, int32_t j, int32_t k) {
  const int32_t held = std::min<int32_t>(blk_.ShiaiCount, int32_t(blk_.Shiai.size()));
  if (k >= held)
    return; // a match the block does not hold: both cells stay empty
  const TypLeagueShiai &m = blk_.Shiai.at(k);
  const float xA = xName_ + float(j) * colWidth_, yA = Y1_ + float(i + 1) * rowHeight_;
  const float xB = xName_ + float(i) * colWidth_, yB = Y1_ + float(j + 1) * rowHeight_;
  const QString label = m.Label.isEmpty() ? m.ShiaiNo : m.Label;
  const int32_t ph = InsatsuSeigyo.PointHyouji;

  QString gA;
  bool marked = false;
  if (ph == 0 || ph == 3) {
    // A result text that cannot be cut into games and scores prints nothing.
    if (!m.Kekka.isEmpty() && m.Kekka.count(u':') < 2)
      return;
    QString gB, s1, s2, s3, s4, s5, r1, r2, r3, r4, r5;
    SplitColonFields(m.Kekka, gA, gB, s1, s2, s3, s4, s5);
    SwapHyphenParts(s1, s2, s3, s4, s5, r1, r2, r3, r4, r5);
    if (!(gA + gB).isEmpty()) {
      QString markA, markB;
      ResultMarks(gA, gB, m, markA, markB);
      if (ph == 3)
        s3 = r3 = m.Shousai.isEmpty() ? m.Shousai2 : m.Shousai;
      if (team_ && LeagueMeisaiMode >= 2) {
        TieTotals tt;
        if (GetTieTotals(e_, b_, ParseLng(m.ShiaiNo, 0), label, tt)) {
          const float right = 0.3f * scoreHeight_;
          auto cell = [&](float x, float y, const QString &mark, const QString &r0,
                          const QString &r1_, const QString &g0, const QString &g1,
                          const QString &p0, const QString &p1) {
            const float re = x + colWidth_ - right;
            PrintMoji(x + 0.2f * scoreHeight_, y + 0.1f * scoreLine_, markHeight_, markHeight_,
                      markHeight_, re, mark + r0 + u'-' + r1_);
            PrintMoji(x + 0.3f * scoreHeight_, y + 2.1f * scoreLine_, scoreHeight_, scoreHeight_,
                      scoreHeight_, re, QStringLiteral("G ") + g0 + u'-' + g1);
            PrintMoji(x + 0.3f * scoreHeight_, y + 3.1f * scoreLine_, scoreHeight_, scoreHeight_,
                      scoreHeight_, re, QStringLiteral("P ") + p0 + u'-' + p1);
          };
          cell(xA, yA, markA, tt.res0, tt.res1, tt.games0, tt.games1, tt.points0, tt.points1);
          cell(xB, yB, markB, tt.res1, tt.res0, tt.games1, tt.games0, tt.points1, tt.points0);
        }
        marked = true;
      } else {
        PrintMoji(xA + colWidth_ / 2 - markHeight_ / 2, yA + 0.1f * scoreLine_, markHeight_,
                  markHeight_, markHeight_, 0, markA);
        PrintMoji(xB + colWidth_ / 2 - markHeight_ / 2, yB + 0.1f * scoreLine_, markHeight_,
                  markHeight_, markHeight_, 0, markB);
        marked = true;
        auto scores = [&](float x, float y, const QString &ga, const QString &gb, const QString &a1,
                          const QString &a2, const QString &a3) {
          const float sx = x + colWidth_ / 2 - 1.25f * scoreHeight_;
          auto at = [&](float dy, const QString &s) {
            PrintMoji(sx, y + dy, scoreHeight_, scoreHeight_, scoreHeight_, 0, s);
          };
          if (s1.isEmpty()) {
            at(2.1f * scoreLine_, ga + u'-' + gb);
          } else if (s3.isEmpty() && s2.isEmpty()) {
            at(2.1f * scoreLine_, a1);
          } else if (s3.isEmpty()) {
            at(rowHeight_ / 2 + 0.3f * scoreLine_ - scoreHeight_, a1);
            at(rowHeight_ / 2 + 0.5f * scoreLine_, a2);
          } else {
            at(1.1f * scoreLine_, a1);
            at(2.1f * scoreLine_, a2);
            at(3.1f * scoreLine_, a3);
          }
        };
        scores(xA, yA, gA, gB, s1, s2, s3);
        scores(xB, yB, gB, gA, r1, r2, r3);
      }
    }
  }

  if (ph == 3 || !gA.isEmpty() || ph == 2)
    return;
  if (label != QStringLiteral("0") && !label.isEmpty()) {
    if (!marked) {
      PrintScheduleOrNumber(xA, yA, label, k);
      PrintScheduleOrNumber(xB, yB, label, k);
    }
    return;
  }
  // A match without a number: a dash in both cells.
  const float h = 1.5f * scoreHeight_;
  for (const auto &[x, y] : {std::pair{xA, yA}, std::pair{xB, yB}})
    PrintMoji(x + 0.75f * scoreHeight_, y + 0.1f * scoreLine_ + h, h, h, h,
              x + colWidth_ - 0.75f * scoreHeight_, QStringLiteral("－"));
}

void LeagueTable::Print() {
  Options();
  InsatsuShumoku = e_;
  // A table begins in the print font, whatever the item before it left.
  const PrintStyleScope table(JobPrintStyle());

  if (team_) {
    const QString first = ev_.Sankasha.isEmpty() ? QString() : ev_.Sankasha.first().Hyouji;
    ShozokuHyouji = first.contains(u'（') && first.contains(u'）') &&
                    IsOption(QStringLiteral("(TEAM)")) && kaigyou_;
  }

  Geometry();
  Frame();
  Standings();
  for (int32_t i = 0; i < n_; ++i)
    Member(i);

  rankHeight_ = 0.8f * rowHeight_;
  rankWidth_ = unit_;
  if (2 * rankHeight_ < rankWidth_)
    rankWidth_ = 2 * rankHeight_;
  if (2 * rankWidth_ < rankHeight_)
    rankHeight_ = 2 * rankWidth_;
  scoreLine_ = rowHeight_ / 4.2f;
  scoreHeight_ = std::min(colWidth_ / 3, scoreLine_);
  markHeight_ = team_ ? 2 * scoreHeight_ : scoreHeight_;
  matchNoHeight_ = 1.5f * scoreHeight_ * (smallNo_ ? 0.7f : 1.0f);
  scheduleHeight_ = rowHeight_ / 3.8f;

  int32_t k = 0;
  for (int32_t i = 0; i < n_; ++i) {
    RankAndTotals(i);
    for (int32_t j = i + 1; j < n_; ++j)
      Match(i, j, k++);
  }
}

} // namespace

void PrintLeague(int32_t e, const TypLeagueBlock &block, int32_t b) {
  if (e < 0 || e >= Taikai.ShumokuCount || e >= Taikai.Shumoku.size())
    return;
  // The name splitters read team entries as a league table shows them, and the
  // table may turn clubs off; both go back to the caller's values however the
  // table ends.
  const QScopedValueRollback<QString> drawKind(DrawKind, QStringLiteral("L"));
  const QScopedValueRollback<bool> clubs(ShozokuHyouji);
  // Counted before any reference into the tournament is taken: counting writes
  // the block.
  MakeLeagueTable(e, b);
  LeagueTable(e, block, b).Print();
}
