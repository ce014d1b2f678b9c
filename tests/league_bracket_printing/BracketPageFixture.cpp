/*
 * Decides matches in hand-built brackets, draws them on a recording device and turns the recorded
 * calls back into texts and lines measured in millimetres. Plan fills the shared print settings
 * and geometry, so it comes before Page and RowY; both work inside the print job that SetUp opens
 * and TearDown ends. The readers walk the calls in drawing order, where a Font call parts one text
 * from the next. Text places are recorded in pixels and divided by Ppm, while line ends are taken
 * as millimetres already; only a line's width is in pixels.
 */
#include "BracketPageFixture.h"

#include "league_bracket_printing/TournamentColumns.h"
#include "league_bracket_printing/TournamentPage.h"
#include "platform/Codec.h"
#include "print_library/PrintLib.h"
#include "results/Bracket.h"
#include "shared/ModuleState.h"
#include "shared/dModInsatsu.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace bracket_page {

// Writes node k alone. The nodes above it are left as they were, so Play calls CarryWinnerUp when
// they must hold the winner too.
void Win(TypTournament &t, int k, int w, const QString &kekka) {
  TypTournamentShiai &n = t.Shiai[k];
  n.Shousha = w;
  n.Kekka = kekka;
  n.Label = n.ShiaiNo;
}

// Numbers start at 1, and the size of MatchNode caps the loop, so a `through` of 999 simply means
// every match that has both players.
void Play(TypTournament &t, int through, bool carry, int games) {
  for (int n = 1; n <= through && n < t.MatchNode.size(); ++n) {
    const int k = t.MatchNode[n];
    const TypTournamentShiai &node = t.Shiai[k];
    const int upper = WinnerOf(t, node.Taisen1), lower = WinnerOf(t, node.Taisen2);
    // A side without a winner yet leaves the match undecided; the later numbers are still tried.
    if (upper < 0 || lower < 0)
      continue;
    const bool upperWins = n % 2 == 1;
    // The upper player's figures come first, in the count of games and in each game, so a win of
    // the lower player reads 0:2 with 15-21 and 17-21.
    const QString two =
        upperWins ? QStringLiteral("2:0:21-15:21-17:") : QStringLiteral("0:2:15-21:17-21:");
    const QString three = upperWins ? QStringLiteral("2:1:21-19:15-21:21-17:")
                                    : QStringLiteral("1:2:21-19:15-21:17-21:");
    const QString five = upperWins ? QStringLiteral("3:2:21-19:15-21:21-17:19-21:22-20:")
                                   : QStringLiteral("2:3:21-19:15-21:17-21:21-19:20-22:");
    // With `games` 0 the lengths alternate: match 1 ends 2:0 and match 2 ends 1:2, so one bracket
    // shows both two- and three-game results.
    const bool twoGames = games == 2 || (games == 0 && upperWins);
    Win(t, k, upperWins ? upper : lower, games == 5 ? five : twoGames ? two : three);
    if (carry)
      CarryWinnerUp(t, k);
  }
}

namespace {

// The distance from the segment (x1,y1)-(x2,y2) to the box; 0 when it reaches inside.
float InkDistance(float x1, float y1, float x2, float y2, float bx0, float by0, float bx1,
                  float by1) {
  // Clip the segment to the box (Liang-Barsky): any part inside is distance 0.
  float t0 = 0, t1 = 1;
  const float dx = x2 - x1, dy = y2 - y1;
  const float p[4] = {-dx, dx, -dy, dy};
  // q holds how far the start lies on the inner side of the left, right, top and bottom edges, and
  // q/p is where the segment meets that edge. For a box 0..10 by 0..4 and a line from (-5,2) to
  // (15,2), the left edge gives -5/-20 = 0.25 and the right 15/20 = 0.75, so the part from 0.25 to
  // 0.75 is inside.
  const float q[4] = {x1 - bx0, bx1 - x1, y1 - by0, by1 - y1};
  bool inside = true;
  for (int e = 0; e < 4 && inside; ++e) {
    if (p[e] == 0) {
      // A segment parallel to this edge never meets it, so its start decides. A segment of no
      // length takes this branch for all four edges and counts as inside only when its point is.
      inside = q[e] > 0;
    } else {
      const float r = q[e] / p[e];
      if (p[e] < 0)
        t0 = std::max(t0, r);
      else
        t1 = std::min(t1, r);
    }
  }
  if (inside && t0 < t1)
    return 0;
  // Outside: the nearest of the segment to the box's corners and the box to its ends.
  auto toSegment = [&](float px, float py) {
    // The squared length, which makes t a fraction of the segment; a segment of no length keeps t
    // at 0 and is measured from its one point.
    const float len = dx * dx + dy * dy;
    const float t = len > 0 ? std::clamp(((px - x1) * dx + (py - y1) * dy) / len, 0.f, 1.f) : 0;
    return std::hypot(x1 + t * dx - px, y1 + t * dy - py);
  };
  auto toBox = [&](float px, float py) {
    return std::hypot(std::max({bx0 - px, 0.f, px - bx1}), std::max({by0 - py, 0.f, py - by1}));
  };
  // When the two do not cross, the shortest way between them starts at a corner of the box or at
  // an end of the segment, so these six distances are enough.
  return std::min({toSegment(bx0, by0), toSegment(bx1, by0), toSegment(bx0, by1),
                   toSegment(bx1, by1), toBox(x1, y1), toBox(x2, y2)});
}

// The box of one TextOut call in millimetres; cells with the same run number belong to one text.
struct Cell {
  float x0, y0, x1, y1;
  int page;
  int run;
  QString text;
};

} // namespace

QStringList Collisions(const platform::RecordingPrintDevice &dev) {
  QList<Cell> cells;
  int run = 0;
  bool open = false;
  QList<int> runStart; // first cell of each run, to name whole texts
  for (const platform::PrintCall &c : dev.calls) {
    if (c.op == QLatin1String("Font")) {
      // Only ends the run. The next TextOut opens a new one, so Font calls with no text after them
      // use up no run number.
      open = false;
    } else if (c.op == QLatin1String("TextOut")) {
      if (!open) {
        ++run;
        open = true;
      }
      const float x = float(c.n.at(0)) / Ppm, y = float(c.n.at(1)) / Ppm;
      // The font height is recorded as a negative number, which stands for the height of the
      // characters themselves, hence the sign.
      const float h = float(-c.font.height) / Ppm;
      // The font width is that of one byte: at width 20, a character of two bytes is 20 / 10 * 2 =
      // 4 mm wide.
      const float w = float(c.font.width) / Ppm * float(LenByte(c.text));
      cells.append(Cell{x, y, x + w, y + h, c.page, run, c.text});
    }
  }
  // The whole text of a run, for the message.
  QHash<int, QString> texts;
  for (const Cell &c : cells)
    texts[c.run] += c.text;
  QStringList out;
  // Positions and sizes are whole pixels of the recorder, a tenth of a millimetre each: an ink
  // may come within this of its bound.
  constexpr float tol = 0.05f;
  // A character's ink: its cell less a tenth of its width at each side and a tenth of its height
  // above and below (digits and kana; the sixths are kept for lines, which may pass over the
  // blank of a caption's or a name's cell).
  auto inkX = [](const Cell &c) {
    return std::pair{c.x0 + (c.x1 - c.x0) / 10, c.x1 - (c.x1 - c.x0) / 10};
  };
  // Pairs of texts already reported, so that two long texts give one message and not one per
  // character. Run numbers grow with the cells, so the lower one is always first in the pair.
  QSet<QPair<int, int>> named;
  for (qsizetype i = 0; i < cells.size(); ++i)
    for (qsizetype j = i + 1; j < cells.size(); ++j) {
      const Cell &a = cells[i], &b = cells[j];
      if (a.page != b.page || a.run == b.run)
        continue;
      // Two texts keep a tenth of the smaller one's height between their inks, so that neither
      // reads as part of the other.
      const float gap = std::min(a.y1 - a.y0, b.y1 - b.y0) / 10 - tol;
      const auto [ax0, ax1] = inkX(a);
      const auto [bx0, bx1] = inkX(b);
      const float ay0 = a.y0 + (a.y1 - a.y0) / 10, ay1 = a.y1 - (a.y1 - a.y0) / 10;
      const float by0 = b.y0 + (b.y1 - b.y0) / 10, by1 = b.y1 - (b.y1 - b.y0) / 10;
      // The later start less the earlier end is the space between two inks, negative when they
      // overlap. Enough space in one direction clears the pair: for texts 4 mm high the gap is 0.4
      // - 0.05 = 0.35 mm, so inks 0.5 mm apart side by side pass at any height.
      if (std::max(ax0, bx0) - std::min(ax1, bx1) >= gap ||
          std::max(ay0, by0) - std::min(ay1, by1) >= gap)
        continue;
      if (named.contains({a.run, b.run}))
        continue;
      named.insert({a.run, b.run});
      out << QStringLiteral("page %1: '%2' (%3,%4 h %5) over '%6' (%7,%8 h %9)")
                 .arg(a.page)
                 .arg(texts[a.run])
                 .arg(a.x0, 0, 'f', 1)
                 .arg(a.y0, 0, 'f', 1)
                 .arg(a.y1 - a.y0, 0, 'f', 1)
                 .arg(texts[b.run])
                 .arg(b.x0, 0, 'f', 1)
                 .arg(b.y0, 0, 'f', 1)
                 .arg(b.y1 - b.y0, 0, 'f', 1);
    }
  // A line over a character's ink (its cell less a sixth of its height above and below and a
  // tenth of its width at each side), the line taken at the width it is printed, with round ends.
  for (const platform::PrintCall &l : dev.Of(QStringLiteral("Line"))) {
    const float x1 = float(l.n.at(0)), y1 = float(l.n.at(1)), x2 = float(l.n.at(2)),
                y2 = float(l.n.at(3));
    const float half = float(l.width) / Ppm / 2;
    // Kept per line: a line is named once for each text it crosses, and another line through the
    // same text is named again.
    QSet<int> hit;
    for (const Cell &c : cells) {
      if (c.page != l.page || hit.contains(c.run))
        continue;
      const float mx = (c.x1 - c.x0) / 10, my = (c.y1 - c.y0) / 6;
      const float bx0 = c.x0 + mx, bx1 = c.x1 - mx, by0 = c.y0 + my, by1 = c.y1 - my;
      if (InkDistance(x1, y1, x2, y2, bx0, by0, bx1, by1) >= half - tol)
        continue;
      hit.insert(c.run);
      out << QStringLiteral("page %1: line (%2,%3)-(%4,%5) w %6 through '%7' (%8,%9)")
                 .arg(l.page)
                 .arg(x1, 0, 'f', 1)
                 .arg(y1, 0, 'f', 1)
                 .arg(x2, 0, 'f', 1)
                 .arg(y2, 0, 'f', 1)
                 .arg(2 * half, 0, 'f', 2)
                 .arg(texts[c.run])
                 .arg(c.x0, 0, 'f', 1)
                 .arg(c.y0, 0, 'f', 1);
    }
  }
  return out;
}

// Entry 13 is 緑木二郎 of クラブＮ: the last digit picks the first character, the tens digit the third,
// and the club letter turns over after 26. Names repeat from the 101st entry on, so a search for
// one name finds one player only up to 100.
QStringList Singles(int n) {
  static const QString family = QStringLiteral("青赤黄緑紫白黒金銀茶");
  static const QString given = QStringLiteral("一二三四五六七八九十");
  QStringList out;
  for (int i = 0; i < n; ++i)
    out << family.mid(i % 10, 1) + QStringLiteral("木") + given.mid(i / 10 % 10, 1) +
               QStringLiteral("郎,") + QStringLiteral("クラブ") + QChar(u'Ａ' + i % 26);
  return out;
}

// The reset comes first, since it would wipe the settings made below, and the device is set before
// the job is begun on it.
void PageTest::SetUp() {
  ResetAllModuleState();
  InsatsuFont = QStringLiteral("ＭＳ 明朝");
  ShozokuHyouji = true;
  TournamentInsatsu.Narabi = QStringLiteral("並列");
  TournamentInsatsu.ShowShiaiNo = false;
  TournamentInsatsu.ShowPoint = true;
  TournamentInsatsu.TitleSize = 4;
  NameWidthRate = 0.25f;
  ShozokuWidthRate = 0.2f;
  SetPrintDevice(&dev);
  InsatsuStart();
}

// The job ends while its device is still set; the device is then let go before the fixture that
// owns it is destroyed.
void PageTest::TearDown() {
  InsatsuEnd();
  SetPrintDevice(nullptr);
  ResetAllModuleState();
}

void PageTest::Plan(const TypTournament &t, const QString &mode, int pages, float x1, float x2,
                    float y1, float y2) {
  // The page mode and the rectangle are not arguments of SetTournamentColumns, so they are stored
  // in the shared settings before it is called.
  TypTournamentInsatsu &ti = TournamentInsatsu;
  ti.PageMode = mode;
  ti.PageCount = pages;
  ti.X1 = x1;
  ti.X2 = x2;
  ti.Y1 = y1;
  ti.Y2 = y2;
  InsatsuShumoku = t.ShumokuIndex;
  SetTournamentColumns(t.SankaSuu, t.LevelCount, t.KetteiJuni, 0.95f,
                       {NameWidthRate, ShozokuWidthRate});
}

void PageTest::Page(TypTournament &t, float top1, float bottom1, float top2, float bottom2,
                    const QString &caption) {
  PrintTournamentPage(t, top1, bottom1, top2, bottom2, caption, -1);
}

// Uses the pitch and top in force at the time of the call. With a pitch of 12 and a top of 20, row
// 3 on a page that begins at row 1 lies at 2 * 12 + 20 = 44 mm.
float PageTest::RowY(float row, float top) {
  return (row - top) * TournamentRowPitch + TournamentTopY;
}

// Place, font, colour and page come from the first character of a text; the later ones only add to
// its wording.
QList<Printed> PageTest::Runs() const {
  QList<Printed> out;
  bool open = false;
  for (const platform::PrintCall &c : dev.calls) {
    if (c.op == QLatin1String("Font")) {
      open = false;
    } else if (c.op == QLatin1String("TextOut")) {
      if (!open) {
        Printed r;
        r.x = float(c.n.at(0)) / Ppm;
        r.y = float(c.n.at(1)) / Ppm;
        r.height = float(-c.font.height) / Ppm;
        r.width = float(2 * c.font.width) / Ppm;
        r.weight = c.font.weight;
        r.face = c.font.face;
        r.color = c.color;
        r.page = c.page;
        out.append(r);
        open = true;
      }
      out.last().text += c.text;
    }
  }
  return out;
}

QList<Line> PageTest::Lines() const {
  QList<Line> out;
  // A colour value of 255 is pure red, and 8 pixels at 10 per millimetre are the thick 0.8 mm
  // line.
  for (const platform::PrintCall &c : dev.Of(QStringLiteral("Line")))
    out.append(Line{float(c.n.at(0)), float(c.n.at(1)), float(c.n.at(2)), float(c.n.at(3)),
                    c.color == 255, c.width == 8, c.page});
  return out;
}

QList<Printed> PageTest::Find(const QString &text) const {
  QString want = text;
  // Recorded texts hold no blanks, so both the half- and the full-width blank are dropped from the
  // wanted text. The rest must equal a whole text, not a part of one.
  want.remove(u' ').remove(u'　');
  QList<Printed> out;
  for (const Printed &r : Runs())
    if (r.text == want)
      out.append(r);
  return out;
}

Printed PageTest::Only(const QString &text) const {
  const QList<Printed> found = Find(text);
  EXPECT_EQ(found.size(), 1) << "text " << text.toStdString();
  // After a failed count the test goes on with the first match, or with an empty text when there
  // is none.
  return found.value(0);
}

namespace {
bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }
} // namespace

// Records no failure, so it can also be used to show that a line is absent.
bool PageTest::HasLine(float xa, float ya, float xb, float yb) const {
  for (const Line &l : Lines())
    if ((Near(l.x1, xa) && Near(l.y1, ya) && Near(l.x2, xb) && Near(l.y2, yb)) ||
        (Near(l.x1, xb) && Near(l.y1, yb) && Near(l.x2, xa) && Near(l.y2, ya)))
      return true;
  return false;
}

// Both ends must match: a longer line that covers the stretch is not found. Of several equal lines
// the first drawn is returned.
Line PageTest::HLine(float xa, float xb, float y) const {
  for (const Line &l : Lines())
    if (Near(l.y1, y) && Near(l.y2, y) &&
        ((Near(l.x1, xa) && Near(l.x2, xb)) || (Near(l.x1, xb) && Near(l.x2, xa))))
      return l;
  ADD_FAILURE() << "no line from x " << xa << " to " << xb << " at y " << y;
  // The failure does not stop the test, so the caller gets a line of zeros, neither red nor thick.
  return {};
}

Line PageTest::VLine(float x, float ya, float yb) const {
  for (const Line &l : Lines())
    if (Near(l.x1, x) && Near(l.x2, x) &&
        ((Near(l.y1, ya) && Near(l.y2, yb)) || (Near(l.y1, yb) && Near(l.y2, ya))))
      return l;
  ADD_FAILURE() << "no line at x " << x << " from y " << ya << " to " << yb;
  return {};
}

} // namespace bracket_page
