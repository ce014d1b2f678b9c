/*
 * Exercises the routines that split an entry's display text into players and clubs, look a player
 * up in the other events, and put names, scores and marks into printed form. Many of them read
 * globals as well as their arguments: Options, DrawKind, Taikai, InsatsuShumoku,
 * SankashaRefResolver and SelectList. A test therefore sets the globals first and calls
 * afterwards, and the fixture resets the module state before and after so that nothing carries
 * over to the next test.
 */
#include "tournament_data/EntryName.h"

#include "shared/ModuleState.h"

#include <gtest/gtest.h>

namespace {

class EntryNameTest : public ::testing::Test {
protected:
  void SetUp() override { ResetAllModuleState(); }
  void TearDown() override { ResetAllModuleState(); }
  // Options and OptionCount are set together, since the count is kept apart from the list and must
  // agree with it.
  void Team(bool on) {
    Options = on ? QStringList{"(TEAM)"} : QStringList{};
    OptionCount = int32_t(Options.size());
  }
  // The outputs start as "x", so one that the splitter leaves unwritten shows up in the
  // comparison. They come back as three names, then three clubs.
  QStringList Split3(const QString &t) {
    QString o[6] = {"x", "x", "x", "x", "x", "x"};
    SplitEntryName3(t, "並列", o[0], o[1], o[2], o[3], o[4], o[5]);
    return QStringList(o, o + 6);
  }
  // As Split3, with two names followed by two clubs.
  QStringList Split2(const QString &t) {
    QString o[4] = {"x", "x", "x", "x"};
    SplitEntryName2(t, "並列", o[0], o[1], o[2], o[3]);
    return QStringList(o, o + 4);
  }
};

TEST_F(EntryNameTest, SplittersOnEveryShape) {
  // The number of fields decides the layout. A single field is a club and is trimmed; with more
  // fields the blanks stay. Two fields are name and club, three are two names and one club.
  // SplitEntryName3 reads five fields as three names and two clubs, while SplitEntryName2 takes
  // the first four by place.
  struct Case {
    const char *text;
    QStringList three;
    QStringList two;
  } cases[] = {
      {"", {"", "", "", "", "", ""}, {"", "", "", ""}},
      {" 東高 ", {"", "", "", "東高", "", ""}, {"", "", "東高", ""}},
      {" 甲 , 東高 ", {" 甲 ", "", "", " 東高 ", "", ""}, {" 甲 ", "", " 東高 ", ""}},
      {"甲,,東高,", {"甲", "", "", "東高", "", ""}, {"甲", "", "東高", ""}},
      {"甲,乙,東高,西高", {"甲", "乙", "", "東高", "西高", ""}, {"甲", "乙", "東高", "西高"}},
      {"甲,乙,丙,東,西,南,余", {"甲", "乙", "丙", "東", "西", "南"}, {"甲", "乙", "丙", "東"}},
      {"甲,乙,東", {"甲", "乙", "", "東", "", ""}, {"甲", "乙", "東", ""}},
      {"甲,乙,丙,東,西", {"甲", "乙", "丙", "東", "西", ""}, {"甲", "乙", "丙", "東"}},
      {"ＡＢＣ（ＸＹ）", {"", "", "", "ＡＢＣ（ＸＹ）", "", ""}, {"", "", "ＡＢＣ（ＸＹ）", ""}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Split3(c.text), c.three) << c.text;
    EXPECT_EQ(Split2(c.text), c.two) << c.text;
  }
}

TEST_F(EntryNameTest, TeamOptionReadsTeamNameAndClub) {
  Team(true);
  // The text is cut at the full-width opening bracket, and the club loses its last character
  // whatever that is: with a blank after the bracket the blank goes and "ＸＹ）" remains. Half-width
  // brackets do not count. Outer blanks are trimmed just when there is no bracket.
  struct Case {
    const char *text;
    const char *name;
    const char *club;
  } cases[] = {
      {"ＡＢＣ（ＸＹ）", "ＡＢＣ", "ＸＹ"},
      {"ＡＢＣ", "ＡＢＣ", ""},
      {"（ＸＹ）", "", "ＸＹ"},
      {"ＡＢＣ（ＸＹ） ", "ＡＢＣ", "ＸＹ）"},
      {" ＡＢＣ（ＸＹ）", " ＡＢＣ", "ＸＹ"},
      {" ＡＢＣ ", "ＡＢＣ", ""},
      {"ＡＢＣ（", "ＡＢＣ", ""},
      {"ＡＢＣ(ＸＹ)", "ＡＢＣ(ＸＹ)", ""},
      {"", "", ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Split3(c.text), (QStringList{c.name, "", "", c.club, "", ""})) << c.text;
    EXPECT_EQ(Split2(c.text), (QStringList{c.name, "", c.club, ""})) << c.text;
  }
  DrawKind = "L"; // a league table is drawn: the rule is off
  EXPECT_EQ(Split2("ＡＢＣ（ＸＹ）"), (QStringList{"", "", "ＡＢＣ（ＸＹ）", ""}));
  EXPECT_EQ(Split3("ＡＢＣ（ＸＹ）"), (QStringList{"", "", "", "ＡＢＣ（ＸＹ）", "", ""}));
  // DrawKind is cleared as well, so that the missing option alone is what switches the rule off.
  Team(false);
  DrawKind = "";
  EXPECT_EQ(Split2("ＡＢＣ（ＸＹ）"), (QStringList{"", "", "ＡＢＣ（ＸＹ）", ""}));
}

TEST_F(EntryNameTest, OtherShumokuMark) {
  auto add = [](const char *kind, const char *sex, QStringList texts) {
    TypShumoku e;
    e.Kind = kind;
    e.Sex = sex;
    for (const QString &t : texts) {
      TypSankasha s;
      s.Hyouji = t;
      e.Sankasha.append(s);
    }
    e.SankashaCount = int32_t(texts.size());
    // Brings the list to exactly ShumokuCount elements, so that the appended event lands at that
    // index and the count stays right.
    Taikai.Shumoku.resize(Taikai.ShumokuCount);
    Taikai.Shumoku.append(e);
    ++Taikai.ShumokuCount;
  };
  add("３人", "男子", {"甲,乙,丙,東,東,東"}); // 0
  add("単", "男子", {"甲,東", "丁,西"});      // 1
  add("複", "混合", {"戊,己,東,東"});         // 2
  add("複", "女子", {"庚,辛,東,東"});         // 3
  add("団体", "男子", {"東高"});              // 4
  // No event has index -1, so none is left out of the search.
  InsatsuShumoku = -1;
  EXPECT_EQ(GetOtherShumokuMark("甲"), ""); // found first in the trio
  EXPECT_EQ(GetOtherShumokuMark("丙"), ""); // the third player is never found
  EXPECT_EQ(GetOtherShumokuMark("丁"), "S");
  // Kind and sex choose the mark: 単 gives S, 複 with 混合 gives X, other 複 gives D, and a trio gives
  // none. The search ends at the first event that holds the name, so the order of the events
  // matters.
  EXPECT_EQ(GetOtherShumokuMark("己"), "X");
  EXPECT_EQ(GetOtherShumokuMark("辛"), "D");
  EXPECT_EQ(GetOtherShumokuMark("無"), "");
  EXPECT_EQ(GetOtherShumokuMark(""), "S"); // name 2 of a single entry is empty
  InsatsuShumoku = 0;
  EXPECT_EQ(GetOtherShumokuMark("甲"), "S"); // the event being printed is left out
  InsatsuShumoku = 2;
  EXPECT_EQ(GetOtherShumokuMark("己"), "");

  // Display texts pass through the installed reference resolver.
  InsatsuShumoku = -1;
  Taikai.Shumoku[3].Sankasha[0].Hyouji = "MS:1W";
  SankashaRefResolver = [](const QString &t, int32_t, int32_t, QString &, QString &) {
    return t == "MS:1W" ? QString("壬,癸,東,東") : t;
  };
  EXPECT_EQ(GetOtherShumokuMark("壬"), "D");
  SankashaRefResolver = nullptr;
  // Without the resolver "MS:1W" is searched as it stands, and 壬 is in no entry.
  EXPECT_EQ(GetOtherShumokuMark("壬"), "");
}

TEST_F(EntryNameTest, SelectList) {
  // Blanks are taken out of the name before comparing, so "--- --" becomes five hyphens and
  // matches, while four do not.
  SelectList = "-----";
  EXPECT_TRUE(IsInSelectList("--- --"));
  EXPECT_FALSE(IsInSelectList("----"));
  EXPECT_FALSE(IsInSelectList("山田"));
  SelectList = "山田、鈴木,佐藤";
  // The name may be longer than the list's entry: without its full-width blank it reads 山田太郎,
  // which begins with 山田. Both 、 and the comma separate entries.
  EXPECT_TRUE(IsInSelectList("山　田太郎"));
  EXPECT_TRUE(IsInSelectList("佐藤"));
  EXPECT_FALSE(IsInSelectList("田中"));
  SelectList = "山田,";
  // The comma at the end leaves an empty entry, which matches 田中 but not a name made of blanks. A
  // list that is empty altogether matches nothing.
  EXPECT_TRUE(IsInSelectList("田中"));
  EXPECT_FALSE(IsInSelectList(" "));
  SelectList = "";
  EXPECT_FALSE(IsInSelectList("田中"));
}

TEST_F(EntryNameTest, SmallRoutines) {
  const QStringList list{"a", "b"};
  EXPECT_EQ(GetArrayItem(list, -1), "");
  EXPECT_EQ(GetArrayItem(list, 1), "b");
  EXPECT_EQ(GetArrayItem(list, 2), "");
  EXPECT_EQ(GetArrayItem({}, 0), "");

  // Blanks of either width are ignored; case and character width still count.
  EXPECT_TRUE(IsSameName("ＡＢ　ＣＤ", " ＡＢＣＤ"));
  EXPECT_FALSE(IsSameName("ab", "AB"));
  EXPECT_FALSE(IsSameName("Ａ", "A"));

  EXPECT_EQ(CutAtBracket("ＡＢ[Ｃ]"), "ＡＢ");
  EXPECT_EQ(CutAtBracket("ＡＢ［Ｃ］"), "ＡＢ");
  EXPECT_EQ(CutAtBracket("[Ｃ]"), "");
  EXPECT_EQ(CutAtBracket("ＡＢ（Ｃ）"), "ＡＢ（Ｃ）");
  // A half-width bracket is looked for first, so the cut is at the later "[" even though a
  // full-width one stands before it.
  EXPECT_EQ(CutAtBracket("ＡＢ［Ｃ］Ｄ[Ｅ]"), "ＡＢ［Ｃ］Ｄ");

  QString a = "21-15", b = "12-10-5", c = "-5", d = "", e = "5-";
  QString o[5];
  // The part before the first hyphen moves to the end: 12-10-5 becomes 10-5-12. With nothing
  // before the hyphen the text stays the same.
  SwapHyphenParts(a, b, c, d, e, o[0], o[1], o[2], o[3], o[4]);
  EXPECT_EQ(QStringList(o, o + 5), (QStringList{"15-21", "10-5-12", "-5", "", "-5"}));
  EXPECT_EQ(a, "21-15");
  SwapHyphenParts(a, b, c, d, e, a, b, c, d, e); // outputs that are the inputs
  EXPECT_EQ((QStringList{a, b, c, d, e}), (QStringList{"15-21", "10-5-12", "-5", "", "-5"}));

  // One to nine are written full width, 10 to 98 half width, and from 99 on the mark is Ｘ; zero
  // and below give nothing.
  const std::pair<int32_t, const char *> marks[] = {
      {-3, ""}, {0, ""}, {1, "１"}, {9, "９"}, {10, "10"}, {98, "98"}, {99, "Ｘ"}, {500, "Ｘ"}};
  for (const auto &[n, m] : marks)
    EXPECT_EQ(FormatKaisuMark(n), m) << n;

  EXPECT_EQ(LookupEnglishName("山田"), "");
  QString n1 = "ＡＡ", n2 = "ＢＢ", c1 = "甲", c2 = "乙";
  // The four arguments are both input and output. Different clubs are written behind their players
  // in the first string and then emptied; a shared club stays in its own fields. Without a second
  // player the first club replaces the second, so 乙 becomes 甲.
  FormatPairNames(n1, n2, c1, c2);
  EXPECT_EQ((QStringList{n1, n2, c1, c2}), (QStringList{"ＡＡ (甲 ) & ＢＢ (乙 )", " & ", "", ""}));
  n1 = "ＡＡ", n2 = "ＢＢ", c1 = "甲", c2 = "甲";
  FormatPairNames(n1, n2, c1, c2);
  EXPECT_EQ((QStringList{n1, n2, c1, c2}), (QStringList{"ＡＡ & ＢＢ", " & ", "甲", "甲"}));
  n1 = "ＡＡ", n2 = "", c1 = "甲", c2 = "乙";
  FormatPairNames(n1, n2, c1, c2);
  EXPECT_EQ((QStringList{n1, n2, c1, c2}), (QStringList{"ＡＡ", "", "甲", "甲"}));
}

} // namespace
