// The booklet printers on a recorder: layout pages, regions and placements walked cell by cell,
// page texts on every page begun, brackets over pages, the end messages and the dump file; and
// the automatic layout stacking league blocks and brackets down the pages.
#include "BracketPageFixture.h"

#include "common/TestSeams.h"
#include "common/WriteFailure.h"
#include "league_bracket_printing/Kumiawase.h"
#include "league_bracket_printing/LeagueFixture.h"
#include "platform/Codec.h"
#include "platform/TextUtil.h"
#include "print_library/PageText.h"
#include "print_library/PrintLib.h"
#include "results/Bracket.h"
#include "results/SankashaRef.h"
#include "shared/ModuleState.h"
#include "shared/dModInsatsu.h"
#include "shared/dModKumiawase.h"
#include "shared/dModLayout.h"
#include "tournament_data/Meishou.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>

namespace {

using platform::PrintCall;

const QString kTitle = QStringLiteral("組み合わせ印刷");

// Where the characters of text follow one another on one line.
struct At {
  int page = 0;
  double x = 0, y = 0;
};

class Kumiawase : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    ASSERT_TRUE(dir.isValid());
    BasePath = DataPath = dir.path() + u'/';
    InsatsuFont = QStringLiteral("ＭＳ 明朝");
    SetPrintDevice(&dev);
    SankashaRefResolver = &ResolveEntrantRef;
    MojiTemplateExpander = &ExpandMeishou;
    BlockLabel = QStringLiteral("ブロック");
    LeagueNameColumn = QStringLiteral("姓");
    LeagueLeftColumn = QStringLiteral("所属");
    SelectList = QStringLiteral("-----");
    KesshouLabel = QStringLiteral("決勝戦");
    GridGapX1 = GridGapY1 = 10;
    GridGapX2 = GridGapY2 = 5;
    InitBunshouItem();
    PageMojiAllPages.fill(false);
    InsatsuSeigyo.Pages = {TypInsatsuPage{}};
    // The dialog may have chosen landscape; the booklet is portrait.
    dev.SetOrientation(platform::kLandscape);
  }
  void TearDown() override {
    SetPrintDevice(nullptr);
    SankashaRefResolver = nullptr;
    MojiTemplateExpander = nullptr;
    ResetAllModuleState();
  }

  // An event of 3-member league blocks, one per name ("Ａ", "Ｂ", …); a name ending in "*" is
  // a dummy block; sizes other than 3 from `sizes`.
  static int LeagueEvent(const QString &name, const QStringList &blocks, QList<int> sizes = {}) {
    QStringList entries;
    for (int i = 0; i < 20; ++i)
      entries << QStringLiteral("選手%1,クラブ%1").arg(i + 1);
    const int e =
        league_fixture::AddEvent(name, QStringLiteral("ML"), QStringLiteral("単"), entries);
    int next = 0;
    for (int b = 0; b < blocks.size(); ++b) {
      const int n = sizes.value(b, 3);
      QList<int32_t> members, juni;
      QList<league_fixture::M> matches;
      for (int i = 0; i < n; ++i) {
        members << next++ % 20;
        juni << 0;
      }
      for (int i = 0; i < n * (n - 1) / 2; ++i)
        matches << league_fixture::M{};
      QString blockName = blocks.at(b);
      const bool dummy = blockName.endsWith(u'*');
      blockName.remove(u'*');
      const int k = league_fixture::AddBlock(e, blockName, members, juni, matches);
      league_fixture::Block(e, k).Dummy = dummy;
    }
    return e;
  }
  static int BracketEvent(const QString &name, int d, int ketteiJuni = 1) {
    const int e = bracket_page::AddEvent(name, QStringLiteral("MS"), bracket_page::Singles(d));
    bracket_page::BuildBracket(e, d, ketteiJuni);
    return e;
  }
  static TypHaichi Place(const QString &kind, int e = -1, int count = 0) {
    TypHaichi h;
    h.Kind = kind;
    h.ShumokuIndex = e;
    h.TopNMinus1 = count - 1;
    return h;
  }
  static TypHaichi Text(const QStringList &lines) {
    TypHaichi h;
    h.Kind = QStringLiteral("文字列");
    h.Block.Lines = lines;
    h.Block.LineCount = int32_t(lines.size());
    return h;
  }
  static TypRyoiki Region(float x1, float x2, float y1, float y2, int cols, int rows,
                          const QList<TypHaichi> &placements, int form = 0) {
    TypRyoiki r;
    r.X1 = x1;
    r.X2 = x2;
    r.Y1 = y1;
    r.Y2 = y2;
    r.BunkatsuH = cols;
    r.BunkatsuV = rows;
    r.TournamentForm = form;
    r.Haichi = placements;
    r.HaichiCount = int32_t(placements.size());
    return r;
  }
  // Appends a layout page with its page number switched on.
  static void AddPage(const QList<TypRyoiki> &regions, bool on = true) {
    TypInsatsuPage page;
    page.Ryoiki = regions;
    page.RyoikiCount = int32_t(regions.size());
    page.InsatsuOn = on;
    page.PageMojiOn[13] = true;
    InsatsuSeigyo.Pages.insert(InsatsuSeigyo.PageCount, page);
    ++InsatsuSeigyo.PageCount;
  }

  QList<At> Where(const QString &text) const {
    QString want = text;
    want.remove(u' ').remove(u'　');
    const QList<PrintCall> calls = dev.Of(QStringLiteral("TextOut"));
    QList<At> out;
    for (qsizetype i = 0; i + want.size() <= calls.size(); ++i) {
      bool match = true;
      for (qsizetype k = 0; k < want.size() && match; ++k)
        match = calls[i + k].text == want.at(k) && calls[i + k].n[1] == calls[i].n[1] &&
                calls[i + k].page == calls[i].page;
      if (match)
        out.append(At{calls[i].page, calls[i].n[0] / 10, calls[i].n[1] / 10});
    }
    return out;
  }
  At One(const QString &text) const {
    const QList<At> found = Where(text);
    EXPECT_EQ(found.size(), 1) << text.toStdString();
    return found.value(0);
  }
  QStringList Messages() const {
    QStringList out;
    for (const platform::Message &m : seams.messages)
      out << m.text;
    return out;
  }

  QTemporaryDir dir;
  platform::RecordingPrintDevice dev{10.0f};
  TestSeams seams;
};

} // namespace

TEST_F(Kumiawase, LeagueBlocksFillTheGridAndRunOntoAFurtherPage) {
  const int e = LeagueEvent("男子リーグ", {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ"});
  // A 2 x 2 region: cells 20..95 and 105..180 across, 20..140 and 150..270 down.
  AddPage({Region(20, 180, 20, 270, 2, 2, {Place("リーグ", e)})});
  PrintKumiawase();

  const struct {
    const char *block;
    int page;
    int col, row;
  } want[] = {{"Ａ", 1, 0, 0}, {"Ｂ", 1, 1, 0}, {"Ｃ", 1, 0, 1},
              {"Ｄ", 1, 1, 1}, {"Ｅ", 2, 0, 0}, {"Ｆ", 2, 1, 0}};
  for (const auto &w : want) {
    const At at = One(QString::fromUtf8(w.block) + QStringLiteral("ブロック"));
    EXPECT_EQ(at.page, w.page) << w.block;
    EXPECT_EQ(at.x > 100, w.col == 1) << w.block;
    EXPECT_EQ(at.y > 145, w.row == 1) << w.block;
  }
  EXPECT_EQ(One("-1-").page, 1);
  EXPECT_EQ(One("-2-").page, 2);
  EXPECT_EQ(dev.pages(), 2);
  EXPECT_EQ(dev.documentsSent, 1);
  EXPECT_EQ(dev.Orientation(), platform::kPortrait);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("　２頁印刷しました"));
  EXPECT_EQ(seams.messages[0].title, kTitle);
  EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::None);
  EXPECT_EQ(seams.messages[0].buttons, platform::MsgButtons::Ok);
}

TEST_F(Kumiawase, DummyBlocksTakeNoCellAndEveryLiveBlockPrints) {
  // The second live block stands in the cell next to the first.
  const int e = LeagueEvent("男子リーグ", {"Ａ", "Ｂ*", "Ｃ"});
  AddPage({Region(20, 180, 20, 100, 2, 1, {Place("リーグ", e)})});
  PrintKumiawase();
  EXPECT_TRUE(Where("Ｂブロック").isEmpty());
  EXPECT_GT(One("Ｃブロック").x, 100);
  EXPECT_EQ(dev.pages(), 1);

  // A file name that once cut a league short prints every block all the same.
  ResetAllModuleState();
  SetUp();
  dev.Clear();
  TaikaiFile = QStringLiteral("20050612.tai");
  const int f = LeagueEvent("女子リーグ", {"Ａ", "Ｂ", "Ｃ", "Ｄ"}, {3, 3, 4, 3});
  AddPage({Region(20, 180, 20, 270, 2, 2, {Place("リーグ", f)})});
  PrintKumiawase();
  for (const char *b : {"Ａブロック", "Ｂブロック", "Ｃブロック", "Ｄブロック"})
    EXPECT_EQ(Where(QString::fromUtf8(b)).size(), 1) << b;
}

TEST_F(Kumiawase, ABracketAfterLeagueBlocksTakesTheRestOfItsRow) {
  // A 2 x 3 region 20..180 x 20..215: cells 75 wide and 58.33 high, gaps 10.
  const float ch = (195.0f - 20) / 3;
  struct Case {
    int blocks;
    bool last;        // the bracket is the region's last placement
    float x1, x2, y1; // the bracket's rectangle
  } const cases[] = {
      {3, true, 20, 180, 20 + 2 * (ch + 10)},  // beside block 3 in mid-row: the next row
      {4, true, 20, 180, 20 + 2 * (ch + 10)},  // first column of the last row
      {5, true, 105, 180, 20 + 2 * (ch + 10)}, // beside block 5 in the last row
      {2, false, 20, 95, 20 + (ch + 10)},      // first column, more to come: its plain cell
      {3, false, 105, 180, 20 + (ch + 10)},    // beside a block, more to come: to the right edge
  };
  for (const Case &c : cases) {
    ResetAllModuleState();
    SetUp();
    QStringList names;
    for (int b = 0; b < c.blocks; ++b)
      names << QString(QChar(u'Ａ' + b));
    const int league = LeagueEvent("男子リーグ", names);
    const int bracket = BracketEvent("男子シングルス", 8);
    QList<TypHaichi> placements{Place("リーグ", league), Place("トーナメント", bracket)};
    if (!c.last)
      placements << Text({"おわり"});
    AddPage({Region(20, 180, 20, 215, 2, 3, placements)});
    PrintKumiawase();
    const TypTournamentInsatsu &ti = TournamentInsatsu;
    EXPECT_FLOAT_EQ(ti.X1, c.x1) << c.blocks;
    EXPECT_FLOAT_EQ(ti.X2, c.x2) << c.blocks;
    EXPECT_NEAR(ti.Y1, c.y1, 1e-3) << c.blocks;
    EXPECT_NEAR(ti.Y2 - ti.Y1, ch, 1e-3) << c.blocks;
  }
}

TEST_F(Kumiawase, ATwoPageBracketThenALeagueInOneCell) {
  const int bracket = BracketEvent("男子シングルス", 16, 0);
  const int league = LeagueEvent("男子リーグ", {"Ａ"});
  AddPage({Region(20, 190, 25, 275, 1, 1, {Place("トーナメント", bracket), Place("リーグ", league)},
                  /*２頁*/ 2)});
  PrintKumiawase();

  EXPECT_EQ(dev.pages(), 3);
  EXPECT_EQ(One("男子シングルス－１").page, 1);
  EXPECT_EQ(One("男子シングルス－２").page, 2);
  EXPECT_EQ(One("決勝戦").page, 1);
  EXPECT_EQ(One("三位決定戦").page, 2);
  EXPECT_EQ(One("男子リーグ").page, 3);
  for (int p = 1; p <= 3; ++p)
    EXPECT_EQ(One(QStringLiteral("-%1-").arg(p)).page, p);
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("　３頁印刷しました")});
}

TEST_F(Kumiawase, PagesSwitchedOffAreSkippedAndPageTextsFollowTheirLayoutPage) {
  PageMoji[2] = TypMojiItem{20, 285, 4, 4, 4, 0, QStringLiteral("三枚目だけの注記")};
  FirstPageNo = 5;
  const int league = LeagueEvent("男子リーグ", {"Ａ"});
  const int bracket = BracketEvent("男子シングルス", 16, 0);
  AddPage({Region(20, 190, 25, 275, 1, 1, {Place("リーグ", league)})});
  AddPage({Region(20, 190, 25, 275, 1, 1, {Text({"印刷しない頁"})})}, false);
  AddPage({Region(20, 190, 25, 140, 1, 1, {Text({"上の文字"})}),
           Region(20, 190, 150, 275, 1, 1, {Place("トーナメント", bracket)}, 2)});
  InsatsuSeigyo.Pages[2].PageMojiOn[2] = true;
  PrintKumiawase();
  EXPECT_TRUE(Where("印刷しない頁").isEmpty());
  EXPECT_EQ(dev.pages(), 3);
  EXPECT_EQ(One("上の文字").page, 2);
  EXPECT_EQ(One("男子シングルス－１").page, 2);
  EXPECT_EQ(One("男子シングルス－２").page, 3);
  for (int p = 1; p <= 3; ++p)
    EXPECT_EQ(One(QStringLiteral("-%1-").arg(p + 4)).page, p);
  const QList<At> notes = Where("三枚目だけの注記");
  ASSERT_EQ(notes.size(), 2);
  EXPECT_EQ(notes[0].page, 2);
  EXPECT_EQ(notes[1].page, 3);
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("　３頁印刷しました")});
}

TEST_F(Kumiawase, ATextAfterAFullGridBeginsItsOwnPage) {
  const int league = LeagueEvent("男子リーグ", {"Ａ", "Ｂ"});
  AddPage({Region(20, 190, 25, 275, 1, 1,
                  {Place("リーグ", league), Text({"注意事項"}), Place("未知の種類", league),
                   Place("リーグ", -1), Place("トーナメント", 99), Place("上位", league, 4)})});
  PrintKumiawase();
  // Block Ａ on page 1, block Ｂ on page 2, the text on page 3; a placement of an unknown kind
  // begins a page at the full grid and prints nothing; placements that name no event, or an
  // event without a bracket, are passed over without a page.
  EXPECT_EQ(One("Ａブロック").page, 1);
  EXPECT_EQ(One("Ｂブロック").page, 2);
  EXPECT_EQ(One("注意事項").page, 3);
  EXPECT_EQ(dev.pages(), 4);
  EXPECT_EQ(InsatsuPageCount, 4);
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("　４頁印刷しました")});
}

TEST_F(Kumiawase, RosterPagesAreCountedAndNumbered) {
  QStringList many;
  for (int i = 0; i < 120; ++i)
    many << QStringLiteral("選手%1,東高校").arg(i + 1);
  bracket_page::AddEvent("男子シングルス", "MS", many);
  AddPage({Region(20, 190, 25, 275, 1, 1, {Place("参加者名簿")})});
  PrintKumiawase();
  ASSERT_GE(dev.pages(), 2);
  for (int p = 1; p <= dev.pages(); ++p)
    EXPECT_EQ(One(QStringLiteral("-%1-").arg(p)).page, p);
  EXPECT_EQ(InsatsuPageCount, dev.pages());
  EXPECT_EQ(Messages(), QStringList{platform::ToWide(QStringLiteral(" %1").arg(dev.pages())) +
                                    QStringLiteral("頁印刷しました")});
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("参加者名簿.csv"))));
}

TEST_F(Kumiawase, NothingToPrintAndTheEmptyDump) {
  Options = {QStringLiteral("Dumpトーナメント")};
  OptionCount = 1;
  AddPage({}, /*on*/ false);
  PrintKumiawase();
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("印刷する頁がありませんでした")});
  EXPECT_EQ(seams.messages.value(0).title, kTitle);
  EXPECT_EQ(dev.documentsSent, 0);
  QFile dump(dir.filePath(QStringLiteral("Dump.csv")));
  ASSERT_TRUE(dump.exists());
  EXPECT_EQ(dump.size(), 0);
  EXPECT_FALSE(DumpFile); // closed after the message

  // With a bracket, the whole first bracket is dumped once per placement.
  seams.messages.clear();
  const int e = BracketEvent("男子シングルス", 8);
  InsatsuSeigyo.Pages[0] = TypInsatsuPage{};
  AddPage({Region(20, 190, 25, 275, 1, 2, {Place("トーナメント", e), Place("上位", e, 4)})});
  PrintKumiawase();
  ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
  EXPECT_EQ(dump.readAll().count(platform::EncodeCp932(QStringLiteral("【トーナメント】"))), 2);
}

TEST_F(Kumiawase, NoClubsWhenTheFirstOrganisationIsNone) {
  Dantai = {TypDantai{QStringLiteral("所属なし")}};
  DantaiCount = 1;
  AddPage({});
  PrintKumiawase();
  EXPECT_FALSE(ShozokuHyouji);
  EXPECT_FLOAT_EQ(NameWidthRate, 0.4f);
  EXPECT_FLOAT_EQ(ShozokuWidthRate, 0);
  // A page without regions is a page all the same.
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("　１頁印刷しました")});
}

// A printer that refuses the job, or whose document cannot be sent at its end, is no success.
TEST_F(Kumiawase, APrinterThatCannotTakeTheJobIsNoSuccess) {
  AddPage({Region(20, 190, 25, 275, 1, 1, {Text({"注意事項"})})});
  for (const bool atEnd : {false, true}) {
    SCOPED_TRACE(atEnd ? "end" : "begin");
    seams.messages.clear();
    dev.available = atEnd;
    dev.endFails = atEnd;
    PrintKumiawase();
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].text,
              QStringLiteral("プリンタが使用できないため、印刷できません。"));
    EXPECT_EQ(dev.documentsSent, 0);
  }
}

TEST_F(Kumiawase, FilesThatCannotBeWrittenAreReportedOnceAfterThePrint) {
  bracket_page::AddEvent("男子シングルス", "MS", {"山田太郎,東高校"});
  DataPath = dir.filePath(QStringLiteral("missing")) + u'/';
  AddPage({Region(20, 190, 25, 140, 1, 1, {Place("参加者名簿")}),
           Region(20, 190, 150, 275, 1, 1, {Place("参加者名簿")})});
  PrintKumiawase();
  ASSERT_EQ(seams.messages.size(), 2);
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("　１頁印刷しました"));
  EXPECT_EQ(seams.messages[1].text, QStringLiteral("次のファイルに書き込めませんでした\n所属団体別"
                                                   "参加数.csv\n参加者一覧.csv\n参加者名簿.csv"));
  EXPECT_EQ(seams.messages[1].icon, platform::MsgIcon::Exclamation);
  EXPECT_EQ(dev.documentsSent, 1);
}

// A dump name that stands for a device is not written (nor replaced by a file); it is named
// first among the files not written, as when the program folder takes no file.
TEST_F(Kumiawase, ADumpThatCannotBeWrittenIsReported) {
  Options = {QStringLiteral("Dumpトーナメント")};
  OptionCount = 1;
  const QString dump = dir.filePath(QStringLiteral("Dump.csv"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), dump));
  const int e = BracketEvent("男子シングルス", 8);
  DataPath = dir.filePath(QStringLiteral("missing")) + u'/';
  AddPage({Region(20, 190, 25, 140, 1, 1, {Place("トーナメント", e)}),
           Region(20, 190, 150, 275, 1, 1, {Place("参加者名簿")})});
  PrintKumiawase();
  ASSERT_EQ(seams.messages.size(), 2);
  EXPECT_EQ(seams.messages[1].text,
            QStringLiteral("次のファイルに書き込めませんでした\nDump.csv\n所属団体別参加数.csv\n"
                           "参加者一覧.csv\n参加者名簿.csv"));
  EXPECT_EQ(seams.messages[1].icon, platform::MsgIcon::Exclamation);
  EXPECT_EQ(QFileInfo(dump).symLinkTarget(), QStringLiteral("/dev/full"));
  EXPECT_FALSE(DumpFile);
}

// A dump that the disk stops part-way leaves the earlier dump byte for byte and no temporary
// file, and is reported; with room it holds the bracket.
TEST_F(Kumiawase, ADumpStoppedPartWayLeavesTheEarlierDump) {
  Options = {QStringLiteral("Dumpトーナメント")};
  OptionCount = 1;
  const QString dump = dir.filePath(QStringLiteral("Dump.csv"));
  const QByteArray earlier = platform::EncodeCp932(QStringLiteral("前回のダンプ\r\n"));
  const int e = BracketEvent("男子シングルス", 8);
  AddPage({Region(20, 190, 25, 275, 1, 1, {Place("トーナメント", e)})});
  for (const bool room : {false, true}) {
    SCOPED_TRACE(room ? "room enough" : "stopped part-way");
    {
      QFile f(dump);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(earlier);
    }
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const auto shown = testing_seams::InChildWithFileLimit(room ? 1 << 24 : 256, [&] {
      PrintKumiawase();
      return Messages().join(u'|');
    });
    ASSERT_TRUE(shown.has_value());
    QFile f(dump);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray now = f.readAll();
    EXPECT_EQ(testing_seams::UnexpectedEntries(dir.path(), before), QStringList());
    if (room) {
      EXPECT_EQ(shown->toStdString(), "　１頁印刷しました");
      EXPECT_TRUE(now.startsWith(platform::EncodeCp932(QStringLiteral("【トーナメント】\r\n"))));
    } else {
      EXPECT_EQ(shown->toStdString(),
                "　１頁印刷しました|次のファイルに書き込めませんでした\nDump.csv");
      EXPECT_EQ(now, earlier);
    }
  }
}

TEST_F(Kumiawase, AutomaticLayoutStacksBlocksAndBrackets) {
  LeagueEvent("男子リーグ", {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ*", "Ｇ"});
  const int a = BracketEvent("男子シングルス", 16, 0); // 9 rows: 117 mm
  const int b = BracketEvent("女子シングルス", 8);     // 4 rows: 52 mm
  BracketEvent("少年シングルス", 3);                   // 4 rows, one side
  bracket_page::AddEvent("空の種目", "XX", {});
  Taikai.Shumoku[a].MaxNameLen = 5;
  Taikai.Shumoku[a].MaxClubLen = 4;
  Dantai = {TypDantai{QStringLiteral("所属なし")}};
  DantaiCount = 1;
  PrintAutoLayout();

  // Four blocks a page with tops 67.5 mm apart; the bracket that fits goes under them.
  const char *blocks[] = {"Ａブロック", "Ｂブロック", "Ｃブロック",
                          "Ｄブロック", "Ｅブロック", "Ｇブロック"};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(One(QString::fromUtf8(blocks[i])).page, i < 4 ? 1 : 2) << blocks[i];
  EXPECT_NEAR(One("Ｂブロック").y - One("Ａブロック").y, 67.5, 1e-3);
  EXPECT_NEAR(One("Ｇブロック").y - One("Ｅブロック").y, 67.5, 1e-3);
  // Titles stand half their size above the bracket's top: at 150 on page 2, then at 15 on page 3.
  const At first = One("男子シングルス");
  EXPECT_EQ(first.page, 2);
  EXPECT_NEAR(first.y, 150 - 2, 0.05);
  const At second = One("女子シングルス");
  EXPECT_EQ(second.page, 3);
  EXPECT_NEAR(second.y, 15 - 2, 0.05);
  const At third = One("少年シングルス");
  EXPECT_EQ(third.page, 3);
  EXPECT_NEAR(third.y, 15 + 52 + 10 - 2, 0.05);
  EXPECT_EQ(TournamentInsatsu.PageMode, QStringLiteral("左"));
  EXPECT_TRUE(TournamentInsatsu.ShowPoint);
  EXPECT_FALSE(TournamentInsatsu.ShowShiaiNo);
  EXPECT_FLOAT_EQ(NameWidthRate, 0.5f);
  EXPECT_FLOAT_EQ(ShozokuWidthRate, 0);
  EXPECT_TRUE(Where("-1-").isEmpty()); // no page texts
  EXPECT_EQ(dev.Orientation(), platform::kPortrait);
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("　３頁印刷しました")});
  (void)b;
}

TEST_F(Kumiawase, AutomaticLayoutWithNothingToPrint) {
  bracket_page::AddEvent("空の種目", "XX", {});
  const int e = BracketEvent("男子シングルス", 4);
  Taikai.Shumoku[e].Tournament[0].SankaSuu = 0;
  PrintAutoLayout();
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("印刷する頁がありませんでした")});
  EXPECT_EQ(dev.documentsSent, 0);
}

// A bracket whose count lies beyond any draw was left without tables by the reader: neither
// driver prints it, and the brackets beside it print as before.
TEST_F(Kumiawase, BracketsBeyondAnyDrawAreNotPrinted) {
  const int big = BracketEvent("大きすぎる種目", 4);
  TypTournament unbuilt;
  unbuilt.Name = QStringLiteral("大きすぎる種目");
  unbuilt.ShumokuIndex = big;
  for (const int32_t d : {MaxDrawSize + 1, 2147483647}) {
    unbuilt.SankaSuu = d;
    Taikai.Shumoku[big].Tournament = {unbuilt};
    for (const bool layout : {false, true}) {
      SCOPED_TRACE(::testing::Message() << d << (layout ? " layout" : " automatic"));
      seams.messages.clear();
      dev.calls.clear();
      InsatsuSeigyo.Pages = {TypInsatsuPage{}};
      InsatsuSeigyo.PageCount = 0;
      if (layout) {
        // The page switched on is begun all the same, and stays empty.
        AddPage(
            {Region(20, 190, 25, 275, 1, 1, {Place("トーナメント", big), Place("上位", big, 4)})});
        PrintKumiawase();
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("　１頁印刷しました")});
        EXPECT_TRUE(dev.Of("Line").isEmpty());
        EXPECT_TRUE(Where("大きすぎる種目").isEmpty());
      } else {
        PrintAutoLayout();
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("印刷する頁がありませんでした")});
      }
    }
  }
  const int e = BracketEvent("男子シングルス", 8);
  PrintAutoLayout();
  EXPECT_EQ(One("男子シングルス").page, 1);
  EXPECT_TRUE(Where("大きすぎる種目").isEmpty());
  (void)e;
}

// A top-N count at the ends of its range names no top-N size: the whole bracket is printed, as
// for a plain bracket placement.
TEST_F(Kumiawase, TopNCountAtTheEndsOfItsRangePrintsTheWholeBracket) {
  const int e = BracketEvent("男子シングルス", 8);
  auto printed = [&](const TypHaichi &h) {
    InsatsuSeigyo.Pages = {TypInsatsuPage{}};
    InsatsuSeigyo.PageCount = 0;
    AddPage({Region(20, 190, 25, 275, 1, 1, {h})});
    dev.calls.clear();
    PrintKumiawase();
    QStringList out;
    for (const PrintCall &c : dev.calls)
      if (c.op == QStringLiteral("TextOut") || c.op == QStringLiteral("Line"))
        out << c.op + c.text + QString::number(c.n.value(0)) + u',' + QString::number(c.n.value(1));
    return out;
  };
  const QStringList whole = printed(Place("トーナメント", e));
  ASSERT_FALSE(whole.isEmpty());
  for (const int32_t minus1 : {-2147483647 - 1, 2147483647}) {
    TypHaichi h = Place("上位", e);
    h.TopNMinus1 = minus1;
    EXPECT_EQ(printed(h), whole) << minus1;
  }
}

// Each placement prints its event whole: a thousand placements of an event of a thousand blocks
// ask for a million tables. The run stops taking leagues and brackets far beyond any booklet;
// what it printed is counted as ever, and the placements it left out, whole or in part, are
// named once each after the print.
TEST_F(Kumiawase, PlacementsAskingForMillionsOfTablesStopFarBeyondAnyBooklet) {
  QStringList blocks;
  for (int b = 0; b < 1000; ++b)
    blocks << QStringLiteral("B%1").arg(b);
  const int e = LeagueEvent("男子シングルス", blocks);
  const int t = BracketEvent("女子シングルス", 8);
  QList<TypHaichi> placements;
  for (int i = 0; i < 1000; ++i)
    placements << Place("リーグ", e);
  placements << Place("トーナメント", t) << Place("上位", t, 4) << Text({"最後の注意"});
  AddPage({Region(20, 190, 25, 275, 4, 8, placements)});
  AddPage({Region(20, 190, 25, 275, 1, 1, {Place("トーナメント", t)})});
  PrintKumiawase();
  // 32 blocks a page.
  int pages = 0;
  for (const PrintCall &c : dev.calls)
    pages = std::max(pages, c.page);
  RecordProperty("pages_printed", pages);
  EXPECT_GT(pages, 1000 / 32);
  EXPECT_LT(pages, 1000 * 1000 / 32);
  // The text after them is still printed, on the page after the last table; the second layout
  // page is begun with its page texts, without its bracket.
  EXPECT_EQ(Where("最後の注意").size(), 1);
  EXPECT_EQ(Where("女子シングルス").size(), 0);
  ASSERT_EQ(seams.messages.size(), 2);
  EXPECT_EQ(seams.messages[0].text,
            platform::ToWide(QStringLiteral(" %1").arg(pages)) + QStringLiteral("頁印刷しました"));
  EXPECT_EQ(seams.messages[1].text,
            QStringLiteral("男子シングルス(リーグ)\n女子シングルス(トーナメント)\n"
                           "女子シングルス(上位)\nを印刷できませんでした"));
  EXPECT_EQ(seams.messages[1].title, kTitle);
  EXPECT_EQ(seams.messages[1].icon, platform::MsgIcon::Exclamation);

  // The next run starts with nothing left out; the bracket alone prints, with its title.
  seams.messages.clear();
  dev.calls.clear();
  InsatsuSeigyo.Pages[0].InsatsuOn = false;
  PrintKumiawase();
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("　１頁印刷しました")});
  EXPECT_FALSE(Where("女子シングルス").isEmpty());
}

namespace {

// What a run drew: every text with its place, font, weight and colour, and every line; texts
// above `fromY` (mm) are left out.
std::vector<std::string> Drawing(const platform::RecordingPrintDevice &dev, double fromY = -1e9) {
  QStringList out;
  for (const PrintCall &c : dev.calls) {
    if (c.op == QStringLiteral("TextOut") && c.n.value(1) / 10 >= fromY)
      out << QStringLiteral("%1 %2 %3 p%4 %5 %6 %7 %8")
                 .arg(c.text)
                 .arg(c.n.value(0))
                 .arg(c.n.value(1))
                 .arg(c.page)
                 .arg(c.font.face)
                 .arg(c.font.height)
                 .arg(c.font.weight)
                 .arg(c.color);
    else if (c.op == QStringLiteral("Line"))
      out << QStringLiteral("line %1,%2-%3,%4 p%5 w%6 c%7")
                 .arg(c.n.value(0))
                 .arg(c.n.value(1))
                 .arg(c.n.value(2))
                 .arg(c.n.value(3))
                 .arg(c.page)
                 .arg(c.width)
                 .arg(c.color);
  }
  std::vector<std::string> lines;
  for (const QString &l : out)
    lines.push_back(l.toStdString());
  return lines;
}

} // namespace

// A score display the print-control data does not know leaves the brackets' display as it was;
// a layout print still starts from the program's own, not from what the automatic print before
// it showed.
TEST_F(Kumiawase, AnUnknownScoreDisplayDoesNotTakeTheAutomaticPrintsBefore) {
  const int e = BracketEvent("男子シングルス", 4);
  TypTournament &t = Taikai.Shumoku[e].Tournament[0];
  bracket_page::Win(t, 2, t.Shiai[4].Shousha, QStringLiteral("2:0:21-10:21-12"));
  AddPage({Region(20, 190, 25, 275, 1, 1, {Place("トーナメント", e)})});
  for (const int32_t shown : {4, -1}) {
    SCOPED_TRACE(shown);
    InsatsuSeigyo.PointHyouji = shown;
    TournamentInsatsu = TypTournamentInsatsu{};
    dev.calls.clear();
    PrintKumiawase();
    const auto alone = Drawing(dev);
    ASSERT_FALSE(alone.empty());

    PrintAutoLayout();
    dev.calls.clear();
    PrintKumiawase();
    EXPECT_EQ(Drawing(dev), alone);
  }
}

// The tables after a text block (a bracket, the roster) print in the print font and regular
// weight, whatever font the block was printed in, as they do without it.
TEST_F(Kumiawase, TablesAfterATextBlockPrintAsAlone) {
  const int e = BracketEvent("男子シングルス", 8);
  TypTournament &t = Taikai.Shumoku[e].Tournament[0];
  bracket_page::Win(t, 4, t.Shiai[8].Shousha, QStringLiteral("2:0:21-10:21-12"));
  const QList<TypRyoiki> tables = {Region(20, 190, 90, 180, 1, 1, {Place("トーナメント", e)}),
                                   Region(20, 190, 190, 275, 1, 1, {Place("参加者名簿")})};
  AddPage(QList<TypRyoiki>{Region(20, 190, 25, 80, 1, 1, {})} + tables);
  PrintKumiawase();
  const auto alone = Drawing(dev, 85);
  ASSERT_FALSE(alone.empty());
  ASSERT_EQ(Where("大会参加者名簿").size(), 1);

  TypHaichi text = Text({"組み合わせ表"});
  text.Block.Font = QStringLiteral("ＭＳ ゴシック");
  text.Block.BoldStyle = 900;
  InsatsuSeigyo.Pages = {TypInsatsuPage{}};
  InsatsuSeigyo.PageCount = 0;
  AddPage(QList<TypRyoiki>{Region(20, 190, 25, 80, 1, 1, {text})} + tables);
  dev.calls.clear();
  PrintKumiawase();
  ASSERT_EQ(Where("組み合わせ表").size(), 1);
  EXPECT_EQ(Drawing(dev, 85), alone);
}

// Every page of a booklet shows its page texts in the same font: the print font of its first
// page, not that of the text block that ended the page before.
TEST_F(Kumiawase, PageTextsOfEveryPageInTheFontOfTheFirst) {
  TypHaichi text = Text({"組み合わせ表"});
  text.Block.Font = QStringLiteral("ＭＳ ゴシック");
  text.Block.BoldStyle = 900;
  // After the league block has filled the page's one cell, the text begins a page of its own;
  // the next layout page begins after it.
  AddPage({Region(20, 190, 25, 275, 1, 1, {Place("リーグ", LeagueEvent("男子", {"Ａ"})), text})});
  AddPage({Region(20, 190, 25, 275, 1, 1, {text})});
  PrintKumiawase();
  ASSERT_EQ(Messages(), QStringList{QStringLiteral("　３頁印刷しました")});
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    const QString number = QStringLiteral("-%1-").arg(page);
    bool found = false;
    for (const PrintCall &c : dev.Of(QStringLiteral("TextOut"))) {
      if (c.page != page || c.text != number.at(1))
        continue;
      EXPECT_EQ(c.font.face, QStringLiteral("ＭＳ 明朝"));
      EXPECT_EQ(c.font.weight, 400);
      found = true;
    }
    EXPECT_TRUE(found);
  }
}
