#include "league_bracket_printing/TournamentPage.h"

#include "league_bracket_printing/TournamentPageParts.h"
#include "platform/Codec.h"
#include "platform/PrintDevice.h"
#include "platform/TextUtil.h"
#include "print_library/PrintLib.h"
#include "print_library/PrintStyle.h"
#include "results/Bracket.h"
#include "shared/dModInsatsu.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"
#include "tournament_data/Common.h"
#include "tournament_data/EntryName.h"
#include "tournament_data/ModTaikai.h"
#include "tournament_data/Nittei.h"

#include <algorithm>
#include <cmath>

namespace tournament_page {

float ColumnX(int32_t side, int32_t j) {
  return TournamentColumnX[std::clamp(side, 0, 1)][std::clamp(j, 0, TournamentColumnMax - 1)];
}

int32_t MatchResult::scoreCount() const {
  for (int32_t i = 4; i > 0; --i)
    if (!s[i].isEmpty())
      return i + 1;
  return 1;
}

void BracketLine(bool won, float x1, float y1, float x2, float y2) {
  const PrintStyleScope line;
  SetLineWidth(won ? ThickWidth : ThinWidth);
  if (won)
    SetColor(255, 0, 0);
  PrintLine(x1, y1, x2, y2);
}

MatchResult SplitResult(const QString &kekka) {
  MatchResult r;
  // A text without games of both sides is no result that can be shown.
  if (kekka.count(u':') < 2)
    return r;
  SplitColonFields(kekka, r.gamesA, r.gamesB, r.s[0], r.s[1], r.s[2], r.s[3], r.s[4]);
  return r;
}

void ReverseScores(MatchResult &r) {
  SwapHyphenParts(r.s[0], r.s[1], r.s[2], r.s[3], r.s[4], r.s[0], r.s[1], r.s[2], r.s[3], r.s[4]);
}

float MatchScoreHeight(const PageSetup &ps, const MatchResult &r) {
  if (!r.s[4].isEmpty())
    return ps.scoreHeight * 0.6f;
  if (!r.s[3].isEmpty())
    return ps.scoreHeight * 0.8f;
  // Each match gets its own size: a long match before it does not shrink this
  // one.
  return ps.scoreHeight;
}

const TypTournamentShiai *NodeAt(const TypTournament &tour, int32_t k) {
  if (k < 0 || k > tour.NodeCount || k >= tour.Shiai.size())
    return nullptr;
  return &tour.Shiai[k];
}

float SizeToFill(float room, float size, float growth, float extent) {
  // The room at s is room + growth * (s - size); the block fills it where that is extent * s. A
  // room measured as narrowing against its size, or as fast as the block, is damage: kept sane.
  const float g = std::clamp(growth, 0.f, extent / 2);
  const float s = (room - g * size) / (extent - g);
  return std::clamp(s, std::min(size, SmallestSize), size);
}

} // namespace tournament_page

using namespace tournament_page;

namespace {

bool IsTeamEvent(const TypShumoku &ev) { return ev.Kind == QStringLiteral("団体"); }

// A decided match shows its number only in team events or when numbers are
// asked for.
bool ShowsMatchNumber(const PageSetup &ps, const TypTournamentShiai &n) {
  if (n.ShiaiNo.isEmpty())
    return false;
  return IsTeamEvent(*ps.ev) || TournamentInsatsu.ShowShiaiNo || n.Shousha < 0;
}

// Schedule item i (from 0) of the event's schedule entry in list 1, 2 or 3; ""
// when it has none.
QString NitteiItem(const PageSetup &ps, int32_t list, int32_t i) {
  if (ps.nittei < 0 || ps.nittei >= Nittei.size())
    return {};
  const TypNittei &e = Nittei.at(ps.nittei);
  const QStringList &items = list == 1 ? e.Hiduke : list == 2 ? e.Kaijou : e.Jikoku;
  return GetArrayItem(items, i);
}

// The match number when the schedule covers it, else 0.
int32_t NitteiMatch(const PageSetup &ps, const QString &shiaiNo) {
  if (ps.nittei < 0 || !platform::IsNumeric(shiaiNo))
    return 0;
  const double v = platform::ParseNumber(shiaiNo);
  if (v > ps.nitteiItems)
    return 0;
  const int32_t n = platform::RoundToLong(v);
  return n >= 1 ? n : 0;
}

void PrintAt(float x, float y, float size, const QString &text) {
  PrintMoji(x, y, size, size, size, 0, text);
}

// Reference prefix of the entries: 0 when none refers to another event, 1 when
// all name the same event, 2 when they name different ones.
int32_t ReferenceMode(const TypShumoku &ev) {
  int32_t mode = 0;
  QString prefix;
  const int32_t n = std::min<int32_t>(ev.SankashaCount, int32_t(ev.Sankasha.size()));
  for (int32_t i = 0; i < n; ++i) {
    const QString &t = ev.Sankasha.at(i).Hyouji;
    qsizetype p = t.indexOf(u':');
    if (p < 0)
      p = t.indexOf(u'：');
    if (p < 0)
      continue;
    const QString head = t.left(p);
    if (mode == 0) {
      mode = 1;
      prefix = head;
    } else if (head != prefix) {
      return 2;
    }
  }
  return mode;
}

PageSetup MakeSetup(const TypTournament &tour) {
  PageSetup ps;
  ps.ev = &Taikai.Shumoku.at(tour.ShumokuIndex);
  ps.shumoku = tour.ShumokuIndex;
  const TypShumoku &ev = *ps.ev;
  const TypTournamentInsatsu &ti = TournamentInsatsu;
  const float pitch = TournamentRowPitch;

  ps.doubleChar = IsOption(QStringLiteral("DOUBLECHAR")) ? 2 : 1;
  const bool twoLines =
      (ti.Narabi == QStringLiteral("並列") && ev.Kind == QStringLiteral("複")) || Bilingual != 0;
  ps.nameHeight =
      twoLines ? std::min(ti.TitleSize, pitch / 3) : std::min(ti.TitleSize, pitch * 0.8f);
  ps.numberHeight = std::min(ps.nameHeight, TournamentRoundWidth / 2);
  ps.gamesHeight = std::min({ps.nameHeight, pitch / 3, TournamentRoundWidth / 2});
  ps.scoreHeight = std::min(ps.gamesHeight * 0.75f, TournamentRoundWidth / 3);

  ps.optionYoj = IsOption(QStringLiteral("YOJ"));
  QString tail = ev.Name.right(2);
  while (tail.size() < 2)
    tail.prepend(u' ');
  if (ps.optionYoj && tail == QStringLiteral("予選"))
    ps.startNode = 4;
  else
    ps.startNode = tour.KetteiJuni > 1 ? tour.KetteiJuni : 1;

  if (!NitteiFile.isEmpty()) {
    const int32_t blocks = ev.HasYosenLeague > 0 ? ev.YosenLeague.BlockCount : 0;
    ps.nittei = FindNitteiIndex(ev.Ryakugou, blocks);
  }
  if (ps.nittei >= 0 && ps.nittei < Nittei.size())
    ps.nitteiItems = Nittei.at(ps.nittei).Count;
  else
    ps.nittei = -1;

  ps.markOtherEvents = IsOption(QStringLiteral("多種目参加者"));
  ps.wordReferences = IsOption(QStringLiteral("勝上り順位表示"));
  ps.trioHeight = std::min(ps.nameHeight, pitch / 3.8f);
  ps.namePitch = ps.optionYoj ? ps.nameHeight : 0;
  ps.groupHeight = (ev.Kind == QStringLiteral("複") || Bilingual != 0)
                       ? std::min(ps.nameHeight, pitch / 3.8f)
                       : std::min(ps.nameHeight, pitch / 3);
  ps.refMode = ReferenceMode(ev);
  return ps;
}

// A straight line of the page and half the width it is printed at.
struct Segment {
  float x1, y1, x2, y2, half;
};

// Half the width a line is printed at: the device draws it in whole pixels, at least one.
float PrintedHalf(bool thick) {
  const float w = thick ? ThickWidth : ThinWidth;
  if (!(PixelPerMM > 0))
    return w / 2;
  return float(std::max<int32_t>(1, platform::RoundToLong(w * PixelPerMM))) / PixelPerMM / 2;
}

// How far the line's centre keeps from the box x0..x1, y0..y1: 0 when it crosses it. The lines of
// a bracket run across or down the page.
float InkDistance(const Segment &l, float x0, float y0, float x1, float y1) {
  const float dx = std::max({x0 - std::max(l.x1, l.x2), 0.f, std::min(l.x1, l.x2) - x1});
  const float dy = std::max({y0 - std::max(l.y1, l.y2), 0.f, std::min(l.y1, l.y2) - y1});
  return std::hypot(dx, dy);
}

struct Walk {
  TypTournament &tour;
  PageSetup &ps;
  float top[2]; // the bounds as passed
  float bottom[2];
  float workTop[2]; // tops after balancing the two sides
  bool twoSided = false;
  // The lowest node the walk draws: a way from below that passes it ends where its line would.
  int32_t pageTop = 1;
  // Two-sided page: per side, the node whose line runs to the middle (-1 when the side holds no
  // entrant), the page's centre match when both sides hold one, the x and y where they meet.
  int32_t wayTop[2] = {-1, -1};
  int32_t centre = -1;
  float centreX = -1;
  float meetY = 0;
  float meetRow = 0; // meetY in rows below its side's top

  float RowY(float row, int32_t side) const {
    return (row - workTop[side]) * TournamentRowPitch + TournamentTopY;
  }
  float NodeY(int32_t k, int32_t side) const {
    const TypTournamentShiai *n = NodeAt(tour, k);
    return n ? RowY(n->HyoujiIchi, side) : 0;
  }
  int32_t LastNode() const {
    return std::min<int32_t>(tour.NodeCount, int32_t(tour.Shiai.size()) - 1);
  }
  // The node drawn for node k: below its byes, down to a match or a first-round slot.
  int32_t DrawnNodeOf(int32_t k) const;
  // The ancestor of k (or k itself) on the row of the heap that holds pageTop.
  int32_t TopAncestor(int32_t k) const;

  void Prepare();
  void Run();
  void CentreStub();
  struct Way {
    int32_t fed = 0;    // the node whose connector the line reaches; 0 none
    int32_t last = 0;   // the node on the way whose line is drawn to the end
    bool drawn = false; // fed's connector is on this page
  };
  Way WayOf(int32_t k, bool real) const;
  // The line of node k at height y from its connector (or its slot) to the connector of the match
  // it feeds, through any byes between; labelled is the node whose qualifier label belongs at its
  // end, -1 when nothing is drawn.
  struct Stroke {
    float from = 0, to = 0, y = 0;
    bool thick = false;
    int32_t labelled = -1;
  };
  Stroke LineOf(int32_t k, int32_t side, float y) const;
  int32_t HorizontalLine(int32_t k, int32_t side, float y);
  void MatchNumber(int32_t k, int32_t side, float y, const QString &matchText);
  // The games won that match k prints beside its connector, one for each of its sides.
  struct Count {
    QString text;
    float x = 0, y = 0; // top-left
  };
  struct Counts {
    bool drawn = false; // k is a match whose connector is drawn
    Count upper, lower;
    // The connector in its parts (the winner's red), and the lines that end on it: the feeders'
    // and the match's own.
    QList<Segment> connector, lines;
  };
  Counts GameCounts(int32_t k, int32_t side) const;
  // The height at which node k's own line is drawn: its row, or where the two sides meet.
  float LineY(int32_t k, int32_t side) const {
    return twoSided && side == 1 && k == wayTop[1] ? meetY : NodeY(k, side);
  }
  // The heights beside match k's connector, across x0..x1, that a block of texts of `size`
  // cannot cover for its feeders' lines, connectors and game counts: from the highest top of the
  // block that would reach them to the lowest bottom that would, each widened by `spare`.
  struct Span {
    float top, bottom;
  };
  QList<Span> TakenBeside(int32_t k, int32_t side, float x0, float x1, float size,
                          float spare) const;
  // A block of `extent` sizes in height beside match k's connector, across `across(size)`: at
  // its preferred top `want(size)` when that keeps clear of its feeders' lines and texts, moved
  // into the room between them when not, and smaller (never below a legible size) when the room
  // is too low for it. Gives the size and top to use.
  struct Fit {
    float size, top;
  };
  template <typename Across, typename Want>
  Fit FitBeside(int32_t k, int32_t side, float size, float extent, Across across, Want want) const;
  void Scores(int32_t k, int32_t side, float y);
  void GamesAndConnector(int32_t k, int32_t side, float y);
};

// Column where a side ends: the end of the rounds that its width holds.
float SideEdgeX(const TypTournament &tour, int32_t side) {
  int32_t hidden = 1;
  for (int32_t p = 2; p <= TournamentInsatsu.PageCount; p *= 2)
    ++hidden;
  const int32_t lv = std::max<int32_t>(tour.LevelCount, 1);
  return ColumnX(side, std::max(lv + 6 - TournamentSides - hidden, 5));
}

int32_t Walk::DrawnNodeOf(int32_t k) const {
  return k > 0 && k <= LastNode() ? DecidingNode(tour, k, LastNode()) : k;
}

int32_t Walk::TopAncestor(int32_t k) const {
  int32_t row = 1; // first node of the heap row holding pageTop
  while (row * 2 <= pageTop)
    row *= 2;
  while (k >= 2 * row)
    k /= 2;
  return k;
}

void Walk::Prepare() {
  const int32_t P = TournamentInsatsu.PageCount;
  twoSided = workTop[1] < 9999;
  pageTop = std::max({ps.startNode, tour.KetteiJuni, int32_t(1)});
  if (P > 1 || twoSided)
    pageTop = std::max(pageTop, 2 * P);
  if (!twoSided)
    return;
  // The top node of each side: the one of the page's two whose row lies on that side. A bye
  // there hands the middle to the match or entrant below it.
  int32_t sideTop[2] = {-1, -1};
  const int32_t last = LastNode();
  for (int32_t k = std::max(2 * P, 1); k < 4 * P && k <= last; ++k) {
    const TypTournamentShiai &n = tour.Shiai[k];
    if (n.HyoujiLevel < 0)
      continue;
    for (int32_t s = 0; s < 2; ++s) {
      if (sideTop[s] < 0 && top[s] <= n.HyoujiIchi && n.HyoujiIchi <= bottom[s]) {
        sideTop[s] = k;
        break;
      }
    }
  }
  const int32_t any = sideTop[0] >= 0 ? sideTop[0] : sideTop[1];
  if (any < 0)
    return;
  centreX = ColumnX(0, tour.Shiai[any].HyoujiLevel + 5);
  for (int32_t s = 0; s < 2; ++s)
    if (sideTop[s] >= 0)
      wayTop[s] = DrawnNodeOf(sideTop[s]);
  if (sideTop[0] >= 0 && sideTop[1] >= 0 && sideTop[0] / 2 == sideTop[1] / 2)
    centre = sideTop[0] / 2;
  const int32_t s = wayTop[0] >= 0 ? 0 : 1;
  meetRow = tour.Shiai[wayTop[s]].HyoujiIchi - workTop[s];
  meetY = RowY(tour.Shiai[wayTop[s]].HyoujiIchi, s);
}

void Walk::CentreStub() {
  // Only a match between the page's two sides has a stub: a side without an entrant sends no
  // one to the middle.
  if (centre < 0 || centre < ps.startNode)
    return;
  const TypTournamentShiai *parent = NodeAt(tour, centre);
  if (!parent)
    return;
  const float X = centreX, y = meetY;
  const float pitch = TournamentRowPitch;
  // A side whose top entrant stands on its first row would send the stub out over the title: it
  // stops where the rows begin.
  const float stubTop = meetRow < 0.5f ? TournamentInsatsu.Y1 + 5 : y - pitch;
  const TypTournamentShiai &P = *parent;
  const float n = ps.numberHeight;
  if (ShowsMatchNumber(ps, P) && P.Kekka.isEmpty()) {
    if (const int32_t m = NitteiMatch(ps, P.ShiaiNo)) {
      // Stacked above the line where the sides meet, clear of it, each ending a quarter of its
      // size left of the stub; a block wider than the room from the left side's top connector to
      // the stub is set smaller.
      QString items[3];
      int32_t widest = 0;
      for (int32_t list = 1; list <= 3; ++list) {
        items[list - 1] = NitteiItem(ps, list, m - 1);
        widest = std::max(widest, LenByte(items[list - 1]));
      }
      float s = n;
      const TypTournamentShiai *left = NodeAt(tour, wayTop[0]);
      const float before = left && left->HyoujiLevel >= 0 ? X - ColumnX(0, left->HyoujiLevel + 4)
                                                          : TournamentRoundWidth;
      const float room = before - ThickWidth / 2 - 0.15f;
      if (room > 0)
        s = std::min(s, room / (widest / 2.f + 0.25f));
      for (int32_t list = 1; list <= 3; ++list)
        PrintAt(X - 0.25f * s - LenByte(items[list - 1]) * s / 2,
                y - 1.2f * s - (3 - list) * 1.2f * s, s, items[list - 1]);
    } else {
      const QString text = P.Label.isEmpty() ? P.ShiaiNo : P.Label;
      PrintAt(X - n * P.ShiaiNo.size() / 4, y + 0.5f * n, n, text);
    }
  }
  if (P.Shousha >= 0) {
    MatchResult r = SplitResult(P.Kekka);
    if (P.Taisen2 >= 0 && P.Shousha == WinnerOf(tour, P.Taisen2))
      ReverseScores(r);
    {
      const PrintStyleScope gothic;
      SetFont(platform::GothicFace);
      const float g = ps.gamesHeight * ps.doubleChar;
      if (InsatsuSeigyo.PointHyouji == 3) {
        const QString remark = P.Shousai.isEmpty() ? P.Shousai2 : P.Shousai;
        if (!remark.isEmpty())
          PrintAt(X - 1.25f * g, stubTop - 1.2f * g, g, remark);
      }
      PrintAt(X - 1.2f * g, y - 1.2f * g, g, r.gamesA);
      PrintAt(X + 0.2f * g, y - 1.2f * g, g, r.gamesB);
    }
    if (!r.s[0].isEmpty() && TournamentInsatsu.ShowPoint) {
      const float h = ps.scoreHeight;
      const float x2 = X - 1.5f * h;
      const float y2 = y + 0.5f * h;
      PrintAt(x2, y2, h, r.s[0]);
      for (int32_t i = 1; i < 5; ++i)
        if (!r.s[i].isEmpty())
          PrintAt(x2, y2 + i * h, h, r.s[i]);
    }
  }
  BracketLine(P.Shousha >= 0, X, y, X, stubTop);
}

// Where the line of node k runs: the node whose connector it reaches (above a slot the first
// numbered match, above a match the first node that is no bye; 0 when there is none up to the
// final), and the node on k's way whose line the page draws to that connector, or to the page's
// top when the connector is not drawn here.
Walk::Way Walk::WayOf(int32_t k, bool real) const {
  Way way;
  if (real) {
    way.fed = NodeAboveByes(tour, k);
  } else {
    for (int32_t up = k / 2; up >= 1; up /= 2) {
      const TypTournamentShiai *n = NodeAt(tour, up);
      if (!n)
        break;
      if (!n->ShiaiNo.isEmpty()) {
        way.fed = up;
        break;
      }
    }
  }
  way.drawn = way.fed >= pageTop;
  if (way.drawn) {
    way.last = k;
    while (way.last / 2 > way.fed)
      way.last /= 2;
  } else {
    way.last = TopAncestor(k);
  }
  return way;
}

Walk::Stroke Walk::LineOf(int32_t k, int32_t side, float y) const {
  Stroke run;
  const TypTournamentShiai *at = NodeAt(tour, k);
  if (!at)
    return run;
  const TypTournamentShiai &node = *at;
  const int32_t c1 = node.Taisen1, c2 = node.Taisen2, L = node.HyoujiLevel;
  const int32_t P = TournamentInsatsu.PageCount;
  if (node.ShiaiNo.isEmpty() && L != 0)
    return run;
  if (L == 0) {
    const TypTournamentShiai *parent = NodeAt(tour, k / 2);
    if (parent && parent->Label == QStringLiteral("-1"))
      return run;
  }
  // A slot of a top-N copy keeps the whole bracket's sides: it is still a slot.
  const bool real = L > 0 && c1 >= 0 && c2 >= 0;
  const int32_t W = real ? node.Shousha : WinnerOf(tour, k);
  float width = ThinWidth;
  if ((k >= 4 * P || TournamentSides == 1) && L > 0 && W >= 0 && W < Nobody && real)
    width = ThickWidth;
  const Way way = WayOf(k, real);
  const int32_t fed = way.fed;
  // A slot's line is red when its entrant won the match it runs to.
  if (!real)
    width = fed > 0 && W >= 0 && W == tour.Shiai[fed].Shousha ? ThickWidth : ThinWidth;
  int32_t labelled = k;
  float endX = 0;
  if (way.drawn) {
    endX = real && fed == k / 2 ? ColumnX(side, L + 5)
                                : ColumnX(side, tour.Shiai[fed].HyoujiLevel + 4);
  } else {
    // The match it feeds is not drawn here (the middle of a two-sided page, the matches above the
    // pages of a split, the rounds left out): the line ends where the page's top lines end.
    const TypTournamentShiai *t = NodeAt(tour, way.last);
    if (way.last == k)
      endX = ColumnX(side, L + 5);
    else if (t && t->HyoujiLevel >= 0)
      endX = ColumnX(side, t->HyoujiLevel + 5);
    else
      endX = SideEdgeX(tour, side);
    if (real)
      labelled = way.last;
  }
  // On a two-sided page a way that reaches the middle stands for the page's centre match: it is
  // red when its winner also won that match, and the second side's reaches the centre stub.
  const bool centreWay = TournamentSides != 1 && k >= 2 * P && fed < 2 * P;
  if (centreWay) {
    if (real) {
      int32_t c = k;
      while (c >= 2 * P)
        c /= 2;
      width = W >= 0 && W == WinnerOf(tour, c) ? ThickWidth : ThinWidth;
    }
    if (side == 1 && centreX >= 0)
      endX = centreX;
  }
  const bool stopShort = tour.KetteiJuni == 2 && (k <= 3 || (real && fed <= 1));
  if (stopShort)
    width = W >= 0 ? ThickWidth : ThinWidth;
  const float xc = ColumnX(side, L + 4);
  // A line that stops short of the middle leaves a quarter of its last round open, counted from
  // the node at its end: a match below byes leaves the same gap as one that is not.
  const TypTournamentShiai *last = NodeAt(tour, way.last);
  const float xq = last && last->HyoujiLevel >= 0 ? ColumnX(side, last->HyoujiLevel + 4) : xc;
  run.from = stopShort ? endX + (xq - endX) * 0.25f : endX;
  run.to = xc;
  run.y = y;
  run.thick = width == ThickWidth;
  run.labelled = labelled;
  return run;
}

int32_t Walk::HorizontalLine(int32_t k, int32_t side, float y) {
  const Stroke run = LineOf(k, side, y);
  if (run.labelled >= 0)
    BracketLine(run.thick, run.from, run.y, run.to, run.y);
  return run.labelled;
}

void Walk::MatchNumber(int32_t k, int32_t side, float y, const QString &matchText) {
  const TypTournamentShiai &node = tour.Shiai[k];
  if (!ShowsMatchNumber(ps, node) || !node.Kekka.isEmpty())
    return;
  const float xc = ColumnX(side, node.HyoujiLevel + 4);
  auto startX = [&](float n) {
    return side == 0 ? xc - matchText.size() * n / 2 - 0.25f * n : xc + 0.25f * n;
  };
  if (const int32_t m = NitteiMatch(ps, node.ShiaiNo)) {
    QString items[3];
    int32_t widest = 0;
    for (int32_t list = 1; list <= 3; ++list) {
      items[list - 1] = NitteiItem(ps, list, m - 1);
      widest = std::max(widest, LenByte(items[list - 1]));
    }
    // Three lines 1.2 sizes apart on the side of the feeding lines, as the number: on the left
    // side each ends where the number would begin, on the right each begins there, so that none
    // stands over the connector or the match's own line.
    auto leftOf = [&](float n, int32_t bytes) {
      return side == 0 ? startX(n) - bytes * n / 2 : startX(n);
    };
    auto across = [&](float n) {
      return std::pair{leftOf(n, widest), leftOf(n, widest) + widest * n / 2};
    };
    auto want = [&](float n) { return y - 1.7f * n; };
    // A block wider than its round, from the feeders' connectors (red ones at their half width) to
    // the match's, is set smaller to stay inside it.
    float size = ps.numberHeight;
    const float room = std::fabs(ColumnX(side, node.HyoujiLevel + 3) - xc) - ThickWidth / 2 - 0.15f;
    const float perSize = widest / 2.f + 0.25f + (side == 0 ? matchText.size() / 2.f : 0);
    if (room > 0)
      size = std::min(size, room / perSize);
    const Fit fit = FitBeside(k, side, size, 3.4f, across, want);
    const float n = fit.size;
    const float at = fit.top == want(n) ? y : fit.top + 1.7f * n;
    const float offsets[3] = {-1.7f, -0.5f, 0.7f};
    for (int32_t i = 0; i < 3; ++i)
      PrintAt(leftOf(n, LenByte(items[i])), at + offsets[i] * n, n, items[i]);
    return;
  }
  auto across = [&](float n) {
    return std::pair{startX(n), startX(n) + LenByte(matchText) * n / 2};
  };
  auto want = [&](float n) { return y - 0.5f * n; };
  const Fit fit = FitBeside(k, side, ps.numberHeight, 1, across, want);
  PrintAt(startX(fit.size), fit.top, fit.size, matchText);
}

QList<Walk::Span> Walk::TakenBeside(int32_t k, int32_t side, float x0, float x1, float size,
                                    float spare) const {
  QList<Span> taken;
  const TypTournamentShiai *n = NodeAt(tour, k);
  if (!n)
    return taken;
  const float g = ps.gamesHeight * ps.doubleChar;
  // A text's ink leaves the top and bottom sixths of its cell and a tenth of a character's
  // width at each side blank: a line may pass there, as far as its half width allows, and the
  // blank tenths of two cells above one another may overlap.
  const float blank = size / 6 - spare;
  // Two texts keep a tenth of the smaller one's height between their inks.
  const float gap = std::min(g, size) / 10;
  for (const int32_t c : {n->Taisen1, n->Taisen2}) {
    if (!NodeAt(tour, c))
      continue;
    const Counts counts = GameCounts(DrawnNodeOf(c), side);
    // The feeder's line, at the width the page draws it.
    const float y = NodeY(c, side);
    const Stroke feeder = LineOf(DrawnNodeOf(c), side, y);
    const float lineHalf = PrintedHalf(feeder.labelled >= 0 && feeder.thick);
    taken.append({y + blank - lineHalf, y - blank + lineHalf});
    if (!counts.drawn)
      continue;
    // The feeder's own connector and the lines that end on it, where they reach the block's
    // width.
    for (const QList<Segment> *list : {&counts.connector, &counts.lines})
      for (const Segment &l : *list)
        if (std::max(l.x1, l.x2) > x0 + size / 20 - l.half &&
            std::min(l.x1, l.x2) < x1 - size / 20 + l.half)
          taken.append(
              {std::min(l.y1, l.y2) + blank - l.half, std::max(l.y1, l.y2) - blank + l.half});
    // Cells side by side may touch: the blank at a character's sides keeps their ink apart.
    for (const Count *t : {&counts.upper, &counts.lower}) {
      const float cx1 = t->x + LenByte(t->text) * g / 2;
      if (t->text.isEmpty() || cx1 <= x0 + 0.1f * (g + size) / 2 - gap ||
          t->x >= x1 - 0.1f * (g + size) / 2 + gap)
        continue;
      taken.append(
          {t->y + 0.1f * (g + size) - gap - spare, t->y + g - 0.1f * (g + size) + gap + spare});
    }
  }
  return taken;
}

template <typename Across, typename Want>
Walk::Fit Walk::FitBeside(int32_t k, int32_t side, float size, float extent, Across across,
                          Want want) const {
  const TypTournamentShiai &node = tour.Shiai[k];
  // The free spans beside the connector, from the upper feeder's line to the lower one's, or
  // as far as the match's own line where it is drawn beyond them.
  auto freeAt = [&](float s, float spare) {
    const auto [x0, x1] = across(s);
    QList<Span> taken = TakenBeside(k, side, x0, x1, s, spare);
    std::sort(taken.begin(), taken.end(),
              [](const Span &a, const Span &b) { return a.top < b.top; });
    float from = want(s), to = want(s) + extent * s;
    if (NodeAt(tour, node.Taisen1))
      from = std::min(from, NodeY(node.Taisen1, side));
    if (NodeAt(tour, node.Taisen2))
      to = std::max(to, NodeY(node.Taisen2, side));
    QList<Span> free;
    for (const Span &t : taken) {
      if (t.top > from)
        free.append({from, std::min(t.top, to)});
      from = std::max(from, t.bottom);
    }
    if (from < to)
      free.append({from, to});
    return free;
  };
  // The span nearest the wanted place that holds the block whole, if any.
  auto place = [&](float s, const QList<Span> &free, float &top) {
    const float wanted = want(s), height = extent * s;
    bool found = false;
    for (const Span &f : free) {
      if (f.bottom - f.top < height - 0.01f)
        continue;
      const float t = std::clamp(wanted, f.top, std::max(f.top, f.bottom - height));
      if (!found || std::fabs(t - wanted) < std::fabs(top - wanted))
        top = t;
      found = true;
    }
    return found;
  };
  // A block already clear stays where it is; one that moves keeps a tenth of a millimetre more,
  // as devices round positions and sizes to their pixels.
  float top = want(size);
  for (const Span &f : freeAt(size, 0))
    if (f.top <= top && top + extent * size <= f.bottom)
      return {size, top};
  QList<Span> free = freeAt(size, 0.1f);
  if (place(size, free, top))
    return {size, top};
  // Too low a room everywhere: the block is set smaller to fill the largest room, which narrows
  // with it as the blanks of the texts and lines around it do.
  auto largestAt = [&](float s) {
    float largest = 0;
    for (const Span &f : freeAt(s, 0.1f))
      largest = std::max(largest, f.bottom - f.top);
    return largest;
  };
  const float full = size, largest = largestAt(full);
  const float growth = (largest - largestAt(full / 2)) / (full / 2);
  size = SizeToFill(largest, full, growth, extent);
  // Texts and lines that come into its width as it narrows: a step smaller at a time.
  for (int32_t step = 0; step < 20; ++step) {
    free = freeAt(size, 0.1f);
    top = want(size);
    if (place(size, free, top))
      return {size, top};
    if (size <= SmallestSize)
      break;
    size = std::max(SmallestSize, size * 0.95f);
  }
  // Nowhere at all: centred on the largest room.
  float room = 0;
  for (const Span &f : free)
    room = std::max(room, f.bottom - f.top);
  for (const Span &f : free)
    if (f.bottom - f.top >= room - 0.01f) {
      top = (f.top + f.bottom - extent * size) / 2;
      break;
    }
  return {size, top};
}

void Walk::Scores(int32_t k, int32_t side, float y) {
  const TypTournamentShiai &node = tour.Shiai[k];
  const int32_t W = node.Shousha, c1 = node.Taisen1, c2 = node.Taisen2;
  MatchResult r = SplitResult(node.Kekka);
  if (c2 >= 0 && W == WinnerOf(tour, c2))
    ReverseScores(r);
  const float base = MatchScoreHeight(ps, r);
  if (r.s[0].isEmpty() || !TournamentInsatsu.ShowPoint)
    return;
  const float xc = ColumnX(side, node.HyoujiLevel + 4);
  int32_t shift = 0;
  if (node.HyoujiLevel > 1) {
    auto feeders = [this](int32_t c) {
      const TypTournamentShiai *n = NodeAt(tour, c);
      return n ? int32_t(n->Taisen1 > 0) + int32_t(n->Taisen2 > 0) : 0;
    };
    const int32_t upper = feeders(c1), lower = feeders(c2);
    shift = upper < lower ? -1 : upper > lower ? 1 : 0;
  }
  const int32_t rows = r.scoreCount();
  int32_t widest = 0;
  for (const QString &s : r.s)
    widest = std::max(widest, LenByte(PadName4(s)));
  auto leftOf = [&](float h) { return side == 0 ? xc - 3 * h : xc + 0.5f * h; };
  auto across = [&](float h) { return std::pair{leftOf(h), leftOf(h) + widest * h / 2}; };
  auto second = [&](float h) {
    // The second row's top: the block of rows is centred on its height.
    float t = y + shift * h - (rows - 2) * 0.5f * h;
    // Between the feeding lines; the lower one wins.
    if (NodeAt(tour, c1) && NodeY(c1, side) + 1.5f * h > t)
      t = NodeY(c1, side) + 1.5f * h;
    if (NodeAt(tour, c2) && NodeY(c2, side) - (rows - 0.5f) * h < t)
      t = NodeY(c2, side) - (rows - 0.5f) * h;
    return t;
  };
  auto want = [&](float h) { return second(h) - h; };
  const Fit fit = FitBeside(k, side, base, float(rows), across, want);
  const float h = fit.size, x = leftOf(h);
  const float t = fit.top == want(h) ? second(h) : fit.top + h;
  PrintMoji(x, t - h, h, h, h, 0, PadName4(r.s[0]));
  for (int32_t i = 1; i < 5; ++i)
    if (!r.s[i].isEmpty())
      PrintMoji(x, t + (i - 1) * h, h, h, h, 0, PadName4(r.s[i]));
}

Walk::Counts Walk::GameCounts(int32_t k, int32_t side) const {
  Counts out;
  const TypTournamentShiai *n = NodeAt(tour, k);
  if (!n || n->HyoujiLevel <= 0)
    return out;
  const TypTournamentShiai &node = *n;
  const int32_t W = node.Shousha, c1 = node.Taisen1, c2 = node.Taisen2;
  if (c1 < 0 || c2 < 0 || !NodeAt(tour, c1) || !NodeAt(tour, c2))
    return out;
  out.drawn = true;
  const float yA = NodeY(c1, side), yB = NodeY(c2, side);
  const float g = ps.gamesHeight * ps.doubleChar;
  const float xc = ColumnX(side, node.HyoujiLevel + 4);
  MatchResult r = SplitResult(node.Kekka);
  QString a = r.gamesA, b = r.gamesB;
  if (InsatsuSeigyo.PointHyouji == 3) {
    QString remark = node.Shousai.isEmpty() ? node.Shousai2 : node.Shousai;
    if (!remark.isEmpty()) {
      if (side == 0)
        remark.prepend(u' ');
      (WinnerOf(tour, c1) == W ? a : b) = remark;
    }
  }
  const float o = yB - yA > 8 * g ? g : 0;
  auto gx = [&](const QString &t) { return side == 0 ? xc : xc - g - g * (t.size() - 1) / 2; };
  out.upper = {a, gx(a), yA - 0.5f * g + o};
  out.lower = {b, gx(b), yB - 0.5f * g - o};
  const float y = LineY(k, side);
  if (W >= 0 && W < Nobody) {
    const bool upperWon = W == WinnerOf(tour, c1);
    out.connector.append({xc, yA, xc, y, PrintedHalf(upperWon)});
    out.connector.append({xc, y, xc, yB, PrintedHalf(!upperWon)});
  } else {
    out.connector.append({xc, yA, xc, yB, PrintedHalf(false)});
  }
  for (const int32_t c : {c1, c2}) {
    const Stroke l = LineOf(DrawnNodeOf(c), side, NodeY(c, side));
    if (l.labelled >= 0)
      out.lines.append({l.from, l.y, l.to, l.y, PrintedHalf(l.thick)});
  }
  const Stroke own = LineOf(k, side, y);
  const float ownHalf = own.labelled >= 0 ? PrintedHalf(own.thick) : PrintedHalf(false);
  // Positions and sizes are rounded to the device's pixels: a text moved off a line keeps this
  // much more.
  constexpr float spare = 0.15f;
  for (Count *t : {&out.upper, &out.lower}) {
    if (t->text.isEmpty())
      continue;
    // The match's own line leaves the connector on the side of the counts: where it is drawn at
    // the height where the two sides meet, a count on its way steps off it, clear of its width.
    if (y > t->y + g / 6 - ownHalf && y < t->y + g * 5 / 6 + ownHalf)
      t->y = y >= t->y + g / 2 ? std::min(y - 1.1f * g, y - ownHalf - spare - g * 5 / 6)
                               : std::max(y + 0.1f * g, y + ownHalf + spare - g / 6);
    // The connector and the lines ending on it are drawn over the count: where they would reach
    // its ink, it stands off the connector by their half width.
    const float w = LenByte(t->text) * g / 2;
    for (const QList<Segment> *list : {&out.connector, &out.lines})
      for (const Segment &l : *list) {
        if (InkDistance(l, t->x + g / 20, t->y + g / 6, t->x + w - g / 20, t->y + g * 5 / 6) >=
            l.half)
          continue;
        t->x = side == 0 ? std::max(t->x, xc + l.half + spare - g / 20)
                         : std::min(t->x, xc - l.half - spare - w + g / 20);
      }
  }
  if (own.labelled >= 0)
    out.lines.append({own.from, own.y, own.to, own.y, ownHalf});
  return out;
}

void Walk::GamesAndConnector(int32_t k, int32_t side, float y) {
  const Counts counts = GameCounts(k, side);
  if (!counts.drawn)
    return;
  const TypTournamentShiai &node = tour.Shiai[k];
  const int32_t W = node.Shousha, c1 = node.Taisen1, c2 = node.Taisen2;
  const float yA = NodeY(c1, side), yB = NodeY(c2, side);
  const float xc = ColumnX(side, node.HyoujiLevel + 4);
  {
    const PrintStyleScope gothic;
    SetFont(platform::GothicFace);
    const float g = ps.gamesHeight * ps.doubleChar;
    for (const Count *t : {&counts.upper, &counts.lower})
      PrintAt(t->x, t->y, g, t->text);
  }
  if (W >= 0 && W < Nobody) {
    if (W == WinnerOf(tour, c1)) {
      BracketLine(true, xc, yA, xc, y);
      BracketLine(false, xc, yB, xc, y);
    } else {
      BracketLine(true, xc, y, xc, yB);
      BracketLine(false, xc, yA, xc, y);
    }
  } else {
    BracketLine(false, xc, yA, xc, yB);
  }
}

void Walk::Run() {
  const TypTournamentInsatsu &ti = TournamentInsatsu;
  const int32_t P = ti.PageCount;
  const float centreRow = (bottom[0] + top[1]) / 2;
  const int32_t last = LastNode();
  if (twoSided)
    CentreStub();
  for (int32_t k = std::max(ps.startNode, 1); k <= last; ++k) {
    const TypTournamentShiai &node = tour.Shiai[k];
    const bool noLabel = node.Label.isEmpty() || node.Label == QStringLiteral("-1");
    const QString matchText = noLabel ? node.ShiaiNo : node.Label;
    if (node.HyoujiLevel < 0 || k < P || k < tour.KetteiJuni)
      continue;
    // A bye draws nothing of its own: the line of the match or entrant below runs through it.
    if (node.HyoujiLevel > 0 && OnlySide(tour, k) >= 0)
      continue;
    float row = node.HyoujiIchi;
    if (P > 1 && k < 2 * P)
      row = centreRow;
    int32_t side = 0;
    if (top[0] <= row && row <= bottom[0])
      side = 0;
    else if (top[1] <= row && row <= bottom[1])
      side = 1;
    else
      continue;
    if (node.Label == QStringLiteral("-1"))
      continue;
    ps.pageBottom = std::max(ps.pageBottom, RowY(row, side));
    // The top match lines of both sides meet at one height in the middle.
    const float y = row == node.HyoujiIchi ? LineY(k, side) : RowY(row, side);
    const int32_t labelled = HorizontalLine(k, side, y);
    if (labelled >= 0 && labelled < 2 * ps.startNode && ps.startNode > 1 && ps.optionYoj)
      PrintAt(ColumnX(side, tour.Shiai[labelled].HyoujiLevel + 5) + ps.nameHeight,
              y - 0.5f * ps.nameHeight, ps.nameHeight,
              QStringLiteral("Qualifier ") + QString::number(labelled - ps.startNode + 1));
    if (node.HyoujiLevel > 0) {
      MatchNumber(k, side, y, matchText);
      Scores(k, side, y);
      GamesAndConnector(k, side, y);
    }
    bool entrant = false;
    const TypTournamentShiai *parent = NodeAt(tour, k / 2);
    // A slot of a top-N bracket may stand for a block whose winner came through byes.
    const int32_t who = WinnerOf(tour, k);
    if ((!parent || parent->Label != QStringLiteral("-1")) && who >= 0 && node.HyoujiLevel == 0) {
      DrawEntrant(ps, who, node.Rank, side, y, EntrantStyle{});
      entrant = true;
    }
    DrawSlotNumbers(ps, node, side, y, entrant);
  }
}

// The final's row as the bracket is built: midway between its two feeders, or
// on the only one that is no bye (a bye's row is negative).
void RestoreFinalRow(TypTournament &tour) {
  if (tour.NodeCount < 3 || tour.Shiai.size() < 4)
    return;
  const float upper = tour.Shiai[2].HyoujiIchi;
  const float lower = tour.Shiai[3].HyoujiIchi;
  tour.Shiai[1].HyoujiIchi = upper < 0 ? lower : lower < 0 ? upper : (upper + lower) / 2;
}

} // namespace

void PrintTournamentPage(TypTournament &tour, float top1, float bottom1, float top2, float bottom2,
                         const QString &caption, int32_t) {
  // A bracket of an event the tournament does not hold has nothing to print.
  if (tour.ShumokuIndex < 0 || tour.ShumokuIndex >= Taikai.Shumoku.size())
    return;
  PageSetup ps = MakeSetup(tour);

  Walk walk{tour, ps, {top1, top2}, {bottom1, bottom2}, {top1, top2}};
  if (top2 < 9999) {
    const float span1 = bottom1 - top1;
    const float span2 = bottom2 - top2;
    if (span2 > span1)
      walk.workTop[0] = top1 - (span2 - span1) * 0.5f;
    else if (span2 < span1)
      walk.workTop[1] = top2 - (span1 - span2) * 0.5f;
    if (tour.Shiai.size() > 1 && tour.NodeCount >= 1)
      tour.Shiai[1].HyoujiIchi = (bottom1 + top2) / 2;
  } else {
    // A two-sided page printed before has moved the final; one side shows it
    // where the bracket places it, between its feeders, as when printed alone.
    RestoreFinalRow(tour);
  }
  ps.pageBottom = 0;
  walk.Prepare();
  walk.Run();
  DrawPlayOff(ps, tour, caption);
}
