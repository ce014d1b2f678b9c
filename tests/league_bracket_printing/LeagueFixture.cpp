/*
 * Builds tournament events and league blocks straight in the global Taikai, prints one block to a
 * recording device, and looks up what was drawn and where. A test adds an event, then passes the
 * returned index on to add blocks to it and to print them. The look-ups read the recorded TextOut
 * calls and turn dots into millimetres. Taikai, the options and the print settings are shared
 * module state, so the test class resets them before and after each test.
 */
#include "league_bracket_printing/LeagueFixture.h"

#include "league_bracket_printing/PrintLeague.h"
#include "print_library/PrintLib.h"
#include "results/SankashaRef.h"
#include "shared/ModuleState.h"

#include <cmath>

namespace league_fixture {

int AddEvent(const QString &name, const QString &ryakugou, const QString &kind,
             const QStringList &entries, const QString &sex) {
  TypShumoku ev;
  ev.Name = name;
  ev.Ryakugou = ryakugou;
  ev.Kind = kind;
  ev.Sex = sex;
  for (const QString &text : entries) {
    TypSankasha s;
    // Splitting always yields at least one part, so at(0) holds even for an empty text; value(1)
    // gives an empty group when there is no bar.
    const QStringList parts = text.split(u'|');
    s.Hyouji = parts.at(0);
    s.Group = parts.value(1);
    s.ShumokuName = name;
    ev.Sankasha.append(s);
  }
  ev.SankashaCount = int32_t(ev.Sankasha.size());
  ev.SankaSuu = ev.SankashaCount;
  // Elements held while the count is zero would otherwise be counted as events and push the first
  // one off index 0.
  if (Taikai.ShumokuCount == 0)
    Taikai.Shumoku.clear();
  Taikai.Shumoku.append(ev);
  Taikai.ShumokuCount = int32_t(Taikai.Shumoku.size());
  return Taikai.ShumokuCount - 1;
}

int AddBlock(int e, const QString &name, const QList<int32_t> &members, const QList<int32_t> &juni,
             const QList<M> &matches) {
  TypShumoku &ev = Taikai.Shumoku[e];
  TypLeagueBlock blk;
  blk.Name = name;
  blk.SankashaSuu = int32_t(members.size());
  blk.SankashaNo = members;
  blk.Juni = juni;
  blk.PointSuu = 21;
  const int32_t n = blk.SankashaSuu;
  int32_t k = 0;
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = i + 1; j < n; ++j, ++k) {
      // Only the inner loop ends here, but k then stays put, so later rows stop at once: a short
      // list leaves the last pairs without a match. With four members, k = 3 is pair 1-2, numbered
      // "4".
      if (k >= matches.size())
        break;
      const M &m = matches.at(k);
      TypLeagueShiai s;
      s.Taisen1 = i;
      s.Taisen2 = j;
      s.ShiaiNo = QString::number(k + 1);
      s.Label = m.label.isEmpty() ? s.ShiaiNo : m.label;
      s.Kekka = m.kekka;
      const QStringList g = m.kekka.split(u':');
      // "2:1" gives the win to slot i and "1:2" to slot j; a tie or an empty result counts as 0 >=
      // 0 and goes to i.
      s.Shousha = m.winner >= 0 ? m.winner : (g.value(0).toInt() >= g.value(1).toInt() ? i : j);
      s.Shousai = m.bikou1;
      s.Shousai2 = m.bikou2;
      blk.Shiai.append(s);
      blk.MatchShiai.append(k);
    }
  }
  blk.ShiaiCount = int32_t(blk.Shiai.size());
  // One blank match follows the real ones; ShiaiCount is taken before it and leaves it out.
  blk.Shiai.append(TypLeagueShiai{});
  blk.Seiseki = QList<TypLeagueSeiseki>(n);
  blk.PlayedCount = QList<int32_t>(n, 0);
  ev.HasYosenLeague = 1;
  ev.YosenLeague.Block.append(blk);
  ev.YosenLeague.BlockCount = int32_t(ev.YosenLeague.Block.size());
  return ev.YosenLeague.BlockCount - 1;
}

// Adding another event or block can move the list elements, so don't hold the reference across
// AddEvent or AddBlock.
TypLeagueBlock &Block(int e, int b) { return Taikai.Shumoku[e].YosenLeague.Block[b]; }

void SetOptions(const QStringList &options) {
  Options = options;
  OptionCount = int32_t(options.size());
}

QList<Drawn> Find(const platform::RecordingPrintDevice &dev, const QString &text) {
  QString want = text;
  want.remove(u' ').remove(u'　');
  const QList<platform::PrintCall> calls = dev.Of(QStringLiteral("TextOut"));
  const double ppm = dev.PixelsPerMM();
  QList<Drawn> out;
  if (want.isEmpty())
    return out;
  for (qsizetype i = 0; i + want.size() <= calls.size(); ++i) {
    bool match = true;
    // Each recorded call is compared with one character, and its y must equal the first one's
    // exactly.
    for (qsizetype k = 0; k < want.size() && match; ++k)
      match = calls[i + k].text == want.at(k) && calls[i + k].n[1] == calls[i].n[1];
    if (!match)
      continue;
    const platform::PrintCall &c = calls[i];
    // At 10 dots a millimetre, a call at (250, 300) with font height -35 becomes x 25, y 30,
    // height 3.5.
    out.append(Drawn{c.n[0] / ppm, c.n[1] / ppm, -c.font.height / ppm, c.color, c.font.weight,
                     c.font.face});
  }
  return out;
}

::testing::AssertionResult DrawnAt(const platform::RecordingPrintDevice &dev, const QString &text,
                                   double x, double y, double height) {
  const QList<Drawn> found = Find(dev, text);
  QString where;
  for (const Drawn &d : found) {
    // One fitting place is enough; the others are gathered for the failure message.
    if (std::fabs(d.x - x) <= 0.08 && std::fabs(d.y - y) <= 0.08 &&
        (height < 0 || std::fabs(d.height - height) <= 0.05))
      return ::testing::AssertionSuccess();
    where += QStringLiteral(" (%1, %2 h %3)").arg(d.x).arg(d.y).arg(d.height);
  }
  return ::testing::AssertionFailure() << text.toStdString() << " not at (" << x << ", " << y
                                       << ") h " << height << "; drawn at:" << where.toStdString();
}

QStringList TextsIn(const platform::RecordingPrintDevice &dev, double x1, double y1, double x2,
                    double y2) {
  QStringList out;
  const double ppm = dev.PixelsPerMM();
  for (const platform::PrintCall &c : dev.Of(QStringLiteral("TextOut"))) {
    const double x = c.n[0] / ppm, y = c.n[1] / ppm;
    // The right and lower edges are excluded, so a text on the border of two adjoining boxes is
    // found in just one.
    if (x >= x1 && x < x2 && y >= y1 && y < y2)
      out.append(c.text);
  }
  return out;
}

void LeagueTableTest::SetUp() {
  ResetAllModuleState();
  InsatsuFont = QStringLiteral("ＭＳ 明朝");
  SetPrintDevice(&dev);
  SankashaRefResolver = &ResolveEntrantRef;
  BlockLabel = QStringLiteral("ブロック");
  LeagueNameColumn = QStringLiteral("姓");
  LeagueLeftColumn = QStringLiteral("所属");
  LeagueMeisaiMode = 1;
  ShozokuHyouji = true;
  SelectList = QStringLiteral("-----");
  // The order is both x values, then both y values, unlike the corner pairs TextsIn takes.
  DrawArea = TypDrawArea{float(kX1), float(kX2), float(kY1), float(kY2)};
}

void LeagueTableTest::TearDown() {
  // The recorder is a member of the test object, so the global pointer must be dropped before it
  // is destroyed.
  SetPrintDevice(nullptr);
  SankashaRefResolver = nullptr;
  ResetAllModuleState();
}

void LeagueTableTest::Print(int e, int b) {
  InsatsuStart();
  PrintLeague(e, Block(e, b), b);
  InsatsuEnd();
}

} // namespace league_fixture
