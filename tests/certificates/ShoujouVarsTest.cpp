/*
 * Checks the variables that certificate text items are filled from: tournament name and edition,
 * dates, place and event names, winners, clubs and team member lists. A test puts an event and a
 * certificate row into the global tables, calls SetShoujouPlaceVars with a row and a place, then
 * sets the winner's variables through Sheet or SetShoujouTeamVars with an event and an entry, and
 * reads the results by name. Variables live in one global table and outlast a call, so several
 * tests reuse it on purpose to see that old values go. Base resets the module state before and
 * after each test.
 */
#include "certificates/ShoujouVars.h"

#include "ShoujouFixture.h"

namespace {

using namespace shoujou_fixture;

class ShoujouVarsTest : public Base {
protected:
  // OptionCount is kept apart from the list, so both are set together; an empty list switches the
  // options of the previous case off.
  void SetOptions(const QStringList &options) {
    Options = options;
    OptionCount = int32_t(options.size());
  }
  // Sets the per-member variables of one sheet and returns the named variables.
  QStringList Sheet(int32_t e, int32_t w, int32_t member, const QStringList &vars) {
    // w is an entry number of event e, not a place; -1 (no winner) and numbers beyond the table
    // are passed through and must resolve to empty names.
    const ShoujouNames names = ResolveShoujouWinner(e, w);
    const QString kind = Taikai.Shumoku.at(e).Kind;
    SetShoujouMemberVars(names, ShoujouLastMember(kind), member, kind == "団体");
    QStringList out;
    for (const QString &v : vars)
      out.append(Var(v));
    return out;
  }
};

TEST_F(ShoujouVarsTest, TournamentNameAndEdition) {
  AddEvent("男子シングルス", "単", {"山田,東高"});
  AddRow(0, {0, -1, -1, -1});
  struct Case {
    const char *name;
    QStringList options;
    const char *taikai, *kai, *kaiKanji;
  };
  // The edition is the text between 第 and the 回 after it. &回 keeps it as written, spaces included,
  // and is filled even when 回除去 cuts it from the name. The kanji form needs a number: 2.5 gives 二,
  // Ａ gives nothing. In 回覧第3大会 the 回 stands before 第, so there is no edition and nothing is cut.
  const Case cases[] = {
      {"第５３回市民バドミントン大会",
       {"バドミントン除去", "大会除去"},
       "第５３回市民",
       "５３",
       "五十三"},
      {"第５３回市民バドミントン大会",
       {"バドミントン除去", "大会除去", "回除去"},
       "市民",
       "５３",
       "五十三"},
      {"第５３回市民バドミントン大会", {}, "第５３回市民バドミントン大会", "５３", "五十三"},
      {"第105回全国大会", {}, "第105回全国大会", "105", "百五"},
      {"第100回記念大会", {"回除去"}, "記念大会", "100", "百"},
      {"第2.5回大会", {}, "第2.5回大会", "2.5", "二"},
      {"市民大会", {"回除去"}, "市民大会", "", ""},
      {"回覧第3大会", {"回除去"}, "回覧第3大会", "", ""},
      {"第Ａ回大会", {}, "第Ａ回大会", "Ａ", ""},
      {"第　５３　回大会", {}, "第　５３　回大会", "　５３　", "五十三"},
      {"第 1 2 回大会", {}, "第 1 2 回大会", " 1 2 ", "十二"},
  };
  for (const Case &c : cases) {
    Taikai.Name = QString::fromUtf8(c.name);
    SetOptions(c.options);
    SetShoujouPlaceVars(0, 0);
    EXPECT_EQ(Var("&大会名称"), QString::fromUtf8(c.taikai)) << c.name;
    EXPECT_EQ(Var("&回"), QString::fromUtf8(c.kai)) << c.name;
    EXPECT_EQ(Var("&回漢数字"), QString::fromUtf8(c.kaiKanji)) << c.name;
  }
}

TEST_F(ShoujouVarsTest, DatesInEveryForm) {
  AddEvent("男子シングルス", "単", {"山田,東高"});
  AddRow(0, {0, -1, -1, -1});
  Taikai.Kaisaibi = "2019.05.01-05.03"; // a range: the end day, the stored start for kanji
  YokoFont = true;
  SetShoujouPlaceVars(0, 0);
  // The 実施 dates come from the clock that Base fixes at 2020-12-05, the 開催 dates from Kaisaibi.
  EXPECT_EQ(Var("&実施年月日西暦"), "２０２０年１２月５日");
  EXPECT_EQ(Var("&実施年月日"), "令和２年１２月５日");
  EXPECT_EQ(Var("&実施年月日漢数字"), "令和二年十二月五日");
  EXPECT_EQ(Var("&開催年月日西暦"), "２０１９年５月３日");
  EXPECT_EQ(Var("&開催年月日"), "令和元年５月３日");
  EXPECT_EQ(Var("&開催年月日漢数字"), "令和元年五月一日");
  EXPECT_EQ(Var("&開催年"), "　元");
  EXPECT_EQ(Var("&開催月"), "　５");
  EXPECT_EQ(Var("&開催日"), "　３");
  EXPECT_EQ(Var("&開催年度"), "　元");

  YokoFont = false;
  Taikai.Kaisaibi = "2021.02.14";
  SetShoujouPlaceVars(0, 0);
  EXPECT_EQ(Var("&開催年"), "　三");
  EXPECT_EQ(Var("&開催月"), "　二");
  EXPECT_EQ(Var("&開催日"), "十四");
  EXPECT_EQ(Var("&開催年度"), "　二"); // February belongs to the year before
}

TEST_F(ShoujouVarsTest, PlaceNamesAndTheSecondThirdPlace) {
  TypShumoku &ev = AddEvent("男子シングルス下位トーナメント", "単", {"a,x", "b,y", "c,z", "d,w"});
  // Entries 0 and 2 win the semi-finals and the third-place match is unplayed. With KetteiJuni 1
  // the losers 1 and 3 share third place, so place index 3 reads 第三位; with 0 below, the same row
  // reads 第四位.
  SetBracket4(ev, 0, 2, 0, -1, /*ketteiJuni=*/1);
  AddRow(0, {0, 2, 1, 3});
  SetShoujouPlaceVars(0, 3);
  EXPECT_EQ(Var("&順位名"), "第三位");
  EXPECT_EQ(Var("&第順位"), "第三位");
  EXPECT_EQ(Var("&順位数1"), "３");
  EXPECT_EQ(Var("&種目名"), "男子シングルス");

  Taikai.Shumoku[0].Tournament[0].KetteiJuni = 0;
  SetShoujouPlaceVars(0, 3);
  EXPECT_EQ(Var("&順位名"), "第四位");
  EXPECT_EQ(Var("&順位名A"), "４位");
  EXPECT_EQ(Var("&順位名3"), "第４位");
  EXPECT_EQ(Var("&順位数"), "四");
  EXPECT_EQ(Var("&第順位"), "第四位");

  SetShoujouPlaceVars(0, 1);
  EXPECT_EQ(Var("&順位名"), "準優勝");
  EXPECT_EQ(Var("&順位名A"), "２位");

  // Only the row's name changes here, not the event's, which shows that &種目名 is taken from the
  // row. The suffix is cut but the space before it stays, widened like the letters.
  Nyushou[0].Name = "Ａ級 single 下位トーナメント";
  SetShoujouPlaceVars(0, 0);
  EXPECT_EQ(Var("&種目名"), "Ａ級　ｓｉｎｇｌｅ　");
}

TEST_F(ShoujouVarsTest, SinglesNamesClubsAndGroup) {
  // An entry is name, then club. The circled number and the bracketed part are dropped from the
  // name; in the club the letter is widened but the space is not.
  AddEvent("男子シングルス", "単", {"山田①太郎[二年],東高 A", ",西高", "鈴木,南高"},
           {"Ｇ１", "", ""});
  AddRow(0, {0, 1, 2, -1});
  SetShoujouPlaceVars(0, 0);
  EXPECT_EQ(Sheet(0, 0, 0, {"&選手名単", "&所属名単", "&グループ"}),
            QStringList({"山田太郎", "東高 Ａ", "Ｇ１"}));
  // An empty name takes the club.
  SetShoujouPlaceVars(0, 1);
  EXPECT_EQ(Sheet(0, 1, 0, {"&選手名単", "&所属名単", "&グループ"}), QStringList({"西高", "", ""}));
  // A place without winner: names and clubs are empty.
  SetShoujouPlaceVars(0, 3);
  EXPECT_EQ(Sheet(0, -1, 0, {"&選手名単", "&所属名単", "&グループ"}), QStringList({"", "", ""}));
  // Out of the table (a bye's 9999) reads nothing.
  EXPECT_EQ(Sheet(0, 9999, 0, {"&選手名単"}), QStringList({""}));
}

TEST_F(ShoujouVarsTest, PairsAreRotatedPerMember) {
  AddEvent("女子ダブルス", "複", {"Ａ子,Ｂ子,X高,Y高", "Ｃ子,Ｄ子,Z高,", ",Ｅ子,V高,W高"});
  AddRow(0, {0, 1, 2, -1});
  const QStringList vars{"&選手名複１", "&選手名複２", "&選手名複３", "&所属名複１",
                         "&所属名複２", "&所属名複３", "&所属名複"};
  SetShoujouPlaceVars(0, 0);
  EXPECT_EQ(Sheet(0, 0, 0, vars),
            QStringList({"Ａ子", "Ｂ子", "", "Ｘ高", "Ｙ高", "", "Ｘ高・Ｙ高"}));
  SetShoujouPlaceVars(0, 0);
  // Member 1 gets the sheet with their own name and club first. Names and clubs rotate together,
  // while the joined &所属名複 stays in entry order.
  EXPECT_EQ(Sheet(0, 0, 1, vars),
            QStringList({"Ｂ子", "Ａ子", "", "Ｙ高", "Ｘ高", "", "Ｘ高・Ｙ高"}));
  // An empty second club is the first; the clubs show once.
  EXPECT_EQ(Sheet(0, 1, 1, vars), QStringList({"Ｄ子", "Ｃ子", "", "Ｚ高", "Ｚ高", "", "Ｚ高"}));
  // An empty first name: the first club is printed as the name.
  EXPECT_EQ(Sheet(0, 2, 0, vars), QStringList({"Ｖ高", "Ｅ子", "", "", "Ｗ高", "", "・Ｗ高"}));

  // YOJ keeps the clubs as written.
  ZenkakuNames = false;
  EXPECT_EQ(Sheet(0, 0, 0, vars), QStringList({"Ａ子", "Ｂ子", "", "X高", "Y高", "", "X高・Y高"}));
}

TEST_F(ShoujouVarsTest, TriosAreRotatedPerMember) {
  AddEvent("混合トリプルス", "３人", {"甲,乙,丙,東,東,西"});
  AddRow(0, {0, -1, -1, -1});
  const QStringList vars{"&選手名複１", "&選手名複２", "&選手名複３", "&所属名複１",
                         "&所属名複２", "&所属名複３", "&所属名複"};
  EXPECT_EQ(Sheet(0, 0, 0, vars), QStringList({"甲", "乙", "丙", "東", "東", "西", "東・西"}));
  // Slot k shows member (k + 1) mod 3, so the clubs 東,東,西 become 東,西,東; the joined list names 東
  // once.
  EXPECT_EQ(Sheet(0, 0, 1, vars), QStringList({"乙", "丙", "甲", "東", "西", "東", "東・西"}));
  EXPECT_EQ(Sheet(0, 0, 2, vars), QStringList({"丙", "甲", "乙", "西", "東", "東", "東・西"}));
}

TEST_F(ShoujouVarsTest, TeamSheetsListTheDivisionsWithThePlayersRotated) {
  // This event takes index 0, so the team event is number 1 although its team record is the first
  // one added.
  AddEvent("男子シングルス", "単", {"x,y"});
  AddEvent("男子団体", "団体", {"東高[A]", "西高"});
  // The reference is taken after the last AddEvent, since appending another record could move the
  // list.
  TypTeamShumoku &rec = LastTeamRecord();
  AddDivision(rec, "監督", "000");
  AddDivision(rec, "選手", "111");
  AddDivision(rec, "マネージャー", "000");
  SetMembers(rec, 0, 0, {"監督①"});
  SetMembers(rec, 0, 1, {"Ａ", "Ｂ[1]", "Ｃ", "Ｄ", "Ｅ"}); // 5 names in 8 slots
  SetMembers(rec, 0, 2, {"マネ"});
  AddRow(1, {0, 1, -1, -1});
  SetShoujouPlaceVars(0, 0);

  SetShoujouTeamVars(1, 0, 0);
  EXPECT_EQ(Var("&チーム名"), "東高");
  EXPECT_EQ(Var("&選手名単"), "東高［Ａ］");
  EXPECT_EQ(Var("&.監督"), "監督");
  EXPECT_EQ(Var("&.選手"), "Ａ,Ｂ,Ｃ,Ｄ,Ｅ");
  EXPECT_EQ(Var("&.マネージャー"), "マネ");
  // Rotation counts the five names, not the eight slots: sheet 5 starts at 5 mod 5 = 0 like sheet
  // 0, and sheet 6 like sheet 1.
  const std::pair<int, const char *> rotations[] = {
      {1, "Ｂ,Ｃ,Ｄ,Ｅ,Ａ"}, {4, "Ｅ,Ａ,Ｂ,Ｃ,Ｄ"}, {5, "Ａ,Ｂ,Ｃ,Ｄ,Ｅ"}, {6, "Ｂ,Ｃ,Ｄ,Ｅ,Ａ"}};
  for (const auto &[sheet, list] : rotations) {
    SetShoujouTeamVars(1, 0, sheet);
    EXPECT_EQ(Var("&.選手"), QString::fromUtf8(list)) << sheet;
  }
  // The group comes from the entry.
  EXPECT_EQ(Sheet(1, 0, 0, {"&選手名単", "&グループ"}), QStringList({"東高［Ａ］", ""}));

  // With "&チーム名" on the certificate, the name variable is left alone.
  TeamNameUsed = true;
  // The earlier sheet left 東高［Ａ］ in the name variable, so this call is needed to empty it before
  // the team call leaves it alone.
  SetShoujouPlaceVars(0, 0);
  SetShoujouTeamVars(1, 0, 0);
  EXPECT_EQ(Var("&選手名単"), "");

  // A team without members, and a place without a team, list nobody.
  SetShoujouTeamVars(1, 1, 0);
  EXPECT_EQ(Var("&チーム名"), "西高");
  EXPECT_EQ(Var("&.選手"), "");
  // Fills the lists again, so the empty results after -1 prove that they are cleared and not
  // merely unset.
  SetShoujouTeamVars(1, 0, 0);
  SetShoujouTeamVars(1, -1, 0);
  EXPECT_EQ(Var("&チーム名"), "");
  EXPECT_EQ(Var("&.監督"), "");
  EXPECT_EQ(Var("&.選手"), "");

  SetShoujouTeamVars(1, 0, 0);
  ClearShoujouTeamVars(1);
  for (const char *d : {"&.監督", "&.選手", "&.マネージャー"})
    EXPECT_EQ(Var(QString::fromUtf8(d)), "") << d;
}

TEST_F(ShoujouVarsTest, ReferencesAreResolvedWithTheirGroup) {
  TypShumoku &league = AddEvent("予選", "単", {"山田,東高", "鈴木,西高"}, {"", "Ｂ組"});
  league.Ryakugou = "YS";
  // Slot 0 (山田) ranks second and slot 1 (鈴木) first, so YS:A-1, first of block A in the event
  // abbreviated YS, is 鈴木. The group also comes from that entry, not from the final's own 自分の組.
  SetLeague(league, {{"A", {2, 1}}});
  // Must follow the last use of league, as adding an event can move the list it refers to.
  AddEvent("決勝", "単", {"YS:A-1"}, {"自分の組"});
  AddRow(1, {0, -1, -1, -1});
  SetShoujouPlaceVars(0, 0);
  EXPECT_EQ(Sheet(1, 0, 0, {"&選手名単", "&所属名単", "&グループ"}),
            QStringList({"鈴木", "西高", "Ｂ組"}));
}

} // namespace
