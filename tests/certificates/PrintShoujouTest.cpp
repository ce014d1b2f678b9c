#include "certificates/PrintShoujou.h"

#include "ShoujouFixture.h"
#include "certificates/ShoujouCfg.h"
#include "front_common/FrmPrinter.h"
#include "platform/QtPrintDevice.h"
#include "print_library/Variables.h"
#include "tournament_data/Meishou.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>

namespace {

using namespace shoujou_fixture;

class AnswerDialog : public PrintSetupDialog {
public:
  explicit AnswerDialog(bool ok) : ok_(ok) {}
  bool Run(int32_t &orientation, int32_t &) override {
    preset = orientation;
    if (ok_)
      orientation = 1;
    return ok_;
  }
  int32_t preset = -1;

private:
  bool ok_;
};

class PrintShoujouTest : public Base {
protected:
  void SetUp() override {
    Base::SetUp();
    InsatsuHoukou = "VRT";
    ShoujouDef.Paper = "A4";
  }
  void TearDown() override {
    PrinterDialog = nullptr;
    Base::TearDown();
  }
  QStringList Pages() const {
    QStringList out;
    int last = 0;
    for (const platform::PrintCall &c : device.calls)
      last = std::max(last, c.page);
    for (int p = 1; p <= last; ++p)
      out.append(PageText(device, p));
    return out;
  }
  QString LastMessage() const {
    return seams.messages.isEmpty() ? QString() : seams.messages.last().text;
  }
  // Singles, doubles, trio, and a team event whose first team has the three divisions
  // 監督 (1 name), 選手 (5 names in 8 slots, they play) and マネージャー (1 name).
  void StandardEvents() {
    AddEvent("男子シングルス", "単", {"山田,東高", "鈴木,西高"});
    AddEvent("女子ダブルス", "複", {"Ａ子,Ｂ子,X高,Y高"});
    AddEvent("混合トリオ", "３人", {"甲,乙,丙,東,東,西"});
    AddEvent("男子団体", "団体", {"東高", "西高"});
    TypTeamShumoku &rec = LastTeamRecord();
    AddDivision(rec, "監督", "000");
    AddDivision(rec, "選手", "111");
    AddDivision(rec, "マネージャー", "000");
    SetMembers(rec, 0, 0, {"監督者"});
    SetMembers(rec, 0, 1, {"Ｐ１", "Ｐ２", "Ｐ３", "Ｐ４", "Ｐ５"});
    SetMembers(rec, 0, 2, {"マネ"});
  }
};

TEST_F(PrintShoujouTest, NothingDueOpensNoJob) {
  StandardEvents();
  AddRow(0, {-1, -1, -1, -1});
  AddText("&選手名単");
  PrintShoujouAll();
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, "印刷できるものがありませんでした");
  EXPECT_EQ(seams.messages[0].title, "トワレカ");
  EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::None);
  EXPECT_EQ(seams.messages[0].buttons, platform::MsgButtons::Ok);
  EXPECT_TRUE(device.calls.isEmpty());
  EXPECT_EQ(device.documentsSent, 0);
}

TEST_F(PrintShoujouTest, SheetsPerPlaceAndTheStatesAfterTheBatch) {
  StandardEvents();
  AddRow(0, {0, 1, -1, -1});
  AddRow(1, {0, -1, -1, -1});
  AddRow(2, {0, -1, -1, -1});
  AddRow(3, {0, -1, -1, -1});
  Nyushou[0].Status[1] = "発行済"; // printed before: not again
  AddText("&順位名");
  AddText("&選手名単", 10, 20);
  AddText("&選手名複１", 10, 30);
  AddText("&.選手", 10, 40, "ＭＳ 明朝", 5, 10, 2, 200);

  PrintShoujouAll();
  EXPECT_EQ(Pages(), QStringList({"優勝山田",             // singles: one sheet
                                  "優勝Ａ子", "優勝Ｂ子", // doubles: one per member, own name first
                                  "優勝甲", "優勝乙", "優勝丙",
                                  "優勝東高Ｐ１Ｐ２Ｐ３Ｐ４Ｐ５"})); // a team: one sheet
  EXPECT_EQ(device.documentsSent, 1);
  EXPECT_EQ(device.Of("End").size(), 1);
  EXPECT_EQ(LastMessage(), " 7枚印刷しました");
  EXPECT_EQ(seams.messages.last().title, "トワレカ");
  for (const TypNyushou &r : Nyushou)
    EXPECT_EQ(r.Status[0], "発行済") << r.Name.toStdString();
  EXPECT_EQ(Nyushou[0].Status[1], "発行済");
  EXPECT_EQ(Nyushou[0].Status[2], "未定");

  // The places' variables end with the batch: a definition's variable line read now expands as
  // before any batch.
  EXPECT_EQ(ExpandMeishou("@&種目名@の部"), "の部");
  EXPECT_EQ(GetVariable("&順位名"), "");

  // Everything issued: the next batch has nothing to print.
  device.Clear();
  PrintShoujouAll();
  EXPECT_EQ(LastMessage(), "印刷できるものがありませんでした");
  EXPECT_TRUE(device.calls.isEmpty());
}

TEST_F(PrintShoujouTest, MemberChoiceForPairsAndTrios) {
  StandardEvents();
  AddRow(1, {0, -1, -1, -1});
  AddRow(2, {0, -1, -1, -1});
  AddText("&選手名複１");
  AddText("&選手名複２", 10, 20);
  MemberSelect = 2;
  PrintShoujouAll();
  EXPECT_EQ(Pages(), QStringList({"Ｂ子Ａ子", "乙丙"}));

  // A member the pair does not have prints nothing, and the place is issued all the same.
  device.Clear();
  seams.messages.clear();
  Nyushou[0].Status[0] = "未発行";
  MemberSelect = 3;
  PrintShoujouAll();
  EXPECT_EQ(LastMessage(), "印刷できるものがありませんでした");
  EXPECT_EQ(Nyushou[0].Status[0], "発行済");
}

TEST_F(PrintShoujouTest, TeamSheetsPerMemberWithinTheRange) {
  StandardEvents();
  AddRow(3, {0, -1, -1, -1});
  AddText("&チーム名");
  AddText("&.選手", 10, 40, "ＭＳ 明朝", 5, 10, 2, 200);

  struct Case {
    bool all, players;
    int32_t from, to;
    QStringList pages;
  };
  const Case cases[] = {
      {true,
       false,
       1,
       99,
       {"東高Ｐ１Ｐ２Ｐ３Ｐ４Ｐ５", "東高Ｐ２Ｐ３Ｐ４Ｐ５Ｐ１", "東高Ｐ３Ｐ４Ｐ５Ｐ１Ｐ２",
        "東高Ｐ４Ｐ５Ｐ１Ｐ２Ｐ３", "東高Ｐ５Ｐ１Ｐ２Ｐ３Ｐ４", "東高Ｐ１Ｐ２Ｐ３Ｐ４Ｐ５",
        "東高Ｐ２Ｐ３Ｐ４Ｐ５Ｐ１"}},
      {false,
       true,
       1,
       99,
       {"東高Ｐ１Ｐ２Ｐ３Ｐ４Ｐ５", "東高Ｐ２Ｐ３Ｐ４Ｐ５Ｐ１", "東高Ｐ３Ｐ４Ｐ５Ｐ１Ｐ２",
        "東高Ｐ４Ｐ５Ｐ１Ｐ２Ｐ３", "東高Ｐ５Ｐ１Ｐ２Ｐ３Ｐ４"}},
      {true, false, 2, 3, {"東高Ｐ２Ｐ３Ｐ４Ｐ５Ｐ１", "東高Ｐ３Ｐ４Ｐ５Ｐ１Ｐ２"}},
      {true, false, 0, 0, {}},
  };
  for (const Case &c : cases) {
    device.Clear();
    device.EndDocument();
    AllMembers = c.all;
    PlayersOnly = c.players;
    TeamRange = {c.from, c.to};
    Nyushou[0].Status[0] = "未発行";
    PrintShoujouAll();
    EXPECT_EQ(Pages(), c.pages) << c.all << c.players << c.from << c.to;
    // A range that leaves every sheet out prints nothing, and the place is issued all the same.
    EXPECT_EQ(Nyushou[0].Status[0], "発行済");
    // The division lists are cleared after the place.
    EXPECT_EQ(GetVariable("&.選手"), "");
  }

  // A team with no members listed: one sheet. A place without team has one sheet too, on which
  // these items draw nothing: it takes no page, and the place is issued.
  device.Clear();
  TeamRange = {1, 99};
  AddRow(3, {1, -1, -1, -1});
  Nyushou[1].Winner[1] = -1;
  Nyushou[1].Status[1] = "未発行";
  PrintShoujouAll();
  EXPECT_EQ(Pages(), QStringList({"西高"}));
  EXPECT_EQ(LastMessage(), " 1枚印刷しました");
  EXPECT_EQ(Nyushou[1].Status[1], "発行済");
}

TEST_F(PrintShoujouTest, RoleWordsOnlyOnTeamCertificates) {
  StandardEvents();
  AddRow(0, {0, -1, -1, -1});
  AddRow(3, {0, -1, -1, -1});
  SetVariable("&役", "監督");
  AddText("監督");
  AddText("選手権大会", 10, 20);
  AddText("選手");
  AddText("コーチ");
  AddText("マネージャー");
  AddText("&役"); // a variable is never suppressed
  PrintShoujouAll();
  EXPECT_EQ(Pages(), QStringList({"選手権大会監督", "監督選手権大会選手コーチマネージャー監督"}));
}

TEST_F(PrintShoujouTest, VerticalFontsTakeKanjiNumerals) {
  StandardEvents();
  AddRow(0, {0, -1, -1, -1});
  Taikai.Name = "第12回大会";
  AddText("&大会名称", 10, 10, "@ＤＦ太楷書体");
  AddText("第78回", 10, 20, "@ＤＦ太楷書体");
  AddText("七十八", 10, 30, "ＭＳ 明朝");
  AddText("第12回", 10, 40, "ＭＳ 明朝");
  PrintShoujouAll();
  EXPECT_EQ(Pages(), QStringList({"第十二回大会第７８回７８第12回"}));
  const QList<platform::PrintCall> fonts = device.Of("Font");
  ASSERT_FALSE(fonts.isEmpty());
  EXPECT_EQ(fonts.last().text, "ＭＳ 明朝");
  EXPECT_TRUE(std::any_of(fonts.begin(), fonts.end(),
                          [](const auto &f) { return f.text == "@ＤＦ太楷書体"; }));
}

TEST_F(PrintShoujouTest, ItemsThatPrintNothing) {
  StandardEvents();
  AddRow(0, {0, -1, -1, -1});
  SetVariable("&空", "");
  SetVariable("&括弧", "（）");
  AddText("&空");
  AddText("()");
  AddText("&括弧");
  AddText("(）");
  AddText("高さなし", 10, 10, "ＭＳ 明朝", 0);
  AddText("切", 10, 10);
  AddText("表示");
  ShoujouDef.TextOn[5] = false;
  PrintShoujouAll();
  EXPECT_EQ(Pages(), QStringList({"表示"}));
}

TEST_F(PrintShoujouTest, ItemGeometryWeightAndNameLists) {
  StandardEvents();
  AddRow(3, {0, -1, -1, -1});
  AddText("東", 20, 30, "ＭＳ ゴシック", 10, 10, 10, 0);
  ShoujouDef.Text[0].BoldStyle = 700;
  // Names in cells 20 mm wide with 5 mm between, wrapping beyond x = 60.
  AddText("&.選手", 10, 50, "無視", 4, 20, 5, 60);
  ShoujouDef.Text[1].BoldStyle = 400;
  PrintShoujouAll();
  const QList<platform::PrintCall> texts = device.Of("TextOut");
  ASSERT_EQ(texts.size(), 11);
  EXPECT_EQ(texts[0].text, "東");
  EXPECT_EQ(texts[0].n, (QList<double>{200, 300}));
  EXPECT_EQ(texts[0].font.weight, 700);
  EXPECT_EQ(texts[0].font.face, "ＭＳ ゴシック");
  // The lists keep the font of the item before them.
  EXPECT_EQ(texts[1].font.face, "ＭＳ ゴシック");
  // Ｐ１ at 10, Ｐ２ at 35, Ｐ３ at 60, Ｐ４ beyond 60: next line 1.3 × 4 mm lower.
  const auto at = [&](int i) { return texts[i].n; };
  EXPECT_EQ(at(1)[1], 500);
  EXPECT_EQ(at(3)[1], 500);
  EXPECT_EQ(at(5)[1], 500);
  EXPECT_EQ(at(7)[1], 552);
  EXPECT_EQ(at(9)[1], 552);
  EXPECT_LT(at(1)[0], at(3)[0]);
  EXPECT_LT(at(3)[0], at(5)[0]);
  EXPECT_EQ(at(7)[0], at(1)[0]);
  // A name fits its cell at its own pitch: it starts at the cell's left.
  EXPECT_EQ(at(1)[0], 100);
  EXPECT_EQ(at(2)[0], 140);
  EXPECT_EQ(at(3)[0], 350);
}

// A list before any item of its sheet prints in the job's font on every sheet, not in the font of
// the last item of the sheet before.
TEST_F(PrintShoujouTest, AListBeforeTheItemsOfItsSheetPrintsAlikeOnEverySheet) {
  StandardEvents();
  AddRow(3, {0, -1, -1, -1});
  AddText("&.選手", 10, 50, "無視", 4, 20, 5, 200);
  AddText("東", 20, 30, "@ＭＳ 明朝", 10, 10, 10, 0);
  ShoujouDef.Text[1].BoldStyle = 700;
  PlayersOnly = true;
  PrintShoujouAll();
  QSet<int> pages;
  for (const platform::PrintCall &c : device.Of("TextOut")) {
    if (c.text == "東")
      continue;
    pages.insert(c.page);
    EXPECT_EQ(c.font.face, InsatsuFont) << c.page << c.text.toStdString();
    EXPECT_EQ(c.font.weight, 400) << c.page << c.text.toStdString();
  }
  EXPECT_EQ(pages.size(), 5);
}

TEST_F(PrintShoujouTest, ImagesAndOrientationFromTheDefinition) {
  StandardEvents();
  AddRow(0, {0, 1, -1, -1});
  QImage img(20, 10, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(dir.path() + "/枠.png"));
  ShoujouDef.Mark = {TypShoujouMark{5, 6, 40, 20, BasePath + "枠.png"},
                     TypShoujouMark{5, 6, 40, 0, BasePath + "枠.png"},
                     TypShoujouMark{5, 6, 40, 20, BasePath + "ない.png"}};
  ShoujouDef.MarkCount = 3;
  AddText("&選手名単");
  InsatsuHoukou = "HRZ";
  PrintShoujouAll();
  const QList<platform::PrintCall> pictures = device.Of("Picture");
  ASSERT_EQ(pictures.size(), 2); // one per sheet: the zero-height and missing images are skipped
  EXPECT_EQ(pictures[0].page, 1);
  EXPECT_EQ(pictures[1].page, 2);
  EXPECT_EQ(pictures[0].n, (QList<double>{5, 6, 40, 20}));
  // Landscape is set once, before the document opens.
  ASSERT_EQ(device.Of("Orientation").size(), 1);
  EXPECT_EQ(device.Orientation(), platform::kLandscape);
  EXPECT_EQ(device.calls.first().op, "Orientation");

  device.Clear();
  Nyushou[0].Status[0] = "未発行";
  InsatsuHoukou = "VRT";
  PrintShoujouAll();
  EXPECT_EQ(device.Orientation(), platform::kPortrait);
}

TEST_F(PrintShoujouTest, TwelveSheetsAndThePaperPrompt) {
  AddEvent("男子シングルス", "単", {"a,x"});
  for (int i = 0; i < 3; ++i)
    AddRow(0, {0, 0, 0, 0});
  AddText("&選手名単");
  PrintShoujouAll();
  EXPECT_EQ(device.pages(), 12);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(LastMessage(), " 12枚印刷しました");
  EXPECT_EQ(SheetsPerBatch, 9999);

  // Past the batch size each further sheet waits for paper.
  device.Clear();
  device.EndDocument();
  seams.messages.clear();
  for (TypNyushou &r : Nyushou)
    r.Status.fill("未発行");
  int32_t count = 0;
  SheetsPerBatch = 1;
  PrintShoujou(0, 0, count);
  PrintShoujou(0, 1, count);
  PrintShoujou(0, 2, count);
  EXPECT_EQ(count, 3);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, "用紙をセットしてください");
  EXPECT_EQ(seams.messages[0].title, "トワレカ");
}

TEST_F(PrintShoujouTest, PaperCodesOfTheDefinition) {
  const std::pair<const char *, int> cases[] = {{"A3", 8},  {"a3", 8},  {"Ａ３", 8},  {"ａ３", 8},
                                                {"B4", 12}, {"b4", 12}, {"Ｂ４", 12}, {"ｂ４", 12},
                                                {"A4", 9},  {"a4", 9},  {"Ａ４", 9},  {"ａ４", 9},
                                                {"Ａ3", 0}, {"A5", 0},  {"", 0},      {" A4", 0}};
  for (const auto &[paper, code] : cases)
    EXPECT_EQ(ShoujouPaperCode(QString::fromUtf8(paper)), code) << paper;

  device.SetPaperSize(platform::kPaperB4);
  ShoujouDef.Paper = "レター";
  SetShoujouPaper();
  EXPECT_EQ(device.PaperSize(), platform::kPaperB4);
  ShoujouDef.Paper = "ａ３";
  SetShoujouPaper();
  EXPECT_EQ(device.PaperSize(), platform::kPaperA3);
}

TEST_F(PrintShoujouTest, ACancelledDialogPrintsNothingAndChangesNoState) {
  StandardEvents();
  AddRow(0, {0, 1, -1, -1});
  AddText("&選手名単");
  ShoujouDef.Paper = "B4";
  AnswerDialog cancel(false);
  PrinterDialog = &cancel;
  EXPECT_FALSE(RunShoujouPrint());
  EXPECT_EQ(cancel.preset, platform::kLandscape);
  EXPECT_TRUE(device.calls.isEmpty());
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(Nyushou[0].Status, (std::array<QString, 4>{"未発行", "未発行", "未定", "未定"}));

  AnswerDialog ok(true);
  PrinterDialog = &ok;
  EXPECT_TRUE(RunShoujouPrint());
  EXPECT_EQ(device.PaperSize(), platform::kPaperB4);
  EXPECT_EQ(device.pages(), 2);
  EXPECT_EQ(LastMessage(), " 2枚印刷しました");
  EXPECT_EQ(Nyushou[0].Status, (std::array<QString, 4>{"発行済", "発行済", "未定", "未定"}));
}

// Neither a printer that refuses the job nor one whose document cannot be sent at its end (a PDF
// that cannot be kept) issues anything.
TEST_F(PrintShoujouTest, APrinterThatCannotPrintIssuesNothing) {
  for (const bool atEnd : {false, true}) {
    SCOPED_TRACE(atEnd ? "end" : "begin");
    seams.messages.clear();
    Nyushou.clear();
    NyushouCount = 0;
    if (!atEnd) {
      StandardEvents();
      AddText("&選手名単");
    }
    AddRow(0, {0, 1, -1, -1});
    device.available = atEnd;
    device.endFails = atEnd;
    PrintShoujouAll();
    ASSERT_EQ(seams.messages.size(), 1); // the print library's own report, no success message
    EXPECT_EQ(seams.messages[0].text, "プリンタが使用できないため、印刷できません。");
    EXPECT_EQ(Nyushou[0].Status, (std::array<QString, 4>{"未発行", "未発行", "未定", "未定"}));
    EXPECT_EQ(device.documentsSent, 0);
  }
}

// A sheet on which nothing would be drawn takes no page and is not counted: no text of its
// items (an empty expansion, blanks alone, items switched off) and no picture that is there. Its
// place is issued all the same, as a place that prints no sheet; a batch that draws nothing at
// all opens no job and says that nothing was printed.
TEST_F(PrintShoujouTest, SheetsThatDrawNothingTakeNoPage) {
  StandardEvents();
  QImage img(20, 10, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(dir.path() + "/枠.png"));
  AddRow(0, {0, -1, -1, -1});
  Nyushou[0].Status[1] = "未発行"; // due by a click, without a winner: its names are empty
  AddText("&選手名単");
  AddText("　 ", 10, 20);
  AddText("&.選手", 10, 30); // a division list of a team: none on a singles certificate
  const TypShoujouMark missing{5, 6, 40, 20, BasePath + "ない.png"};
  const TypShoujouMark frame{5, 6, 40, 20, BasePath + "枠.png"};
  ShoujouDef.Mark = {missing};
  ShoujouDef.MarkCount = 1;
  PrintShoujouAll();
  EXPECT_EQ(device.pages(), 1);
  EXPECT_EQ(Pages(), QStringList({"山田"}));
  EXPECT_EQ(device.documentsSent, 1);
  EXPECT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(LastMessage(), " 1枚印刷しました");
  EXPECT_EQ(Nyushou[0].Status, (std::array<QString, 4>{"発行済", "発行済", "未定", "未定"}));

  struct Case {
    const char *what;
    bool nameOn;
    QList<TypShoujouMark> marks;
    int pages;
  } const cases[] = {
      {"items off, missing picture", false, {missing}, 0},
      {"items off, no picture", false, {}, 0},
      {"a picture alone", false, {frame}, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    device.Clear();
    device.EndDocument();
    const int sentBefore = device.documentsSent;
    seams.messages.clear();
    Nyushou[0].Status[0] = Nyushou[0].Status[1] = "未発行";
    ShoujouDef.TextOn[0] = c.nameOn;
    ShoujouDef.Mark = c.marks;
    ShoujouDef.MarkCount = int32_t(c.marks.size());
    PrintShoujouAll();
    EXPECT_EQ(Pages().size(), c.pages);
    EXPECT_EQ(device.Of("Picture").size(), c.pages);
    EXPECT_EQ(device.documentsSent - sentBefore, c.pages > 0 ? 1 : 0);
    if (c.pages == 0)
      EXPECT_TRUE(device.calls.isEmpty());
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(LastMessage(), c.pages > 0 ? QStringLiteral(" %1枚印刷しました").arg(c.pages)
                                         : QStringLiteral("印刷できるものがありませんでした"));
    EXPECT_EQ(Nyushou[0].Status, (std::array<QString, 4>{"発行済", "発行済", "未定", "未定"}));
  }
}

// Whether a place is issued follows its own sheets, never the other places of the batch: a place
// whose sheets show nothing is issued in a batch that prints nothing as in one that prints. A job
// that the printer or its PDF file does not take leaves every place as it was.
TEST_F(PrintShoujouTest, TheStatesAfterABatchThatPrintsSomeOrNothing) {
  StandardEvents();
  AddRow(0, {0, 1, -1, -1});
  Nyushou[0].Status[1] = "発行済"; // printed before: left as it is
  AddRow(1, {0, -1, -1, -1});      // a pair, of which member 3 is chosen: no sheet
  MemberSelect = 3;
  AddText("&選手名単");
  const QString pdf = dir.path() + "/賞状.pdf";
  ASSERT_TRUE(QDir().mkdir(pdf)); // a folder under the PDF's name: the file cannot be kept
  platform::QtPrintDevice pdfDevice(pdf);

  using States = std::array<QString, 4>;
  const States singlesBefore{"未発行", "発行済", "未定", "未定"};
  const States pairBefore{"未発行", "未定", "未定", "未定"};
  const States singlesIssued{"発行済", "発行済", "未定", "未定"};
  const States pairIssued{"発行済", "未定", "未定", "未定"};
  enum class To { Printer, NoPrinter, Pdf };
  struct Case {
    const char *what;
    bool nameOn; // the singles sheet shows its name; otherwise every sheet is blank
    To to;
    QStringList messages;
    States singles, pair;
  };
  const QList<Case> cases = {
      {"every sheet blank",
       false,
       To::Printer,
       {"印刷できるものがありませんでした"},
       singlesIssued,
       pairIssued},
      // No job is opened, so no printer is needed.
      {"every sheet blank, no printer",
       false,
       To::NoPrinter,
       {"印刷できるものがありませんでした"},
       singlesIssued,
       pairIssued},
      {"some sheets print", true, To::Printer, {" 1枚印刷しました"}, singlesIssued, pairIssued},
      {"the printer fails",
       true,
       To::NoPrinter,
       {"プリンタが使用できないため、印刷できません。"},
       singlesBefore,
       pairBefore},
      {"the PDF cannot be written",
       true,
       To::Pdf,
       {pdf + "\nに書き込めませんでした"},
       singlesBefore,
       pairBefore},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    device.Clear();
    seams.messages.clear();
    Nyushou[0].Status = singlesBefore;
    Nyushou[1].Status = pairBefore;
    ShoujouDef.TextOn[0] = c.nameOn;
    device.available = c.to != To::NoPrinter;
    SetPrintDevice(c.to == To::Pdf ? static_cast<platform::PrintDevice *>(&pdfDevice) : &device);
    PrintShoujouAll();
    SetPrintDevice(&device);
    QStringList said;
    for (const platform::Message &m : seams.messages)
      said.append(m.text);
    EXPECT_EQ(said, c.messages);
    EXPECT_EQ(Nyushou[0].Status, c.singles);
    EXPECT_EQ(Nyushou[1].Status, c.pair);
    if (!c.nameOn)
      EXPECT_TRUE(device.calls.isEmpty());
    if (c.to == To::Printer && c.nameOn)
      EXPECT_EQ(Pages(), QStringList({"山田"}));
  }
  EXPECT_TRUE(QFileInfo(pdf).isDir());
}

// A picture that is there but holds nothing that prints shows nothing, so a sheet with nothing
// else on it takes no page; the file is named all the same: after the job, or, when no sheet
// printed, before saying so.
TEST_F(PrintShoujouTest, ASheetWhoseOnlyPictureDoesNotPrintTakesNoPage) {
  StandardEvents();
  QFile bad(dir.path() + "/枠.png");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a picture");
  bad.close();
  ShoujouDef.Mark = {TypShoujouMark{5, 6, 40, 20, BasePath + "枠.png"}};
  ShoujouDef.MarkCount = 1;
  AddRow(0, {0, -1, -1, -1});
  AddText("&選手名単");
  const QString named = bad.fileName() + "（読めない形式）\nを印刷できませんでした";

  struct Case {
    const char *what;
    bool nameOn;
    QStringList pages;
    QStringList messages;
  };
  const QList<Case> cases = {
      {"the picture alone", false, {}, {named, "印刷できるものがありませんでした"}},
      // The sheet of 準優勝 has no names: its picture alone does not give it a page.
      {"beside a printed sheet", true, {"山田"}, {named, " 1枚印刷しました"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    device.Clear();
    device.EndDocument();
    seams.messages.clear();
    Nyushou[0].Status[0] = Nyushou[0].Status[1] = "未発行";
    ShoujouDef.TextOn[0] = c.nameOn;
    PrintShoujouAll();
    EXPECT_EQ(Pages(), c.pages);
    EXPECT_EQ(device.pages(), c.pages.size());
    EXPECT_TRUE(device.Of("Picture").isEmpty());
    if (c.pages.isEmpty())
      EXPECT_TRUE(device.calls.isEmpty());
    QStringList said;
    for (const platform::Message &m : seams.messages)
      said.append(m.text);
    EXPECT_EQ(said, c.messages);
    EXPECT_EQ(Nyushou[0].Status, (std::array<QString, 4>{"発行済", "発行済", "未定", "未定"}));
  }
}

// A mark line without a file name draws nothing and says nothing; the pictures it names print.
TEST_F(PrintShoujouTest, AMarkThatNamesNoFileIsSkippedInSilence) {
  StandardEvents();
  AddRow(0, {0, -1, -1, -1});
  QImage img(20, 10, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(dir.path() + "/枠.png"));
  testing_seams::WriteCp932(dir.path(), "賞状枠.cfg",
                            {"* トワレカシステム", "枠", "マーク=1,2,30,40", "マーク=1,2,30,40,",
                             "マーク=5,6,40,20,枠.png", "文字列=10,10,5,5,5,0,&選手名単"});
  EnumShoujouCfg();
  Taikai.Shoujou = "枠";
  ASSERT_TRUE(LoadShoujouCfg());
  PrintShoujouAll();
  const QList<platform::PrintCall> pictures = device.Of("Picture");
  ASSERT_EQ(pictures.size(), 1);
  EXPECT_EQ(pictures[0].text, BasePath + "枠.png");
  EXPECT_EQ(Pages(), QStringList({"山田"}));
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(LastMessage(), " 1枚印刷しました");
}

// A weight beyond 16 bits is not wrapped round into another: past the heaviest it stays the
// heaviest, below the lightest the lightest.
TEST_F(PrintShoujouTest, WeightsBeyondSixteenBitsAreNotWrapped) {
  StandardEvents();
  AddRow(0, {0, -1, -1, -1});
  AddText("重");
  AddText("軽", 10, 20);
  AddText("並", 10, 30);
  ShoujouDef.Text[0].BoldStyle = 40000;
  ShoujouDef.Text[1].BoldStyle = -40000;
  ShoujouDef.Text[2].BoldStyle = 700;
  PrintShoujouAll();
  const QList<platform::PrintCall> texts = device.Of("TextOut");
  ASSERT_EQ(texts.size(), 3);
  EXPECT_GE(texts[0].font.weight, 1000);
  EXPECT_LE(texts[1].font.weight, 0);
  EXPECT_EQ(texts[2].font.weight, 700);
}

} // namespace
