// A bracket over pages: the 128 seeding lines, the page count kept to four entrants a page, the
// sides of every page, the title and the captions.
#include "BracketPageFixture.h"

#include "league_bracket_printing/SeedOrder.h"
#include "league_bracket_printing/TournamentBracket.h"
#include "league_bracket_printing/TournamentPlan.h"
#include "platform/Codec.h"
#include "print_library/PageText.h"
#include "print_library/PrintLib.h"
#include "results/Bracket.h"
#include "shared/ModuleState.h"
#include "shared/dModInsatsu.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"
#include "tournament_data/Meishou.h"

#include <cmath>

using namespace bracket_page;

TEST(SeedLines, TheOrderOf128AndEveryRoundPairsToItsSum) {
  const auto &lines = SeedLineTable();
  const QList<int32_t> order = StandardSeedOrder(128);
  for (int i = 0; i < 128; ++i)
    ASSERT_EQ(lines[i], order[i]) << i;
  EXPECT_EQ((QList<int32_t>{lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], lines[6],
                            lines[7]}),
            (QList<int32_t>{1, 128, 65, 64, 33, 96, 97, 32}));
  // Each quarter of the table runs between its own two seeds.
  EXPECT_EQ(lines[31], 8);
  EXPECT_EQ(lines[32], 5);
  EXPECT_EQ(lines[63], 4);
  EXPECT_EQ(lines[64], 3);
  EXPECT_EQ(lines[95], 6);
  EXPECT_EQ(lines[96], 7);
  EXPECT_EQ(lines[127], 2);

  // In every round of every draw from 4 to 128 lines, the two best seeds that can meet (the
  // smallest draw number of two neighbouring blocks) add up to the blocks in play plus one.
  for (int32_t n = 4; n <= 128; n *= 2) {
    const QList<int32_t> o = StandardSeedOrder(n);
    ASSERT_EQ(o.size(), n);
    for (int32_t block = 1; block < n; block *= 2) {
      const int32_t blocks = n / block;
      for (int32_t j = 0; j < blocks; j += 2) {
        const int32_t a = *std::min_element(o.begin() + j * block, o.begin() + (j + 1) * block);
        const int32_t b =
            *std::min_element(o.begin() + (j + 1) * block, o.begin() + (j + 2) * block);
        EXPECT_EQ(a + b, blocks + 1)
            << "draw " << n << ", blocks of " << block << ", pair " << j / 2;
      }
    }
  }
}

namespace {

class BracketSplit : public PageTest {
protected:
  // The plan of a bracket of d entrants in a region form as the planner folds it.
  BracketPagePlan PlanFor(int d, const QString &form, int ketteiJuni = 1) {
    const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(d));
    TypTournament &t = BuildBracket(e, d, ketteiJuni);
    SetMode(form);
    return PlanBracketPages(t);
  }
  static void SetMode(const QString &form) {
    static const QStringList paged = {QStringLiteral("２頁"), QStringLiteral("４頁"),
                                      QStringLiteral("８頁"), QStringLiteral("１６頁")};
    TypTournamentInsatsu &ti = TournamentInsatsu;
    ti.PageMode = paged.contains(form) ? QStringLiteral("左右") : form;
    ti.PageCount = paged.contains(form) ? 2 << paged.indexOf(form) : 1;
    ti.X1 = 10;
    ti.X2 = 200;
    ti.Y1 = 20;
    ti.Y2 = 280;
    ti.TitleSize = 4;
  }
  // "1-8/5-4;3-6/7-2": the draw numbers bounding each side, pages separated by ";".
  static QString Sides(const BracketPagePlan &plan) {
    QStringList pages;
    for (const BracketPage &p : plan.page) {
      QString s = QStringLiteral("%1-%2").arg(p.side[0].firstDraw).arg(p.side[0].lastDraw);
      if (p.side[1].firstDraw > 0)
        s += QStringLiteral("/%1-%2").arg(p.side[1].firstDraw).arg(p.side[1].lastDraw);
      pages << s;
    }
    return pages.join(u';');
  }
};

} // namespace

TEST_F(BracketSplit, PageCountAndSideBoundsByDrawSizeAndForm) {
  const QString p8 = "1-8/5-4;3-6/7-2";
  const QString p16 = "1-16/9-8;5-12/13-4;3-14/11-6;7-10/15-2";
  const QString p32 = "1-32/17-16;9-24/25-8;5-28/21-12;13-20/29-4;3-30/19-14;11-22/27-6;7-26/23-10;"
                      "15-18/31-2";
  const QString p64 =
      "1-64/33-32;17-48/49-16;9-56/41-24;25-40/57-8;5-60/37-28;21-44/53-12;13-52/45-20;"
      "29-36/61-4;3-62/35-30;19-46/51-14;11-54/43-22;27-38/59-6;7-58/39-26;23-42/55-10;"
      "15-50/47-18;31-34/63-2";
  struct Case {
    int d;
    const char *form;
    int pages;
    QString sides;
  } const cases[] = {
      {8, "左", 1, "1-2"},     {8, "左右", 1, "1-4/3-2"}, {8, "２頁", 2, p8},
      {8, "１６頁", 2, p8},    {16, "２頁", 2, p8},       {16, "４頁", 4, p16},
      {16, "１６頁", 4, p16},  {32, "８頁", 8, p32},      {32, "１６頁", 8, p32},
      {64, "１６頁", 16, p64}, {128, "１６頁", 16, p64},  {128, "左", 1, "1-2"},
      {12, "８頁", 2, p8},     {5, "２頁", 1, "1-4/3-2"}, {4, "１６頁", 1, "1-4/3-2"},
  };
  for (const Case &c : cases) {
    ResetAllModuleState();
    const BracketPagePlan plan = PlanFor(c.d, QString::fromUtf8(c.form));
    EXPECT_EQ(plan.pages, c.pages) << c.d << " " << c.form;
    EXPECT_EQ(Sides(plan), c.sides) << c.d << " " << c.form;
    // Every bound is the row of a draw number the bracket has.
    const TypTournament &t = Taikai.Shumoku.last().Tournament.at(0);
    const SeedRowTable rows = SeedRow(t);
    for (const BracketPage &p : plan.page) {
      for (const BracketPageSide &s : p.side) {
        if (s.firstDraw == 0) {
          EXPECT_EQ(s.top, 9999);
          EXPECT_EQ(s.bottom, 9999);
          continue;
        }
        EXPECT_LE(s.lastDraw, c.d);
        EXPECT_EQ(s.top, rows[s.firstDraw]);
        EXPECT_EQ(s.bottom, rows[s.lastDraw]);
      }
    }
  }
}

TEST_F(BracketSplit, SeedRowsFollowTheSlotsOfTheDrawNumbers) {
  const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(6));
  const TypTournament &t = BuildBracket(e, 6);
  const SeedRowTable rows = SeedRow(t);
  // Six entrants on the rows 0..5 from the top, byes take no row; beyond the draw nothing.
  QList<float> seen;
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(rows[k], t.Shiai.at(t.SlotCount + t.SeedSlot.at(k)).HyoujiIchi) << k;
    seen << rows[k];
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (QList<float>{0, 1, 2, 3, 4, 5}));
  for (int k = 7; k <= 128; ++k)
    EXPECT_EQ(rows[k], 0) << k;
}

TEST_F(BracketSplit, CaptionsOfThePages) {
  struct Case {
    int d;
    const char *form;
    int ketteiJuni;
    QString kesshou;
    QStringList captions;
  } const cases[] = {
      {8, "左", 0, "決勝戦", {"三位決定戦"}},
      {8, "左右", 1, "決勝戦", {""}},
      {8, "２頁", 0, "決勝戦", {"決勝戦", "三位決定戦"}},
      {8, "２頁", 1, "決勝戦", {"決勝戦", ""}},
      {8, "２頁", 0, "", {"", ""}},
      {8, "２頁", 2, "決勝戦", {"", ""}},
      {16, "４頁", 0, "決勝戦", {"", "", "", ""}},
  };
  for (const Case &c : cases) {
    ResetAllModuleState();
    KesshouLabel = c.kesshou;
    const BracketPagePlan plan = PlanFor(c.d, QString::fromUtf8(c.form), c.ketteiJuni);
    QStringList got;
    for (const BracketPage &p : plan.page)
      got << p.caption;
    EXPECT_EQ(got, c.captions) << c.form << " K=" << c.ketteiJuni;
  }
}

TEST_F(BracketSplit, TitleFittedOnceWithRoomForThePageSuffix) {
  // 27 full-width characters: 54 bytes, 60 with the suffix allowance "－ＸＸ".
  const QString name = QStringLiteral("第五十三回ミオリ市民バドミントン大会一般男子シングルス");
  ASSERT_EQ(LenByte(name), 54);
  const int e = AddEvent(name, QStringLiteral("MS"), Singles(8));
  TypTournament &t = BuildBracket(e, 8);
  TypTournamentInsatsu &ti = TournamentInsatsu;
  ti.X1 = 50;
  ti.X2 = 150;
  ti.TitleSize = 4;

  // Two pages asked for and printed: 60 x 4 / 2 = 120 > 95, so 95 / 60 x 2.
  ti.PageMode = QStringLiteral("左右");
  ti.PageCount = 2;
  BracketPagePlan plan = PlanBracketPages(t);
  EXPECT_NEAR(plan.titleSize, 95.0 / 60 * 2, 1e-4);
  EXPECT_EQ(plan.page.at(0).title, name + QStringLiteral("－１"));
  EXPECT_EQ(plan.page.at(1).title, name + QStringLiteral("－２"));
  EXPECT_EQ(ti.TitleSize, 4); // the planned size stays

  // One page: 54 x 4 / 2 = 108 > 95 without the allowance.
  ti.PageCount = 1;
  plan = PlanBracketPages(t);
  EXPECT_NEAR(plan.titleSize, 95.0 / 54 * 2, 1e-4);
  EXPECT_EQ(plan.page.at(0).title, name);

  // A short title keeps its size; the abbreviation and the league stage are part of it.
  Taikai.Shumoku[e].Name = QStringLiteral("一般男子");
  Taikai.Shumoku[e].HasYosenLeague = 1;
  RyakugouHyouji = true;
  plan = PlanBracketPages(t);
  EXPECT_EQ(plan.titleSize, 4);
  EXPECT_EQ(plan.page.at(0).title, QStringLiteral("一般男子（ＭＳ） 決勝トーナメント"));
}

TEST_F(BracketSplit, PrintedOverPagesWithTitlesAndTheLayoutPageTexts) {
  MojiTemplateExpander = &ExpandMeishou;
  InitBunshouItem();
  PageMojiAllPages.fill(false);
  PageMojiAllPages[13] = true; // the page number
  FirstPageNo = 1;
  InsatsuSeigyo.Pages = QList<TypInsatsuPage>(2);
  InsatsuSeigyo.PageCount = 1;

  // Twelve entrants asked for on eight pages print on two; the bracket starts on page 3 of the run.
  const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(12));
  TypTournament &t = BuildBracket(e, 12);
  SetMode(QStringLiteral("８頁"));
  CurInsatsuPage = 0;
  InsatsuPageCount = 3;
  PrintTournamentBracket(t, -1, {NameWidthRate, ShozokuWidthRate});
  MojiTemplateExpander = nullptr;

  EXPECT_EQ(TournamentInsatsu.PageCount, 2);
  EXPECT_EQ(InsatsuPageCount, 4);
  EXPECT_EQ(dev.pages(), 2);
  EXPECT_EQ(Only(QStringLiteral("男子シングルス－１")).page, 1);
  EXPECT_EQ(Only(QStringLiteral("男子シングルス－２")).page, 2);
  // The first page's texts are the caller's; the second gets the next number of the run.
  EXPECT_TRUE(Find(QStringLiteral("-3-")).isEmpty());
  EXPECT_EQ(Only(QStringLiteral("-4-")).page, 2);
  // Draw numbers 1..8 on the first page, 3..6 and 7..2 on the second: entrants 0 and 7 (draw
  // numbers 1 and 8) on page 1, the entrant of draw number 2 on page 2.
  const QStringList names = Singles(12);
  auto pageOf = [&](int entry) {
    const QList<Printed> found = Find(names.at(entry).section(u',', 0, 0));
    return found.isEmpty() ? 0 : found.first().page;
  };
  EXPECT_EQ(pageOf(t.Shiai.at(t.SlotCount + t.SeedSlot.at(1)).Shousha), 1);
  EXPECT_EQ(pageOf(t.Shiai.at(t.SlotCount + t.SeedSlot.at(2)).Shousha), 2);
}

namespace {

bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

// The lines of page p are joined: both ends of every connector meet the end of a line across.
// Returns the connectors whose top meets none (the centre stub of a two-sided page, which rises
// from the meeting of its two sides); a loose foot fails.
int LooseTops(const QList<Line> &lines, int p) {
  auto meets = [&](float x, float y) {
    for (const Line &l : lines)
      if (l.page == p && Near(l.y1, l.y2) && Near(l.y1, y) && (Near(l.x1, x) || Near(l.x2, x)))
        return true;
    return false;
  };
  int loose = 0;
  for (const Line &l : lines) {
    if (l.page != p || !Near(l.x1, l.x2))
      continue;
    const bool top = meets(l.x1, std::min(l.y1, l.y2)), foot = meets(l.x1, std::max(l.y1, l.y2));
    EXPECT_TRUE(foot) << "page " << p << " x " << l.x1 << " y " << l.y1 << "-" << l.y2;
    loose += top ? 0 : 1;
  }
  return loose;
}

// Ends of lines across on page p that meet no connector or stub and start no entrant's slot: the
// last line of a page that does not end at a centre stub.
int OpenEnds(const QList<Line> &lines, int p) {
  auto onUpright = [&](float x, float y) {
    for (const Line &l : lines)
      if (l.page == p && Near(l.x1, l.x2) && Near(l.x1, x) && std::min(l.y1, l.y2) - 0.01f <= y &&
          y <= std::max(l.y1, l.y2) + 0.01f)
        return true;
    return false;
  };
  auto atSlot = [](float x) {
    return Near(x, TournamentColumnX[0][4]) ||
           (TournamentSides == 2 && Near(x, TournamentColumnX[1][4]));
  };
  int open = 0;
  for (const Line &l : lines) {
    if (l.page != p || !Near(l.y1, l.y2))
      continue;
    for (const float x : {l.x1, l.x2})
      if (!atSlot(x) && !onUpright(x, l.y1))
        ++open;
  }
  return open;
}

// No line leaves the bracket's rectangle.
void ExpectInsideTheRegion(const QList<Line> &lines) {
  const TypTournamentInsatsu &ti = TournamentInsatsu;
  for (const Line &l : lines) {
    EXPECT_GE(std::min(l.x1, l.x2), ti.X1 - 0.01f) << "page " << l.page << " y " << l.y1;
    EXPECT_LE(std::max(l.x1, l.x2), ti.X2 + 0.01f) << "page " << l.page << " y " << l.y1;
    EXPECT_GE(std::min(l.y1, l.y2), ti.Y1 - 0.01f) << "page " << l.page << " x " << l.x1;
    EXPECT_LE(std::max(l.y1, l.y2), ti.Y2 + 0.01f) << "page " << l.page << " x " << l.x1;
  }
}

} // namespace

namespace {

// A first round (初回戦) that moves seeds into the other half, quarter or eighth of the draw.
struct MovedSeeds {
  const char *shokaisen;
  int d;
  const char *form;
  int pagesAsked; // 0: as the form plans it
  int pages;
  const char *sides; // as BracketSplit::Sides writes them
};
void PrintTo(const MovedSeeds &c, std::ostream *os) {
  *os << "初回戦=" << c.shokaisen << ", " << c.d << " entrants, " << c.form;
}

class MovedSeedSplit : public BracketSplit, public ::testing::WithParamInterface<MovedSeeds> {
protected:
  // The page (from 1) and side of first-round slot `slot` of t, split as the plan split it.
  static std::pair<int, int> PlaceOf(const TypTournament &t, int slot, int pages, int sides) {
    const int part = slot * pages * sides / t.SlotCount;
    return {part / sides + 1, part % sides};
  }
  // Side of a text or line end at x: the left half of the rectangle is side 0.
  static int SideAt(float x) {
    return x < (TournamentInsatsu.X1 + TournamentInsatsu.X2) / 2 ? 0 : 1;
  }
};

} // namespace

TEST_P(MovedSeedSplit, EverySideShowsItsOwnSlots) {
  const MovedSeeds &c = GetParam();
  KesshouLabel = QStringLiteral("決勝戦");
  const QStringList entries = Singles(c.d);
  const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), entries);
  CurShumoku = e;
  ASSERT_TRUE(ReadShokaisen(QString::fromUtf8(c.shokaisen)));
  TypTournament &t = BuildBracket(e, c.d);
  SetMode(QString::fromUtf8(c.form));
  if (c.pagesAsked > 0)
    TournamentInsatsu.PageCount = c.pagesAsked;

  const BracketPagePlan plan = PlanBracketPages(t);
  EXPECT_EQ(plan.pages, c.pages);
  EXPECT_EQ(Sides(plan).toStdString(), c.sides);

  PrintTournamentBracket(t, -1, {NameWidthRate, ShozokuWidthRate});
  ASSERT_EQ(dev.pages(), c.pages);
  const int sides = TournamentSides;

  // Each entrant once, on the page and side of its slot.
  for (int j = 0; j < c.d; ++j) {
    const QString name = entries.at(j).section(u',', 0, 0);
    const QList<Printed> found = Find(name);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    const auto [page, side] = PlaceOf(t, t.SerialSlot.at(j + 1), c.pages, sides);
    EXPECT_EQ(found.first().page, page) << name.toStdString();
    EXPECT_EQ(SideAt(found.first().x), side) << name.toStdString();
  }
  // Each match that a page holds shows its number once: the centre match of every two-sided page
  // on that page, every match below it on the page and side of its slots.
  const int firstShown = sides == 2 ? c.pages : 2 * c.pages;
  for (int k = firstShown; k < t.SlotCount; ++k) {
    const TypTournamentShiai &node = t.Shiai.at(k);
    if (node.ShiaiNo.isEmpty())
      continue;
    const QList<Printed> found = Find(node.ShiaiNo);
    ASSERT_EQ(found.size(), 1) << "match " << node.ShiaiNo.toStdString();
    int leaf = k;
    while (leaf < t.SlotCount)
      leaf *= 2;
    const auto [page, side] = PlaceOf(t, leaf - t.SlotCount, c.pages, sides);
    EXPECT_EQ(found.first().page, page) << "match " << node.ShiaiNo.toStdString();
    if (sides == 2 && k >= 2 * c.pages)
      EXPECT_EQ(SideAt(found.first().x), side) << "match " << node.ShiaiNo.toStdString();
  }
  // Nothing runs below the rectangle, the block of the final included.
  for (const Line &l : Lines())
    EXPECT_LE(std::max(l.y1, l.y2), TournamentInsatsu.Y2) << "page " << l.page;
  for (const Printed &r : Runs())
    EXPECT_LE(r.y + r.height, TournamentInsatsu.Y2) << r.text.toStdString();
  // The lines are joined; a two-sided page whose sides both hold entrants has its centre stub.
  const QList<Line> lines = Lines();
  for (int p = 1; p <= c.pages; ++p) {
    const BracketPage &page = plan.page.at(p - 1);
    const bool stub = sides == 2 && page.side[0].firstDraw > 0 && page.side[1].firstDraw > 0;
    EXPECT_EQ(LooseTops(lines, p), stub ? 1 : 0) << "page " << p;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Brackets, MovedSeedSplit,
    ::testing::Values(
        // Seed 3 moves into the upper half, seed 4 into the lower.
        MovedSeeds{"3,3,3,4", 16, "左右", 0, 1, "1-3/4-2"},
        MovedSeeds{"3,3,3,4", 16, "左", 2, 2, "1-3;4-2"},
        MovedSeeds{"3,3,3,4", 16, "２頁", 0, 2, "1-8/5-3;4-6/7-2"},
        // 64 slots for 40 entrants, with byes: seed 3 moves to the end of the second quarter,
        // seed 4 to the head of the third.
        MovedSeeds{"3,5,5,6", 40, "２頁", 0, 2, "1-8/5-3;4-6/7-2"},
        MovedSeeds{"3,5,5,6", 40, "４頁", 0, 4, "1-16/9-8;5-12/13-3;4-14/11-6;7-10/15-2"},
        MovedSeeds{"3,5,5,6", 40, "８頁", 0, 8,
                   "1-32/17-16;9-24/25-8;5-28/21-12;13-20/29-3;4-30/19-14;11-22/27-6;7-26/23-10;"
                   "15-18/31-2"},
        // 16 slots for 8 entrants: the second quarter has none, its side stays empty.
        MovedSeeds{"5,1,1,3,4,2", 8, "２頁", 0, 2, "1-8;6-6/7-2"}));

namespace {

// A first round (初回戦) that leaves a bye above a real match: below the final, below a semifinal,
// in an earlier round, or several byes deep.
struct ByeAboveMatch {
  const char *shokaisen;
  int d;
  const char *form;
  int played;         // matches decided, in the order of their numbers
  int topN;           // 0: the whole bracket
  int pagesAsked = 0; // 0: as the form plans it
};
void PrintTo(const ByeAboveMatch &c, std::ostream *os) {
  *os << "初回戦=" << c.shokaisen << ", " << c.d << " entrants, " << c.form << ", " << c.played
      << " played";
  if (c.topN > 0)
    *os << ", top " << c.topN;
  if (c.pagesAsked > 0)
    *os << ", " << c.pagesAsked << " pages asked";
}

class ByeAboveMatchSplit : public BracketSplit,
                           public ::testing::WithParamInterface<ByeAboveMatch> {
protected:
  // Prints the case as a new event and returns the plan; `carry` writes each winner into the byes
  // above its match as well.
  BracketPagePlan PrintCase(const ByeAboveMatch &c, bool carry) {
    const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(c.d));
    CurShumoku = e;
    EXPECT_TRUE(ReadShokaisen(QString::fromUtf8(c.shokaisen)));
    TypTournament &whole = BuildBracket(e, c.d);
    Play(whole, c.played, carry);
    SetMode(QString::fromUtf8(c.form));
    if (c.pagesAsked > 0)
      TournamentInsatsu.PageCount = c.pagesAsked;
    TournamentInsatsu.TopN = c.topN;
    if (c.topN > 0)
      MakeJouiTournament(whole, c.topN);
    TypTournament &t = c.topN > 0 ? JouiTournament : whole;
    printed = &t;
    const BracketPagePlan plan = PlanBracketPages(t);
    PrintTournamentBracket(t, -1, {NameWidthRate, ShozokuWidthRate});
    return plan;
  }
  // The top lines of a page: one where the two sides meet without a stub, else those of the
  // nodes that stand highest on it (the matches above them are left out of a split of one side).
  int TopLines(const BracketPage &page, bool stub) const {
    const int P = TournamentInsatsu.PageCount;
    if (TournamentSides == 2)
      return stub ? 0 : 1;
    if (P == 1)
      return 1;
    int n = 0;
    for (int k = 2 * P; k < 4 * P && k < printed->Shiai.size(); ++k) {
      const float row = printed->Shiai[k].HyoujiIchi;
      n += row >= 0 && page.side[0].top <= row && row <= page.side[0].bottom ? 1 : 0;
    }
    return n;
  }
  const TypTournament *printed = nullptr;
};

// The lines and texts drawn, in order, with their colours and widths.
QStringList Calls(const platform::RecordingPrintDevice &dev) {
  QStringList out;
  for (const platform::PrintCall &c : dev.calls) {
    if (c.op != QLatin1String("Line") && c.op != QLatin1String("TextOut"))
      continue;
    QStringList n;
    for (double v : c.n)
      n << QString::number(v, 'f', 3);
    out << c.op + u' ' + n.join(u',') + u' ' + c.text + u' ' + QString::number(c.color) + u' ' +
               QString::number(c.width);
  }
  return out;
}

} // namespace

TEST_P(ByeAboveMatchSplit, EveryLineReachesTheConnectorItFeeds) {
  const ByeAboveMatch &c = GetParam();
  KesshouLabel = QStringLiteral("決勝戦");
  const BracketPagePlan plan = PrintCase(c, false);
  const int sides = TournamentSides;
  ASSERT_EQ(dev.pages(), plan.pages);

  // Joined lines; a centre stub only where both sides of a page hold an entrant.
  const QList<Line> lines = Lines();
  for (int p = 1; p <= plan.pages; ++p) {
    const BracketPage &page = plan.page.at(p - 1);
    const bool stub = sides == 2 && page.side[0].firstDraw > 0 && page.side[1].firstDraw > 0;
    EXPECT_EQ(LooseTops(lines, p), stub ? 1 : 0) << "page " << p;
    // Every line across ends on a connector, but for the page's top lines that no stub takes,
    // and the winner's line of the block below the page.
    EXPECT_EQ(OpenEnds(lines, p), TopLines(page, stub) + (page.caption.isEmpty() ? 0 : 1))
        << "page " << p;
  }
  ExpectInsideTheRegion(lines);
  for (const Printed &r : Runs())
    EXPECT_LE(r.y + r.height, TournamentInsatsu.Y2) << r.text.toStdString();

  // The same pages whether or not the winners were written into the byes above their matches.
  if (c.played > 0) {
    const QStringList without = Calls(dev);
    dev.Clear();
    PrintCase(c, true);
    const QStringList with = Calls(dev);
    EXPECT_EQ(with.size(), without.size());
    for (qsizetype i = 0; i < std::min(with.size(), without.size()); ++i)
      ASSERT_EQ(with[i].toStdString(), without[i].toStdString()) << "call " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Brackets, ByeAboveMatchSplit,
    ::testing::Values(
        // The final's upper side is a bye above match 1.
        ByeAboveMatch{"4,1,1,2,3", 3, "左", 0, 0}, ByeAboveMatch{"4,1,1,2,3", 3, "左", 2, 0},
        // The upper semifinal is a bye: in 左 and 左右 its match reaches the middle.
        ByeAboveMatch{"5,1,1,3,4,2", 8, "左", 7, 0}, ByeAboveMatch{"5,1,1,3,4,2", 8, "左右", 0, 0},
        ByeAboveMatch{"5,1,1,3,4,2", 8, "左右", 7, 0},
        ByeAboveMatch{"5,1,1,3,4,2", 8, "２頁", 7, 0},
        ByeAboveMatch{"7,4,1,1,2,2,1,1", 11, "左右", 10, 0},
        // The lower semifinal is a bye: the second side's top match meets the first at the stub.
        ByeAboveMatch{"6,3,1,1,1,4,1", 10, "左右", 0, 0},
        ByeAboveMatch{"6,3,1,1,1,4,1", 10, "左右", 9, 0},
        ByeAboveMatch{"6,3,1,1,1,4,1", 10, "２頁", 9, 0},
        // A bye below a semifinal.
        ByeAboveMatch{"5,1,1,2,4,3", 12, "左", 11, 0},
        ByeAboveMatch{"5,1,1,2,4,3", 12, "左右", 11, 0},
        ByeAboveMatch{"5,1,1,2,4,3", 12, "２頁", 11, 0},
        ByeAboveMatch{"7,2,2,2,3,2,2,2", 12, "左右", 8, 0},
        ByeAboveMatch{"7,2,2,2,3,2,2,2", 11, "左右", 0, 0},
        ByeAboveMatch{"7,2,2,2,3,2,2,2", 11, "２頁", 10, 0},
        // Earlier rounds: a bye above the third round of 32 slots, and byes two deep on a page
        // whose second side has no entrant.
        ByeAboveMatch{"6,1,1,5,3,4,2", 27, "左", 20, 0},
        ByeAboveMatch{"6,1,1,5,3,4,2", 27, "左右", 20, 0},
        ByeAboveMatch{"6,1,1,5,3,4,2", 27, "４頁", 20, 0},
        ByeAboveMatch{"6,1,1,5,3,4,2", 27, "左", 20, 0, 2},
        ByeAboveMatch{"10,6,4,2,1,4,1,4,2,1,1", 8, "左", 7, 0, 2},
        ByeAboveMatch{"10,6,4,2,1,4,1,4,2,1,1", 8, "左", 7, 0},
        ByeAboveMatch{"10,6,4,2,1,4,1,4,2,1,1", 8, "左右", 0, 0},
        ByeAboveMatch{"10,6,4,2,1,4,1,4,2,1,1", 8, "２頁", 0, 0},
        ByeAboveMatch{"10,6,4,2,1,4,1,4,2,1,1", 8, "２頁", 7, 0},
        // A page whose two sides hold one entrant each: the stub stays below the title.
        ByeAboveMatch{"7,1,1,3,1,3,1,3", 8, "２頁", 0, 0},
        ByeAboveMatch{"7,1,1,3,1,3,1,3", 8, "２頁", 7, 0},
        // Top four: a block that passes a bye, and a block that no one can come out of.
        ByeAboveMatch{"5,1,1,2,4,3", 12, "左右", 9, 4},
        ByeAboveMatch{"5,1,1,2,4,3", 12, "左", 9, 4},
        ByeAboveMatch{"7,4,1,1,2,2,1,1", 11, "左右", 0, 4},
        ByeAboveMatch{"7,4,1,1,2,2,1,1", 11, "左右", 8, 4},
        ByeAboveMatch{"10,6,4,2,1,4,1,4,2,1,1", 8, "左右", 6, 4}));

TEST_F(BracketSplit, TheRedWayFollowsTheWinnerThroughTheByeBelowTheFinal) {
  // 初回戦=4,1,1,2,3 with three entrants: the final's upper side is a bye above match 1.
  auto X = [](int j) { return TournamentColumnX[0][j]; };
  for (const bool carry : {false, true}) {
    for (const bool upperWins : {true, false}) {
      SCOPED_TRACE(std::string(carry ? "copied into the bye" : "not copied") +
                   (upperWins ? ", upper side won" : ", lower side won"));
      dev.Clear();
      const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(3));
      CurShumoku = e;
      ASSERT_TRUE(ReadShokaisen(QStringLiteral("4,1,1,2,3")));
      TypTournament &t = BuildBracket(e, 3);
      ASSERT_TRUE(t.Shiai[2].Taisen1 == 4 && t.Shiai[2].Taisen2 < 0);
      ASSERT_EQ(t.Shiai[4].ShiaiNo, QStringLiteral("1"));
      ASSERT_EQ(t.Shiai[1].ShiaiNo, QStringLiteral("2"));
      const int a = t.Shiai[8].Shousha, b = t.Shiai[15].Shousha;
      Win(t, 4, a, QStringLiteral("2:0:21-10:21-12:"));
      if (carry)
        t.Shiai[2].Shousha = a;
      Win(t, 1, upperWins ? a : b,
          upperWins ? QStringLiteral("2:1:21-15:18-21:21-19:")
                    : QStringLiteral("1:2:21-15:18-21:19-21:"));
      SetMode(QStringLiteral("左"));
      PrintTournamentBracket(t, -1, {NameWidthRate, ShozokuWidthRate});

      // Match 1 runs through the bye to the final's connector, red as it is decided.
      const float y1 = RowY(0.5f), yFinal = RowY(1.25f), y3 = RowY(2);
      const Line match1 = HLine(X(7), X(5), y1);
      EXPECT_TRUE(match1.red && match1.thick);
      // The connector is red from the winner's side to the final's line.
      const Line upper = VLine(X(7), y1, yFinal), lower = VLine(X(7), yFinal, y3);
      EXPECT_EQ(upper.red && upper.thick, upperWins);
      EXPECT_EQ(lower.red && lower.thick, !upperWins);
      const Line champion = HLine(X(8), X(7), yFinal);
      EXPECT_TRUE(champion.red && champion.thick);
      // Scores read from the winner's view.
      EXPECT_EQ(Find(QStringLiteral("18-21")).size(), upperWins ? 1 : 0);
      EXPECT_EQ(Find(QStringLiteral("21-18")).size(), upperWins ? 0 : 1);
      // No stray red: match 1's winner has its slot, half connector and way; the final its half
      // connector and line; a lower winner also the line of its slot.
      int red = 0;
      for (const Line &l : Lines())
        red += l.red ? 1 : 0;
      EXPECT_EQ(red, upperWins ? 5 : 6);
    }
  }
}

TEST_F(BracketSplit, TopFourWithABlockPassingAByeAndAnEmptyBlock) {
  auto X = [](int j) { return TournamentColumnX[0][j]; };
  const QStringList entries = Singles(12);
  auto name = [&](int j) { return entries.at(j).section(u',', 0, 0); };
  {
    // 初回戦=7,4,1,1,2,2,1,1 with 11: no one can come out of the second quarter, so the upper
    // semifinal is a bye; the top four has three blocks.
    const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(11));
    CurShumoku = e;
    ASSERT_TRUE(ReadShokaisen(QStringLiteral("7,4,1,1,2,2,1,1")));
    TypTournament &whole = BuildBracket(e, 11);
    ASSERT_LT(whole.Shiai[5].HyoujiIchi, 0);
    SetMode(QStringLiteral("左"));
    TournamentInsatsu.TopN = 4;
    MakeJouiTournament(whole, 4);
    PrintTournamentBracket(JouiTournament, -1, {NameWidthRate, ShozokuWidthRate});
    EXPECT_EQ(Find(QStringLiteral("1 ブロック")).size(), 1);
    EXPECT_EQ(Find(QStringLiteral("2 ブロック")).size(), 1);
    EXPECT_EQ(Find(QStringLiteral("3 ブロック")).size(), 1);
    EXPECT_TRUE(Find(QStringLiteral("4 ブロック")).isEmpty());
    // The first block runs through the bye to the final's connector; three slots, three lines.
    const int finalLevel = JouiTournament.Shiai[1].HyoujiLevel;
    HLine(X(finalLevel + 4), X(4), RowY(0));
    int slotLines = 0;
    for (const Line &l : Lines())
      slotLines += std::fabs(l.x2 - X(4)) < 0.01f && std::fabs(l.y1 - l.y2) < 0.01f ? 1 : 0;
    EXPECT_EQ(slotLines, 3);
    EXPECT_EQ(LooseTops(Lines(), 1), 0);
    EXPECT_EQ(OpenEnds(Lines(), 1), 1);
  }
  {
    // 初回戦=5,1,1,2,4,3 with 12: the second block is a bye above match 4 (node 10); its winner,
    // not copied into the bye, stands in the block's slot.
    dev.Clear();
    const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), entries);
    CurShumoku = e;
    ASSERT_TRUE(ReadShokaisen(QStringLiteral("5,1,1,2,4,3")));
    TypTournament &whole = BuildBracket(e, 12);
    ASSERT_TRUE(whole.Shiai[5].Taisen1 == 10 && whole.Shiai[5].Taisen2 < 0);
    const int w = whole.Shiai[20].Shousha;
    Win(whole, 10, w, QStringLiteral("2:0:21-3:21-4:"));
    ASSERT_LT(whole.Shiai[5].Shousha, 0);
    SetMode(QStringLiteral("左"));
    TournamentInsatsu.TopN = 4;
    MakeJouiTournament(whole, 4);
    PrintTournamentBracket(JouiTournament, -1, {NameWidthRate, ShozokuWidthRate});
    EXPECT_TRUE(Find(QStringLiteral("2 ブロック")).isEmpty());
    EXPECT_EQ(Find(name(w)).size(), 1);

    // With every match played, the slots of the two semifinal winners are red as in the whole
    // bracket, whether their block came through a bye or was a match itself.
    dev.Clear();
    Play(whole, 11);
    MakeJouiTournament(whole, 4);
    PrintTournamentBracket(JouiTournament, -1, {NameWidthRate, ShozokuWidthRate});
    int redSlots = 0;
    for (const Line &l : Lines())
      redSlots += std::fabs(l.x2 - X(4)) < 0.01f && std::fabs(l.y1 - l.y2) < 0.01f && l.red ? 1 : 0;
    EXPECT_EQ(redSlots, 2);
  }
}
