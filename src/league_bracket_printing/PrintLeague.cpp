#include "league_bracket_printing/PrintLeague.h"

#include "platform/Codec.h"
#include "platform/TextUtil.h"
#include "print_library/PrintLib.h"
#include "results/LeagueTable.h"
#include "results/SankashaRef.h"
#include "shared/dModInsatsu.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "team_results/TeamTotal.h"
#include "tournament_data/Common.h"
#include "tournament_data/EntryName.h"
#include "tournament_data/ModTaikai.h"
#include "tournament_data/Nittei.h"

#include <algorithm>

namespace {

const QString kSelectFont = QStringLiteral("ＭＳ ゴシック");
constexpr int32_t kNoSchedule = -9999;

// DrawKind and ShozokuHyouji back to the caller's values however the table ends.
class LeagueDrawScope {
public:
  LeagueDrawScope() : shozoku_(ShozokuHyouji) { DrawKind = QStringLiteral("L"); }
  ~LeagueDrawScope() {
    DrawKind.clear();
    ShozokuHyouji = shozoku_;
  }
  LeagueDrawScope(const LeagueDrawScope &) = delete;
  LeagueDrawScope &operator=(const LeagueDrawScope &) = delete;

private:
  bool shozoku_;
};

template <typename T> T ItemOr(const QList<T> &list, int32_t i, T fallback) {
  return i >= 0 && i < list.size() ? list.at(i) : fallback;
}

// Totals of one team tie for its two cells: results (ties' individual matches won), games and
// points of side 0 and side 1.
struct TieTotals {
  QString res0, games0, points0, res1, games1, points1;
};

// Totals of one team tie, from the team results of event e. False when e has no team record.
bool GetTieTotals(int32_t e, int32_t b, int32_t tie, const QString &label, TieTotals &totals) {
  totals = {};
  const int32_t team = TeamShumokuIndex(e);
  if (team < 0)
    return false;
  CurTeamShumoku = team;
  GetTeamTaisenTotal(b, tie, label, totals.res0, totals.games0, totals.points0, totals.res1,
                     totals.games1, totals.points1);
  return true;
}

// The marks of the row member (A) and the column member (B) of a recorded result.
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

// The surname for the header: the text before the first blank (half-width first), unless full
// names are asked for or the name begins with the blank.
QString ShortName(const QString &name) {
  qsizetype p = name.indexOf(u' ');
  if (p < 0)
    p = name.indexOf(u'　');
  if (LeagueNameColumn != QStringLiteral("姓名") && p > 0)
    return TrimBlanks(name.left(p));
  return name;
}

// A placeholder's label: "block－rank" gets "位"; "…：12Ｗ" becomes "12勝者", "…：12Ｌ" "12敗者".
bool EndsWinLose(const QString &s) {
  return s.endsWith(u'Ｗ') || s.endsWith(u'Ｌ');
}
QString WinLoseLabel(const QString &s, qsizetype from) {
  const qsizetype len = std::max<qsizetype>(s.size() - 1 - from, 0);
  return s.mid(from, len) +
         (s.endsWith(u'Ｗ') ? QStringLiteral("勝者") : QStringLiteral("敗者"));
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
  void Member(int32_t i);
  void RankAndTotals(int32_t i);
  void Match(int32_t i, int32_t j, int32_t k);
  void Colour(const QString &name);
  void SelectOn(bool on);
  void SelectOff();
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

  // geometry
  int32_t n_ = 0;
  float X1_ = 0, X2_ = 0, Y1_ = 0, Y2_ = 0;
  float u_ = 0, c_ = 0, r_ = 0, t0_ = 0, t_ = 0, xName_ = 0, xRes_ = 0, hh_ = 0, a_ = 0, bh_ = 0;

  // standings and schedule
  bool complete_ = false;
  int32_t d_ = -1;
  const TypLeagueBlock *standings_ = nullptr;

  // cell sizes
  float L_ = 0, t2_ = 0, m_ = 0, z_ = 0, hs_ = 0, mh_ = 0, mw_ = 0;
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
  u_ = (X2_ - X1_) / (wName + 3.4f * n + wSh + 2);
  c_ = 3.4f * u_;
  r_ = (Y2_ - Y1_) / (n + 1);
  const float k = trio_ ? 3.0f : 2.0f;
  float l = r_ / (1.2f * k + 0.2f);
  const bool oneLine = !dbl_ && !kaigyou_;
  if (oneLine)
    l = r_ / 1.4f;
  t0_ = std::min(u_, l);
  t_ = trio_ ? 10 * r_ / 38 : t0_;
  xName_ = X1_ + wName * u_;
  xRes_ = LeagueMeisaiMode > 0 ? X2_ - 5 * u_ : X2_ - 2 * u_;
  hh_ = r_ / 2.4f;
  a_ = oneLine ? r_ / 2 - t0_ / 2 : r_ / 2 - 1.1f * t0_;
  bh_ = !dbl_ ? r_ / 2 - t_ / 2 : r_ / 2 - 1.1f * t_;
}

void LeagueTable::Frame() {
  SetLineWidth(0.5f);
  PrintRect(X1_, Y1_, X2_, Y2_, false);
  PrintLine(X1_, Y1_ + r_, X2_, Y1_ + r_);
  PrintLine(xName_, Y1_, xName_, Y2_);
  SetLineWidth(0.2f);
  if (LeagueMeisaiMode > 0) {
    PrintLine(X2_ - 2 * u_, Y1_, X2_ - 2 * u_, Y2_);
    PrintMoji(X2_ - 5 * u_ + 0.3f * t_, Y1_ + r_ / 2 - t_ / 2, t_, t_, 0, X2_ - 2 * u_ - 0.3f * t_,
              QStringLiteral("勝敗"));
  }
  PrintLine(xName_, Y1_ + r_, xRes_, Y2_);

  const QString suffix =
      ryakugou_ ? QStringLiteral("(") + ev_.Ryakugou + QStringLiteral(")") : QString();
  if (ev_.YosenLeague.BlockCount > 1) {
    PrintMoji(X1_ + hh_ / 2, Y1_ + r_ / 2 - 1.1f * hh_, hh_, hh_, 0, xName_ - hh_ / 2,
              ev_.Name + suffix);
    PrintMoji(X1_ + hh_ / 2, Y1_ + r_ / 2 + 0.1f * hh_, hh_, hh_, 0, xName_ - hh_ / 2,
              platform::ToWide(blk_.Name) + BlockLabel);
  } else {
    const float th = std::max(hh_, t_);
    PrintMoji(X1_ + t_ / 2, Y1_ + r_ / 2 - th / 2, th, t_, 0, xName_ - t_ / 2, ev_.Name + suffix);
  }
  const float jw = std::min(hh_, 1.4f * u_);
  PrintMoji(X2_ - u_ - jw / 2, Y1_ + r_ / 2 - 1.1f * hh_, hh_, jw, jw, 0, QStringLiteral("順"));
  PrintMoji(X2_ - u_ - jw / 2, Y1_ + r_ / 2 + 0.1f * hh_, hh_, jw, jw, 0, QStringLiteral("位"));
}

const TypLeagueSeiseki *LeagueTable::SeisekiOf(int32_t i) const {
  if (!standings_ || i < 0 || i >= standings_->Seiseki.size())
    return nullptr;
  return &standings_->Seiseki.at(i);
}

void LeagueTable::Standings() {
  // The standings are those of block b of the event; a block handed in from elsewhere keeps its own.
  const TypLeague &league = ev_.YosenLeague;
  standings_ = b_ >= 0 && b_ < league.BlockCount && b_ < league.Block.size() ? &league.Block.at(b_)
                                                                                 : &blk_;
  int32_t count = 0;
  for (int32_t i = 0; i < n_; ++i) {
    const TypLeagueSeiseki *s = SeisekiOf(i);
    if (!s || s->Kachi + s->Make < float(n_ - 1))
      break;
    ++count;
  }
  complete_ = count == n_;

  d_ = -1;
  if (!NitteiFile.isEmpty())
    d_ = FindNitteiIndex(ev_.Ryakugou, b_);
  if (jitsugyou_)
    d_ = kNoSchedule;
}

void LeagueTable::Colour(const QString &name) {
  if (!tashumoku_)
    return;
  // The lookup resolves other entries; the member's own reference state must survive it.
  const int32_t shumoku = CurShumoku, sankasha = CurSankasha;
  const QString group = CurGroup;
  const QString mark = GetOtherShumokuMark(name);
  CurShumoku = shumoku;
  CurSankasha = sankasha;
  CurGroup = group;
  if (mark == QStringLiteral("S"))
    SetColor(255, 0, 0);
  else if (mark == QStringLiteral("D"))
    SetColor(0, 0, 128);
  else if (mark == QStringLiteral("X"))
    SetColor(0, 128, 0);
  else
    SetColor(0, 0, 0);
}

void LeagueTable::SelectOn(bool on) {
  if (!on)
    return;
  BoldStyle = 900;
  SetFont(kSelectFont);
}

void LeagueTable::SelectOff() {
  SetFont(InsatsuFont);
  BoldStyle = 0;
}

QString LeagueTable::Club(const QString &club, const QString &group, const QString &g0) const {
  if (LeagueLeftColumn == QStringLiteral("所属グループ"))
    return g0.isEmpty() ? QStringLiteral("（") + club + QStringLiteral("）")
                        : QStringLiteral("（") + club + u'[' + group + QStringLiteral("]）");
  if (LeagueLeftColumn == QStringLiteral("グループ"))
    return QStringLiteral("［") + group + QStringLiteral("］");
  return QStringLiteral("（") + club + QStringLiteral("）");
}

void LeagueTable::Member(int32_t i) {
  const float yi = Y1_ + float(i + 1) * r_;
  const float xi = xName_ + float(i) * c_;
  const int32_t s = ItemOr(blk_.SankashaNo, i, -1);
  const bool member = s >= 0 && s < ev_.SankashaCount && s < ev_.Sankasha.size();

  if (member) {
    const TypSankasha &entry = ev_.Sankasha.at(s);
    CurShumoku = e_;
    CurSankasha = s;
    CurGroup.clear();
    QString extra;
    const QString text = ResolveSankashaRef(entry.Hyouji, extra);
    QString N1, N2, N3, C1, C2, C3;
    SplitEntryName3(text, QStringLiteral("並列"), N1, N2, N3, C1, C2, C3);
    if (CurGroup.isEmpty())
      CurGroup = entry.Group;

    if (team_) {
      N1 = ZenkakuNames ? platform::ToWide(C1) : C1;
      C1.clear();
      const qsizetype p = N1.indexOf(u'（');
      if (ShozokuHyouji && p >= 0) {
        C1 = N1.mid(p + 1).remove(u'）');
        N1 = N1.left(p);
      }
    }

    Colour(N1);

    QString G0 = CurGroup, G1 = G0, G2 = G0;
    if (!N2.isEmpty() && C1 != C2 && G0.contains(u'／')) {
      const qsizetype p = G0.indexOf(u'／');
      G1 = G0.mid(p + 1);
      G0 = G0.left(p);
      CurGroup = G0;
      const qsizetype q = G1.indexOf(u'／');
      if (q >= 0) {
        G2 = G1.mid(q + 1);
        G1 = G1.left(q);
      } else {
        G2 = G1;
      }
    }

    const bool select1 = IsInSelectList(C1 + G0);

    if (juniHyouji_) {
      if (N1.isEmpty() && !C1.isEmpty()) {
        if (C1.contains(u'－'))
          C1 += QStringLiteral("位");
        else if (EndsWinLose(C1))
          C1 = WinLoseLabel(C1, C1.indexOf(u'：') + 1);
      }
      const qsizetype p = N1.indexOf(u'：');
      if (!N1.isEmpty() && TrimBlanks(C1).isEmpty() && p >= 0) {
        C1 = EndsWinLose(N1) ? WinLoseLabel(N1, p + 1) : N1.mid(p + 1) + QStringLiteral("位");
        N1.clear();
      }
    }

    const float leftX = X1_ + 0.2f * t_, leftRight = X1_ + 4.95f * u_;
    const float topX = xi + 0.2f * t_, topRight = xi + 3.2f * u_;

    // First name.
    SelectOn(select1);
    const float y1 = trio_                       ? yi + 2 * r_ / 38
                     : !dbl_ && !ShozokuHyouji ? yi + r_ / 2 - t_ / 2
                                                 : yi + a_;
    PrintMoji(leftX, y1, t_, t_, 0, leftRight, DelBla ? CutAtBracket(N1) : N1);
    SetColor(0, 0, 0);
    if (N1.isEmpty())
      N1 = C1;
    const QString top1 = DelBla ? CutAtBracket(ShortName(N1)) : ShortName(N1);
    PrintMoji(topX, trio_ ? Y1_ + 2 * r_ / 38 : Y1_ + bh_, t_, t_, 0, topRight, top1);
    SelectOff();

    if (!N2.isEmpty()) {
      SelectOn(IsInSelectList(C2 + G1));
      Colour(N2);
      PrintMoji(leftX, trio_ ? yi + 14 * r_ / 38 : yi + a_ + 1.2f * t_, t_, t_, 0, leftRight, N2);
      SetColor(0, 0, 0);
      PrintMoji(topX, trio_ ? Y1_ + 14 * r_ / 38 : Y1_ + bh_ + 1.2f * t_, t_, t_, 0, topRight,
                ShortName(N2));
      SelectOff();
    }
    if (!N3.isEmpty()) {
      SelectOn(IsInSelectList(C3 + G2));
      Colour(N3);
      PrintMoji(leftX, yi + 26 * r_ / 38, t_, t_, 0, leftRight, N3);
      SetColor(0, 0, 0);
      PrintMoji(topX, Y1_ + 26 * r_ / 38, t_, t_, 0, topRight, ShortName(N3));
      SelectOff();
    }

    if (ShozokuHyouji) {
      QString K1 = Club(C1, G0, G0);
      if ((LeagueLeftColumn == QStringLiteral("所属グループ") && K1 == QStringLiteral("（）")) ||
          (LeagueLeftColumn == QStringLiteral("グループ") && K1 == QStringLiteral("［］")))
        K1.clear();
      const QString K2 = Club(C2, G1, G0);
      const QString K3 = Club(C3, G2, G0);
      SelectOn(select1);
      if (!kaigyou_) {
        const float cx = X1_ + 4.95f * u_, cr = X1_ + 10.9f * u_;
        auto club = [&](float y, const QString &k) { PrintMoji(cx, y, t_, t_, 0, cr, k); };
        if (N2.isEmpty()) {
          club(yi + a_, K1);
        } else if (C1 == C2) {
          if (!trio_)
            club(yi + a_ + 0.6f * t_, K1);
          else if (C2 == C3)
            club(yi + 14 * r_ / 38, K1);
        } else if (trio_) {
          club(yi + 2 * r_ / 38, K1);
          SelectOff();
          SelectOn(IsInSelectList(C2 + G0));
          club(yi + 14 * r_ / 38, K2);
          club(yi + 26 * r_ / 38, K3);
        } else {
          club(yi + a_, K1);
          SelectOff();
          SelectOn(IsInSelectList(C2 + G0));
          club(yi + a_ + 1.2f * t_, K2);
        }
      } else {
        const float x = std::max(xName_ - t_ * float(K1.size()), X1_ + 0.2f * t_);
        PrintMoji(x, yi + a_ + 1.2f * t_, t_, t_, 0, xName_, K1);
      }
      SelectOff();
    }
  }

  PrintLine(X1_, yi + r_, X2_, yi + r_);
  PrintLine(xi + c_, Y1_, xi + c_, Y2_);
}

void LeagueTable::RankAndTotals(int32_t i) {
  const float yi = Y1_ + float(i + 1) * r_;
  const TypLeagueSeiseki *s = SeisekiOf(i);
  const int32_t juni = ItemOr(blk_.Juni, i, 0);
  const float all = float(n_ - 1);
  if (juni > 0 && (juni == 999 || complete_ || (s && (s->Kachi == all || s->Make == all))))
    PrintMoji(X2_ - u_ - mw_ / 2, yi + r_ / 2 - mh_ / 2, mh_, mw_, mw_, 0, FormatKaisuMark(juni));

  if (LeagueMeisaiMode > 0 && s && int64_t(s->KachiSuu) + s->MakeSuu > 0) {
    const float h = r_ / 4, x = xRes_ + 0.5f, right = X2_ - 2 * c_ / 3;
    auto pair = [](int32_t a, int32_t b) {
      return QString::number(a) + u'-' + QString::number(b);
    };
    PrintMoji(x, yi + r_ / 16, h, h, h, right, QStringLiteral("M ") + pair(s->KachiSuu, s->MakeSuu));
    PrintMoji(x, yi + 6 * r_ / 16, h, h, h, right,
              QStringLiteral("G ") + pair(s->KachiGame, s->MakeGame));
    PrintMoji(x, yi + 11 * r_ / 16, h, h, h, right,
              QStringLiteral("P ") + pair(s->KachiPoint, s->MakePoint));
  }
}

void LeagueTable::PrintScheduleOrNumber(float cellX, float cellY, const QString &label,
                                        int32_t k) {
  if (d_ == kNoSchedule)
    return;
  if (d_ < 0) {
    const float right = cellX + c_ - 0.75f * t2_;
    float left = cellX + 0.75f * t2_;
    const float full = float(LenByte(label)) * 0.75f * t2_;
    if (right - left >= full)
      left = right - full;
    PrintMoji(left, cellY + 0.1f * L_, z_, z_, z_, right, label);
    return;
  }
  if (d_ >= Nittei.size())
    return;
  const TypNittei &entry = Nittei.at(d_);
  // An entry with fewer items than the block has matches leaves the later cells empty.
  if (k >= entry.Count)
    return;
  const QString texts[3] = {GetArrayItem(entry.Hiduke, k), GetArrayItem(entry.Kaijou, k),
                            GetArrayItem(entry.Jikoku, k)};
  for (int line = 0; line < 3; ++line)
    PrintMoji(cellX + hs_ / 2, cellY + (0.2f + 1.2f * float(line)) * hs_, hs_, hs_, -hs_,
              cellX + c_ - hs_ / 2, texts[line]);
}

void LeagueTable::Match(int32_t i, int32_t j, int32_t k) {
  const int32_t held = std::min<int32_t>(blk_.ShiaiCount, int32_t(blk_.Shiai.size()));
  if (k >= held)
    return; // a match the block does not hold: both cells stay empty
  const TypLeagueShiai &m = blk_.Shiai.at(k);
  const float xA = xName_ + float(j) * c_, yA = Y1_ + float(i + 1) * r_;
  const float xB = xName_ + float(i) * c_, yB = Y1_ + float(j + 1) * r_;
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
          const float right = 0.3f * t2_;
          auto cell = [&](float x, float y, const QString &mark, const QString &r0,
                          const QString &r1_, const QString &g0, const QString &g1,
                          const QString &p0, const QString &p1) {
            const float re = x + c_ - right;
            PrintMoji(x + 0.2f * t2_, y + 0.1f * L_, m_, m_, m_, re, mark + r0 + u'-' + r1_);
            PrintMoji(x + 0.3f * t2_, y + 2.1f * L_, t2_, t2_, t2_, re,
                      QStringLiteral("G ") + g0 + u'-' + g1);
            PrintMoji(x + 0.3f * t2_, y + 3.1f * L_, t2_, t2_, t2_, re,
                      QStringLiteral("P ") + p0 + u'-' + p1);
          };
          cell(xA, yA, markA, tt.res0, tt.res1, tt.games0, tt.games1, tt.points0, tt.points1);
          cell(xB, yB, markB, tt.res1, tt.res0, tt.games1, tt.games0, tt.points1, tt.points0);
        }
        marked = true;
      } else {
        SetColor(0, 0, 0);
        PrintMoji(xA + c_ / 2 - m_ / 2, yA + 0.1f * L_, m_, m_, m_, 0, markA);
        PrintMoji(xB + c_ / 2 - m_ / 2, yB + 0.1f * L_, m_, m_, m_, 0, markB);
        marked = true;
        auto scores = [&](float x, float y, const QString &ga, const QString &gb,
                          const QString &a1, const QString &a2, const QString &a3) {
          const float sx = x + c_ / 2 - 1.25f * t2_;
          auto at = [&](float dy, const QString &s) { PrintMoji(sx, y + dy, t2_, t2_, t2_, 0, s); };
          if (s1.isEmpty()) {
            at(2.1f * L_, ga + u'-' + gb);
          } else if (s3.isEmpty() && s2.isEmpty()) {
            at(2.1f * L_, a1);
          } else if (s3.isEmpty()) {
            at(r_ / 2 + 0.3f * L_ - t2_, a1);
            at(r_ / 2 + 0.5f * L_, a2);
          } else {
            at(1.1f * L_, a1);
            at(2.1f * L_, a2);
            at(3.1f * L_, a3);
          }
        };
        scores(xA, yA, gA, gB, s1, s2, s3);
        scores(xB, yB, gB, gA, r1, r2, r3);
      }
    }
  }

  SetColor(0, 0, 0);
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
  const float h = 1.5f * t2_;
  for (const auto &[x, y] : {std::pair{xA, yA}, std::pair{xB, yB}})
    PrintMoji(x + 0.75f * t2_, y + 0.1f * L_ + h, h, h, h, x + c_ - 0.75f * t2_,
              QStringLiteral("－"));
}

void LeagueTable::Print() {
  Options();
  InsatsuShumoku = e_;
  // A table begins in the print font, whatever the item before it left.
  SetFont(InsatsuFont);
  BoldStyle = 0;
  SetColor(0, 0, 0);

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

  mh_ = 0.8f * r_;
  mw_ = u_;
  if (2 * mh_ < mw_)
    mw_ = 2 * mh_;
  if (2 * mw_ < mh_)
    mh_ = 2 * mw_;
  L_ = r_ / 4.2f;
  t2_ = std::min(c_ / 3, L_);
  m_ = team_ ? 2 * t2_ : t2_;
  z_ = 1.5f * t2_ * (smallNo_ ? 0.7f : 1.0f);
  hs_ = r_ / 3.8f;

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
  LeagueDrawScope scope;
  // Counted before any reference into the tournament is taken: counting writes the block.
  MakeLeagueTable(e, b);
  LeagueTable(e, block, b).Print();
}
