// The bracket of a layout placement: top-N size, page mode, name and club shares, score display,
// the reduced bracket from the round of the last N, and the dump of the whole bracket.
#include "BracketPageFixture.h"

#include "league_bracket_printing/TournamentPlan.h"
#include "print_library/PrintLib.h"
#include "shared/ModuleState.h"
#include "shared/dModInsatsu.h"
#include "shared/dModKumiawase.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"

#include <QFile>
#include <QTemporaryDir>

using namespace bracket_page;

namespace {

// The count is kept apart from the list, so both are set together; a stale count would not fit the
// new options.
void SetOptions(const QStringList &options) {
  Options = options;
  OptionCount = int32_t(options.size());
}

class TournamentPlan : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    // Left, right, top and bottom: the 190 wide area makes a side 95 wide on two-sided pages, a
    // number the share test relies on.
    DrawArea = {10, 200, 20, 280};
  }
  // An event of d singles with its bracket; the region's form code.
  int Event(int d) {
    const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(d));
    BuildBracket(e, d);
    return e;
  }
  static TypRyoiki Form(int code) {
    TypRyoiki r;
    r.TournamentForm = code;
    return r;
  }
};

// Everything of a bracket that printing it as a whole could change.
QString Fingerprint(const TypTournament &t) {
  // Taken before and after a reduced print, equal strings show that the source bracket kept its
  // counts, seeds, rows, levels and winners.
  QStringList s{QString::number(t.SankaSuu), QString::number(t.SlotCount),
                QString::number(t.NodeCount), QString::number(t.MatchCount),
                QString::number(t.LevelCount)};
  for (int32_t v : t.SeedSlot)
    s << QString::number(v);
  for (int k = 2; k < t.Shiai.size(); ++k) // node 1 is moved by two-sided pages
    s << QStringLiteral("%1/%2/%3")
             .arg(t.Shiai[k].HyoujiLevel)
             .arg(t.Shiai[k].HyoujiIchi)
             .arg(t.Shiai[k].Shousha);
  return s.join(u' ');
}

} // namespace

TEST_F(TournamentPlan, ReducedBracketOfTheLastEight) {
  const int e = Event(16);
  const TypTournament &whole = Taikai.Shumoku[e].Tournament[0];
  const QString before = Fingerprint(whole);
  // The result goes into the global JouiTournament, which the next call overwrites. Nodes 8 to 15
  // of the whole bracket become the eight slots, so there are 2 x 8 - 1 = 15 nodes.
  MakeJouiTournament(whole, 8);
  const TypTournament &j = JouiTournament;
  EXPECT_EQ(j.SankaSuu, 8);
  EXPECT_EQ(j.SlotCount, 8);
  EXPECT_EQ(j.MatchCount, 8);
  EXPECT_EQ(j.NodeCount, 15);
  EXPECT_EQ(j.LevelCount, 4);
  // Index 0 is unused. Slots 8 to 15 take rows 0 to 7 and each match the mean of its feeders: node
  // 4 is (0 + 1) / 2 = 0.5, node 2 (0.5 + 2.5) / 2 = 1.5, node 1 (1.5 + 5.5) / 2 = 3.5. Halves are
  // exact in a float, so plain equality holds.
  const float rows[] = {0, 3.5f, 1.5f, 5.5f, 0.5f, 2.5f, 4.5f, 6.5f, 0, 1, 2, 3, 4, 5, 6, 7};
  const int levels[] = {0, 3, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int k = 1; k <= 15; ++k) {
    EXPECT_EQ(j.Shiai[k].HyoujiIchi, rows[k]) << k;
    EXPECT_EQ(j.Shiai[k].HyoujiLevel, levels[k]) << k;
    // The matches themselves are those of the whole bracket.
    EXPECT_EQ(j.Shiai[k].ShiaiNo, whole.Shiai[k].ShiaiNo) << k;
  }
  // Indexed by seed, from 1. Read by slot the seeds run 1, 8, 5, 4, 3, 6, 7, 2, so each first
  // match adds up to 9 and seeds 1 and 2 can meet only in the final.
  const int slotOf[] = {0, 0, 7, 4, 3, 2, 5, 6, 1};
  for (int s = 1; s <= 8; ++s)
    EXPECT_EQ(j.SeedSlot[s], slotOf[s]) << s;
  EXPECT_EQ(Fingerprint(whole), before);

  // The last four: the quarter-finals 4..7 are its slots, seeded 1, 4, 3, 2.
  MakeJouiTournament(whole, 4);
  EXPECT_EQ(JouiTournament.NodeCount, 7);
  EXPECT_EQ(JouiTournament.LevelCount, 3);
  // Turns the seed-to-slot table round to give the seed in each slot.
  QList<int32_t> order(4);
  for (int s = 1; s <= 4; ++s)
    order[JouiTournament.SeedSlot[s]] = s;
  EXPECT_EQ(order, (QList<int32_t>{1, 4, 3, 2}));
  for (int k = 4; k <= 7; ++k) {
    EXPECT_EQ(JouiTournament.Shiai[k].HyoujiLevel, 0);
    EXPECT_EQ(JouiTournament.Shiai[k].HyoujiIchi, k - 4);
  }
}

TEST_F(TournamentPlan, TopNSizePageModeAndPagesPrinted) {
  // In these cases a count of 2, 4, 8 or 128 is taken as the top N, while 0, 1 and 5 print the
  // whole bracket with TopN 0. Small draws fall back from the form asked for: with form 5, three
  // entrants get one side, four get two sides on one page, and 64 get all 16 pages.
  struct Case {
    int d;
    int count; // the placement's count (TopNMinus1 + 1)
    int form;  // 0 左, 1 左右, 2 ２頁 … 5 １６頁
    int topN;
    int printed; // entrants of the bracket printed
    const char *mode;
    int pages;
  } const cases[] = {
      {16, 4, 0, 4, 4, "左", 1},
      {16, 5, 0, 0, 16, "左", 1},
      {16, 1, 0, 0, 16, "左", 1},
      {16, 0, 0, 0, 16, "左", 1},
      {128, 128, 0, 128, 128, "左", 1},
      {8, 8, 1, 8, 8, "左右", 1},
      {9, 8, 1, 8, 8, "左右", 1},
      {3, 0, 5, 0, 3, "左", 1},
      {4, 0, 5, 0, 4, "左右", 1},
      {64, 0, 5, 0, 64, "左右", 16},
      {16, 0, 3, 0, 16, "左右", 4},
      // A top-two bracket has one side, whatever the region's form.
      {16, 2, 1, 2, 2, "左", 1},
      {16, 2, 5, 2, 2, "左", 1},
      {16, 4, 1, 4, 4, "左右", 1},
  };
  for (const Case &c : cases) {
    // A reduced bracket left by the case before would spoil the check for 0 entrants below. The
    // reset also touches the print state, so device, job and area are set up anew after it.
    ResetAllModuleState();
    SetPrintDevice(&dev);
    InsatsuStart();
    DrawArea = {10, 200, 20, 280};
    const int e = Event(c.d);
    // The call takes the count less one, so a count of 0 goes in as -1.
    PrintTournament(e, c.count - 1, Form(c.form));
    const TypTournamentInsatsu &ti = TournamentInsatsu;
    const QString what =
        QStringLiteral("%1 entrants, count %2, form %3").arg(c.d).arg(c.count).arg(c.form);
    EXPECT_EQ(ti.TopN, c.topN) << what.toStdString();
    EXPECT_EQ(ti.PageMode, QString::fromUtf8(c.mode)) << what.toStdString();
    EXPECT_EQ(ti.PageCount, c.pages) << what.toStdString();
    EXPECT_EQ(ti.Narabi, QStringLiteral("並列"));
    // The reduced bracket is built only if it leaves someone out. The top 8 of 8 sets TopN to 8
    // yet prints the whole bracket, and this stays 0.
    EXPECT_EQ(JouiTournament.SankaSuu, c.printed < c.d ? c.printed : 0) << what.toStdString();
    EXPECT_EQ(InsatsuShumoku, e);
  }
}

TEST_F(TournamentPlan, NameAndClubShares) {
  // Where names reach 5 or 6 characters, the shares add up to 0.3 or 0.5. With (TEAM), a bracketed
  // suffix in the second entry opens a club share, but one in the third alone does not. YOJ and
  // kanaKanji give 0.4 and 0.1 whatever the lengths here.
  struct Case {
    int name, club, group;
    QStringList options;
    QStringList entries; // display texts of the first entries
    bool kanaKanji;
    float wantName, wantClub;
  } const cases[] = {
      {6, 4, 2, {}, {}, false, 0.35f, 0.15f},
      {6, 4, 0, {}, {}, false, 0.25f, 0.25f},
      {6, 0, 0, {"(TEAM)"}, {"東高校", "西高校（Ａ）"}, false, 0.35f, 0.15f},
      {6, 0, 0, {"(TEAM)"}, {"東高校", "西高校", "南（Ｂ）"}, false, 0.5f, 0},
      {5, 0, 0, {"(TEAM)"}, {"東高校"}, false, 0.3f, 0},
      {6, 0, 0, {}, {}, false, 0, 0.5f},
      {5, 0, 0, {}, {}, false, 0, 0.3f},
      {0, 0, 0, {}, {}, false, 0.3f, 0},
      {4, 6, 0, {}, {}, false, 0.2f, 0.3f}, // the caller's shares
      {4, 4, 0, {}, {}, false, 0.2f, 0.3f},
      {6, 4, 2, {"YOJ"}, {}, false, 0.4f, 0.1f},
      {4, 6, 0, {}, {}, true, 0.4f, 0.1f},
  };
  for (const Case &c : cases) {
    SetOptions(c.options);
    KanaKanji = c.kanaKanji;
    TypShumoku ev;
    ev.MaxNameLen = c.name;
    ev.MaxClubLen = c.club;
    ev.MaxGroupLen = c.group;
    for (const QString &t : c.entries)
      ev.Sankasha.append(TypSankasha{QString(), t});
    // The shares passed in differ from the computed ones, so a case that returns 0.2 and 0.3 shows
    // they came through untouched.
    const TournamentShares s = PlanTournamentShares(ev, {0.2f, 0.3f});
    EXPECT_FLOAT_EQ(s.name, c.wantName) << c.name << "/" << c.club << "/" << c.group;
    EXPECT_FLOAT_EQ(s.club, c.wantClub) << c.name << "/" << c.club << "/" << c.group;
  }
}

TEST_F(TournamentPlan, SharesServeTheBracketAndComeBackAfterIt) {
  const int e = Event(16);
  Taikai.Shumoku[e].MaxNameLen = 5;
  Taikai.Shumoku[e].MaxGroupLen = 3;
  // Covers both ways of printing: 0 prints the whole bracket, 4 the reduced one. Each must put the
  // caller's rates back after using its own.
  for (int count : {0, 4}) {
    NameWidthRate = 0.2f;
    ShozokuWidthRate = 0.3f;
    PrintTournament(e, count - 1, Form(1));
    // The columns were laid out with 0.35 and 0.15 of a side (95 mm).
    EXPECT_NEAR(TournamentColumnX[0][1] - TournamentColumnX[0][0], 0.35 * 95, 1e-3) << count;
    EXPECT_NEAR(TournamentColumnX[0][3] - TournamentColumnX[0][2], 0.15 * 95, 1e-3) << count;
    EXPECT_FLOAT_EQ(NameWidthRate, 0.2f);
    EXPECT_FLOAT_EQ(ShozokuWidthRate, 0.3f);
  }
}

TEST_F(TournamentPlan, ScoreDisplayFromThePointMode) {
  const int e = Event(4);
  struct Case {
    int mode;
    bool before;
    bool point, number;
  } const cases[] = {{0, false, true, false}, {1, false, false, true}, {2, true, false, false},
                     {3, false, true, false}, {4, true, true, true},   {4, false, false, false}};
  for (const Case &c : cases) {
    InsatsuSeigyo.PointHyouji = c.mode;
    // Both flags start from the same value, mostly opposite to a wanted one. Modes 0 to 3 set them
    // outright; mode 4 leaves them as they were, hence its two rows.
    TournamentInsatsu.ShowPoint = TournamentInsatsu.ShowShiaiNo = c.before;
    PrintTournament(e, -1, Form(0));
    EXPECT_EQ(TournamentInsatsu.ShowPoint, c.point) << c.mode;
    EXPECT_EQ(TournamentInsatsu.ShowShiaiNo, c.number) << c.mode;
    EXPECT_EQ(TournamentInsatsu.TitleSize, 4);
    EXPECT_EQ(TournamentInsatsu.X1, 10);
    EXPECT_EQ(TournamentInsatsu.Y2, 280);
  }
}

TEST_F(TournamentPlan, NothingToPrintTakesNoPage) {
  const int none = AddEvent(QStringLiteral("空"), QStringLiteral("XX"), {});
  const int empty = Event(4);
  Taikai.Shumoku[empty].Tournament[0].SankaSuu = 0;
  // Two indexes outside the event list, an event without entrants, and one whose bracket is there
  // but counts none.
  for (int e : {-1, 99, none, empty}) {
    // Starts from a value other than 0, so that the 0 below must come from the call.
    TournamentInsatsu.PageCount = 3;
    PrintTournament(e, -1, Form(2));
    EXPECT_EQ(TournamentInsatsu.PageCount, 0) << e;
  }
  EXPECT_TRUE(dev.Of(QStringLiteral("TextOut")).isEmpty());
}

TEST_F(TournamentPlan, DumpHoldsTheWholeBracketAfterAReducedPrint) {
  const int e = Event(16);
  SetOptions({QStringLiteral("Dumpトーナメント")});
  // Giving the optional a list makes the dump collect in memory. It is copied before the reset,
  // which destroys it.
  DumpFile.emplace();
  PrintTournament(e, 3, Form(0));
  const QStringList lines = *DumpFile;
  DumpFile.reset();
  ASSERT_GT(lines.size(), 3);
  // Name, event, entrants 16, levels 5, slots 16, nodes 31.
  EXPECT_TRUE(lines.at(2).startsWith(",0,16,5,16,31,")) << lines.at(2).toStdString();
  // Shows that the reduced print did take place, so the 16 entrants in the dump come from the
  // whole bracket and not from the one printed.
  EXPECT_EQ(JouiTournament.SankaSuu, 4);
}
