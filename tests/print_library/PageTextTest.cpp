/*
 * Page texts and text templates are checked through the globals they live in: a test sets some of
 * them, calls InitBunshouItem or ReadBunshouFile and reads the same globals back. The state is
 * reset before and after each test, since it would otherwise pass from one to the next. BasePath
 * points to a temporary folder of the test, where the template files are written and where the
 * relative names given to ReadBunshouFile are looked up.
 */
#include "print_library/PageText.h"
#include "common/TestSeams.h"
#include "common/WriteFailure.h"
#include "print_library/Bunshou.h"
#include "shared/ModuleState.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_seams::WriteCp932;

namespace {

class PageTexts : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    ASSERT_TRUE(dir.isValid());
    // The slash is part of BasePath: the expected message further down joins it and the file name
    // with nothing between.
    BasePath = dir.path() + u'/';
  }
  void TearDown() override { ResetAllModuleState(); }
  QTemporaryDir dir;
};

} // namespace

TEST_F(PageTexts, FourteenDefaults) {
  InsatsuFont = QStringLiteral("ＭＳ 明朝");
  InitBunshouItem();
  // The rows run from 0 to 13, so this is the last index, not the number of texts.
  EXPECT_EQ(PageMojiCount, 13);
  EXPECT_EQ(FirstPageNo, 1);
  EXPECT_EQ(PageMojiFont, QStringLiteral("ＭＳ 明朝"));
  EXPECT_EQ(SelBunshouFont, QStringLiteral("ＭＳ 明朝"));
  struct Row {
    const char *text;
    float x, y, h;
    bool all;
  } const rows[PageMojiMax] = {
      {"&大会名", 20, 7, 5.0f, true},    {"&開催日会場名", 115, 9, 3.5f, true},
      {"&開催日", 115, 9, 3.5f, false},  {"&会場名", 155, 9, 3.5f, false},
      {"&協会名", 120, 15, 5.0f, false}, {"", 20, 15, 5.0f, false},
      {"", 20, 15, 5.0f, false},         {"", 20, 15, 5.0f, false},
      {"", 20, 15, 5.0f, false},         {"", 20, 15, 5.0f, false},
      {"", 20, 15, 5.0f, false},         {"", 20, 15, 5.0f, false},
      {"", 20, 15, 5.0f, false},         {"&頁", 100, 282, 3.5f, false},
  };
  for (int i = 0; i < PageMojiMax; ++i) {
    const TypMojiItem &m = PageMoji[i];
    EXPECT_EQ(m.Text, QString::fromUtf8(rows[i].text)) << i;
    EXPECT_EQ(m.X, rows[i].x) << i;
    EXPECT_EQ(m.Y, rows[i].y) << i;
    EXPECT_EQ(m.Height, rows[i].h) << i;
    // Width and pitch both start equal to the height, so one number in the row serves for all
    // three.
    EXPECT_EQ(m.Width, rows[i].h) << i;
    EXPECT_EQ(m.Pitch, rows[i].h) << i;
    EXPECT_EQ(m.Right, 0.0f) << i;
    // The print font goes to PageMojiFont and SelBunshouFont only; the items get no face of their
    // own.
    EXPECT_EQ(m.Font, QString()) << i;
    EXPECT_EQ(m.BoldStyle, 0) << i;
    EXPECT_EQ(PageMojiAllPages[i], rows[i].all) << i;
  }
}

TEST_F(PageTexts, DefaultsOnlyWhileNoneAreSet) {
  PageMojiCount = 3;
  PageMoji[0].Text = QStringLiteral("自作");
  PageMoji[0].Font = QStringLiteral("ＭＳ ゴシック");
  InitBunshouItem();
  EXPECT_EQ(PageMojiCount, 3);
  EXPECT_EQ(PageMoji[0].Text, QStringLiteral("自作"));
  // Still the 0 of the reset. Setting the defaults makes it 1, so this shows that the call left
  // everything alone.
  EXPECT_EQ(FirstPageNo, 0);

  PageMojiCount = 0;
  // Leftovers behind a count of 0 do not survive: this text and the face set on item 0 above are
  // both replaced.
  PageMoji[13].Text = QStringLiteral("x");
  InitBunshouItem();
  EXPECT_EQ(PageMojiCount, 13);
  EXPECT_EQ(PageMoji[0].Text, QStringLiteral("&大会名"));
  EXPECT_EQ(PageMoji[0].Font, QString());
  EXPECT_EQ(PageMoji[13].Text, QStringLiteral("&頁"));
}

TEST_F(PageTexts, TemplateFile) {
  // Lines before the first name line are dropped, and either equals sign, full or half width, ends
  // the key. The last two lines only resemble name lines and stay in the body of 結び.
  WriteCp932(dir.path(), "sub/文章.txt",
             {"前置き", "", "文章名＝挨拶", "", "本日は", "", "晴天なり", "文章名=空",
              "文章名＝結び", "以上", "文章名:本文", "ぶんしょう名=本文"});
  // Stale values, which the read has to replace.
  Bunshou.Count = 9;
  BunshouChanged = true;
  // The backslash finds the file in sub/, while FileName keeps the name as it was given.
  ReadBunshouFile("sub\\文章.txt");
  EXPECT_EQ(Bunshou.FileName, QStringLiteral("sub\\文章.txt"));
  EXPECT_FALSE(BunshouChanged);
  ASSERT_EQ(Bunshou.Count, 3);
  EXPECT_EQ(Bunshou.Head, 0);
  EXPECT_EQ(Bunshou.Name, QStringList({"挨拶", "空", "結び"}));
  // The blank line right after the name line is dropped, the one inside the body is kept, and
  // lines are joined with CR LF.
  EXPECT_EQ(Bunshou.Text, QStringList({"本日は\r\n\r\n晴天なり", "",
                                       "以上\r\n文章名:本文\r\nぶんしょう名=本文"}));
  EXPECT_EQ(Bunshou.Flag, QList<bool>({false, false, false}));
  // A chain from Head: 0 leads to 1, 1 to 2, and -1 ends it.
  EXPECT_EQ(Bunshou.NextIndex, QList<int32_t>({1, 2, -1}));
}

TEST_F(PageTexts, MissingOrUnnamedTemplateFileLeavesAnEmptyTable) {
  TestSeams seams;
  for (const QString &name : {QString(), QStringLiteral("無い.txt")}) {
    Bunshou.Count = 2;
    Bunshou.Name = {"a", "b"};
    ReadBunshouFile(name);
    EXPECT_EQ(Bunshou.FileName, name);
    EXPECT_EQ(Bunshou.Count, 0);
    EXPECT_EQ(Bunshou.Head, -1);
    // An empty table still keeps one blank entry in each list; Count and Head are what tell that
    // it is empty.
    EXPECT_EQ(Bunshou.Name, QStringList({QString()}));
    EXPECT_EQ(Bunshou.Text.size(), 1);
    EXPECT_EQ(Bunshou.Flag.size(), 1);
    EXPECT_EQ(Bunshou.NextIndex.size(), 1);
  }
  // a file with no name line
  WriteCp932(dir.path(), "t.txt", {"本文だけ"});
  ReadBunshouFile("t.txt");
  EXPECT_EQ(Bunshou.Count, 0);
  EXPECT_EQ(Bunshou.Head, -1);
  // A missing file, no name at all or a file without name lines is no error and gives no message.
  EXPECT_TRUE(seams.messages.isEmpty());
}

// A template file that is there but cannot be read (its mode forbids it, or it is far larger than
// any template file) is said, not taken for a file without templates.
TEST_F(PageTexts, ATemplateFileThatCannotBeReadIsSaid) {
  WriteCp932(dir.path(), "禁止.txt", {"文章名＝挨拶", "本日は"});
  ASSERT_TRUE(testing_seams::MakeUnreadable(dir.filePath("禁止.txt")));
  QFile big(dir.filePath("巨大.txt"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.write("\x95\xb6\x8f\xcd\x96\xbc\x81\x81x\r\n"); // 文章名＝x
  // The name line above is valid, so a reader that took the start of the file would count one
  // template instead of 0.
  big.write(QByteArray(2 * 1024 * 1024, 'a'));
  big.close();

  for (const QString name : {QStringLiteral("禁止.txt"), QStringLiteral("巨大.txt")}) {
    SCOPED_TRACE(name.toStdString());
    // Root can read a file whatever its mode says, so the read runs without privileges. The count
    // and the messages come back as one string and are compared out here.
    const std::optional<QString> said = testing_seams::InChildWithoutPrivileges([&name] {
      TestSeams seams;
      ReadBunshouFile(name);
      QStringList texts{QString::number(Bunshou.Count)};
      for (const auto &m : seams.messages)
        texts << m.title + u'|' + m.text;
      return texts.join(u'\n');
    });
    ASSERT_TRUE(said.has_value());
    // One message only: a second one would bring another title and bar. The path is the second
    // line of its text.
    EXPECT_EQ(*said, "0\n文章ファイル読み込み|文章ファイルを読み込めません\n" + BasePath + name);
  }
}
