// Page texts with the page number, and text-item files printed on a page.
#include "league_bracket_printing/PageBunshou.h"
#include "common/TestSeams.h"
#include "common/WriteFailure.h"
#include "platform/FileService.h"
#include "platform/RecordingPrintDevice.h"
#include "print_library/PageText.h"
#include "print_library/PrintLib.h"
#include "print_library/Variables.h"
#include "shared/ModuleState.h"
#include "shared/dModLayout.h"
#include "tournament_data/Meishou.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::PrintCall;
using platform::RecordingPrintDevice;
using testing_seams::WriteCp932;

namespace {

class PageBunshou : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    ASSERT_TRUE(dir.isValid());
    BasePath = dir.path() + u'/';
    DataPath = dir.path() + u'/';
    InsatsuFont = QStringLiteral("ＭＳ 明朝");
    SetPrintDevice(&dev);
    MojiTemplateExpander = &ExpandMeishou;
    InitBunshouItem();
    // Only the page number unless a test switches more on.
    PageMojiAllPages.fill(false);
    InsatsuSeigyo.Pages = QList<TypInsatsuPage>(3);
    InsatsuSeigyo.PageCount = 2;
  }
  void TearDown() override {
    SetPrintDevice(nullptr);
    MojiTemplateExpander = nullptr;
    ResetAllModuleState();
  }

  // Page text 5 names a text-item file on every page, beside the page number from 1.
  void TextItemFileOnEveryPage(const QString &name) {
    PageMoji[5].X = 0;
    PageMoji[5].Y = 0;
    PageMoji[5].Text = name;
    PageMojiAllPages[5] = true;
    PageMojiAllPages[13] = true;
    FirstPageNo = 1;
  }
  // Prints `pages` pages of layout page `layout`, each with its page texts.
  void Run(int pages, int layout = 0) {
    InsatsuStart();
    for (int p = 1; p <= pages; ++p) {
      if (p > 1)
        NewPage();
      PrintPageBunshou(layout, p);
    }
    InsatsuEnd();
  }
  // The characters drawn on a page, joined.
  QString PageText(int page) const {
    QString s;
    for (const PrintCall &c : dev.Of("TextOut"))
      if (c.page == page)
        s += c.text;
    return s;
  }
  QList<PrintCall> TextsOn(int page) const {
    QList<PrintCall> out;
    for (const PrintCall &c : dev.Of("TextOut"))
      if (c.page == page)
        out.append(c);
    return out;
  }

  QTemporaryDir dir;
  RecordingPrintDevice dev{10.0f};
  TestSeams seams;
};

} // namespace

TEST_F(PageBunshou, PageNumbersFromTheFirstPageNumber) {
  PageMojiAllPages[13] = true; // "&頁"
  struct Case {
    int32_t first;
    QStringList pages;
  } const cases[] = {
      {1, {"-1-", "-2-", "-3-"}},
      {0, {"", "-1-", "-2-"}},
      {5, {"-5-", "-6-", "-7-"}},
  };
  for (const Case &c : cases) {
    dev.calls.clear();
    FirstPageNo = c.first;
    Run(3);
    for (int p = 1; p <= 3; ++p)
      EXPECT_EQ(PageText(p), c.pages[p - 1]) << "first " << c.first << " page " << p;
  }
  // The variable keeps the last page's number after the run.
  EXPECT_EQ(GetVariable("頁"), "- 7 -");
}

TEST_F(PageBunshou, TextsOnEveryPageOrOnlyOnTheLayoutPagesThatSwitchThemOn) {
  SetVariable("大会名", "春季");
  PageMojiAllPages[0] = true;                  // "&大会名" on every page
  InsatsuSeigyo.Pages[1].PageMojiOn[4] = true; // "&協会名" on layout page 1 only
  SetVariable("協会名", "協会");
  Run(2, 0);
  EXPECT_EQ(PageText(1), "春季");
  EXPECT_EQ(PageText(2), "春季");
  dev.calls.clear();
  Run(2, 1);
  EXPECT_EQ(PageText(1), "春季協会");
  EXPECT_EQ(PageText(2), "春季協会");
  // A layout page the layout does not hold only gets the texts of every page.
  dev.calls.clear();
  Run(1, 7);
  EXPECT_EQ(PageText(1), "春季");
}

TEST_F(PageBunshou, TextItemFileLinesAtTheirPositions) {
  SetVariable("大会名", "秋季");
  WriteCp932(dir.path(), "items.txt",
             {"10,5,4,0,4,0,&大会名", "30,50,5,5,5,0,あい,extra", "", "1,2,3", "x,5,4,0,4,0,bad",
              "12,6,4,0,4,0, blank"});
  PageMoji[5].X = 0;
  PageMoji[5].Y = 0;
  PageMoji[5].Text = "items.txt";
  InsatsuSeigyo.Pages[0].PageMojiOn[5] = true;
  Run(1);
  const QList<PrintCall> t = TextsOn(1);
  ASSERT_EQ(t.size(), 9) << PageText(1).toStdString();
  // "&大会名" expanded, left edge 10 mm, top 5 mm, 4 mm characters.
  EXPECT_EQ(t[0].text, "秋");
  EXPECT_EQ(t[0].n[0], 100);
  EXPECT_EQ(t[0].n[1], 50);
  EXPECT_EQ(t[0].font.height, -40);
  EXPECT_EQ(t[1].text, "季");
  EXPECT_EQ(t[1].n[0], 140);
  // An eighth field changes nothing.
  EXPECT_EQ(t[2].text, "あ");
  EXPECT_EQ(t[2].n[0], 300);
  EXPECT_EQ(t[2].n[1], 500);
  EXPECT_EQ(t[3].n[0], 350);
  // The blank after the comma belongs to the text and takes its half cell.
  EXPECT_EQ(t[4].text, "b");
  EXPECT_EQ(t[4].n[0], 140);
  // Printed in regular weight in the current font; the file's name itself is not printed.
  EXPECT_EQ(t[0].font.weight, 400);
  EXPECT_EQ(t[0].font.face, "ＭＳ 明朝");
  EXPECT_FALSE(PageText(1).contains("items"));
}

TEST_F(PageBunshou, MissingTextItemFilePrintsNothingAndGoesOn) {
  TextItemFileOnEveryPage("none.txt");
  Run(1);
  EXPECT_EQ(PageText(1), "-1-");
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(seams.endCount, 0);
}

// The first page's number is whatever the file says: near the top of its range the later pages
// must still count on (and never wrap to a negative number).
TEST_F(PageBunshou, PageNumbersNearTheEndOfTheirRangeKeepCounting) {
  PageMojiAllPages[13] = true;
  struct Case {
    int32_t first;
    QStringList pages;
  } const cases[] = {
      {2147483647, {"-2147483647-", "-2147483648-", "-2147483649-"}},
      {-2147483647 - 1, {"", "", ""}},
  };
  for (const Case &c : cases) {
    dev.calls.clear();
    FirstPageNo = c.first;
    Run(3);
    for (int p = 1; p <= 3; ++p)
      EXPECT_EQ(PageText(p), c.pages[p - 1]) << "first " << c.first << " page " << p;
  }
}

// A text item names its file by any path. What is under the name and is no regular file (a
// device, a folder, a FIFO, each perhaps through a link), or is far larger than a text-item file
// can be, is not read (a device or a FIFO would never end) and is named once after the job, as
// pictures are; the page goes on without it.
TEST_F(PageBunshou, TextItemFileThatIsNoFileOrTooLargeIsNamedNotRead) {
  ASSERT_TRUE(QFile::link("/dev/zero", dir.path() + "/zero.txt"));
  {
    QFile big(dir.path() + "/big.txt");
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    const QByteArray line = "10,5,4,0,4,0,x\r\n";
    while (big.size() <= platform::TextItemFileMax)
      big.write(line);
  }
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
  ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe.txt")).constData(), 0600), 0);
  // From the data folder up to the root and down again, as a Windows name.
  QString up;
  for (int i = 0; i < QDir(dir.path()).absolutePath().count(u'/') + 2; ++i)
    up += "..\\";
  struct Case {
    QString name;  // as the page text names it
    QString named; // as the note names it
  } const cases[] = {
      {up + "dev\\zero", DataPath + QString(up).replace(u'\\', u'/') + "dev/zero"},
      {"zero.txt", DataPath + "zero.txt"},
      {"big.txt", DataPath + "big.txt"},
      {"folder.txt", DataPath + "folder.txt"},
      {"FOLDER.TXT", DataPath + "folder.txt"},
      {"pipe.txt", DataPath + "pipe.txt"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    dev.calls.clear();
    TextItemFileOnEveryPage(c.name);
    seams.messages.clear();
    Run(2);
    EXPECT_EQ(PageText(1), "-1-");
    EXPECT_EQ(PageText(2), "-2-");
    QStringList said;
    for (const auto &m : seams.messages)
      said << m.title + u'|' + m.text;
    EXPECT_EQ(said, QStringList{"印刷|" + c.named + "\nを印刷できませんでした"});
  }
  // Within the bound the same lines are printed.
  QFile::resize(dir.path() + "/big.txt", 16 * 4);
  dev.calls.clear();
  PageMoji[5].Text = "big.txt";
  Run(1);
  EXPECT_EQ(PageText(1), "xxxx-1-");
}

// A text-item file that is there but cannot be read is named once after the job, whatever the
// number of pages that name it; the pages print without it.
TEST_F(PageBunshou, TextItemFileThatCannotBeReadIsNamedAfterTheJob) {
  WriteCp932(dir.path(), "禁止.txt", {"10,5,4,0,4,0,x"});
  ASSERT_TRUE(testing_seams::MakeUnreadable(dir.filePath("禁止.txt")));
  TextItemFileOnEveryPage("禁止.txt");
  const std::optional<QString> said = testing_seams::InChildWithoutPrivileges([this] {
    TestSeams child;
    Run(2);
    QStringList out{PageText(1), PageText(2)};
    for (const auto &m : child.messages)
      out << m.title + u'|' + m.text;
    return out.join(u'\n');
  });
  ASSERT_TRUE(said.has_value());
  EXPECT_EQ(*said, "-1-\n-2-\n印刷|" + DataPath + "禁止.txt\nを印刷できませんでした");
}
