// League tables of pairs, trios and teams, titles of several blocks, placeholders, and tables
// whose data do not hold what the walk needs.
#include "common/TestSeams.h"
#include "league_bracket_printing/LeagueFixture.h"
#include "league_bracket_printing/PrintLeague.h"
#include "platform/RecordingPrintDevice.h"
#include "print_library/PrintLib.h"
#include "print_library/PrintStyle.h"
#include "results/SankashaRef.h"
#include "shared/ModuleState.h"
#include "shared/dModLayout.h"
#include "shared/dModTeam.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace league_fixture;
using platform::RecordingPrintDevice;

namespace {

const QString kMincho = QStringLiteral("ＭＳ 明朝");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

class LeagueEntries : public LeagueTableTest {
protected:
  static Drawn One(const QList<Drawn> &found) { return found.isEmpty() ? Drawn{} : found[0]; }
};

} // namespace

TEST_F(LeagueEntries, PairsOnTwoLinesWithClubsSelectListAndOtherEventColours) {
  AddEvent("女子シングルス", "WS", "単", {"伊藤　由美,西高校"}, "女子");
  AddEvent("混合ダブルス", "XD", "複", {"山本　愛,男　一,北クラブ,北クラブ"}, "混合");
  const int e =
      AddEvent("女子ダブルス", "WD", "複",
               {"佐藤　花子[A],高橋　美咲[B],東高校,東高校", "伊藤　由美,渡辺　彩,西高校,南高校",
                "山本　愛,中村　優子,北クラブ,北クラブ"},
               "女子");
  AddBlock(e, "A", {0, 1, 2}, {1, 2, 3}, {{"2:0:21-3:21-4"}, {"2:0:"}, {"0:2:"}});
  DelBla = true;
  SelectList = QStringLiteral("西高校");
  SetOptions({"多種目参加者"});
  Print(e);

  const double u = 165.0 / 26.2, r = 15, t = r / 2.6, a = r / 2 - 1.1 * t;
  const double xName = kX1 + 11 * u, c = 3.4 * u;
  auto y = [&](int row) { return kY1 + (row + 1) * r; };
  // Same club: one club text between the two name lines; only the first name is cut.
  EXPECT_TRUE(DrawnAt(dev, "佐藤花子", kX1 + 0.2 * t, y(0) + a, t));
  EXPECT_TRUE(Find(dev, "佐藤花子[A]").isEmpty());
  EXPECT_TRUE(DrawnAt(dev, "高橋美咲[B]", kX1 + 0.2 * t, y(0) + a + 1.2 * t));
  EXPECT_TRUE(DrawnAt(dev, "（東高校）", kX1 + 4.95 * u, y(0) + a + 0.6 * t));
  EXPECT_TRUE(DrawnAt(dev, "佐藤", xName + 0.2 * t, kY1 + a));
  EXPECT_TRUE(DrawnAt(dev, "高橋", xName + 0.2 * t, kY1 + a + 1.2 * t));
  // Different clubs: one beside each name.
  EXPECT_TRUE(DrawnAt(dev, "（西高校）", kX1 + 4.95 * u, y(1) + a));
  EXPECT_TRUE(DrawnAt(dev, "（南高校）", kX1 + 4.95 * u, y(1) + a + 1.2 * t));

  // The select list governs the first player's labels and club, not the second player's.
  for (const QString &s : {"伊藤由美", "（西高校）"}) {
    EXPECT_EQ(One(Find(dev, s)).face, kGothic) << s.toStdString();
    EXPECT_EQ(One(Find(dev, s)).weight, 700) << s.toStdString();
  }
  EXPECT_EQ(One(Find(dev, "伊藤")).weight, 700); // across the top, too
  for (const QString &s : {"渡辺彩", "（南高校）", "佐藤花子", "（東高校）"}) {
    EXPECT_EQ(One(Find(dev, s)).face, kMincho) << s.toStdString();
    EXPECT_EQ(One(Find(dev, s)).weight, 400) << s.toStdString();
  }
  // Players entered in another event are coloured on the left only.
  EXPECT_EQ(One(Find(dev, "伊藤由美")).color, 255);     // singles: red
  EXPECT_EQ(One(Find(dev, "山本愛")).color, 128 * 256); // mixed doubles: green
  EXPECT_EQ(One(Find(dev, "渡辺彩")).color, 0);
  EXPECT_EQ(One(Find(dev, "（西高校）")).color, 0);
  for (const Drawn &d : Find(dev, "伊藤"))
    if (d.y < kY1 + r)
      EXPECT_EQ(d.color, 0);
  // The cells of a pair are those of any match.
  EXPECT_TRUE(DrawnAt(dev, "○", xName + c + c / 2 - r / 4.2 / 2, y(0) + 0.1 * r / 4.2));
  EXPECT_EQ(CurColor, 0);
}

TEST_F(LeagueEntries, TriosOnThreeLinesAndTheirClubs) {
  const int e = AddEvent("３人制", "T3", "３人",
                         {"甲野,乙野,丙野,Ａ高,Ａ高,Ｂ高", "丁野,戊野,己野,Ｃ高,Ｄ高,Ｅ高",
                          "庚野,辛野,壬野,Ｆ高,Ｆ高,Ｆ高"});
  AddBlock(e, "A", {0, 1, 2}, {0, 0, 0}, {{""}, {""}, {""}});
  Print(e);
  const double u = 165.0 / 26.2, r = 15, t = 10 * r / 38;
  const double xName = kX1 + 11 * u;
  auto y = [&](int row) { return kY1 + (row + 1) * r; };
  const double lines[3] = {2 * r / 38, 14 * r / 38, 26 * r / 38};
  const QStringList names[3] = {
      {"甲野", "乙野", "丙野"}, {"丁野", "戊野", "己野"}, {"庚野", "辛野", "壬野"}};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) {
      EXPECT_TRUE(DrawnAt(dev, names[i][k], kX1 + 0.2 * t, y(i) + lines[k], t));
      EXPECT_TRUE(DrawnAt(dev, names[i][k], xName + i * 3.4 * u + 0.2 * t, kY1 + lines[k], t));
    }
  // First two share a club, the third has another: no club at all.
  EXPECT_TRUE(Find(dev, "（Ａ高）").isEmpty());
  EXPECT_TRUE(Find(dev, "（Ｂ高）").isEmpty());
  // Three clubs: one per line. One club for all: on the middle line.
  EXPECT_TRUE(DrawnAt(dev, "（Ｃ高）", kX1 + 4.95 * u, y(1) + lines[0]));
  EXPECT_TRUE(DrawnAt(dev, "（Ｄ高）", kX1 + 4.95 * u, y(1) + lines[1]));
  EXPECT_TRUE(DrawnAt(dev, "（Ｅ高）", kX1 + 4.95 * u, y(1) + lines[2]));
  EXPECT_TRUE(DrawnAt(dev, "（Ｆ高）", kX1 + 4.95 * u, y(2) + lines[1]));
}

TEST_F(LeagueEntries, TeamsMarksTieTotalsAndClubsOnASecondLine) {
  const int e =
      AddEvent("男子団体", "MT", "団体", {"東高校（東区）", "西高校（西区）", "南クラブ"});
  AddBlock(e, "A", {0, 1, 2}, {1, 2, 3}, {{"2:1:"}, {"3:0:"}, {""}});
  Print(e);
  // No "(TEAM)" and "リーグ戦所属改行": no clubs; the whole text is the name even under
  // "(TEAM)" alone, as the team-name rule is off while a table is drawn.
  const double u = 165.0 / 20.7, r = 15, L = r / 4.2, c = 3.4 * u, m = 2 * L;
  const double xName = kX1 + 5.5 * u;
  auto y = [&](int row) { return kY1 + (row + 1) * r; };
  EXPECT_TRUE(Find(dev, "東高校（東区）").size() == 2); // left and top
  EXPECT_TRUE(ShozokuHyouji);                           // the caller's value is back
  EXPECT_TRUE(DrawnAt(dev, "○", xName + c + c / 2 - m / 2, y(0) + 0.1 * L, m));
  EXPECT_TRUE(DrawnAt(dev, "2-1", xName + c + c / 2 - 1.25 * L, y(0) + 2.1 * L, L));
  EXPECT_TRUE(DrawnAt(dev, "×", xName + c / 2 - m / 2, y(1) + 0.1 * L, m));

  SetOptions({"(TEAM)"});
  dev.calls.clear();
  Print(e);
  EXPECT_EQ(Find(dev, "東高校（東区）").size(), 2);

  // Both options: the club in brackets goes right-aligned under the name.
  SetOptions({"(TEAM)", "リーグ戦所属改行"});
  ShozokuHyouji = false;
  dev.calls.clear();
  Print(e);
  EXPECT_FALSE(ShozokuHyouji);
  const double t = std::min(u, r / 2.6), a = r / 2 - 1.1 * t;
  EXPECT_TRUE(DrawnAt(dev, "東高校", kX1 + 0.2 * t, y(0) + a));
  EXPECT_TRUE(DrawnAt(dev, "（東区）", xName - 4 * t, y(0) + a + 1.2 * t));
  // The third team has no club: the empty brackets stand as the club form gives them.
  EXPECT_TRUE(DrawnAt(dev, "（）", std::max(xName - 2 * t, kX1 + 0.2 * t), y(2) + a + 1.2 * t));

  // Team-tie totals in the cells: the match counts as marked, the number stays away.
  SetOptions({});
  LeagueMeisaiMode = 2;
  dev.calls.clear();
  Print(e);
  const QString cell01 = TextsIn(dev, xName + c, y(0), xName + 2 * c, y(1)).join("");
  const QString cell12 = TextsIn(dev, xName + 2 * c, y(1), xName + 3 * c, y(2)).join("");
  EXPECT_FALSE(cell01.contains("1")) << cell01.toStdString();
  EXPECT_EQ(cell12, "3");
}

// With team records, each tie's cells show its result, games and points from the team results,
// the column member's cell mirrored; below mode 2 the cells show the plain marks and scores.
TEST_F(LeagueEntries, TieTotalsFromTheTeamResults) {
  const int e = AddEvent("男子団体", "MT", "団体", {"東高校", "西高校"});
  AddBlock(e, "A", {0, 1}, {1, 2}, {{"2:0:"}});
  TypTeamShumoku ts;
  ts.Kousei = {TypTeamKousei{}, TypTeamKousei{}};
  ts.Kousei[0].Kind = QStringLiteral("単");
  ts.Kousei[0].GameCode = QStringLiteral("21");
  ts.Kousei[1] = ts.Kousei[0];
  ts.KouseiCount = 2;
  for (const char *name : {"東高校", "西高校"}) {
    TypTeam t;
    t.Name = QString::fromUtf8(name);
    t.Order = {TypTeamOrder{0, {"p0", "p1", "p2"}}};
    t.OrderCount = 1;
    ts.Team.append(t);
  }
  ts.TeamCount = 2;
  TypTeamTaisen tie;
  tie.TeamNo = {0, 1};
  tie.Kekka0 = QStringLiteral("2");
  tie.Kekka1 = QStringLiteral("0");
  TypTeamShiaiKekka r;
  r.GameKachi = {QStringLiteral("2"), QStringLiteral("0")};
  r.Score[0] = QStringLiteral("21-15");
  r.Score[1] = QStringLiteral("21-18");
  tie.Shiai = {r, r};
  tie.ShiaiCount = 2;
  TypTeamBlock tb;
  tb.Name = QStringLiteral("A");
  tb.Taisen = {tie};
  tb.TaisenCount = 1;
  ts.Block = {tb};
  ts.BlockCount = 1;
  TeamTaikai.Shumoku = {ts};
  TeamTaikai.ShumokuCount = 1;

  // The cell's three lines, first characters within a cell's width of the mark.
  auto lines = [&](const QString &res, const QString &games, const QString &points) {
    const QList<Drawn> r = Find(dev, res);
    if (r.size() != 1)
      return false;
    auto under = [&](const QString &t) {
      for (const Drawn &d : Find(dev, t))
        if (std::abs(d.x - r[0].x) < 1 && d.y > r[0].y && d.y < r[0].y + 20)
          return true;
      return false;
    };
    return under(games) && under(points);
  };
  LeagueMeisaiMode = 2;
  Print(e);
  EXPECT_TRUE(lines("○2-0", "G 4-0", "P 84-66"));
  EXPECT_TRUE(lines("×0-2", "G 0-4", "P 66-84"));
  EXPECT_EQ(CurTeamShumoku, 0);

  LeagueMeisaiMode = 1;
  dev.calls.clear();
  Print(e);
  EXPECT_TRUE(Find(dev, "○2-0").isEmpty());
  EXPECT_EQ(Find(dev, "○").size(), 1);
}

TEST_F(LeagueEntries, TitleOfOneOfSeveralBlocks) {
  const int e = AddEvent("男子シングルス", "MS", "単",
                         {"山田　太郎,東", "川上　一郎,西", "佐藤　健,南", "田中　翔,北"});
  AddBlock(e, "A", {0, 1}, {0, 0}, {{""}});
  AddBlock(e, "B", {2, 3}, {0, 0}, {{""}});
  SetOptions({"略号"});
  Print(e, 1);
  const double r = 20, hh = r / 2.4;
  EXPECT_TRUE(DrawnAt(dev, "男子シングルス(MS)", kX1 + hh / 2, kY1 + r / 2 - 1.1 * hh, hh));
  EXPECT_TRUE(DrawnAt(dev, "Ｂブロック", kX1 + hh / 2, kY1 + r / 2 + 0.1 * hh, hh));
  EXPECT_TRUE(Find(dev, "山田太郎").isEmpty());
  EXPECT_EQ(Find(dev, "佐藤健").size(), 1);
}

TEST_F(LeagueEntries, PlaceholdersOfMembersStillToBeDecided) {
  struct Case {
    QString text;
    bool option;
    QString top, club;
  } const cases[] = {
      {"ＸＸ：Ａ－１", false, "ＸＸ：Ａ－１", "（ＸＸ：Ａ－１）"},
      {"ＸＸ：Ａ－１", true, "ＸＸ：Ａ－１位", "（ＸＸ：Ａ－１位）"},
      {"ＸＸ：１２Ｗ", true, "１２勝者", "（１２勝者）"},
      {"ＸＸ：３,", true, "３位", "（３位）"},
      {"ＸＸ：５Ｌ,", true, "５敗者", "（５敗者）"},
  };
  for (const Case &c : cases) {
    ResetAllModuleState();
    SetUp();
    const int e = AddEvent("男子シングルス", "MS", "単", {c.text, "田中　翔,北"});
    AddBlock(e, "A", {0, 1}, {0, 0}, {{""}});
    SetOptions(c.option ? QStringList{"勝上り順位表示"} : QStringList{});
    Print(e);
    const double u = 165.0 / 22.8, r = 20, t = std::min(u, r / 1.4);
    EXPECT_TRUE(DrawnAt(dev, c.top, kX1 + 11 * u + 0.2 * t, kY1 + r / 2 - t / 2))
        << c.text.toStdString();
    EXPECT_TRUE(DrawnAt(dev, c.club, kX1 + 4.95 * u, kY1 + r + r / 2 - t / 2))
        << c.text.toStdString();
    // Nothing in the left column's name place.
    EXPECT_EQ(TextsIn(dev, kX1, kY1 + r, kX1 + 4.9 * u, kY1 + 2 * r).join(""), "");
  }
}

TEST_F(LeagueEntries, DataTheTableDoesNotHoldPrintNothingThere) {
  const int e = AddEvent("男子シングルス", "MS", "単",
                         {"山田　太郎,東", "川上　一郎,西", "佐藤　健,南", "田中　翔,北"});
  AddBlock(e, "A", {0, 1, 2, 3}, {1, 2}, {{"2"}, {"2:0"}, {"2:0:"}, {"0:2:21-1:21-2"}});
  TypLeagueBlock &blk = Block(e, 0);
  blk.SankashaNo = {0, 99, 2}; // one entry the event does not have, one slot missing
  const double u = 165.0 / 29.6, r = 12, c = 3.4 * u, xName = kX1 + 11 * u;
  auto cell = [&](int row, int col) {
    return TextsIn(dev, xName + col * c, kY1 + (row + 1) * r, xName + (col + 1) * c,
                   kY1 + (row + 2) * r)
        .join("");
  };

  // A table starts in the print font, whatever the text before it left.
  InsatsuStart();
  SetFont(kGothic);
  BoldStyle = 900;
  SetColor(255, 0, 0);
  PrintLeague(e, blk, 0);
  InsatsuEnd();
  EXPECT_EQ(One(Find(dev, "山田太郎")).face, kMincho);
  EXPECT_EQ(One(Find(dev, "山田太郎")).weight, 400);
  EXPECT_EQ(One(Find(dev, "山田太郎")).color, 0);
  EXPECT_EQ(One(Find(dev, "男子シングルス")).face, kMincho);

  // Result texts with fewer than two colons: nothing in either cell.
  EXPECT_EQ(cell(0, 1), "");
  EXPECT_EQ(cell(1, 0), "");
  EXPECT_EQ(cell(0, 2), "");
  EXPECT_EQ(cell(0, 3), "○2-0");
  EXPECT_EQ(cell(1, 2), "×21-121-2");
  // Matches 5 and 6 are not held: their cells stay empty.
  EXPECT_EQ(cell(1, 3), "");
  EXPECT_EQ(cell(2, 3), "");
  EXPECT_EQ(cell(3, 2), "");
  // Unknown entry and missing slot: no labels, but every row and column line.
  EXPECT_TRUE(Find(dev, "川上一郎").isEmpty());
  EXPECT_TRUE(Find(dev, "田中翔").isEmpty());
  int grid = 0;
  for (const platform::PrintCall &l : dev.Of("Line"))
    grid += l.width == 2 && l.n[0] == kX1 && l.n[2] == kX2 && l.n[1] > kY1 + r + 1;
  EXPECT_EQ(grid, 4);
  // Ranks only where the block holds them.
  EXPECT_TRUE(Find(dev, "３").isEmpty());
  EXPECT_TRUE(seams.messages.isEmpty());

  // With match numbers only, the unreadable results are not read: the numbers show.
  InsatsuSeigyo.PointHyouji = 1;
  dev.calls.clear();
  InsatsuStart();
  SetFont(kGothic);
  SetColor(255, 0, 0);
  const TypPrintStyle found = CurrentPrintStyle();
  PrintLeague(e, blk, 0);
  InsatsuEnd();
  EXPECT_EQ(cell(0, 1), "1");

  // What the table leaves: the print style it found, the event being printed, and the caller's
  // DrawKind and ShozokuHyouji.
  EXPECT_EQ(CurrentPrintStyle(), found);
  EXPECT_EQ(InsatsuShumoku, e);
  EXPECT_EQ(DrawKind, "");
  EXPECT_TRUE(ShozokuHyouji);
  // An event the tournament does not have: nothing drawn, nothing changed.
  dev.calls.clear();
  InsatsuShumoku = 7;
  InsatsuStart();
  PrintLeague(5, blk, 0);
  InsatsuEnd();
  EXPECT_TRUE(dev.Of("TextOut").isEmpty());
  EXPECT_EQ(InsatsuShumoku, 7);
}
