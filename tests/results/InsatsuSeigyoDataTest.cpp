/*
 * Checks how a print layout section is read, from its lines to the globals they fill.
 * ReadInsatsuSeigyoData returns the line that ended the section and leaves its results in
 * InsatsuSeigyo, the PageMoji tables and single values such as FirstPageNo, so the tests inspect
 * those after the call. The fixture resets the shared modules and sets up the events that
 * placements refer to by name. Within one test the globals carry over from read to read, and
 * several checks rely on what an earlier read or a direct assignment left there.
 */
#include "results/InsatsuSeigyoData.h"
#include "common/TestSeams.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class InsatsuSeigyoTest : public ::testing::Test {
protected:
  void SetUp() override {
    dModTaikai::reset();
    dModPrint::reset();
    dModLayout::reset();
    Taikai.Shumoku.clear();
    // The first and third events share a name on purpose: a lookup by name must give index 0, not
    // 2. The list and ShumokuCount are set separately here, so a changed list needs a changed
    // count.
    for (const char *name : {"男子単", "女子単", "男子単"}) {
      TypShumoku ev;
      ev.Name = QString::fromUtf8(name);
      Taikai.Shumoku.append(ev);
    }
    Taikai.ShumokuCount = 3;
  }

  // Reads a section given as its lines (after the header line); returns the ending line.
  static QString Read(const QStringList &lines) {
    platform::LineReader in(lines);
    return ReadInsatsuSeigyoData(in);
  }
};

} // namespace

TEST(Bunkatsu, NamesAndCodes) {
  // The position in this list is the expected code, so the order matters. The digits are
  // full-width, and the names must match exactly.
  const QStringList names = {"左", "左右", "２頁", "４頁", "８頁", "１６頁"};
  for (int32_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(GetBunkatsuName(i), names[i]);
    EXPECT_EQ(GetBunkatsuCode(names[i]), i);
  }
  EXPECT_EQ(GetBunkatsuName(-1), QString());
  EXPECT_EQ(GetBunkatsuName(6), QString());
  // An unknown name gives 0, which is also the code of 左, so the code alone cannot tell the two
  // apart. The half-width 16頁 and the trailing blank both count as unknown.
  for (const char *other : {"16頁", "左 ", "", "右"})
    EXPECT_EQ(GetBunkatsuCode(QString::fromUtf8(other)), 0) << other;
}

TEST_F(InsatsuSeigyoTest, InitDropsTheLayoutAndKeepsTheWindowChoices) {
  InsatsuSeigyo.PointHyouji = 3;
  InsatsuSeigyo.PageSelect = 1;
  InsatsuSeigyo.PageFrom = 2;
  InsatsuSeigyo.PageTo = 4;
  InsatsuSeigyo.PaperWidth = 1;
  InsatsuSeigyo.PageCount = 2;
  // Pages holds one element more than PageCount: two pages in the layout and a blank one after
  // them. After the reset the same rule gives a count of 0 and a list of 1.
  InsatsuSeigyo.Pages = {TypInsatsuPage{}, TypInsatsuPage{}, TypInsatsuPage{}};
  InsatsuSeigyo.Pages[0].RyoikiCount = 1;
  InsatsuSeigyo.Pages[0].Ryoiki = {TypRyoiki{}};
  CurPage = 1;
  CurRyoiki = 0;

  InitInsatsuSeigyo();

  const TypInsatsuSeigyo &s = InsatsuSeigyo;
  EXPECT_EQ(s.Youshi, QStringLiteral("A4"));
  EXPECT_EQ(std::vector<float>({s.PaperWidth, s.PaperHeight, s.MarginLeft, s.MarginRight,
                                s.MarginTop, s.MarginBottom}),
            std::vector<float>({210, 297, 20, 20, 15, 15}));
  EXPECT_EQ(s.PageCount, 0);
  ASSERT_EQ(s.Pages.size(), 1);
  EXPECT_EQ(s.Pages[0].RyoikiCount, 0);
  EXPECT_TRUE(s.Pages[0].Ryoiki.isEmpty());
  EXPECT_FALSE(s.Pages[0].InsatsuOn);
  EXPECT_EQ(CurPage, 0);
  // -1 stands for no current region, since the one remaining page has none.
  EXPECT_EQ(CurRyoiki, -1);
  EXPECT_EQ(s.PointHyouji, 3);
  EXPECT_EQ(s.PageSelect, 1);
  EXPECT_EQ(s.PageFrom, 2);
  EXPECT_EQ(s.PageTo, 4);
}

TEST_F(InsatsuSeigyoTest, ReadsAWholeLayout) {
  // These values are planted to show what a read leaves alone. Entry 0 is overwritten by the
  // section but keeps its font and right edge, for which the line has no field; entry 5 lies
  // beyond the two texts read and keeps everything.
  PageMoji[5].Text = "前のまま";
  PageMoji[0].Font = "ＭＳ ゴシック";
  PageMoji[0].Right = 99;
  PageMojiAllPages[5] = true;
  // A region belongs to the latest page header and a placement to the latest region header, so the
  // order of these lines is the structure under test. The blank line and the unknown key are
  // passed over. The paper line after 【次の節】 would turn A3 into B4 if the reader went past the end
  // of its section.
  const QString end = Read({
      "用紙=A3,297,420,10,11,12,13",
      "ポイント表示=2.5",
      "印刷頁指示=1,2,3",
      "頁固定文字フォント= ＭＳ 明朝 ",
      "先頭頁頁番号=5",
      "頁固定文字=1,20,7,5.0,&大会名",
      "頁固定文字=0,100,282,3.5,&頁,余り",
      "保存時刻=2019/05/01 10:20",
      "",
      "未知のキー=1",
      "[頁データ]",
      "頁固定印刷=0,1,0,0,0,0,0,0,0,0,0,0,0,1",
      "[領域データ]",
      "位置=20,190.5,30,150",
      "分割数=2,3",
      "トーナメント形式=左右",
      "[配置データ]",
      "トーナメント=男子単,0",
      "[配置データ]",
      "上位=女子単,4",
      "[配置データ]",
      "リーグ=混合複",
      "[領域データ]",
      "位置=20,190,160,280",
      "[配置データ]",
      "文章名=お知らせ",
      "文字列=一行目の文",
      "文字列=　二行目の文  ",
      "文字列=",
      "[配置データ]",
      "文章名=参加者名簿",
      "[頁データ]",
      "[領域データ]",
      "[配置データ]",
      "リーグ=男子単",
      "【次の節】",
      "用紙=B4,1,1,1,1,1,1",
  });
  EXPECT_EQ(end, QStringLiteral("【次の節】"));

  const TypInsatsuSeigyo &s = InsatsuSeigyo;
  EXPECT_EQ(s.Youshi, QStringLiteral("A3"));
  EXPECT_EQ(std::vector<float>({s.PaperWidth, s.PaperHeight, s.MarginLeft, s.MarginRight,
                                s.MarginTop, s.MarginBottom}),
            std::vector<float>({297, 420, 10, 11, 12, 13}));
  EXPECT_EQ(s.PointHyouji, 2); // half to even
  EXPECT_EQ(s.PageSelect, 1);
  EXPECT_EQ(s.PageFrom, 2);
  EXPECT_EQ(s.PageTo, 3);
  // The blanks around the value are trimmed, the one inside the font name stays.
  EXPECT_EQ(PageMojiFont, QStringLiteral("ＭＳ 明朝"));
  EXPECT_EQ(FirstPageNo, 5);
  EXPECT_EQ(HozonJikoku, QStringLiteral("2019/05/01 10:20"));

  // Page texts: the two read, the rest as they were.
  EXPECT_EQ(PageMojiCount, 2);
  EXPECT_EQ(PageMoji[0].Text, QStringLiteral("&大会名"));
  // The line gives a single size, 5.0, which becomes height, width and pitch alike.
  EXPECT_EQ(std::vector<float>({PageMoji[0].X, PageMoji[0].Y, PageMoji[0].Height, PageMoji[0].Width,
                                PageMoji[0].Pitch}),
            std::vector<float>({20, 7, 5, 5, 5}));
  EXPECT_EQ(PageMoji[0].Font, QStringLiteral("ＭＳ ゴシック"));
  EXPECT_EQ(PageMoji[0].Right, 99);
  EXPECT_TRUE(PageMojiAllPages[0]);
  // The field after the text, 余り, is dropped and does not become part of it.
  EXPECT_EQ(PageMoji[1].Text, QStringLiteral("&頁"));
  EXPECT_FLOAT_EQ(PageMoji[1].Pitch, 3.5f);
  EXPECT_FALSE(PageMojiAllPages[1]);
  EXPECT_EQ(PageMoji[5].Text, QStringLiteral("前のまま"));
  EXPECT_TRUE(PageMojiAllPages[5]);

  // Pages, regions, placements.
  ASSERT_EQ(s.PageCount, 2);
  // Two pages were read, and the third element is the blank page kept after the last one.
  ASSERT_EQ(s.Pages.size(), 3);
  EXPECT_EQ(s.Pages[2].RyoikiCount, 0);
  EXPECT_FALSE(s.Pages[2].InsatsuOn);
  const TypInsatsuPage &p1 = s.Pages[0];
  EXPECT_TRUE(p1.InsatsuOn);
  EXPECT_TRUE(s.Pages[1].InsatsuOn);
  for (int i = 0; i < PageMojiMax; ++i)
    EXPECT_EQ(p1.PageMojiOn[i], i == 1 || i == 13) << i;
  ASSERT_EQ(p1.RyoikiCount, 2);
  const TypRyoiki &r0 = p1.Ryoiki[0];
  EXPECT_EQ(std::vector<float>({r0.X1, r0.X2, r0.Y1, r0.Y2}),
            std::vector<float>({20, 190.5f, 30, 150}));
  EXPECT_EQ(r0.BunkatsuH, 2);
  EXPECT_EQ(r0.BunkatsuV, 3);
  // The form is stored as its GetBunkatsuCode number: 左右 is 1.
  EXPECT_EQ(r0.TournamentForm, 1);
  EXPECT_FALSE(r0.Deleted);
  ASSERT_EQ(r0.HaichiCount, 3);
  EXPECT_EQ(r0.Haichi[0].Kind, QStringLiteral("トーナメント"));
  EXPECT_EQ(r0.Haichi[0].ShumokuIndex, 0); // first of two events of that name
  EXPECT_EQ(r0.Haichi[0].TopNMinus1, -1);
  EXPECT_EQ(r0.Haichi[1].Kind, QStringLiteral("上位"));
  EXPECT_EQ(r0.Haichi[1].ShumokuIndex, 1);
  // The line says 4, and the field holds the count less one.
  EXPECT_EQ(r0.Haichi[1].TopNMinus1, 3);
  EXPECT_EQ(r0.Haichi[2].Kind, QStringLiteral("リーグ"));
  // No event is called 混合複. The placement is still kept, with -1 as its event.
  EXPECT_EQ(r0.Haichi[2].ShumokuIndex, -1);
  const TypRyoiki &r1 = p1.Ryoiki[1];
  // This region has no 分割数 line and gets 0; the 2 of the region before it does not carry over.
  EXPECT_EQ(r1.BunkatsuH, 0);
  EXPECT_EQ(r1.TournamentForm, 0);
  ASSERT_EQ(r1.HaichiCount, 2);
  // The key 文章名 with a free title is stored under the kind 文字列, with the title in Name. With 参加者名簿
  // as its value, the value itself becomes the kind, as the next placement shows.
  EXPECT_EQ(r1.Haichi[0].Kind, QStringLiteral("文字列"));
  EXPECT_EQ(r1.Haichi[0].Name, QStringLiteral("お知らせ"));
  EXPECT_EQ(r1.Haichi[0].Block.LineCount, 3);
  // Trailing blanks are cut but the leading full-width one stays as indentation. An empty value
  // still adds a line, hence three.
  EXPECT_EQ(r1.Haichi[0].Block.Lines, QStringList({"一行目の文", "　二行目の文", ""}));
  EXPECT_EQ(r1.Haichi[1].Kind, QStringLiteral("参加者名簿"));
  EXPECT_EQ(r1.Haichi[1].Name, QStringLiteral("参加者名簿"));
  // A placement that names no event has 0 here, the same as the first event, so Kind must be
  // looked at before the index is used.
  EXPECT_EQ(r1.Haichi[1].ShumokuIndex, 0);
  ASSERT_EQ(s.Pages[1].RyoikiCount, 1);
  EXPECT_EQ(s.Pages[1].Ryoiki[0].Haichi[0].ShumokuIndex, 0);
}

TEST_F(InsatsuSeigyoTest, DefaultsForMissingAndOddValues) {
  InsatsuSeigyo.PointHyouji = 3;
  InsatsuSeigyo.PageSelect = 2;
  FirstPageNo = 7;
  PageMojiCount = 13;
  // With no closing line in the input, the reader reports .eof. when the lines run out.
  EXPECT_EQ(Read({"用紙=A4"}), QStringLiteral(".eof."));
  const TypInsatsuSeigyo &s = InsatsuSeigyo;
  // Sizes missing from the paper line become 0; the A4 measures set by InitInsatsuSeigyo are not
  // filled in.
  EXPECT_EQ(std::vector<float>({s.PaperWidth, s.PaperHeight, s.MarginLeft, s.MarginRight,
                                s.MarginTop, s.MarginBottom}),
            std::vector<float>(6, 0));
  EXPECT_EQ(s.PageCount, 0);
  EXPECT_EQ(s.Pages.size(), 1);
  // The count of page texts starts again with the section, unlike the three values below, which
  // change only when their key is present.
  EXPECT_EQ(PageMojiCount, 0);
  EXPECT_EQ(s.PointHyouji, 3); // kept from before
  EXPECT_EQ(s.PageSelect, 2);
  EXPECT_EQ(FirstPageNo, 7);

  // One value goes to both keys because their fallbacks differ: text that is no number gives 0 for
  // the point display but 1 for the first page number. Halves go to the even neighbour, so 2.5
  // gives 2 and 3.5 gives 4, and a full-width digit is read as a number.
  struct Case {
    const char *value;
    int32_t point, first;
  } cases[] = {{"x", 0, 1}, {"2.5", 2, 2}, {"3.5", 4, 4}, {"", 0, 1}, {"１", 1, 1}};
  for (const Case &c : cases) {
    const QString v = QString::fromUtf8(c.value);
    Read({"ポイント表示=" + v, "先頭頁頁番号=" + v});
    EXPECT_EQ(InsatsuSeigyo.PointHyouji, c.point) << c.value;
    EXPECT_EQ(FirstPageNo, c.first) << c.value;
  }
}

TEST_F(InsatsuSeigyoTest, PageTextSwitches) {
  // The pages differ in how many switches they give: 11, 14, 11 and 1. Only a list of eleven has
  // its last switch moved, from index 10 to 13; with fourteen it stays at 10, and switches not
  // given are off.
  Read({"[頁データ]", "頁固定印刷=1,0,0,0,0,0,0,0,0,0,1", "[頁データ]",
        "頁固定印刷=1,0,0,0,0,0,0,0,0,0,1,0,0,0", "[頁データ]", "頁固定印刷=1,0,0,0,0,0,0,0,0,0,0",
        "[頁データ]", "頁固定印刷=1"});
  auto on = [](int page) {
    QList<int> list;
    for (int i = 0; i < PageMojiMax; ++i)
      if (InsatsuSeigyo.Pages[page].PageMojiOn[i])
        list.append(i);
    return list;
  };
  EXPECT_EQ(on(0), QList<int>({0, 13})); // eleven switches: the eleventh moves to the last
  EXPECT_EQ(on(1), QList<int>({0, 10}));
  EXPECT_EQ(on(2), QList<int>({0}));
  EXPECT_EQ(on(3), QList<int>({0}));
}

TEST_F(InsatsuSeigyoTest, LinesThatAreNoHeadersOrKeys) {
  // The .eof. in the middle does not end the section: the page after it is read and makes the
  // count 2. The returned .eof. comes from the lines running out.
  const QString end = Read({
      "頁固定印刷=0,1", // before the first page: kept by page 1
      "[領域データ]",   // regions before the first page do not survive it
      "位置=1,2,3,4", "[配置データ]", "リーグ=男子単", "[頁データ]",
      "[頁データ] ", // trailing blank: no header
      "[未知]",
      "ポイント表示 =3", // blank before "=": another key
      "=ポイント表示",
      "ポイント表示", // no "=": the whole line is key and value
      ".eof.", "[頁データ]", "[領域データ]", "[配置データ]",
      "文字列", // a bare key: an empty line
  });
  EXPECT_EQ(end, QStringLiteral(".eof."));
  const TypInsatsuSeigyo &s = InsatsuSeigyo;
  EXPECT_EQ(s.PointHyouji, 0);
  ASSERT_EQ(s.PageCount, 2);
  EXPECT_EQ(s.Pages[0].RyoikiCount, 0);
  EXPECT_TRUE(s.Pages[0].Ryoiki.isEmpty());
  EXPECT_TRUE(s.Pages[0].PageMojiOn[1]);
  ASSERT_EQ(s.Pages[1].RyoikiCount, 1);
  EXPECT_EQ(s.Pages[1].Ryoiki[0].Haichi[0].Block.Lines, QStringList({""}));
  EXPECT_EQ(s.Pages[1].Ryoiki[0].Haichi[0].Kind, QStringLiteral("文字列"));
  EXPECT_EQ(s.Pages[2].RyoikiCount, 0);

  // Without any page, early regions leave the next page of the editor empty.
  Read({"[領域データ]", "位置=1,2,3,4", "頁固定印刷=1"});
  EXPECT_EQ(InsatsuSeigyo.PageCount, 0);
  ASSERT_EQ(InsatsuSeigyo.Pages.size(), 1);
  EXPECT_EQ(InsatsuSeigyo.Pages[0].RyoikiCount, 0);
  EXPECT_FALSE(InsatsuSeigyo.Pages[0].PageMojiOn[0]);
}

TEST_F(InsatsuSeigyoTest, FatalErrorsEndTheProgram) {
  QStringList fifteen;
  for (int i = 0; i < 15; ++i)
    fifteen << QStringLiteral("頁固定文字=0,1,1,1,t%1").arg(i);

  // The offending line must stand last in its section, since the loop looks for lines.last() in
  // the message. The cases after the first each lack an element above: a key needs a region or
  // placement opened under the current page or region, and one opened under an earlier page or
  // region does not count.
  const QList<QStringList> sections = {
      fifteen,
      // a region key on a new page without a region, though the page before had one
      {"[頁データ]", "[領域データ]", "位置=1,2,3,4", "[頁データ]", "分割数=1,1"},
      {"[頁データ]", "[領域データ]", "[配置データ]", "[領域データ]", "リーグ=男子単"},
      {"[頁データ]", "[領域データ]", "文字列=a"},
      {"[頁データ]", "[配置データ]"},
      {"トーナメント形式=左"},
  };
  for (const QStringList &lines : sections) {
    // Created anew for each section, so that the one message expected is that section's own.
    TestSeams seams;
    EXPECT_THROW(Read(lines), platform::ProgramEnded) << lines.join(" / ").toStdString();
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].title, QStringLiteral("印刷制御データ"));
    EXPECT_TRUE(seams.messages[0].text.contains(lines.last()))
        << seams.messages[0].text.toStdString();
  }
  // Fourteen texts fit, at indexes 0 to 13, and the fifteenth ends the program. The later sections
  // hold no page texts, so t13 is still there from the first.
  EXPECT_EQ(PageMoji[13].Text, QStringLiteral("t13")); // the table was filled to the last element
}

TEST_F(InsatsuSeigyoTest, AtMost32768Pages) {
  QStringList lines(32768, QStringLiteral("[頁データ]"));
  Read(lines);
  EXPECT_EQ(InsatsuSeigyo.PageCount, 32768);
  // A read counts its pages from 0 again, so the second one fails at page 32769 and not at its
  // first page.
  lines.append(QStringLiteral("[頁データ]"));
  TestSeams seams;
  EXPECT_THROW(Read(lines), platform::ProgramEnded);
  EXPECT_EQ(seams.messages.size(), 1);
}

TEST_F(InsatsuSeigyoTest, ReadsFromACodePage932File) {
  QTemporaryDir dir;
  const QString path = testing_seams::WriteCp932(dir.path(), "a.kai",
                                                 {"【印刷制御データ】", "[頁データ]",
                                                  "[領域データ]", "トーナメント形式=１６頁",
                                                  "[配置データ]", "文字列=①～－ ", "【終り】"});
  platform::LineReader in;
  ASSERT_TRUE(in.open(path));
  // The section header is taken off here because ReadInsatsuSeigyoData expects to start on the
  // line after it.
  ASSERT_EQ(in.next(), QStringLiteral("【印刷制御データ】"));
  EXPECT_EQ(ReadInsatsuSeigyoData(in), QStringLiteral("【終り】"));
  const TypRyoiki &r = InsatsuSeigyo.Pages[0].Ryoiki[0];
  EXPECT_EQ(r.TournamentForm, 5);
  // These characters show that code page 932 is used: ① is missing from plain Shift_JIS, and ～ and
  // － are often mapped to other code points there.
  EXPECT_EQ(r.Haichi[0].Block.Lines, QStringList({"①～－"}));
}

// Numbers at and beyond the ends of their field are kept within it: the top-N count is stored
// less one, and the first page number as given.
TEST_F(InsatsuSeigyoTest, NumbersAtTheEndsOfTheirRange) {
  // The value is brought into the 32-bit range before 1 is taken off, so 1e30 becomes 2147483647
  // and then 2147483646. At the lower end there is no room for the subtraction and the minimum
  // stays. It is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int.
  struct Case {
    const char *value;
    int32_t topNMinus1, first;
  } const cases[] = {
      {"-2147483648", -2147483647 - 1, -2147483647 - 1},
      {"2147483647", 2147483646, 2147483647},
      {"1e30", 2147483646, 2147483647},
      {"-1e30", -2147483647 - 1, -2147483647 - 1},
      {"8", 7, 8},
  };
  for (const Case &c : cases) {
    const QString v = QString::fromUtf8(c.value);
    // The page number line follows an open placement and still sets the global, so keys of the
    // whole section are accepted at any depth shown here.
    Read({"[頁データ]", "[領域データ]", "[配置データ]", "上位=女子単," + v, "先頭頁頁番号=" + v});
    ASSERT_EQ(InsatsuSeigyo.Pages[0].Ryoiki[0].Haichi.size(), 1);
    EXPECT_EQ(InsatsuSeigyo.Pages[0].Ryoiki[0].Haichi[0].TopNMinus1, c.topNMinus1) << c.value;
    EXPECT_EQ(FirstPageNo, c.first) << c.value;
  }
}
