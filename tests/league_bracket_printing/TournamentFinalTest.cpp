// Bracket page: the play-off block below the bracket (third-place match, the final of a two-page
// bracket, the second-place copy).
#include "BracketPageFixture.h"

#include "league_bracket_printing/TournamentPlan.h"
#include "results/Bracket.h"
#include "shared/dModInsatsu.h"
#include "shared/dModKumiawase.h"
#include "shared/dModPrint.h"

#include <algorithm>
#include <cmath>

using namespace bracket_page;

namespace {

float X(int side, int j) { return TournamentColumnX[side][j]; }

const QString Third = QStringLiteral("三位決定戦");

class PlayOff : public PageTest {
protected:
  // Eight singles on one side with a third-place match.
  TypTournament &Eight(const QString &name = QStringLiteral("男子シングルス"),
                       const QString &kind = QStringLiteral("単"), const QStringList &first = {}) {
    QStringList entries = Singles(8);
    for (int i = 0; i < first.size(); ++i)
      if (!first[i].isEmpty())
        entries[i] = first[i];
    const int e = AddEvent(name, QStringLiteral("MS"), entries, kind);
    TypTournament &t = BuildBracket(e, 8, 0);
    Plan(t, QStringLiteral("左"));
    return t;
  }
  // Semifinal losers: entry 2 (upper) and entry 4 (lower).
  static void Semifinals(TypTournament &t, bool both = true) {
    Win(t, 4, 0, "2:0:21-1:21-2:");
    Win(t, 5, 2, "2:0:21-3:21-4:");
    Win(t, 6, 4, "2:0:21-5:21-6:");
    Win(t, 7, 6, "2:0:21-7:21-8:");
    Win(t, 2, 0, "2:0:21-9:21-10:");
    if (both)
      Win(t, 3, 6, "2:0:21-11:21-12:");
  }
  // Block geometry after a page of eight rows.
  struct Block {
    float r, pb, yc, yu, yl, Xa, Xc, Xw, cx;
  };
  Block Geometry(const TypTournament &t, float bottomRow = 7) const {
    Block b;
    b.r = TournamentRowPitch;
    b.pb = RowY(bottomRow);
    b.yc = b.pb + 1.5f * b.r;
    b.yu = b.yc - 0.5f * b.r;
    b.yl = b.yc + 0.5f * b.r;
    const int L = t.Shiai[1].HyoujiLevel;
    b.Xa = X(0, 4);
    b.Xc = X(0, L + 4);
    b.Xw = X(0, L + 5);
    b.cx = X(0, L + 3) + TournamentRoundWidth;
    return b;
  }
  QList<Printed> At(const QString &text, float y) const {
    QList<Printed> out;
    for (const Printed &p : Find(text))
      if (std::fabs(p.y - y) < 0.1f)
        out.append(p);
    return out;
  }
  static float NameH() { return std::min(4.0f, TournamentRowPitch * 0.8f); }
  static float GamesH() {
    return std::min({NameH(), TournamentRowPitch / 3, TournamentRoundWidth / 2});
  }
};

} // namespace

TEST_F(PlayOff, ThirdPlaceBetweenTheSemifinalLosers) {
  TypTournament &t = Eight();
  Semifinals(t);
  Page(t, 0, 7, 9999, 9999, Third);
  const Block b = Geometry(t);
  const float T = 4, H = NameH();
  const Printed caption = Only(Third);
  EXPECT_NEAR(caption.x, b.cx - 10 * T / 4, 0.1);
  EXPECT_NEAR(caption.y, b.pb + b.r - 1.2f * T, 0.1);
  // The upper semifinal's loser above, the lower one's below.
  EXPECT_EQ(At("黄木一郎", b.yu - 0.5f * H).size(), 1);
  EXPECT_EQ(At("紫木一郎", b.yl - 0.5f * H).size(), 1);
  EXPECT_EQ(At("（クラブＣ）", b.yu - 0.5f * H).size(), 1);
  // The match number beside the connector while no result is recorded.
  const float n = std::min(H, TournamentRoundWidth / 2);
  const QList<Printed> number = At("8", b.yc - 0.5f * n);
  ASSERT_EQ(number.size(), 1);
  EXPECT_NEAR(number[0].x, b.Xc - n / 2 - 0.25f * n, 0.1);
  for (const Line &l : {HLine(b.Xc, b.Xw, b.yc), HLine(b.Xa, b.Xc, b.yu), HLine(b.Xa, b.Xc, b.yl),
                        VLine(b.Xc, b.yu, b.yc), VLine(b.Xc, b.yc, b.yl)})
    EXPECT_FALSE(l.red || l.thick);
}

// A top-two bracket ends at the semifinals; its third-place match is still played by their
// losers, who came from the rounds the reduced bracket leaves out.
TEST_F(PlayOff, ThirdPlaceOfATopTwoBracket) {
  TypTournament &t = Eight();
  Semifinals(t);
  MakeJouiTournament(t, 2);
  TypTournament &top = JouiTournament;
  ASSERT_EQ(top.NodeCount, 3);
  Plan(top, QStringLiteral("左"));
  Page(top, 0, 1, 9999, 9999, Third);
  const Block b = Geometry(top, 1);
  const float H = NameH();
  EXPECT_EQ(At("黄木一郎", b.yu - 0.5f * H).size(), 1);
  EXPECT_EQ(At("紫木一郎", b.yl - 0.5f * H).size(), 1);

  // A bracket of two slots has no semifinals: the block stands without players.
  const int e = AddEvent(QStringLiteral("女子シングルス"), QStringLiteral("WS"), Singles(2));
  TypTournament &two = BuildBracket(e, 2, 0);
  Win(two, 1, 0, "2:0:21-1:21-2:");
  dev.calls.clear();
  Plan(two, QStringLiteral("左"));
  Page(two, 0, 1, 9999, 9999, Third);
  EXPECT_EQ(Find("青木一郎").size(), 1); // in its slot only
  EXPECT_EQ(Find("赤木一郎").size(), 1);
}

TEST_F(PlayOff, WonByTheLowerPlayer) {
  Options = QStringList{"DOUBLECHAR"};
  OptionCount = 1;
  TypTournament &t = Eight();
  Semifinals(t);
  Win(t, 0, 4, "2:1:21-15:18-21:21-9:");
  Page(t, 0, 7, 9999, 9999, Third);
  const Block b = Geometry(t);
  const Line winner = HLine(b.Xc, b.Xw, b.yc);
  EXPECT_TRUE(winner.red && winner.thick);
  EXPECT_TRUE(VLine(b.Xc, b.yc, b.yl).red);
  EXPECT_TRUE(HLine(b.Xa, b.Xc, b.yl).red);
  EXPECT_FALSE(VLine(b.Xc, b.yu, b.yc).red);
  EXPECT_FALSE(HLine(b.Xa, b.Xc, b.yu).thick);
  // Scores from the winner's view, centred on the match line.
  const float h = std::min(GamesH() * 0.75f, TournamentRoundWidth / 3);
  const Printed s1 = Only("15-21"), s3 = Only("9-21");
  EXPECT_NEAR(s1.x, b.Xc - 3 * h, 0.1);
  EXPECT_NEAR(s1.y, b.yc - 1.5f * h, 0.1);
  EXPECT_NEAR(s3.x, s1.x + h / 2, 0.1);
  EXPECT_NEAR(s3.y, b.yc + 0.5f * h, 0.1);
  // Games won right of the connector at the doubled size.
  const float g = 2 * GamesH();
  const QList<Printed> a = At("2", b.yu), c = At("1", b.yl - g);
  ASSERT_EQ(a.size(), 1);
  ASSERT_EQ(c.size(), 1);
  EXPECT_NEAR(a[0].x, b.Xc + 0.25f * g, 0.1);
  EXPECT_NEAR(a[0].height, g, 0.1);
  EXPECT_EQ(a[0].face, QStringLiteral("ＭＳ ゴシック"));
  EXPECT_TRUE(At("8", b.yc - 0.5f * std::min(NameH(), TournamentRoundWidth / 2)).isEmpty());
}

TEST_F(PlayOff, OneSemifinalDecided) {
  TypTournament &t = Eight();
  Semifinals(t, false);
  t.Shiai[0].Shousha = 2; // whatever the file says, one player cannot have won
  Page(t, 0, 7, 9999, 9999, Third);
  const Block b = Geometry(t);
  EXPECT_EQ(Find("黄木一郎").size(), 2);
  EXPECT_EQ(Find("紫木一郎").size(), 1); // in its slot only
  for (const Line &l : Lines())
    if (l.y1 > b.pb + 0.01f || l.y2 > b.pb + 0.01f)
      EXPECT_FALSE(l.red || l.thick);
}

// 初回戦=5,1,1,2,3,4 with five: the lower half is one entrant, so there is one semifinal, and its
// loser passes through the third-place match as through a bye: his line runs through the block,
// with no number and no opponent's line, numbers shown or not.
TEST_F(PlayOff, TheLoneSemifinalLoserPassesThrough) {
  TournamentInsatsu.ShowShiaiNo = true;
  for (const bool semifinalPlayed : {false, true}) {
    SCOPED_TRACE(semifinalPlayed ? "semifinal played" : "semifinal open");
    dev.Clear();
    Taikai = TypTaikai{};
    const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(5));
    CurShumoku = e;
    ASSERT_TRUE(ReadShokaisen(QStringLiteral("5,1,1,2,3,4")));
    TypTournament &t = BuildBracket(e, 5, 0);
    ASSERT_EQ(t.Shiai[0].ShiaiNo, QStringLiteral("5"));
    ASSERT_TRUE(t.Shiai[2].Taisen1 >= 0 && t.Shiai[2].Taisen2 >= 0); // the semifinal
    ASSERT_EQ(t.Shiai[3].Taisen1, -1);                               // a bye over entry 4
    Plan(t, QStringLiteral("左"));
    Win(t, 8, 0, "2:0:21-1:21-2:");
    Win(t, 4, 0, "2:0:21-3:21-4:");
    if (semifinalPlayed) {
      Win(t, 2, 0, "2:0:21-5:21-6:");
      Win(t, 1, 0, "2:0:21-7:21-8:");
      // As the results file leaves it: he came out of the third-place match.
      t.Shiai[0].Taisen1 = t.Shiai[0].Shousha = 3;
    }
    Page(t, 0, 4, 9999, 9999, Third);
    const Block b = Geometry(t, 4);
    const float H = NameH();
    // The caption just above his line, as it stands above the upper line of a block of two.
    const float T = 4;
    EXPECT_NEAR(Only(Third).y, b.yc - 1.2f * T, 0.1);
    EXPECT_EQ(At("緑木一郎", b.yc - 0.5f * H).size(), semifinalPlayed ? 1 : 0);
    EXPECT_EQ(Find("紫木一郎").size(), 1); // in its slot only
    // One thin line through the block, and nothing printed in it but the caption and his texts.
    QList<Line> block;
    for (const Line &l : Lines())
      if (l.y1 > b.pb + 0.01f || l.y2 > b.pb + 0.01f)
        block.append(l);
    ASSERT_EQ(block.size(), 1);
    const Line through = HLine(b.Xa, b.Xw, b.yc);
    EXPECT_FALSE(through.red || through.thick);
    for (const Printed &p : Runs())
      if (p.y > b.pb + 0.01f && p.text != Third)
        EXPECT_TRUE(p.text == "緑木一郎" || p.text == "（クラブＤ）") << p.text.toStdString();
  }
}

TEST_F(PlayOff, CaptionsOfPlacementEvents) {
  struct Case {
    const char *event;
    const char *caption;
  } cases[] = {
      {"男子シングルス", "三位決定戦"},     {"男子３位決定戦", "５位決定戦"},
      {"女子５位決定", "７位決定戦"},       {"９位決定戦", "１１位決定戦"},
      {"１３位決定戦", "１５位決定戦"},     {"男子 5-8位", "７位決定戦"},
      {"男子１３－１６位", "１５位決定戦"}, {"男子 9-12位", "１１位決定戦"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.event);
    dev.Clear();
    Taikai = TypTaikai{};
    TypTournament &t = Eight(QString::fromUtf8(c.event));
    Page(t, 0, 7, 9999, 9999, Third);
    EXPECT_EQ(Find(QString::fromUtf8(c.caption)).size(), 1);
  }
}

TEST_F(PlayOff, SecondPlaceCopy) {
  Options = QStringList{"二位決定戦"};
  OptionCount = 1;
  for (const bool decided : {false, true}) {
    SCOPED_TRACE(decided);
    dev.Clear();
    Taikai = TypTaikai{};
    TypTournament &t = Eight();
    Semifinals(t);
    if (decided)
      Win(t, 0, 2, "2:0:21-13:21-14:");
    Page(t, 0, 7, 9999, 9999, Third);
    const Block b = Geometry(t);
    const float D = 2.5f * b.r, T = 4;
    const Printed caption = Only("二位決定戦");
    EXPECT_NEAR(caption.y, b.pb + b.r + D - 2 * T, 0.1);
    // An empty bracket D lower, thin and black, never red.
    for (const Line &l : {HLine(b.Xc, b.Xw, b.yc + D), HLine(b.Xa, b.Xc, b.yu + D),
                          HLine(b.Xa, b.Xc, b.yl + D), VLine(b.Xc, b.yu + D, b.yl + D)})
      EXPECT_FALSE(l.red || l.thick);
    EXPECT_EQ(HLine(b.Xc, b.Xw, b.yc).red, decided);
    // Numbered after the third-place match while that has no result.
    const float n = std::min(NameH(), TournamentRoundWidth / 2);
    EXPECT_EQ(At("9", b.yc + D - 0.5f * n).size(), decided ? 0 : 1);
    EXPECT_EQ(Find("黄木一郎").size(), 2); // no players in the copy
  }
}

// The second-place copy gets rows of its own: on a one-page and on a two-page bracket it stays
// inside the bracket's rectangle (20 to 280 mm down) instead of running off the page.
TEST_F(PlayOff, SecondPlaceCopyStaysInsideTheRectangle) {
  Options = QStringList{"二位決定戦"};
  OptionCount = 1;
  KesshouLabel = QStringLiteral("決勝戦");
  struct Case {
    const char *name;
    int entrants, pages;
    const char *mode;
    float top1, bottom1, top2, bottom2;
  };
  const Case cases[] = {
      {"eight on one side", 8, 1, "左", 0, 7, 9999, 9999},
      {"sixteen, two sides, one page", 16, 1, "左右", 0, 7, 8, 15},
      {"sixteen, second of two pages", 16, 2, "左右", 8, 11, 12, 15},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    dev.Clear();
    Taikai = TypTaikai{};
    const int e =
        AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(c.entrants));
    TypTournament &t = BuildBracket(e, c.entrants, 0);
    Plan(t, QString::fromUtf8(c.mode), c.pages);
    Page(t, c.top1, c.bottom1, c.top2, c.bottom2, Third);
    ASSERT_EQ(Find("二位決定戦").size(), 1);
    float lowest = 0;
    for (const Line &l : Lines())
      lowest = std::max({lowest, l.y1, l.y2});
    for (const Printed &p : Runs())
      lowest = std::max(lowest, p.y + p.height);
    EXPECT_LE(lowest, 280.01f);
    EXPECT_GT(lowest, 250.0f); // the copy is drawn, near the bottom
  }
}

TEST_F(PlayOff, FinalOfATwoPageBracket) {
  KesshouLabel = QStringLiteral("決勝戦");
  const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(16));
  TypTournament &t = BuildBracket(e, 16, 1);
  Plan(t, QStringLiteral("左右"), 2);
  Win(t, 2, 0, "2:0:21-1:21-2:");
  Win(t, 3, 12, "2:0:21-3:21-4:");
  Page(t, 0, 3, 4, 7, KesshouLabel);
  // The page's centre match is a stub: node 2's stub stands at the end of node 4's round.
  const float y = RowY(1.5f);
  EXPECT_TRUE(VLine(X(0, 7), y, y - TournamentRowPitch).red);
  // The block: the final between the two semifinal winners, numbered while undecided.
  const Block b = Geometry(t, 3);
  const float H = NameH();
  EXPECT_NEAR(Only("決勝戦").y, b.pb + b.r - 1.2f * 4, 0.1);
  EXPECT_EQ(At("青木一郎", b.yu - 0.5f * H).size(), 1);
  EXPECT_EQ(At("黄木二郎", b.yl - 0.5f * H).size(), 1);
  EXPECT_EQ(Find("15").size(), 1);
  EXPECT_FALSE(HLine(b.Xc, b.Xw, b.yc).red);

  dev.Clear();
  Win(t, 1, 12, "2:0:21-5:21-6:");
  Page(t, 0, 3, 4, 7, KesshouLabel);
  EXPECT_TRUE(HLine(b.Xc, b.Xw, b.yc).red);
  EXPECT_TRUE(HLine(b.Xa, b.Xc, b.yl).red);
  EXPECT_TRUE(Find("15").isEmpty());
}

// A copy of the top whose final stands below byes, beyond the nodes the copy prints: the block
// still shows that final's result.
TEST_F(PlayOff, TheFinalBelowByesBeyondTheCopysNodes) {
  KesshouLabel = QStringLiteral("決勝戦");
  TypTournament &t = Eight();
  // Node 1 a bye over node 2, itself a bye over node 4: the final is node 4.
  t.Shiai[1].Taisen2 = -1;
  t.Shiai[2].Taisen2 = -1;
  Win(t, 4, 0, "2:0:21-1:21-2:");
  CarryPastByes(t);
  t.NodeCount = 3;
  Page(t, 0, 1, 9999, 9999, KesshouLabel);
  EXPECT_EQ(Find("21-1").size(), 1);
  int red = 0;
  for (const Line &l : Lines())
    red += l.red ? 1 : 0;
  EXPECT_GT(red, 0);
}

TEST_F(PlayOff, PlayersTextsInTheBlock) {
  {
    SCOPED_TRACE("references keep their own words; no draw records");
    Options = QStringList{"勝上り順位表示", "抽選"};
    OptionCount = 2;
    Cyusen = {TypCyusen{"MS", 5, "抽選田", "", "", "", "", "", "", ""}};
    CyusenCount = 1;
    TypTournament &t =
        Eight(QStringLiteral("男子シングルス"), QStringLiteral("単"), {"", "", "ＢＳ：Ａ－１"});
    Semifinals(t);
    Page(t, 0, 7, 9999, 9999, Third);
    const Block b = Geometry(t);
    const float H = NameH();
    const QList<Printed> ref = At("(ＢＳ：Ａ－１)", b.yu - 0.5f * H);
    ASSERT_EQ(ref.size(), 1);
    EXPECT_NEAR(ref[0].x, X(0, 3) - 6 * H / 2 - 1.5f * H, 0.1);
    EXPECT_EQ(Find("抽選田").size(), 1); // in the bracket's slot only
  }
  {
    SCOPED_TRACE("a team spreads over the club column, codes included");
    dev.Clear();
    Taikai = TypTaikai{};
    Options.clear();
    OptionCount = 0;
    TypTournament &t =
        Eight(QStringLiteral("男子団体"), QStringLiteral("団体"), {"", "", "A-1", "", "南高校"});
    Semifinals(t);
    Page(t, 0, 7, 9999, 9999, Third);
    const Block b = Geometry(t);
    const float H = NameH();
    ASSERT_EQ(At("A-1", b.yu - 0.5f * H).size(), 1);
    EXPECT_NEAR(At("A-1", b.yu - 0.5f * H)[0].x, X(0, 2), 0.1);
    EXPECT_NEAR(At("南高校", b.yl - 0.5f * H)[0].x, X(0, 2), 0.1);
  }
  {
    SCOPED_TRACE("a grouped pair is square at the name size");
    dev.Clear();
    Taikai = TypTaikai{};
    TypTournament &t = Eight(QStringLiteral("男子ダブルス"), QStringLiteral("複"),
                             {"", "", "赤木二郎,白木三郎,南高,東高|Ａ組／Ｂ組"});
    Plan(t, QStringLiteral("左"), 1, 10, 200, 20, 120);
    Semifinals(t);
    Page(t, 0, 7, 9999, 9999, Third);
    const float H2 = std::min(std::min(4.0f, TournamentRowPitch / 3), TournamentRowPitch / 3.8f);
    ASSERT_GT(4.8f * H2, TournamentRowPitch);
    const float s = 0.75f * H2;
    const QList<Printed> names = Find("赤木二郎"), groups = Find("（Ａ組）");
    ASSERT_EQ(names.size(), 2);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_NEAR(names[0].width, H2, 0.15); // in its slot
    EXPECT_NEAR(names[1].height, s, 0.1);
    EXPECT_NEAR(names[1].width, s, 0.15);
    EXPECT_NEAR(groups[0].height, H2, 0.1);
    EXPECT_NEAR(groups[1].height, s, 0.1);
  }
}

TEST_F(PlayOff, NothingWithoutCaptionOrPlayers) {
  {
    SCOPED_TRACE("no caption");
    TypTournament &t = Eight();
    t.KetteiJuni = 1;
    Semifinals(t);
    Page(t, 0, 7);
    for (const Line &l : Lines())
      EXPECT_LE(std::max(l.y1, l.y2), RowY(7) + 0.01f);
    for (const Printed &p : Runs())
      EXPECT_LE(p.y, RowY(7));
  }
  {
    SCOPED_TRACE("a bracket of two has no semifinals");
    dev.Clear();
    Taikai = TypTaikai{};
    const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(2));
    TypTournament &t = BuildBracket(e, 2, 0);
    Plan(t, QStringLiteral("左"));
    Win(t, 1, 0, "2:0:21-1:21-2:");
    Page(t, 0, 1, 9999, 9999, Third);
    EXPECT_EQ(Find(Third).size(), 1);
    EXPECT_EQ(Find("青木一郎").size(), 1);
    EXPECT_EQ(Find("赤木一郎").size(), 1);
  }
}
