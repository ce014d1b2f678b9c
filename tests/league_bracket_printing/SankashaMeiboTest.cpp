// The participant roster: rows of pairs with their players' singles events, singles two to a
// row, trios player by player, groups by sex, page breaks with heading rows, and its CSV copy.
#include "league_bracket_printing/SankashaMeibo.h"
#include "common/TestSeams.h"
#include "league_bracket_printing/LeagueFixture.h"
#include "platform/Codec.h"
#include "platform/RecordingPrintDevice.h"
#include "print_library/PageText.h"
#include "print_library/PrintLib.h"
#include "shared/ModuleState.h"
#include "shared/dModLayout.h"
#include "tournament_data/Meishou.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using league_fixture::AddEvent;
using league_fixture::DrawnAt;

namespace {

class SankashaMeibo : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    ASSERT_TRUE(dir.isValid());
    DataPath = dir.path() + u'/';
    InsatsuFont = QStringLiteral("ＭＳ 明朝");
    SetPrintDevice(&dev);
    MojiTemplateExpander = &ExpandMeishou;
    InitBunshouItem();
    PageMojiAllPages.fill(false);
    PageMojiAllPages[13] = true; // the page number
    FirstPageNo = 1;
    InsatsuSeigyo.Pages = QList<TypInsatsuPage>(2);
    InsatsuSeigyo.PageCount = 1;
    // As inside a layout print: the job is running on its first page.
    InsatsuStart();
    InsatsuPageCount = 1;
    CurInsatsuPage = 0;
  }
  void TearDown() override {
    InsatsuEnd();
    SetPrintDevice(nullptr);
    MojiTemplateExpander = nullptr;
    ResetAllModuleState();
  }

  QStringList FileLines() const {
    QFile f(dir.filePath(QStringLiteral("参加者名簿.csv")));
    if (!f.open(QIODevice::ReadOnly))
      return {QStringLiteral("(missing)")};
    const QByteArray all = f.readAll();
    EXPECT_TRUE(all.endsWith("\r\n"));
    QStringList lines = platform::DecodeCp932(all).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
  }
  // Ys of the horizontal rules across the whole table on a page.
  QList<double> Rules(double x1, double x2, int page) const {
    QList<double> ys;
    for (const platform::PrintCall &c : dev.Of(QStringLiteral("Line")))
      if (c.page == page && std::fabs(c.n[0] - x1) < 1e-3 && std::fabs(c.n[2] - x2) < 1e-3 &&
          c.n[1] == c.n[3])
        ys.append(c.n[1]);
    return ys;
  }
  static QStringList Singles(int n, const QString &club = QStringLiteral("東高校")) {
    QStringList out;
    for (int i = 0; i < n; ++i)
      out << QStringLiteral("選手%1,%2").arg(i + 1).arg(club);
    return out;
  }

  QTemporaryDir dir;
  platform::RecordingPrintDevice dev{10.0f};
  TestSeams seams;
};

const QString kHead = QStringLiteral("Ｎｏ．,複種目,単種目,氏名,所属,単種目,氏名,所属");

} // namespace

TEST_F(SankashaMeibo, PairsSinglesAndTriosInRowsAndInTheFile) {
  AddEvent(
      "一般男子シングルス", "AMS", "単",
      {"山田太郎,東高校", "川上一郎,北高校", "鈴木一,南高校", "田中二,北高校", "佐藤三,東高校"});
  AddEvent("一般男子ダブルス", "AMD", "複",
           {"山田太郎,川上一郎,東高校,西高校", "川上一郎,佐藤次郎,北高校,北高校"});
  AddEvent("壮年男子シングルス", "BMS", "単", {"山田太郎,東高校"});
  AddEvent("男子３人制", "AM3", "３人", {"甲野,乙野,山田太郎,Ａ高,Ｂ高,東高校"});
  AddEvent("一般女子シングルス", "AWS", "単", {"佐藤花子,東高校"}, "女子");
  ZenkakuNames = true;

  PrintSankashaMeibo(20, 20, 196, 280);

  // A player's events stand beside the name and club they were entered with; the others fill
  // rows two by two (five make three rows); the next sex is a group of its own.
  EXPECT_EQ(FileLines(),
            (QStringList{"大会参加者名簿", kHead,
                         "1,ＡＭＤ,ＡＭＳ・ＢＭＳ・ＡＭ３,山田太郎,東高校,,川上一郎,西高校",
                         "2,ＡＭＤ,ＡＭＳ,川上一郎,北高校,,佐藤次郎,北高校",
                         "3,,ＡＭＳ,鈴木一,南高校,ＡＭＳ,田中二,北高校",
                         "4,,ＡＭＳ,佐藤三,東高校,ＡＭ３,甲野,Ａ高", "5,,ＡＭ３,乙野,Ｂ高,,,",
                         "1,,ＡＷＳ,佐藤花子,東高校,,,"}));

  // u = 176 / 44 = 4 mm, h = 5.2 mm; column edges at 20, 32, 44, 56, 84, 120, 132, 160, 196.
  EXPECT_TRUE(DrawnAt(dev, "大会参加者名簿", 40, 20, 6));
  const double head = 20 + 5.2 + 2; // table top
  EXPECT_TRUE(DrawnAt(dev, "Ｎｏ．", 22, head + 0.6, 4));
  EXPECT_TRUE(DrawnAt(dev, "所属", 162, head + 0.6, 4));
  const double row1 = head + 5.2;
  EXPECT_TRUE(DrawnAt(dev, "山田太郎", 58, row1 + 0.6, 4));
  EXPECT_TRUE(DrawnAt(dev, "西高校", 162, row1 + 0.6, 4));
  EXPECT_TRUE(DrawnAt(dev, "乙野", 58, row1 + 4 * 5.2 + 0.6, 4));
  // The second group after a half-row gap, without a heading.
  EXPECT_TRUE(DrawnAt(dev, "佐藤花子", 58, row1 + 5 * 5.2 + 2.6 + 0.6, 4));
  // Rules: heading top and bottom, five rows, then the second group's top and its row.
  QList<double> rules = Rules(20, 196, 1);
  std::sort(rules.begin(), rules.end());
  const QList<double> want = {head,        row1,      row1 + 5.2,  row1 + 10.4, row1 + 15.6,
                              row1 + 20.8, row1 + 26, row1 + 28.6, row1 + 33.8};
  ASSERT_EQ(rules.size(), want.size());
  for (int i = 0; i < want.size(); ++i)
    EXPECT_NEAR(rules[i], want[i], 1e-3) << i;
  EXPECT_EQ(dev.pages(), 1);
  EXPECT_EQ(InsatsuPageCount, 1);
  EXPECT_TRUE(MeiboFuku.isEmpty());
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("参加者一覧.csv"))));
}

TEST_F(SankashaMeibo, ContinuationPagesAreLayoutPagesWithHeadingRows) {
  // 60 singles make 30 rows; 12 fit below the title, 13 on a page of their own, 5 on the last.
  AddEvent("男子シングルス", "MS", "単", Singles(60));
  PrintSankashaMeibo(20, 20, 196, 100);

  EXPECT_EQ(dev.pages(), 3);
  EXPECT_EQ(InsatsuPageCount, 3);
  // Every page the roster begins carries the page texts with the run's next number.
  for (int page : {2, 3}) {
    EXPECT_FALSE(league_fixture::Find(dev, QStringLiteral("-%1-").arg(page)).isEmpty()) << page;
  }
  const QStringList lines = FileLines();
  EXPECT_EQ(lines.count(QStringLiteral("大会参加者名簿")), 1);
  EXPECT_EQ(lines.count(kHead), 3);
  EXPECT_EQ(lines.indexOf(kHead, 2), 14);  // after the title, a heading and 12 rows
  EXPECT_EQ(lines.indexOf(kHead, 15), 28); // after 13 more rows
  EXPECT_EQ(lines.last(), QStringLiteral("30,,MS,選手59,東高校,MS,選手60,東高校"));
  // A heading row at the top of each continuation page, no title there.
  EXPECT_TRUE(DrawnAt(dev, "Ｎｏ．", 22, 20.6, 4));
  for (const league_fixture::Drawn &d : league_fixture::Find(dev, "大会参加者名簿"))
    EXPECT_EQ(d.y, 20);
}

TEST_F(SankashaMeibo, AGroupThatDoesNotFitStartsANewPage) {
  AddEvent("男子シングルス", "MS", "単", Singles(10));
  AddEvent("女子シングルス", "WS", "単", Singles(20, QStringLiteral("西高校")), "女子");
  PrintSankashaMeibo(20, 20, 196, 100);
  EXPECT_EQ(dev.pages(), 2);
  const QStringList lines = FileLines();
  // Title, heading, five rows; then a heading on the new page and the ten rows of the women.
  EXPECT_EQ(lines.size(), 2 + 5 + 1 + 10);
  EXPECT_EQ(lines.at(7), kHead);
  EXPECT_EQ(lines.at(8), QStringLiteral("1,,WS,選手1,西高校,WS,選手2,西高校"));
}

TEST_F(SankashaMeibo, RowPitchSqueezedForFiftyTwoToFiftyFourRows) {
  struct Case {
    int rows;
    double pitch;
  } const cases[] = {{51, 5.2}, {52, 5.2 * 52 / 53}, {54, 5.2 * 52 / 55}, {55, 5.2}};
  for (const Case &c : cases) {
    Taikai = TypTaikai{};
    dev.Clear();
    AddEvent("男子シングルス", "MS", "単", Singles(2 * c.rows));
    PrintSankashaMeibo(20, 5, 196, 400);
    QList<double> rules = Rules(20, 196, dev.pages());
    std::sort(rules.begin(), rules.end());
    ASSERT_GE(rules.size(), 3);
    EXPECT_NEAR(rules.last() - rules.at(rules.size() - 2), c.pitch, 1e-3) << c.rows;
  }
}

TEST_F(SankashaMeibo, ARosterFileThatCannotBeWrittenIsNoted) {
  AddEvent("男子シングルス", "MS", "単", Singles(2));
  DataPath = dir.filePath(QStringLiteral("missing")) + u'/';
  PrintSankashaMeibo(20, 20, 196, 280);
  EXPECT_TRUE(KumiawaseNotes.contains(QStringLiteral("参加者名簿.csv")));
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_FALSE(league_fixture::Find(dev, "選手1").isEmpty());
}
