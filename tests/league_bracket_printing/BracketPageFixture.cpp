#include "BracketPageFixture.h"

#include "league_bracket_printing/TournamentColumns.h"
#include "league_bracket_printing/TournamentPage.h"
#include "print_library/PrintLib.h"
#include "shared/ModuleState.h"
#include "shared/dModInsatsu.h"

#include <algorithm>
#include <cmath>

namespace bracket_page {

void Win(TypTournament &t, int k, int w, const QString &kekka) {
  TypTournamentShiai &n = t.Shiai[k];
  n.Shousha = w;
  n.Kekka = kekka;
  n.Label = n.ShiaiNo;
}

namespace {

bool OneSided(const TypTournamentShiai &n) { return (n.Taisen1 >= 0) != (n.Taisen2 >= 0); }

// The player who comes out of node k: looked for below its one-sided nodes.
int PlayerOf(const TypTournament &t, int k) {
  while (k > 0 && k < t.Shiai.size() && OneSided(t.Shiai[k]))
    k = std::max(t.Shiai[k].Taisen1, t.Shiai[k].Taisen2);
  return k > 0 && k < t.Shiai.size() ? t.Shiai[k].Shousha : -1;
}

} // namespace

void Play(TypTournament &t, int through, bool carry) {
  for (int n = 1; n <= through && n < t.MatchNode.size(); ++n) {
    const int k = t.MatchNode[n];
    const TypTournamentShiai &node = t.Shiai[k];
    const int upper = PlayerOf(t, node.Taisen1), lower = PlayerOf(t, node.Taisen2);
    if (upper < 0 || lower < 0)
      continue;
    const bool upperWins = n % 2 == 1;
    Win(t, k, upperWins ? upper : lower,
        upperWins ? QStringLiteral("2:0:21-15:21-17:") : QStringLiteral("1:2:21-19:15-21:17-21:"));
    for (int up = k / 2; carry && up >= 1 && OneSided(t.Shiai[up]); up /= 2)
      t.Shiai[up].Shousha = t.Shiai[k].Shousha;
  }
}

QStringList Singles(int n) {
  static const QString family = QStringLiteral("青赤黄緑紫白黒金銀茶");
  static const QString given = QStringLiteral("一二三四五六七八九十");
  QStringList out;
  for (int i = 0; i < n; ++i)
    out << family.mid(i % 10, 1) + QStringLiteral("木") + given.mid(i / 10 % 10, 1) +
               QStringLiteral("郎,") + QStringLiteral("クラブ") + QChar(u'Ａ' + i % 26);
  return out;
}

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

void PageTest::TearDown() {
  InsatsuEnd();
  SetPrintDevice(nullptr);
  ResetAllModuleState();
}

void PageTest::Plan(const TypTournament &t, const QString &mode, int pages, float x1, float x2,
                    float y1, float y2) {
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

float PageTest::RowY(float row, float top) {
  return (row - top) * TournamentRowPitch + TournamentTopY;
}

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
  for (const platform::PrintCall &c : dev.Of(QStringLiteral("Line")))
    out.append(Line{float(c.n.at(0)), float(c.n.at(1)), float(c.n.at(2)), float(c.n.at(3)),
                    c.color == 255, c.width == 8, c.page});
  return out;
}

QList<Printed> PageTest::Find(const QString &text) const {
  QString want = text;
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
  return found.value(0);
}

namespace {
bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }
} // namespace

bool PageTest::HasLine(float xa, float ya, float xb, float yb) const {
  for (const Line &l : Lines())
    if ((Near(l.x1, xa) && Near(l.y1, ya) && Near(l.x2, xb) && Near(l.y2, yb)) ||
        (Near(l.x1, xb) && Near(l.y1, yb) && Near(l.x2, xa) && Near(l.y2, ya)))
      return true;
  return false;
}

Line PageTest::HLine(float xa, float xb, float y) const {
  for (const Line &l : Lines())
    if (Near(l.y1, y) && Near(l.y2, y) &&
        ((Near(l.x1, xa) && Near(l.x2, xb)) || (Near(l.x1, xb) && Near(l.x2, xa))))
      return l;
  ADD_FAILURE() << "no line from x " << xa << " to " << xb << " at y " << y;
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
