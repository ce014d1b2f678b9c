// Bracket page: what an entrant slot prints (names, clubs, groups, teams, draw records, colours,
// bold select-list clubs, worded references, numbers).
#include "BracketPageFixture.h"

#include "platform/Codec.h"
#include "shared/dModInsatsu.h"
#include "shared/dModPrint.h"

#include <algorithm>
#include <cmath>

using namespace bracket_page;

namespace {

// Side 0 is the left half and side 1 the right. The tables are read when called, so every expected
// x here is taken after the page is drawn.
float X(int side, int j) { return TournamentColumnX[side][j]; }

// Colours hold red in the low byte, then green, then blue, so 128 * 256 is half-strength green and
// 128 * 65536 half-strength blue.
constexpr int32_t Red = 255, Navy = 128 * 65536, Green = 128 * 256;

// Each test builds an event of eight, sets the slots or globals it is about, draws the page, and
// compares the recorded text runs with positions worked out from the row pitch and column table.
// Options, Taikai and the number switches are globals read by the printing code, so a test with
// several cases resets what it changed before building the next bracket. Changes to the bracket's
// nodes or entrants belong between Bracket() and Draw().
class Entrants : public PageTest {
protected:
  // An event of eight whose first entries are the given texts, the rest plain singles; one side in
  // a low rectangle so that the name, trio and group heights differ.
  TypTournament &Bracket(const QString &kind, const QStringList &first,
                         const QString &mode = QStringLiteral("左")) {
    // Each text overwrites an existing entry, so the caller may pass at most eight.
    QStringList entries = Singles(8);
    for (int i = 0; i < first.size(); ++i)
      entries[i] = first[i];
    const int e = AddEvent(QStringLiteral("種目"), QStringLiteral("XX"), entries, kind);
    TypTournament &t = BuildBracket(e, 8);
    Plan(t, mode, 1, 10, 200, 20, 100);
    return t;
  }
  // A two-sided plan puts rows 0 to 3 on the left and 4 to 7 on the right; otherwise all eight
  // rows share one side. The plan must exist by now, as TournamentSides decides this.
  void Draw(TypTournament &t) {
    if (TournamentSides == 2)
      Page(t, 0, 3, 4, 7);
    else
      Page(t, 0, 7);
  }
  static float Pitch() { return TournamentRowPitch; }
  // Heights stop at 4 on roomy pages and follow the pitch on tight ones: at a pitch of 10 a single
  // name is 4 high, but each line of a pair is 3.33.
  static float NameH(bool twoLines) {
    return twoLines ? std::min(4.0f, Pitch() / 3) : std::min(4.0f, Pitch() * 0.8f);
  }
  void ExpectAt(const QString &text, float x, float y, float height) {
    SCOPED_TRACE(text.toStdString());
    const Printed p = Only(text);
    EXPECT_NEAR(p.x, x, 0.1);
    EXPECT_NEAR(p.y, y, 0.1);
    EXPECT_NEAR(p.height, height, 0.1);
  }
};

} // namespace

TEST_F(Entrants, SinglesPairsAndTriosStandAboutTheirLine) {
  {
    SCOPED_TRACE("single");
    TypTournament &t = Bracket("単", {"青木一郎,北高"});
    Draw(t);
    const float H = NameH(false), y = RowY(0);
    // The y of a run is its top edge, so a text centred on its line starts half its height above
    // it.
    ExpectAt("青木一郎", X(0, 0), y - 0.5f * H, H);
    ExpectAt("（北高）", X(0, 2), y - 0.5f * H, H);
  }
  {
    SCOPED_TRACE("pairs");
    dev.Clear();
    // Emptying the tournament makes the event added next number 0, which the Shumoku[0] access
    // below relies on.
    Taikai = TypTaikai{};
    ShozokuNaiJunban = true;
    TypTournament &t =
        Bracket("複", {"赤木二郎,白木三郎,南高,南高", "黒木四郎,金木五郎,東高,西高"});
    Taikai.Shumoku[0].Sankasha[1].ClubSeq = 2;
    Draw(t);
    const float H = NameH(true);
    float y = RowY(0);
    // The two lines leave a gap of 0.2 H around the row line: the upper ends at y - 0.1 H and the
    // lower starts at y + 0.1 H.
    ExpectAt("赤木二郎", X(0, 0), y - 1.1f * H, H);
    ExpectAt("白木三郎", X(0, 0), y + 0.1f * H, H);
    ExpectAt("（南高）", X(0, 2), y - 0.5f * H, H); // one club between the names
    y = RowY(1);
    ExpectAt("黒木四郎", X(0, 0), y - 1.1f * H, H);
    ExpectAt("（東高2）", X(0, 2), y - 1.1f * H, H); // the club number with the first club only
    ExpectAt("（西高）", X(0, 2), y + 0.1f * H, H);
  }
  {
    SCOPED_TRACE("trios");
    dev.Clear();
    Taikai = TypTaikai{};
    ShozokuNaiJunban = false;
    TypTournament &t = Bracket(
        "３人", {"甲田一,乙田二,丙田三,一高,二高,三高", "丁田四,戊田五,己田六,同高,同高,同高"});
    Draw(t);
    // Three lines with steps of 1.2 H3 take 3.4 H3, which fits in a row of at least 3.8 H3.
    const float H = NameH(false), H3 = std::min(H, Pitch() / 3.8f);
    float y = RowY(0);
    ExpectAt("甲田一", X(0, 0), y - 1.7f * H3, H3);
    ExpectAt("乙田二", X(0, 0), y - 0.5f * H3, H3);
    ExpectAt("丙田三", X(0, 0), y + 0.7f * H3, H3);
    ExpectAt("（一高）", X(0, 2), y - 1.7f * H3, H3);
    ExpectAt("（二高）", X(0, 2), y - 0.5f * H3, H3);
    // The third club sits at +0.5 H3, slightly higher than the third name at +0.7 H3.
    ExpectAt("（三高）", X(0, 2), y + 0.5f * H3, H3);
    y = RowY(1);
    // When all three share a club it is printed once, level with the middle name.
    ExpectAt("（同高）", X(0, 2), y - 0.5f * H3, H3);
  }
}

TEST_F(Entrants, GroupsSplitAtTheSlash) {
  {
    SCOPED_TRACE("single with a group");
    TypTournament &t = Bracket("単", {"青木一郎,北高|Ａ組"});
    Draw(t);
    const float H2 = std::min(NameH(false), Pitch() / 3), y = RowY(0);
    const float t1 = y - 1.1f * H2;
    ExpectAt("青木一郎", X(0, 0), t1, H2);
    ExpectAt("（北高）", X(0, 0), t1 + 1.2f * H2, H2); // under the name
    ExpectAt("（Ａ組）", X(0, 2), t1, H2);
  }
  {
    SCOPED_TRACE("pair of two clubs and two groups, four lines too tall for the row");
    dev.Clear();
    Taikai = TypTaikai{};
    TypTournament &t = Bracket("複", {"赤木二郎,白木三郎,南高,東高|Ａ組／Ｂ組"});
    Draw(t);
    const float H2 = std::min(NameH(true), Pitch() / 3.8f);
    // Guards the case itself: if the four lines fitted the row, the reduced size expected below
    // would not apply.
    ASSERT_GT(4.8f * H2, Pitch());
    // Lines shrink to three quarters; four of them with steps of 1.2 s span y - 2.3 s to y + 2.3
    // s.
    const float s = 0.75f * H2, t1 = RowY(0) - 2.3f * s;
    ExpectAt("赤木二郎", X(0, 0), t1, s);
    ExpectAt("（南高）", X(0, 0), t1 + 1.2f * s, s);
    ExpectAt("白木三郎", X(0, 0), t1 + 2.4f * s, s);
    ExpectAt("（東高）", X(0, 0), t1 + 3.6f * s, s);
    // The groups keep the height H2 but take their position from the shrunken steps, so each
    // starts level with its player's name.
    ExpectAt("（Ａ組）", X(0, 2), t1, H2);
    ExpectAt("（Ｂ組）", X(0, 2), t1 + 2.4f * s, H2);
  }
}

TEST_F(Entrants, TeamEntryCodesAndTeamNames) {
  // Makes 南中学校 print as 南中, the text looked for below.
  CutGakkou = true;
  TypTournament &t =
      Bracket("団体", {"A-1", "Ｂ－１２", "南中学校", "x-1", "A-1", "Ｂ－１２", "南中学校"},
              QStringLiteral("左右"));
  Draw(t);
  const float H = NameH(false);
  struct Case {
    const char *text;
    int row;
    float x;
  } cases[] = {
      // Codes end one height before the club column's edge; names spread over the column.
      {"A-1", 0, X(0, 3) - 3 * H / 2 - H},
      {"Ｂ－１２", 1, X(0, 3) - 8 * H / 2 - H},
      {"南中", 2, X(0, 2)},
      {"x-1", 3, X(0, 2)}, // a lower-case letter is no code
      // The right side starts one height inside its bracket edge, names at its name column.
      {"A-1", 4, X(1, 0) + H},
      {"Ｂ－１２", 5, X(1, 0) + H},
      {"南中", 6, X(1, 0)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    // The right side counts its rows from 4, so its row 4 stands as high as row 0 on the left.
    const float y = c.row < 4 ? RowY(c.row) : RowY(c.row, 4);
    bool found = false;
    // The same texts stand on both sides, so a run is picked by its height and by its half of the
    // page, 105 being the middle of 10 to 200. The found flag makes a missing text fail, since the
    // x check would otherwise be skipped.
    for (const Printed &p : Find(QString::fromUtf8(c.text)))
      if (std::fabs(p.y - (y - 0.5f * H)) < 0.1f && (p.x < 105) == (c.row < 4)) {
        found = true;
        EXPECT_NEAR(p.x, c.x, 0.1);
      }
    EXPECT_TRUE(found);
  }
}

// With the option, the event code is dropped while all references name one event and kept once a
// second event appears. Without it the references print as entered, in brackets.
TEST_F(Entrants, UndecidedReferencesAreWordedAsPlacesAndWinners) {
  struct Case {
    bool option;
    QString other; // a reference to a second event, or none
    QStringList shown;
  } cases[] = {
      {true, "", {"(Ａ－１位)", "(１２勝者)", "(３敗者)"}},
      {true, "ＧＳ：Ｂ－２", {"(ＢＳ：Ａ－１位)", "(ＢＳ：１２勝者)", "(ＧＳ：Ｂ－２位)"}},
      {false, "", {"(ＢＳ：Ａ－１)", "(ＢＳ：１２Ｗ)"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.shown.join(' ').toStdString());
    dev.Clear();
    Taikai = TypTaikai{};
    Options = c.option ? QStringList{"勝上り順位表示"} : QStringList{};
    // The count is held separately from the list and must be kept in step with it.
    OptionCount = int32_t(Options.size());
    QStringList first{"ＢＳ：Ａ－１", "ＢＳ：１２Ｗ", "ＢＳ：３Ｌ"};
    if (!c.other.isEmpty())
      first[2] = c.other;
    TypTournament &t = Bracket("単", first);
    Draw(t);
    const float H = NameH(false);
    for (int i = 0; i < c.shown.size(); ++i) {
      // The brackets are stripped for measuring and added back as two half-width characters:
      // (１２勝者) is 8 + 2 bytes, so it starts 5 H before the column edge.
      const QString inner = c.shown[i].mid(1, c.shown[i].size() - 2);
      ExpectAt(c.shown[i], X(0, 3) - (LenByte(inner) + 2) * H / 2, RowY(i) - 0.5f * H, H);
    }
  }
}

TEST_F(Entrants, DrawRecordsShowBothAlternatives) {
  Options = QStringList{"抽選"};
  OptionCount = 1;
  TypTournament &t = Bracket("単", {});
  // Rows 0 and 1 hold draw numbers 1 and 8.
  ASSERT_EQ(t.Shiai[8].Rank, 1);
  ASSERT_EQ(t.Shiai[9].Rank, 8);
  // A record belongs to a slot by event code and draw number, here XX with 1 and 8. Empty partner
  // fields make the alternative a single player.
  TypCyusen single{"XX", 1, "上田", "上クラブ", "", "", "下田", "下クラブ", "", ""};
  TypCyusen pair{"XX", 8, "上田", "甲高", "上山", "乙高", "下田", "丙高", "下山", "丙高"};
  Cyusen = {single, pair};
  CyusenCount = 2;
  Draw(t);
  const float h = 0.9f * NameH(false);
  float y = RowY(0);
  // Index 0 is row 0 and index 1 is row 1, which relies on the rows being printed from the top
  // down.
  const QList<Printed> upper = Find("上田"), lower = Find("下田");
  ASSERT_EQ(upper.size(), 2);
  EXPECT_NEAR(upper[0].y, y - 1.1f * h, 0.1);
  EXPECT_NEAR(lower[0].y, y + 0.1f * h, 0.1);
  ExpectAt("（上クラブ）", X(0, 2), y - 1.1f * h, h);
  ExpectAt("（下クラブ）", X(0, 2), y + 0.1f * h, h);
  EXPECT_TRUE(Find("青木一郎").isEmpty()); // the slot's own entrant gives way
  // A pair alternative: two lines each, a shared club between the lower names.
  y = RowY(1);
  // The upper pair starts 2.2 h above the line and ends 0.2 h above it; the lower pair starts 0.1
  // h below.
  const float u = y - 2.2f * h, l = y + 0.1f * h;
  EXPECT_NEAR(upper[1].y, u, 0.1);
  ExpectAt("上山", X(0, 0), u + h, h);
  ExpectAt("（甲高）", X(0, 2), u, h);
  ExpectAt("（乙高）", X(0, 2), u + h, h);
  ExpectAt("下山", X(0, 0), l + h, h);
  const QList<Printed> shared = Find("（丙高）");
  ASSERT_EQ(shared.size(), 1);
  EXPECT_NEAR(shared[0].y, l + 0.55f * h, 0.1);
}

// A name is coloured by the other event its player is entered in: singles red, doubles navy, mixed
// doubles green. The entries give 黒木二郎 and 黄木四郎 another club there than here, so the name alone
// makes the match.
TEST_F(Entrants, PlayersOfOtherEventsAndSelectedClubs) {
  Options = QStringList{"多種目参加者"};
  OptionCount = 1;
  SelectList = QStringLiteral("北高");
  AddEvent(QStringLiteral("男子単"), QStringLiteral("MS"), {"赤木二郎,東高"}, QStringLiteral("単"));
  AddEvent(QStringLiteral("男子複"), QStringLiteral("MD"), {"白木,黒木二郎,西高,西高"},
           QStringLiteral("複"));
  AddEvent(QStringLiteral("混合複"), QStringLiteral("XD"), {"黄木四郎,花子,南高,南高"},
           QStringLiteral("複"));
  // The index counts the events added above, so inserting one before 混合複 would mark the wrong
  // event.
  Taikai.Shumoku[2].Sex = QStringLiteral("混合");
  QStringList entries = Singles(8);
  entries[0] = QStringLiteral("赤木二郎,東高");
  entries[1] = QStringLiteral("黒木二郎,東高");
  entries[2] = QStringLiteral("黄木四郎,東高");
  // The space checks that 北 高 still matches 北高 in the select list and prints without it.
  entries[3] = QStringLiteral("紫木五郎,北 高");
  const int e = AddEvent(QStringLiteral("種目"), QStringLiteral("XX"), entries);
  TypTournament &t = BuildBracket(e, 8);
  Plan(t, QStringLiteral("左"));
  Draw(t);
  EXPECT_EQ(Only("赤木二郎").color, Red);
  EXPECT_EQ(Only("黒木二郎").color, Navy);
  EXPECT_EQ(Only("黄木四郎").color, Green);
  // Only the name takes the colour; the club beside it stays black.
  EXPECT_EQ(Find("（東高）").first().color, 0);
  // A club of the select list prints its player's name and club bold in the Gothic face.
  for (const char *s : {"紫木五郎", "（北高）"}) {
    const Printed p = Only(s);
    EXPECT_EQ(p.weight, 700) << s;
    EXPECT_EQ(p.face, QStringLiteral("ＭＳ ゴシック")) << s;
  }
  EXPECT_EQ(Only("白木一郎").weight, 400);
  EXPECT_EQ(Only("白木一郎").face, QStringLiteral("ＭＳ 明朝"));
  EXPECT_EQ(Only("白木一郎").color, 0);
}

TEST_F(Entrants, EntryNumbersByLineOrDrawNumber) {
  struct Case {
    bool junban, seed, clubRun;
    QString row0, row1; // numbers of rows 0 and 1 (draw numbers 1 and 8)
    QString club0;
  } cases[] = {
      {true, false, false, "1", "2", "（クラブＡ）"},
      {false, true, false, "1", "8", "（クラブＡ）"},
      {true, true, false, "1", "8", "（クラブＡ）"},
      {false, false, true, "", "", "（クラブＡ3）"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.row1.toStdString() + (c.clubRun ? " club run" : ""));
    dev.Clear();
    Taikai = TypTaikai{};
    JunbanHyouji = c.junban;
    SeedHyouji = c.seed;
    ShozokuNaiJunban = c.clubRun;
    TypTournament &t = Bracket("単", {});
    Taikai.Shumoku[0].Sankasha[0].ClubSeq = 3;
    // The slots of eight rows are nodes 8 to 15, so node 9 is row 1.
    t.Shiai[9].Shousha = 9999; // a bye slot: only its number
    Draw(t);
    const float H = NameH(false);
    EXPECT_FALSE(Find(c.club0).isEmpty());
    // The bye slot must print neither name nor club, nor an empty pair of brackets.
    EXPECT_TRUE(Find("赤木一郎").isEmpty());
    EXPECT_TRUE(Find("（クラブＢ）").isEmpty());
    EXPECT_TRUE(Find("()").isEmpty());
    if (c.row0.isEmpty()) {
      EXPECT_TRUE(Find("8").isEmpty());
      continue;
    }
    for (const auto &[row, text] : {std::pair{0, c.row0}, std::pair{1, c.row1}}) {
      bool found = false;
      for (const Printed &p : Find(text))
        if (std::fabs(p.y - (RowY(row) - 0.4f * H)) < 0.1f) {
          found = true;
          // The number is centred H left of the name column: at 0.8 H high a digit is 0.4 H wide,
          // so each one moves the start 0.2 H left.
          EXPECT_NEAR(p.x, X(0, 0) - H - 0.2f * text.size() * H, 0.1);
          EXPECT_NEAR(p.height, 0.8f * H, 0.1);
        }
      EXPECT_TRUE(found) << row;
    }
  }
}

TEST_F(Entrants, EntryNumbersAndTeamNamesOfTheRightSide) {
  SeedHyouji = true;
  TypTournament &t = Bracket("単", {}, QStringLiteral("左右"));
  // Node 12 is row 4, the first on the right. With no entrant decided it still prints its draw
  // number.
  t.Shiai[12].Shousha = -1;
  Draw(t);
  const float H = NameH(false);
  // Row 4 holds draw number 3.
  ASSERT_EQ(t.Shiai[12].Rank, 3);
  int numbers = 0;
  for (const Printed &p : Find("3"))
    if (std::fabs(p.y - (RowY(0) - 0.4f * H)) < 0.1f) {
      ++numbers;
      // The number is centred 0.6 H right of the column edge, so a single digit starts 0.2 H
      // before that point.
      EXPECT_NEAR(p.x, X(1, 3) + 0.6f * H - 0.2f * H, 0.1);
      EXPECT_NEAR(p.height, 0.8f * H, 0.1);
    }
  EXPECT_EQ(numbers, 1);
  // The right side's name column lies inside, its club column at the outer edge (row 5).
  ExpectAt("白木一郎", X(1, 0), RowY(1) - 0.5f * H, H);
  ExpectAt("（クラブＦ）", X(1, 2), RowY(1) - 0.5f * H, H);
}

// Nodes 8 and 10 are rows 0 and 2, and an undecided slot prints its row counted from 1, hence
// blocks 1 and 3.
TEST_F(Entrants, TopNSlotsWithoutWinnerShowTheirBlock) {
  TypTournament &t = Bracket("単", {});
  TournamentInsatsu.TopN = 8;
  for (int k : {8, 10})
    t.Shiai[k].Shousha = -1;
  Draw(t);
  const float H = NameH(false);
  // The text is ten half-width units, or 5 H, and ends 1.5 H before the column edge.
  ExpectAt("1 ブロック", X(0, 3) - 6.5f * H, RowY(0) - 0.5f * H, H);
  ExpectAt("3 ブロック", X(0, 3) - 6.5f * H, RowY(2) - 0.5f * H, H);
  EXPECT_TRUE(Find("2 ブロック").isEmpty()); // decided: the entrant instead
  EXPECT_FALSE(Find("赤木一郎").isEmpty());
}
