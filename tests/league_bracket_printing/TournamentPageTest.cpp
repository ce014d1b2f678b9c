// Bracket page: lines, red winner paths, match numbers, schedule texts, scores and games won.
#include "BracketPageFixture.h"

#include "league_bracket_printing/TournamentPage.h"
#include "league_bracket_printing/TournamentPageParts.h"
#include "results/Bracket.h"
#include "shared/dModInsatsu.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"

#include <algorithm>
#include <cmath>

using namespace bracket_page;

namespace {

float X(int side, int j) { return TournamentColumnX[side][j]; }

class BracketLines : public PageTest {
protected:
  // Eight singles on one side; entry j on row j. Nodes 4..7 are the first round (numbers 1..4),
  // 2 and 3 the semifinals (5, 6), 1 the final (7).
  TypTournament &Eight(int ketteiJuni = 1, const QString &name = QStringLiteral("男子シングルス")) {
    const int e = AddEvent(name, QStringLiteral("MS"), Singles(8));
    TypTournament &t = BuildBracket(e, 8, ketteiJuni);
    Plan(t, QStringLiteral("左"));
    return t;
  }
  TypTournament &Sixteen(int ketteiJuni = 0) {
    const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(16));
    TypTournament &t = BuildBracket(e, 16, ketteiJuni);
    Plan(t, QStringLiteral("左右"));
    return t;
  }
  // The texts at a point (x, top), any size.
  QStringList TextsAt(float x, float y) const {
    QStringList out;
    for (const Printed &r : Runs())
      if (std::fabs(r.x - x) < 0.1f && std::fabs(r.y - y) < 0.1f)
        out << r.text;
    return out;
  }
};

} // namespace

TEST_F(BracketLines, OneSideWinnerPathsRedLosersThin) {
  TypTournament &t = Eight();
  Win(t, 4, 0, "2:0:21-15:21-10:");
  Win(t, 5, 3, "2:1:21-15:18-21:21-9:"); // the lower feeder won
  Win(t, 2, 0, "2:0:21-5:21-6:");
  Page(t, 0, 7);

  // Entrant lines run from the first-round column to the connector of their match.
  const Line winner = HLine(X(0, 5), X(0, 4), RowY(0));
  EXPECT_TRUE(winner.red && winner.thick);
  const Line loser = HLine(X(0, 5), X(0, 4), RowY(1));
  EXPECT_FALSE(loser.red || loser.thick);
  // Match lines: decided red to the next round, undecided thin.
  EXPECT_TRUE(HLine(X(0, 6), X(0, 5), RowY(0.5)).red);
  EXPECT_TRUE(HLine(X(0, 7), X(0, 6), RowY(1.5)).thick);
  const Line open = HLine(X(0, 6), X(0, 5), RowY(4.5));
  EXPECT_FALSE(open.red || open.thick);
  // The final on a one-sided page is an ordinary match ending one round further.
  const Line fin = HLine(X(0, 8), X(0, 7), RowY(3.5));
  EXPECT_FALSE(fin.red);

  // Connectors: red from the winner's line to the match line, the loser's half thin black.
  EXPECT_TRUE(VLine(X(0, 5), RowY(0), RowY(0.5)).red);
  EXPECT_FALSE(VLine(X(0, 5), RowY(1), RowY(0.5)).red);
  EXPECT_TRUE(VLine(X(0, 5), RowY(2.5), RowY(3)).red);
  EXPECT_FALSE(VLine(X(0, 5), RowY(2), RowY(2.5)).red);
  const Line undecided = VLine(X(0, 5), RowY(4), RowY(5));
  EXPECT_FALSE(undecided.red || undecided.thick);

  // Numbers only on undecided matches, ending a quarter height left of the connector.
  const float n = 4; // number height: the title size is the smallest limit here
  EXPECT_EQ(TextsAt(X(0, 5) - n / 2 - n / 4, RowY(4.5) - n / 2), QStringList{"3"});
  EXPECT_EQ(TextsAt(X(0, 7) - n / 2 - n / 4, RowY(3.5) - n / 2), QStringList{"7"});
  EXPECT_TRUE(TextsAt(X(0, 5) - n / 2 - n / 4, RowY(0.5) - n / 2).isEmpty());
  EXPECT_TRUE(Find("5").isEmpty());

  // Scores in the match's own column, read from the winner's view; a four-character score gets
  // a leading blank so that it lines up.
  const float h = 3; // score height: 0.75 x games height 4
  const Printed s1 = Only("21-15"), s2 = Only("21-10");
  EXPECT_NEAR(s1.x, X(0, 5) - 3 * h, 0.1);
  EXPECT_NEAR(s1.y, RowY(0.5) - h, 0.1);
  EXPECT_NEAR(s2.y, RowY(0.5), 0.1);
  EXPECT_NEAR(s1.height, h, 0.1);
  const Printed r1 = Only("15-21"), r2 = Only("21-18"), r3 = Only("9-21");
  EXPECT_NEAR(r1.x, X(0, 5) - 3 * h, 0.1);
  EXPECT_NEAR(r3.x, r1.x + h / 2, 0.1);
  EXPECT_NEAR(r1.y, RowY(2.5) - 1.5f * h, 0.1);
  EXPECT_NEAR(r2.y, r1.y + h, 0.1);

  // Games won at each feeding line, in the Gothic face, inside the match's column.
  const QList<Printed> games = Find("2");
  ASSERT_FALSE(games.isEmpty());
  EXPECT_EQ(games.first().face, QStringLiteral("ＭＳ ゴシック"));
  // A winner's count stands off the red connector, its ink (a tenth of its width in) clear of
  // the line's 0.4 mm half width by 0.15 mm; the loser's stands at the thin one.
  const float g = 4, off = 0.4f + 0.15f - g / 20;
  EXPECT_EQ(TextsAt(X(0, 5) + off, RowY(0) - 2), QStringList{"2"});
  EXPECT_EQ(TextsAt(X(0, 5), RowY(1) - 2), QStringList{"0"});
  EXPECT_EQ(TextsAt(X(0, 5) + off, RowY(3) - 2), QStringList{"1"});
}

TEST_F(BracketLines, MatchNumbersOfDecidedMatches) {
  struct Case {
    bool showShiaiNo;
    const char *kind;
    bool numberOfDecidedWithoutResult;
  } cases[] = {{false, "単", false}, {true, "単", true}, {false, "団体", true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.kind);
    dev.Clear();
    Taikai = TypTaikai{};
    TypTournament &t = Eight();
    Taikai.Shumoku[0].Kind = QString::fromUtf8(c.kind);
    TournamentInsatsu.ShowShiaiNo = c.showShiaiNo;
    Win(t, 4, 0);                   // decided, no result text
    Win(t, 5, 2, "2:0:21-1:21-2:"); // a result text: never a number
    Page(t, 0, 7);
    EXPECT_EQ(Find("1").size(), c.numberOfDecidedWithoutResult ? 1 : 0);
    EXPECT_TRUE(Find("2").size() == 1); // the games count only
    EXPECT_EQ(Find("3").size(), 1);
  }
}

TEST_F(BracketLines, ResultTextsThatCannotBeSplitShowNothing) {
  TypTournament &t = Eight();
  Win(t, 4, 0, "2");
  Win(t, 5, 3, "2:1");
  Page(t, 0, 7);
  for (const char *s : {"1", "2"})
    EXPECT_TRUE(Find(s).isEmpty()) << s;
  // The decided paths are red all the same.
  EXPECT_TRUE(VLine(X(0, 5), RowY(0), RowY(0.5)).red);
  EXPECT_TRUE(VLine(X(0, 5), RowY(2.5), RowY(3)).red);
}

TEST_F(BracketLines, EachMatchHasItsOwnScoreHeight) {
  TypTournament &t = Eight();
  Win(t, 4, 0, "3:2:21-19:19-21:21-18:18-21:21-15:");
  Win(t, 5, 2, "2:1:21-11:19-21:21-12:");
  Win(t, 6, 4, "3:1:21-13:19-20:21-14:21-16:");
  Page(t, 0, 7);
  const float base = 3;
  EXPECT_NEAR(Only("21-19").height, 0.6f * base, 0.1);
  // Three scores after a five-score match: the base height again.
  EXPECT_NEAR(Only("21-11").height, base, 0.1);
  EXPECT_NEAR(Only("21-13").height, 0.8f * base, 0.1);
  // Five rows centred on the match line.
  const float h = 0.6f * base;
  EXPECT_NEAR(Only("21-19").y, RowY(0.5) - 2.5f * h, 0.1);
  EXPECT_NEAR(Only("21-15").y, RowY(0.5) + 1.5f * h, 0.1);
}

// A block that has no room at its size is set smaller to fill the largest room, which narrows
// with it: three rows of 3 mm between feeder lines 8 mm apart, whose blanks of a sixth of a row
// (less 0.1 mm kept) it may cover, a room of 8 + s / 3 - 0.2 mm for rows of s.
TEST(BlockSize, ASmallerBlockFillsTheRoomItIsPutIn) {
  auto room = [](float s) { return 8 + s / 3 - 0.2f; };
  const float s = tournament_page::SizeToFill(room(3), 3, 1.f / 3, 3);
  EXPECT_NEAR(3 * s, room(s), 1e-4);
  EXPECT_LT(s, room(3) / 3); // the room at full size would leave it too large
  // Room enough keeps the size; too little keeps a legible size, or the base below it.
  EXPECT_EQ(tournament_page::SizeToFill(20, 3, 1.f / 3, 3), 3);
  EXPECT_FLOAT_EQ(tournament_page::SizeToFill(0.5f, 3, 1.f / 3, 3), 1.5f);
  EXPECT_FLOAT_EQ(tournament_page::SizeToFill(0.5f, 1.2f, 1.f / 3, 3), 1.2f);
}

TEST_F(BracketLines, TwoSidesMeetAtTheCentreStub) {
  TypTournament &t = Sixteen();
  Win(t, 2, 0, "2:0:21-3:21-4:");
  Win(t, 3, 12, "2:0:21-5:21-6:");
  Win(t, 1, 0, "2:1:21-7:8-21:21-9:");
  Win(t, 14, 12, "2:0:21-10:21-11:");
  Page(t, 0, 7, 8, 15, QString());
  EXPECT_FLOAT_EQ(t.Shiai[1].HyoujiIchi, 7.5f);

  // Node 2 (level 3) is the first node drawn; the stub rises one row pitch at the end of its round.
  const float y = RowY(3.5);
  const float stubX = X(0, 8);
  const Line stub = VLine(stubX, y, y - TournamentRowPitch);
  EXPECT_TRUE(stub.red && stub.thick);
  // The right semifinal stands at the left one's height, its line running from the stub.
  EXPECT_FALSE(HLine(stubX, X(1, 7), y).red);
  EXPECT_TRUE(HLine(X(0, 8), X(0, 7), y).red); // its winner also won the final
  // The final has no line of its own.
  for (const Line &l : Lines())
    EXPECT_FALSE(std::fabs(l.x1 - X(0, 9)) < 0.01f || std::fabs(l.x2 - X(0, 9)) < 0.01f);

  // Games of the upper feeder left of the stub, of the lower feeder right of it.
  const float g = 4;
  EXPECT_EQ(TextsAt(stubX - 1.2f * g, y - 1.2f * g), QStringList{"2"});
  EXPECT_EQ(TextsAt(stubX + 0.2f * g, y - 1.2f * g), QStringList{"1"});
  // Scores below the line as they stand.
  const float h = 3;
  EXPECT_NEAR(Only("21-7").x, stubX - 1.5f * h, 0.1);
  EXPECT_NEAR(Only("21-7").y, y + 0.5f * h, 0.1);
  EXPECT_NEAR(Only("8-21").y, y + 1.5f * h, 0.1);

  // Right side (rows from 8): the number right of the connector, the games left of it.
  const float xc = X(1, 5);
  EXPECT_EQ(TextsAt(xc + 0.25f * g, RowY(0.5) - g / 2), QStringList{"5"});
  EXPECT_EQ(TextsAt(xc - g, RowY(4) - g / 2), QStringList{"2"});
  EXPECT_EQ(TextsAt(xc - g, RowY(5) - g / 2), QStringList{"0"});
  EXPECT_TRUE(VLine(xc, RowY(4), RowY(4.5)).red);
}

TEST_F(BracketLines, UndecidedFinalStubIsThinWithItsNumber) {
  TypTournament &t = Sixteen(1);
  Page(t, 0, 7, 8, 15);
  const float y = RowY(3.5);
  const Line stub = VLine(X(0, 8), y, y - TournamentRowPitch);
  EXPECT_FALSE(stub.red || stub.thick);
  const float n = 4;
  EXPECT_NEAR(Only("15").x, X(0, 8) - n * 2 / 4, 0.1);
  EXPECT_NEAR(Only("15").y, y + 0.5f * n, 0.1);
}

TEST_F(BracketLines, TheShorterSideIsDrawnLower) {
  struct Case {
    float top1, bottom1, top2, bottom2;
    int node;      // a first-round node of the shorter side
    float row;     // its display row
    float sideTop; // the working top of its side
    int side;
  } cases[] = {{0, 7, 8, 13, 12, 8.5f, 7, 1}, {0, 5, 8, 15, 8, 0.5f, -1, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.node);
    dev.Clear();
    Taikai = TypTaikai{};
    TypTournament &t = Sixteen();
    Page(t, c.top1, c.bottom1, c.top2, c.bottom2);
    const float y = RowY(c.row, c.sideTop);
    HLine(X(c.side, 6), X(c.side, 5), y);
  }
}

TEST_F(BracketLines, ByesRunThroughToTheFirstRealMatch) {
  // Six in eight: seeds 1 (row 0) and 2 (row 5) pass byes at nodes 4 and 7.
  const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(6));
  TypTournament &t = BuildBracket(e, 6);
  Plan(t, QStringLiteral("左"));
  ASSERT_TRUE(t.Shiai[4].ShiaiNo.isEmpty());
  Win(t, 2, 0, "2:0:21-1:21-2:");
  Page(t, 0, 5);
  const Line seed1 = HLine(X(0, 6), X(0, 4), RowY(0));
  EXPECT_TRUE(seed1.red && seed1.thick);
  const Line seed2 = HLine(X(0, 6), X(0, 4), RowY(5));
  EXPECT_FALSE(seed2.red || seed2.thick);
  EXPECT_FALSE(Find("青木一郎").isEmpty());
}

TEST_F(BracketLines, AOneSidedPageAfterATwoSidedOneDrawsTheFinalAsAlone) {
  // Five in eight: the semifinals stand on rows 0.75 and 3.5, so the final on 2.125; a two-sided
  // page puts it between the sides' facing rows (draws 4 and 3 on rows 2 and 3), at 2.5.
  const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(5));
  TypTournament &t = BuildBracket(e, 5);
  ASSERT_FLOAT_EQ(t.Shiai[1].HyoujiIchi, 2.125f);
  Plan(t, QStringLiteral("左"));
  Page(t, 0, 4);
  const QList<Line> alone = Lines();
  const int L = t.Shiai[1].HyoujiLevel;
  HLine(X(0, L + 5), X(0, L + 4), RowY(2.125f));

  Plan(t, QStringLiteral("左右"));
  Page(t, 0, 2, 3, 4);
  EXPECT_FLOAT_EQ(t.Shiai[1].HyoujiIchi, 2.5f);

  dev.Clear();
  Plan(t, QStringLiteral("左"));
  Page(t, 0, 4);
  HLine(X(0, L + 5), X(0, L + 4), RowY(2.125f));
  const QList<Line> after = Lines();
  ASSERT_EQ(after.size(), alone.size());
  for (qsizetype i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(after[i].y1, alone[i].y1);
    EXPECT_FLOAT_EQ(after[i].y2, alone[i].y2);
  }
}

TEST_F(BracketLines, ABracketWithoutMatchesEndsItsLinesAtTheSideEdge) {
  // A bye chain without any numbered match above it, and a bracket of one entrant.
  const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(6));
  TypTournament &t = BuildBracket(e, 6);
  Plan(t, QStringLiteral("左"));
  Win(t, 2, 0);
  t.Shiai[2].ShiaiNo.clear();
  t.Shiai[1].ShiaiNo.clear();
  Page(t, 0, 5);
  const Line chain = HLine(X(0, 8), X(0, 4), RowY(0));
  EXPECT_FALSE(chain.red || chain.thick);

  dev.Clear();
  TypTournament one;
  one.ShumokuIndex = e;
  one.SankaSuu = 1;
  one.LevelCount = 1;
  one.SlotCount = 1;
  one.NodeCount = 1;
  one.KetteiJuni = 1;
  one.Shiai = QList<TypTournamentShiai>(2);
  one.Shiai[1].Taisen1 = one.Shiai[1].Taisen2 = -1;
  one.Shiai[1].Shousha = 0;
  one.Shiai[1].Rank = 1;
  Plan(one, QStringLiteral("左"));
  Page(one, 0, 0);
  ASSERT_EQ(Lines().size(), 1);
  const Line only = Lines().first();
  EXPECT_FLOAT_EQ(only.x1, X(0, 5));
  EXPECT_FLOAT_EQ(only.x2, X(0, 4));
  EXPECT_FALSE(Find("青木一郎").isEmpty());
}

TEST_F(BracketLines, ScheduleTextsReplaceTheNumbers) {
  NitteiFile = QStringLiteral("日程.csv");
  TypNittei n;
  n.Ryakugou = QStringLiteral("MS");
  n.Count = 3; // the lists hold two items only: match 3 has none
  n.Hiduke = QStringList{"5/3", "5/4"};
  n.Kaijou = QStringList{"第一体育館", "第二"};
  n.Jikoku = QStringList{"10:00", ""};
  Nittei = {n};
  NitteiCount = 1;
  TypTournament &t = Eight();
  Page(t, 0, 7);
  const float h = 4;
  const float x0 = X(0, 5) - h / 2 - h / 4;
  const float y = RowY(0.5);
  EXPECT_NEAR(Only("5/3").x, x0 - 3 * h / 2, 0.1);
  EXPECT_NEAR(Only("5/3").y, y - 1.7f * h, 0.1);
  EXPECT_NEAR(Only("第一体育館").x, x0 - 10 * h / 2, 0.1);
  EXPECT_NEAR(Only("第一体育館").y, y - 0.5f * h, 0.1);
  EXPECT_NEAR(Only("10:00").y, y + 0.7f * h, 0.1);
  EXPECT_EQ(Find("5/4").size(), 1);
  for (const char *s : {"1", "2", "3"})
    EXPECT_TRUE(Find(s).isEmpty()) << s;
  // Beyond the schedule's items the number stands.
  EXPECT_EQ(Find("4").size(), 1);
}

// Schedule texts stand where the number would, on the side of the feeding lines: on the right
// side each begins a quarter of its size right of the connector, the centre match's stand above the
// line where the sides meet, and a venue wider than its round is set smaller to stay inside it.
TEST_F(BracketLines, ScheduleTextsStayOnTheFeedersSideInsideTheirRound) {
  NitteiFile = QStringLiteral("日程.csv");
  TypNittei n;
  n.Ryakugou = QStringLiteral("MS");
  n.Count = 15;
  for (int i = 1; i <= 15; ++i) {
    n.Hiduke << QStringLiteral("5/%1").arg(i);
    n.Kaijou << (i == 1 ? QStringLiteral("第一体育館Ａコート") : QStringLiteral("会場%1").arg(i));
    n.Jikoku << QStringLiteral("%1:00").arg(i);
  }
  Nittei = {n};
  NitteiCount = 1;
  TypTournament &t = Sixteen(1);
  Page(t, 0, 7, 8, 15, QString());
  const float h = 4;
  // Match 5 is the right side's first: its texts begin right of its connector.
  EXPECT_NEAR(Only("5/5").x, X(1, 5) + 0.25f * h, 0.1);
  EXPECT_NEAR(Only("会場5").x, X(1, 5) + 0.25f * h, 0.1);
  // The final's above the line where the sides meet, ending left of the stub.
  const float y = RowY(3.5);
  const Printed last = Only("15:00");
  EXPECT_LE(last.y + last.height, y - 0.1f);
  EXPECT_LE(last.x + 5 * last.width / 2, X(0, 8));
  // Match 1's venue within its round, clear of the slot lines' column at the red width.
  const Printed venue = Only("第一体育館Ａコート");
  EXPECT_LT(venue.height, h);
  EXPECT_GE(venue.x, X(0, 4) + 0.4f);
  EXPECT_LE(venue.x + 18 * venue.width / 2, X(0, 5));
  const QStringList found = Collisions(dev);
  EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

TEST_F(BracketLines, ThirdPlacesAsTwoSemifinalsStopShort) {
  TypTournament &t = Eight(2);
  Win(t, 2, 0, "2:0:21-1:21-2:");
  Page(t, 0, 7);
  const float end2 = X(0, 7), xc = X(0, 6);
  const float from = end2 + (xc - end2) * 0.25f;
  EXPECT_TRUE(HLine(from, xc, RowY(1.5)).red);
  EXPECT_FALSE(HLine(from, xc, RowY(5.5)).red);
  EXPECT_TRUE(Find("7").isEmpty()); // no final
}

// A semifinal that is a bye hands its line to the match below it: that line stops as short of the
// end as the other semifinal's, not a quarter of its own longer way.
TEST_F(BracketLines, SemifinalLinesStopShortEvenlyBelowAByeToo) {
  const int e = AddEvent(QStringLiteral("男子シングルス"), QStringLiteral("MS"), Singles(8));
  CurShumoku = e;
  ASSERT_TRUE(ReadShokaisen(QStringLiteral("5,1,1,3,4,2")));
  TypTournament &t = BuildBracket(e, 8, 2);
  ASSERT_NE(DecidingNode(t, 2), 2); // the upper semifinal is a bye above a match
  Play(t, 99);
  Plan(t, QStringLiteral("左"));
  Page(t, 0, 7);
  // How far each semifinal's line stops from the right end of the page.
  float gap[2] = {1e9f, 1e9f};
  for (const Line &l : Lines())
    for (int s = 0; s < 2; ++s)
      if (std::fabs(l.y1 - l.y2) < 0.01f &&
          std::fabs(l.y1 - RowY(t.Shiai[2 + s].HyoujiIchi)) < 0.01f)
        gap[s] = std::min(gap[s], 200 - std::max(l.x1, l.x2));
  ASSERT_LT(gap[0], 1e9f);
  EXPECT_NEAR(gap[0], gap[1], 0.01f);
}

TEST_F(BracketLines, QualifierLabelsOfAPreliminaryBracket) {
  Options = QStringList{"YOJ"};
  OptionCount = 1;
  TypTournament &t = Eight(1, QStringLiteral("男子シングルス予選"));
  Page(t, 0, 7);
  const float h = 4;
  for (int q = 1; q <= 4; ++q) {
    const Printed r = Only(QStringLiteral("Qualifier %1").arg(q));
    EXPECT_NEAR(r.x, X(0, 6) + h, 0.1);
    EXPECT_NEAR(r.y, RowY(0.5f + 2 * (q - 1)) - h / 2, 0.1);
  }
  // Nothing of the rounds after the qualifying one.
  for (const Line &l : Lines())
    EXPECT_LE(std::max(l.x1, l.x2), X(0, 6) + 0.01f);
}

TEST_F(BracketLines, MatchesMarkedNotToBeDrawn) {
  TypTournament &t = Eight();
  t.Shiai[5].Label = QStringLiteral("-1");
  Page(t, 0, 7);
  for (const Line &l : Lines())
    EXPECT_FALSE(l.y1 == l.y2 &&
                 (std::fabs(l.y1 - RowY(2)) < 0.01f || std::fabs(l.y1 - RowY(2.5)) < 0.01f ||
                  std::fabs(l.y1 - RowY(3)) < 0.01f));
  EXPECT_TRUE(Find("2").isEmpty());
  // The entrants under it are not drawn either.
  EXPECT_TRUE(Find("黄木一郎").isEmpty());
  EXPECT_TRUE(Find("緑木一郎").isEmpty());
  EXPECT_FALSE(Find("赤木一郎").isEmpty());
}

TEST_F(BracketLines, RemarksReplaceTheWinnersGamesAtDoubleSize) {
  Options = QStringList{"DOUBLECHAR"};
  OptionCount = 1;
  InsatsuSeigyo.PointHyouji = 3;
  TypTournament &t = Eight();
  Win(t, 4, 1, "0:0:");
  t.Shiai[4].Shousai = QStringLiteral("棄権");
  Page(t, 0, 7);
  const float g = 2 * 4; // twice the games height
  const Printed remark = Only("棄権");
  // After its leading blank, on the winner's (lower) line.
  EXPECT_NEAR(remark.x, X(0, 5) + g / 2, 0.1);
  EXPECT_NEAR(remark.y, RowY(1) - g / 2, 0.1);
  EXPECT_NEAR(remark.height, g, 0.1);
  EXPECT_EQ(Find("0").size(), 1); // the loser's count stays
}
