// The print job, text, placement, pictures and lines as they reach the device.
#include "print_library/PrintLib.h"
#include "common/TestSeams.h"
#include "common/WriteFailure.h"
#include "platform/FileService.h"
#include "platform/RecordingPrintDevice.h"
#include "platform/TextUtil.h"
#include "print_library/Gaiji.h"
#include "print_library/PrintStyle.h"
#include "print_library/PrinterFonts.h"
#include "shared/dModPrint.h"
#include "shared/dModPrintStyle.h"
#include "shared/dModTaikai.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>

using platform::PrintCall;
using platform::RecordingPrintDevice;
using testing_seams::CopyFixture;
using testing_seams::FixturePath;

namespace {

class PrintLib : public ::testing::Test {
protected:
  void SetUp() override {
    dModPrint::reset();
    BasePath = dir.path() + "/";
    InsatsuFont = QStringLiteral("ＭＳ 明朝");
    SetPrintDevice(&dev);
    MojiTemplateExpander = nullptr;
  }
  void TearDown() override {
    SetPrintDevice(nullptr);
    MojiTemplateExpander = nullptr;
  }

  // x positions of the drawn characters, in mm.
  QList<double> Xs() const {
    QList<double> xs;
    for (const PrintCall &c : dev.Of("TextOut"))
      xs.append(c.n[0] / dev.PixelsPerMM());
    return xs;
  }
  // In the folder: bad.png (no picture), folder.png (a folder), pipe.png (a FIFO) and ok.png.
  void MakePictureFiles() {
    QFile bad(dir.filePath("bad.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe.png")).constData(), 0600), 0);
    ASSERT_TRUE(QImage(10, 10, QImage::Format_RGB32).save(dir.filePath("ok.png")));
  }
  static void ExpectNear(const QList<double> &got, const QList<double> &want) {
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], want[i], 0.051) << "character " << i;
  }

  QTemporaryDir dir;
  RecordingPrintDevice dev{10.0f};
  TestSeams seams;
};

} // namespace

// --- job ---

TEST_F(PrintLib, AJobWithoutOutputSendsNoDocument) {
  InsatsuStart();
  InsatsuEnd();
  EXPECT_TRUE(dev.calls.isEmpty());
  EXPECT_EQ(dev.documentsSent, 0);
}

TEST_F(PrintLib, NewPageFirstLeavesAnEmptyFirstPage) {
  InsatsuStart();
  NewPage();
  PrintString(10, 10, 5, 5, 5, "あ");
  InsatsuEnd();
  EXPECT_EQ(dev.documentsSent, 1);
  EXPECT_EQ(dev.pages(), 2);
  ASSERT_EQ(dev.Of("TextOut").size(), 1);
  EXPECT_EQ(dev.Of("TextOut")[0].page, 2);
  // Page 1 got its blanks only; the new page starts with one as well.
  int blanksOnPage1 = 0, blanksOnPage2 = 0;
  for (const PrintCall &c : dev.Of("Blank"))
    (c.page == 1 ? blanksOnPage1 : blanksOnPage2)++;
  EXPECT_EQ(blanksOnPage1, 2);
  EXPECT_EQ(blanksOnPage2, 1);
}

TEST_F(PrintLib, OutputBeforeAnyJobDrawsNothingButOpensAndLoadsComposites) {
  CopyFixture("print_library/外字定義.txt", dir.path());
  PrintLine(0, 0, 10, 10);
  PrintString(0, 0, 5, 5, 5, "髙");
  EXPECT_TRUE(dev.calls.isEmpty());
  EXPECT_TRUE(DocStarted);
  EXPECT_EQ(GaijiCount, 5);
  InsatsuStart();
  EXPECT_FALSE(DocStarted);
  PrintLine(0, 0, 10, 10);
  EXPECT_EQ(dev.Of("Line").size(), 1);
}

TEST_F(PrintLib, EachJobStartsFromThePrintFontAndBlack) {
  {
    const PrintStyleScope job(JobPrintStyle());
    InsatsuStart();
    SetColor(255, 0, 0);
    SetFont("ＭＳ ゴシック");
    BoldStyle = 2; // a bold text item last
    InsatsuEnd();
  }
  SetFont("HG OTF 行書"); // before the job: replaced when it begins
  InsatsuStart();
  EXPECT_EQ(CurFontName, QStringLiteral("ＭＳ 明朝"));
  EXPECT_FALSE(OtfFont);
  EXPECT_EQ(CurColor, 0);
  PrintLine(0, 0, 1, 1);
  EXPECT_EQ(dev.Of("Line").last().color, 0);
  PrintString(0, 0, 5, 5, 5, "あ");
  EXPECT_EQ(dev.Of("Font").last().font.weight, 400);
}

// A scope gives back face, weight, colour and line width however it is left, nested or not, and
// tells the device only what differs.
TEST_F(PrintLib, AStyleScopePutsBackWhatItsRunSet) {
  InsatsuStart();
  SetColor(0, 0, 128);
  SetLineWidth(0.5f);
  SetFont("ＭＳ ゴシック");
  FontWeight = 500;
  const TypPrintStyle before = CurrentPrintStyle();
  const auto run = [](bool early) {
    const PrintStyleScope scope;
    SetFont("HG OTF 行書");
    BoldStyle = 900;
    SetColor(255, 0, 0);
    {
      const PrintStyleScope inner(JobPrintStyle());
      EXPECT_EQ(CurFontName, QStringLiteral("ＭＳ 明朝"));
      EXPECT_EQ(FontWeight, 400);
      EXPECT_EQ(BoldStyle, 0);
      EXPECT_EQ(CurColor, 0);
      EXPECT_EQ(DrawWidthPx, 1);
      SetLineWidth(2);
    }
    EXPECT_EQ(CurColor, 255);
    EXPECT_TRUE(OtfFont);
    if (early)
      return;
    throw std::runtime_error("a fault in the middle of a run");
  };
  run(true);
  EXPECT_EQ(CurrentPrintStyle(), before);
  EXPECT_FALSE(OtfFont);
  EXPECT_THROW(run(false), std::runtime_error);
  EXPECT_EQ(CurrentPrintStyle(), before);

  PrintLine(0, 0, 1, 1);
  PrintString(0, 0, 5, 5, 5, "あ");
  EXPECT_EQ(dev.Of("Line").last().color, 128 * 65536);
  EXPECT_EQ(dev.Of("Line").last().width, DrawWidthPx);
  EXPECT_EQ(dev.Of("Font").last().font.face, QStringLiteral("ＭＳ ゴシック"));
  EXPECT_EQ(dev.Of("Font").last().font.weight, 500);

  // A run that changes nothing sends nothing.
  const qsizetype calls = dev.calls.size();
  {
    const PrintStyleScope scope;
    BoldStyle = 2;
  }
  EXPECT_EQ(dev.calls.size(), calls);
  InsatsuEnd();
}

TEST_F(PrintLib, NoPrinterGivesAMessageAndNoOutput) {
  dev.available = false;
  InsatsuStart();
  PrintString(10, 10, 5, 5, 5, "あい");
  PrintLine(0, 0, 10, 10);
  NewPage();
  InsatsuEnd();
  EXPECT_TRUE(dev.Of("TextOut").isEmpty());
  EXPECT_TRUE(dev.Of("Line").isEmpty());
  EXPECT_EQ(dev.documentsSent, 0);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::Exclamation);

  // No device at all is the same; a later job with a printer prints again.
  SetPrintDevice(nullptr);
  InsatsuStart();
  PrintLine(0, 0, 1, 1);
  InsatsuEnd();
  EXPECT_EQ(seams.messages.size(), 2);
  SetPrintDevice(&dev);
  dev.available = true;
  InsatsuStart();
  PrintLine(0, 0, 1, 1);
  InsatsuEnd();
  EXPECT_EQ(dev.Of("Line").size(), 1);
  EXPECT_EQ(dev.documentsSent, 1);
}

TEST_F(PrintLib, LineWidthColourAndRectangles) {
  InsatsuStart();
  SetLineWidth(0);
  SetLineWidth(-1);
  EXPECT_TRUE(dev.Of("DrawWidth").isEmpty());
  SetLineWidth(0.01f); // below half a pixel: still one pixel
  SetLineWidth(0.25f); // 2.5 px: halves go to even
  SetLineWidth(0.35f); // 3.5 px
  ASSERT_EQ(dev.Of("DrawWidth").size(), 3);
  EXPECT_EQ(dev.Of("DrawWidth")[0].n[0], 1);
  EXPECT_EQ(dev.Of("DrawWidth")[1].n[0], 2);
  EXPECT_EQ(dev.Of("DrawWidth")[2].n[0], 4);
  SetLineWidth(0.8f);
  SetColor(255, 0, 0);
  PrintRect(50, 40, 10, 20); // corners in any order
  SetColor(0, 0, 255);
  PrintLine(1, 2, 3, 4);
  const auto lines = dev.Of("Line");
  ASSERT_EQ(lines.size(), 5);
  const QList<QList<double>> want = {
      {50, 40, 50, 20}, {50, 20, 10, 20}, {10, 20, 10, 40}, {10, 40, 50, 40}, {1, 2, 3, 4}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(lines[i].n, want[i]) << i;
    EXPECT_EQ(lines[i].width, 8);
    EXPECT_EQ(lines[i].color, i < 4 ? 255 : 255 * 65536);
  }
}

// --- text ---

TEST_F(PrintLib, CharactersAtPitchWithHalfPitchForHalfWidthAndBlanksSkipped) {
  InsatsuStart();
  PrintString(10, 20, 5, 4, 6, "あA い　う");
  EXPECT_EQ(dev.Texts(), QStringList({"あ", "A", "い", "う"}));
  ExpectNear(Xs(), {10, 16, 22, 34});
  for (const PrintCall &c : dev.Of("TextOut"))
    EXPECT_EQ(c.n[1], 200);
  // One font for the whole string: character height, half the width, weight 400.
  const auto fonts = dev.Of("Font");
  ASSERT_EQ(fonts.size(), 1);
  EXPECT_EQ(fonts[0].font, (platform::DeviceFont{-50, 20, 400, "ＭＳ 明朝"}));
  // Pitch 0 draws every character at one place; an empty text still makes a font.
  dev.Clear();
  PrintString(10, 20, 5, 4, 0, "あい");
  PrintString(10, 20, 5, 4, 5, "");
  ExpectNear(Xs(), {10, 10});
  EXPECT_EQ(dev.Of("Font").size(), 2);
}

TEST_F(PrintLib, DevicePixelsRoundHalfToEven) {
  RecordingPrintDevice fine(4.0f);
  SetPrintDevice(&fine);
  InsatsuStart();
  PrintString(0.625f, 0.875f, 1.125f, 0.625f, 0, "あ"); // 2.5, 3.5, 4.5 px, width 1.25 px
  const auto out = fine.Of("TextOut");
  ASSERT_EQ(out.size(), 1);
  EXPECT_EQ(out[0].n, (QList<double>{2, 4}));
  EXPECT_EQ(fine.Of("Font")[0].font.height, -4);
  EXPECT_EQ(fine.Of("Font")[0].font.width, 1);
}

TEST_F(PrintLib, CharacterHeightsBeyondAnyDeviceSizeStopAtTheLargestFont) {
  InsatsuStart();
  PrintString(10, 10, -1e30f, 5, 5, "あ"); // a region drawn upside down far off the paper
  PrintString(10, 10, 1e30f, 5, 5, "い");
  const auto fonts = dev.Of("Font");
  ASSERT_EQ(fonts.size(), 2);
  EXPECT_EQ(fonts[0].font.height, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(fonts[1].font.height, -std::numeric_limits<int32_t>::max());
}

TEST_F(PrintLib, BoldOtfAndLongFaceNames) {
  InsatsuStart();
  BoldStyle = 2;
  SetFont("ＨＧ教科書体 otf");
  EXPECT_TRUE(OtfFont);
  PrintString(0, 0, 5, 4, 5, "あ");
  auto f = dev.Of("Font").last().font;
  EXPECT_EQ(f.weight, 700);
  EXPECT_EQ(f.width, 40); // twice the width for OTF faces
  BoldStyle = 1;
  FontWeight = 300;
  SetFont(QString(20, QChar(u'明'))); // 40 bytes: the device record holds 31
  PrintString(0, 0, 5, 4, 5, "あ");
  f = dev.Of("Font").last().font;
  EXPECT_EQ(f.weight, 300);
  EXPECT_EQ(f.face, QString(15, QChar(u'明')));
  // A vertical face goes to the device as named.
  SetFont("@ＭＳ 明朝");
  PrintString(0, 0, 5, 4, 5, "あい");
  EXPECT_EQ(dev.Of("Font").last().font.face, QStringLiteral("@ＭＳ 明朝"));
  EXPECT_EQ(dev.Of("TextOut").last().n[0], 50);
}

TEST_F(PrintLib, CompositeTableFromItsFile) {
  ReadGaijiTeigi(FixturePath("print_library/外字定義.txt"));
  // Malformed lines (too few fields, empty, negative count) are left out.
  ASSERT_EQ(GaijiCount, 5);
  EXPECT_EQ(Gaiji[0].Moji, QStringLiteral("髙"));
  ASSERT_EQ(Gaiji[0].Parts.size(), 2);
  EXPECT_EQ(Gaiji[0].Parts[1].X, 50);
  EXPECT_EQ(Gaiji[0].Parts[1].Moji, QStringLiteral("口"));
  EXPECT_EQ(Gaiji[1].Moji, QStringLiteral("Ⅰ"));
  EXPECT_EQ(Gaiji[1].PartCount, 0);
  // Leading numbers: " 10x" 10, "abc" 0, " 50 " 50, "100.5" to even 100.
  const TypGaijiPart &p = Gaiji[4].Parts[0];
  EXPECT_EQ(QList<int>({p.X, p.Y, p.W, p.H}), QList<int>({10, 0, 50, 100}));
  EXPECT_EQ(FindGaiji("髙"), 0);
  EXPECT_EQ(FindGaiji("A"), -1);

  EXPECT_EQ(platform::LeadingNumber("  -1.5e3"), -1.5);
  EXPECT_EQ(platform::LeadingNumber("+"), 0);

  ReadGaijiTeigi(dir.filePath("none.txt"));
  EXPECT_EQ(GaijiCount, 0);
}

// A table of many lines: each character is found at its first line, the last one too.
TEST_F(PrintLib, CompositeTableOfManyLinesFindsEachCharacterAtItsFirstLine) {
  QStringList lines;
  for (int i = 0; i < 60000; ++i)
    lines << QStringLiteral("x%1,0").arg(i);
  lines << QStringLiteral("髙,1,0,0,50,100,高") << QStringLiteral("髙,0");
  ASSERT_TRUE(platform::WriteLines(dir.filePath("big.txt"), lines));
  ReadGaijiTeigi(dir.filePath("big.txt"));
  ASSERT_EQ(GaijiCount, 60002);
  EXPECT_EQ(FindGaiji("x0"), 0);
  EXPECT_EQ(FindGaiji("x59999"), 59999);
  EXPECT_EQ(FindGaiji("髙"), 60000);
  EXPECT_EQ(FindGaiji("x60000"), -1);
  // A table read again holds only its own lines.
  ReadGaijiTeigi(FixturePath("print_library/外字定義.txt"));
  EXPECT_EQ(FindGaiji("x0"), -1);
  EXPECT_EQ(FindGaiji("髙"), 0);
}

TEST_F(PrintLib, CompositeCharactersDrawTheirPartsInTheCell) {
  CopyFixture("print_library/外字定義.txt", dir.path());
  InsatsuStart();
  PrintString(10, 20, 6, 4, 5, "あ髙ⅠABｱ");
  // 髙: two halves of the cell; Ⅰ: nothing, but it advances; "AB" is no key.
  EXPECT_EQ(dev.Texts(), QStringList({"あ", "十", "口", "A", "B", "ア"}));
  ExpectNear(Xs(), {10, 15, 17, 25, 27.5, 30 + 0.4});
  const auto out = dev.Of("TextOut");
  EXPECT_EQ(out[1].font.width, 10); // half of a 4 mm cell: 2 mm, half of it in px
  EXPECT_EQ(out[1].font.height, -60);
  EXPECT_EQ(out[3].font, out[0].font); // the text font is made again after a composite
  EXPECT_EQ(out[5].font.width, 10);    // ｱ: 50 % of the cell width
  // One font for the string, one per part, and one to restore after each composite (Ⅰ too).
  EXPECT_EQ(dev.Of("Font").size(), 1 + (2 + 1) + (0 + 1) + (1 + 1));
}

// On a vertical face a composite turns with its cell like any full-width character: the part
// at the top of the upright character stands at the left of the cell, the part at its left at
// the bottom, and each part's height runs along the line. Turned to read, the sample's 土 over
// 口 is 吉 again, not 吐, and 魚 beside 花 stays in that order.
TEST_F(PrintLib, OnAVerticalFaceACompositeTurnsWithItsCell) {
  QFile::copy(QStringLiteral(TOWAREKA_EXAMPLES "/suite/外字定義.txt"),
              dir.filePath("外字定義.txt"));
  struct Part {
    QString text;
    double x, y;       // px, at 10 px a mm
    int height, width; // of the part's font
  };
  struct Case {
    QString face;
    QString composite;
    QList<Part> parts;
  };
  // The cell is at (10, 20) mm, 8 mm high and 6 mm wide.
  const QList<Case> cases = {
      {"ＭＳ 明朝", QString(QChar(0xE000)), {{"土", 100, 200, -40, 30}, {"口", 100, 240, -40, 30}}},
      {"@ＭＳ 明朝",
       QString(QChar(0xE000)),
       {{"土", 100, 200, -80, 15}, {"口", 130, 200, -80, 15}}},
      {"ＭＳ 明朝", QString(QChar(0xE001)), {{"魚", 100, 200, -80, 15}, {"花", 130, 200, -80, 15}}},
      {"@ＭＳ 明朝",
       QString(QChar(0xE001)),
       {{"魚", 100, 240, -40, 30}, {"花", 100, 200, -40, 30}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE((c.face + c.parts[0].text).toStdString());
    dev.Clear();
    InsatsuStart();
    SetFont(c.face);
    PrintString(10, 20, 8, 6, 6, c.composite + QStringLiteral("木"));
    const auto out = dev.Of("TextOut");
    ASSERT_EQ(out.size(), 3);
    for (qsizetype i = 0; i < 2; ++i) {
      EXPECT_EQ(out[i].text, c.parts[i].text);
      EXPECT_EQ(out[i].n[0], c.parts[i].x) << i;
      EXPECT_EQ(out[i].n[1], c.parts[i].y) << i;
      EXPECT_EQ(out[i].font.height, c.parts[i].height) << i;
      EXPECT_EQ(out[i].font.width, c.parts[i].width) << i;
      EXPECT_EQ(out[i].font.face, c.face);
    }
    // The next character follows in the next cell, in the text font.
    EXPECT_EQ(out[2].n[0], 160);
    EXPECT_EQ(out[2].font.height, -80);
    EXPECT_EQ(out[2].font.width, 30);
    InsatsuEnd();
  }
}

// A composite table that is there but cannot be read is said when the job opens; the job prints
// on, its characters as they are.
TEST_F(PrintLib, ACompositeTableThatCannotBeReadIsSaid) {
  const QString table = CopyFixture("print_library/外字定義.txt", dir.path());
  ASSERT_TRUE(testing_seams::MakeUnreadable(table));
  const std::optional<QString> said = testing_seams::InChildWithoutPrivileges([this] {
    TestSeams child;
    InsatsuStart();
    PrintString(10, 20, 6, 4, 5, "あ髙");
    InsatsuEnd();
    QStringList texts{dev.Texts().join(u' '), QString::number(dev.documentsSent)};
    for (const auto &m : child.messages)
      texts << m.title + u'|' + m.text;
    return texts.join(u'\n');
  });
  ASSERT_TRUE(said.has_value());
  EXPECT_EQ(*said, "あ 髙\n1\n印刷|外字定義ファイルを読み込めません\n" + table);
}

// Part offsets and sizes come from the file: at the ends of their range a part on a vertical face
// still lands at the far side of its cell, where the same part stands on an upright face, and
// does not come round to the other side.
TEST_F(PrintLib, CompositePartsAtTheEndsOfTheRangeStayOnTheirSide) {
  testing_seams::WriteCp932(
      dir.path(), "外字定義.txt",
      {"髙,1,-3000000000,3000000000,0,100,十", "﨑,1,0,-3000000000,-3000000000,100,山"});
  InsatsuStart();
  SetFont("@ＭＳ 明朝");
  PrintString(10, 20, 20, 20, 20, "髙﨑");
  SetFont("ＭＳ 明朝");
  PrintString(10, 20, 20, 20, 20, "髙﨑");
  const auto out = dev.Of("TextOut");
  ASSERT_EQ(out.size(), 4);
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  // Far to the left of the upright cell is far below the vertical one; a width far below
  // nothing moves the part down there as well.
  EXPECT_EQ(out[0].n, (QList<double>{kMax, kMax}));
  EXPECT_EQ(out[1].n, (QList<double>{kMin, kMax}));
  EXPECT_EQ(out[2].n, (QList<double>{kMin, kMax}));
  EXPECT_EQ(out[3].n, (QList<double>{300, kMin}));
}

// --- placement ---

struct Placement {
  const char *name;
  float x, width, pitch, right;
  const char *text;
  QList<double> xs; // where the characters start
  int fontWidthPx;  // half the character width, in px
};

TEST_F(PrintLib, PrintMojiPlacesTexts) {
  const double third = 35.0 / 3;
  const QList<Placement> cases = {
      {"spread", 10, 5, 0, 50, "あいうえ", {10, 10 + third, 10 + 2 * third, 45}, 25},
      {"pitch that fits", 10, 5, 8, 50, "あいうえ", {10, 18, 26, 34}, 25},
      // Whatever the width of the last character, it ends at the right edge.
      {"spread half-width", 10, 5, 0, 50, "ABCD", {10, 22.5, 35, 47.5}, 25},
      {"spread, half-width last", 15, 4, 0, 35, "甲0", {15, 33}, 20},
      {"spread, full-width last", 15, 4, 0, 35, "0甲", {15, 31}, 20},
      {"narrowed", 0, 5, 0, 20, "あいうえおか", {0, 10. / 3, 20. / 3, 10, 40. / 3, 50. / 3}, 17},
      {"narrowed at pitch",
       0,
       5,
       5,
       20,
       "あいうえおか",
       {0, 10. / 3, 20. / 3, 10, 40. / 3, 50. / 3},
       17},
      {"one character centred", 10, 6, 0, 30, "あ", {17}, 30},
      {"right-aligned", -15, 5, 5, 100, "あいうえ", {80, 85, 90, 95}, 25},
      {"no right edge, pitch 0", 10, 4, 0, 0, "あい", {10, 14}, 20},
      {"no right edge, no width", 10, 0, 0, 0, "あい", {10, 16}, 30},
      // A negative x with pitch 0 stays in its box: spread from -x to the right edge.
      {"right-aligned spread",
       -15,
       5,
       0,
       100,
       "あいうえ",
       {15, 15 + 80. / 3, 15 + 160. / 3, 95},
       25},
      {"right-aligned narrowed",
       -90,
       5,
       0,
       100,
       "あいうえおか",
       {90, 90 + 5. / 3, 90 + 10. / 3, 95, 90 + 20. / 3, 90 + 25. / 3},
       8},
      {"right-aligned one character", -15, 6, 0, 100, "あ", {94}, 30},
  };
  for (const Placement &c : cases) {
    SCOPED_TRACE(c.name);
    dev.Clear();
    InsatsuStart();
    PrintMoji(c.x, 20, 6, c.width, c.pitch, c.right, QString::fromUtf8(c.text), "");
    ExpectNear(Xs(), c.xs);
    EXPECT_EQ(dev.Of("Font").value(0).font.width, c.fontWidthPx);
    InsatsuEnd();
  }
}

TEST_F(PrintLib, PrintMojiCenterCentresTheNominalExtent) {
  InsatsuStart();
  PrintMojiCenter(50, 10, 5, 5, 5, "あいう");
  ExpectNear(Xs(), {42.5, 47.5, 52.5});
}

TEST_F(PrintLib, TextItems) {
  QImage(10, 20, QImage::Format_RGB32).save(dir.filePath("tall.png"));
  MojiTemplateExpander = [](const QString &t) {
    return t == QStringLiteral("&空") ? QString() : t.startsWith(u'&') ? t.mid(1) : t;
  };
  InsatsuStart();
  TypMojiItem item;
  item.Y = 30;
  item.Height = 5;
  item.Width = 5;
  item.Pitch = 0;

  item.Text = "&空"; // expands to nothing: nothing printed
  PrintMojiItem(item);
  EXPECT_TRUE(dev.calls.isEmpty());

  item.X = 12;
  item.Height = 20;
  item.Text = "&IMG:" + dir.filePath("tall.png");
  PrintMojiItem(item);
  const auto pics = dev.Of("Picture");
  ASSERT_EQ(pics.size(), 1);
  EXPECT_EQ(pics[0].n, (QList<double>{12, 30, 10, 20}));

  // A name written with Windows separators and another letter case finds its picture.
  QDir(dir.path()).mkdir("Pics");
  QImage(20, 10, QImage::Format_RGB32).save(dir.filePath("Pics/wide.png"));
  item.Text = "IMG:" + dir.path() + "\\pics\\WIDE.png";
  PrintMojiItem(item);
  ASSERT_EQ(dev.Of("Picture").size(), 2);
  EXPECT_EQ(dev.Of("Picture")[1].n, (QList<double>{12, 30, 40, 20}));

  item.Height = 5;
  item.Text = "img:x"; // lower case is text
  item.Font = "ＭＳ ゴシック";
  item.BoldStyle = 2;
  PrintMojiItem(item);
  EXPECT_EQ(dev.Texts(), QStringList({"i", "m", "g", ":", "x"}));
  EXPECT_EQ(CurFontName, QStringLiteral("ＭＳ ゴシック"));
  EXPECT_EQ(BoldStyle, 2);
  EXPECT_EQ(dev.Of("Font").last().font.weight, 700);

  // Negative pitch: centred between start and right, shrunk to fit.
  dev.Clear();
  item.X = 10;
  item.Right = 30;
  item.Pitch = -5;
  item.Text = "あいうえおか";
  PrintMojiItem(item);
  ExpectNear(Xs(), {10, 10 + 10. / 3, 10 + 20. / 3, 20, 10 + 40. / 3, 10 + 50. / 3});
  // A text that fits is not enlarged.
  dev.Clear();
  item.Text = "あい";
  PrintMojiItem(item);
  ExpectNear(Xs(), {15, 20});

  // Negative X with pitch 0 stays in its box.
  dev.Clear();
  item.X = -15;
  item.Right = 100;
  item.Pitch = 0;
  item.Text = "あいうえ";
  PrintMojiItem(item);
  ExpectNear(Xs(), {15, 15 + 80. / 3, 15 + 160. / 3, 95});
  // With a pitch it is right-aligned at it.
  dev.Clear();
  item.Pitch = 5;
  PrintMojiItem(item);
  ExpectNear(Xs(), {80, 85, 90, 95});
}

TEST_F(PrintLib, BlockLinesOneBelowTheOther) {
  TypMojiBlock block;
  block.X = 10;
  block.Y = 40;
  block.Height = 5;
  block.Width = 5;
  block.Pitch = 5;
  block.LinePitch = 6;
  block.Font = "ＭＳ ゴシック";
  block.LineCount = 3;
  block.Lines = {"あ", "い", "う"};
  InsatsuStart();
  PrintMojiBlock(block);
  QList<double> ys;
  for (const PrintCall &c : dev.Of("TextOut"))
    ys.append(c.n[1]);
  EXPECT_EQ(ys, (QList<double>{400, 460, 520}));
  EXPECT_EQ(CurFontName, QStringLiteral("ＭＳ ゴシック"));
  // A count larger than its lines reads no further.
  dev.Clear();
  block.LineCount = 5;
  PrintMojiBlock(block);
  EXPECT_EQ(dev.Of("TextOut").size(), 3);
}

// --- pictures ---

TEST_F(PrintLib, PicturesFitTheirBoxKeepingTheirAspect) {
  QImage(10, 10, QImage::Format_RGB32).save(dir.filePath("square.png"));
  QImage(10, 20, QImage::Format_RGB32).save(dir.filePath("tall.png"));
  struct Case {
    const char *file;
    float x, y, w, h;
    QList<double> drawn;
  };
  const QList<Case> cases = {
      {"square.png", 10, 20, 100, 50, {35, 20, 50, 50}},
      {"tall.png", 10, 20, 100, 50, {47.5, 20, 25, 50}},
      {"square.png", 10, 20, 40, 100, {10, 50, 40, 40}},
      {"tall.png", 10, 20, 0, 20, {10, 20, 10, 20}},
      {"tall.png", 10, 20, 30, 0, {10, 20, 30, 60}},
  };
  InsatsuStart();
  for (const Case &c : cases) {
    dev.Clear();
    PrintImage(c.x, c.y, c.w, c.h, dir.filePath(c.file));
    const auto pics = dev.Of("Picture");
    ASSERT_EQ(pics.size(), 1) << c.file;
    EXPECT_EQ(pics[0].n, c.drawn) << c.file << " " << c.w << "x" << c.h;
  }
}

// Windows takes a name without the blanks and dots at its end, so the definitions written there
// name their pictures so; a name of blanks alone names nothing, not the folder.
TEST_F(PrintLib, APictureNameEndingInBlanksOrDotsNamesTheFileWithoutThem) {
  QImage(10, 10, QImage::Format_RGB32).save(dir.filePath("logo.png"));
  InsatsuStart();
  for (const char *name : {"logo.png ", "logo.png  ", "logo.png.", "LOGO.PNG . "}) {
    dev.Clear();
    PrintImage(0, 0, 10, 10, dir.filePath(name));
    const auto pics = dev.Of("Picture");
    ASSERT_EQ(pics.size(), 1) << name;
    EXPECT_EQ(pics[0].text, dir.filePath("logo.png")) << name;
  }
  dev.Clear();
  PrintImage(0, 0, 10, 10, dir.path() + "/   ");
  PrintImage(0, 0, 10, 10, dir.filePath("logo.pn "));
  EXPECT_TRUE(dev.Of("Picture").isEmpty());
  InsatsuEnd();
  EXPECT_TRUE(seams.messages.isEmpty());
}

// A name of nothing is skipped in silence; a file that is there but does not print is named once,
// after the job, with why it did not print after its name, and the rest printed.
TEST_F(PrintLib, MissingPicturesAreSkippedAndUnprintedOnesNamedAfterTheJob) {
  InsatsuStart();
  PrintImage(0, 0, 10, 10, dir.filePath("none.png"));
  EXPECT_FALSE(DocStarted); // a missing file does not even open the document
  ASSERT_NO_FATAL_FAILURE(MakePictureFiles());
  const QFile bad(dir.filePath("bad.png"));

  PrintImage(0, 0, 10, 10, bad.fileName());
  PrintImage(0, 0, 10, 10, dir.filePath("folder.png"));
  PrintMojiItem({.X = 0, .Y = 0, .Height = 10, .Text = "IMG:" + dir.filePath("pipe.png")});
  PrintImage(0, 0, 10, 10, dir.filePath("ok.png"));
  PrintImage(0, 0, 10, 10, bad.fileName());
  PrintImage(0, 0, 0, 0, dir.filePath("ok.png")); // no box
  EXPECT_EQ(dev.Of("Picture").size(), 1);
  EXPECT_TRUE(seams.messages.isEmpty()); // not while the job prints
  InsatsuEnd();
  EXPECT_EQ(dev.documentsSent, 1);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, bad.fileName() + "（読めない形式）\n" +
                                        dir.filePath("folder.png") + "（読み込めないファイル）\n" +
                                        dir.filePath("pipe.png") +
                                        "（読み込めないファイル）\nを印刷できませんでした");
  EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::Exclamation);

  // The next job names only its own.
  InsatsuStart();
  PrintImage(0, 0, 10, 10, dir.filePath("ok.png"));
  InsatsuEnd();
  EXPECT_EQ(seams.messages.size(), 1);
}

// Whether a picture file prints is told before any job, with or without a device, as PrintImage
// then finds it: what is told printable is drawn, what is told unprintable is named after the
// job, and a name of nothing or a missing file is neither.
TEST_F(PrintLib, APictureFileIsJudgedBeforeTheJobAsItPrints) {
  ASSERT_NO_FATAL_FAILURE(MakePictureFiles());
  struct Case {
    QString name;
    ImageFile kind;
    QString path;
    QString why;
  };
  const QList<Case> cases = {
      {"", ImageFile::Absent, "", ""},
      {dir.filePath("none.png"), ImageFile::Absent, "", ""},
      {dir.filePath("OK.PNG"), ImageFile::Prints, dir.filePath("ok.png"), ""},
      {dir.filePath("bad.png"), ImageFile::Unprintable, dir.filePath("bad.png"), "読めない形式"},
      {dir.filePath("folder.png"), ImageFile::Unprintable, dir.filePath("folder.png"),
       "読み込めないファイル"},
      {dir.filePath("pipe.png"), ImageFile::Unprintable, dir.filePath("pipe.png"),
       "読み込めないファイル"},
  };
  for (const bool withDevice : {false, true}) {
    SetPrintDevice(withDevice ? &dev : nullptr);
    for (const Case &c : cases) {
      QString path = "unset", why;
      EXPECT_EQ(CheckImageFile(c.name, &path, &why), c.kind) << c.name.toStdString() << withDevice;
      EXPECT_EQ(path, c.path) << c.name.toStdString();
      if (c.kind == ImageFile::Unprintable)
        EXPECT_EQ(why, c.why) << c.name.toStdString();
    }
  }
  EXPECT_TRUE(dev.calls.isEmpty());

  InsatsuStart();
  QStringList drawn, unprintable;
  for (const Case &c : cases) {
    PrintImage(0, 0, 10, 10, c.name);
    if (c.kind == ImageFile::Prints)
      drawn.append(c.path);
    if (c.kind == ImageFile::Unprintable)
      unprintable.append(c.path + "（" + c.why + "）");
  }
  QStringList pictures;
  for (const PrintCall &p : dev.Of("Picture"))
    pictures.append(p.text);
  EXPECT_EQ(pictures, drawn);
  InsatsuEnd();
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, unprintable.join(u'\n') + "\nを印刷できませんでした");
}

// A job that cannot get to its file names the file; a printer is blamed only for a printer.
TEST_F(PrintLib, AJobThatCannotBeWrittenNamesItsFile) {
  const QString pdf = dir.filePath("賞状.pdf");
  struct Case {
    QString outputFile;
    bool opens;
    QString message;
  };
  const QList<Case> cases = {
      {pdf, false, pdf + "\nに書き込めませんでした"},
      {pdf, true, pdf + "\nに書き込めませんでした"},
      {"", false, "プリンタが使用できないため、印刷できません。"},
      {"", true, "プリンタが使用できないため、印刷できません。"},
  };
  // A picture that does not print is not said when nothing printed.
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  for (const Case &c : cases) {
    seams.messages.clear();
    dev.outputFile = c.outputFile;
    dev.available = c.opens;
    dev.endFails = c.opens;
    InsatsuStart();
    PrintLine(0, 0, 1, 1);
    PrintImage(0, 0, 10, 10, dir.filePath("folder"));
    InsatsuEnd();
    ASSERT_EQ(seams.messages.size(), 1) << c.outputFile.toStdString() << c.opens;
    EXPECT_EQ(seams.messages[0].text, c.message);
  }
}

// --- fonts ---

TEST_F(PrintLib, PrinterFontsListsJapaneseNamesOnly) {
  dev.fontNames = {"ＭＳ 明朝", "@ＭＳ 明朝", "Arial",          "IPAMincho",
                   "IPA明朝",   "@IPA明朝",   "ＭＳ Ｐゴシック"};
  PrinterFonts = {"old"};
  ListPrinterFonts();
  EXPECT_EQ(PrinterFonts, QStringList({"ＭＳ 明朝", "IPA明朝", "ＭＳ Ｐゴシック"}));
  EXPECT_EQ(PrinterFontCount, 3);
  SetPrintDevice(nullptr);
  ListPrinterFonts();
  EXPECT_EQ(PrinterFontCount, 0);
}

// Sizes and positions come from files: at the ends of the range the device numbers stop at the
// edge of their field.
TEST_F(PrintLib, HugeSizesAndPositionsStopAtTheEdgeOfTheField) {
  InsatsuStart();
  PrintString(-1e30f, 1e30f, -1e30f, 1e30f, 0, "あ");
  const auto out = dev.Of("TextOut");
  ASSERT_EQ(out.size(), 1);
  EXPECT_EQ(out[0].n, (QList<double>{-2147483648.0, 2147483647.0}));
  const auto fonts = dev.Of("Font");
  ASSERT_EQ(fonts.size(), 1);
  EXPECT_EQ(fonts[0].font.height, 2147483647);
  EXPECT_EQ(fonts[0].font.width, 2147483647);
}
