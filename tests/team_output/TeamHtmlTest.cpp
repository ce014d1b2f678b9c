// The HTML pages of a team tie, table and list style, byte for byte.
#include "team_output/TeamHtml.h"
#include "SheetFixture.h"
#include "common/WriteFailure.h"
#include "platform/Codec.h"
#include "shared/dModHtml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sheet_fixture;

namespace {

QByteArray ReadAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Cp932Lines(const QStringList &lines) {
  return platform::EncodeCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The file holds exactly these lines, in code page 932, each ended by CR LF.
void ExpectFile(const QString &path, const QStringList &want) {
  const QByteArray bytes = ReadAll(path);
  const QStringList got = platform::DecodeCp932(bytes).split(QStringLiteral("\r\n"));
  for (qsizetype i = 0; i < std::max(got.size() - 1, want.size()); ++i)
    EXPECT_EQ(got.value(i).toStdString(), want.value(i).toStdString()) << "line " << i + 1;
  EXPECT_EQ(bytes, Cp932Lines(want));
}

const QStringList kHead = {
    R"x(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" "http://www.w3.org/TR/html4/loose.dtd">)x",
    R"x(<HTML lang="ja">)x",
    R"x(<HEAD>)x",
    R"x(<META http-equiv="Content-Type" content="text/html;charset=Shift_JIS">)x",
    R"x(<META http-equiv="Content-Style-Type" content="text/css">)x",
};
const QStringList kBodyStart = {
    R"x(</HEAD>)x",
    R"x(<BODY STYLE="font:normal 900 12pt 'ＭＳ 明朝'" bgcolor="#e6e6fa" text="#00008b" link="#0000ff" alink="fuchsia" vlink="#800080">)x",
    R"x(<DIV ALIGN="CENTER">)x",
};

class TeamHtml : public ::testing::Test {
protected:
  // One tie of a singles, a doubles and a three-player match between 北町クラブ (side 0) and
  // 南町 ＢＣ (side 1), which won 2 to 1. The scores are stored from side 0's view.
  void SetUp() override {
    Fresh();
    AddTeamEvent("男子団体", "DT", {{"単"}, {"複"}, {"３"}},
                 {"北町クラブ|Ａ", "南町 ＢＣ|Ｂ", "竹|Ｃ"});
    const QStringList labels2 = {"第１単", "第１複", "３人"};
    for (int k = 0; k < 3; ++k)
      TeamEvent(0).Kousei[k].Label2 = labels2[k];
    AddBlock(0, "A",
             {Tie(0, 1,
                  {Result("0", "2", {"15-21", "", "19-21"}),
                   Result("２", "1", {"21-18", "18-21", "21-17"}), Result("", "")},
                  "1", "2"),
              Tie(0, 2, {}, "", ""), Tie(0, 2, {}, "Ｘ", ""), Tie(0, 2, {}, "Ｘ", "Ｘ"),
              Tie(0, 2, {}, "X", ""), Tie(0, 2, {}, "X", "X")});
    HtmlSuffix.clear();
  }
  QString Page(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
  QTemporaryDir dir;
};

TEST_F(TeamHtml, TablePageOfATieWonBySideOne) {
  const QString file = Page("DT001001.htm");
  ASSERT_TRUE(WriteTeamTaisenHtml(0, 0, "1", file, "DT001.htm"));
  QStringList want = kHead;
  want
      << "<TITLE>男子団体　1</TITLE>" << kBodyStart << "男子団体　1　　"
      << R"x(<form><input type="Button" value="戻る" onclick="history.back()"></form>)x"
      << "<BR><BR>"
      << R"x(<TABLE BORDER="1" BGCOLOR="#fffff0" summary="対戦明細"><tbody>)x"
      << R"x(<TR><TH>　</TH><TH BGCOLOR="#ffc0cb">南町ＢＣ</TH><TH>2</TH><TH>－</TH><TH>1</TH><TH BGCOLOR="#a9a9a9">北町クラブ</TH></TR>)x"
      // The scores stop at the first empty one.
      << R"x(<TR><TH>第１単</TH><TH>Ｂ１</TH><TH>2</TH><TH ALIGN="right">21-15</TH><TH>0</TH><TH>Ａ１</TH></TR>)x"
      << R"x(<TR><TH>第１複</TH><TH>Ｂ２<BR>Ｂ３</TH><TH>1</TH><TH ALIGN="right">18-21<br>21-18<br>17-21</TH><TH>2</TH><TH>Ａ２<BR>Ａ３</TH></TR>)x"
      // A three-player match shows its first player; nothing played shows blanks.
      << R"x(<TR><TH>３人</TH><TH>Ｂ４</TH><TH>　</TH><TH ALIGN="right">　</TH><TH>　</TH><TH>Ａ４</TH></TR>)x"
      << "</tbody></TABLE>"
      << "</DIV>"
      << "</BODY>"
      << "</HTML>";
  ExpectFile(file, want);
  EXPECT_TRUE(ReadAll(file).contains("\x81\x7C")); // "－" in code page 932
  EXPECT_EQ(TeamShiaiNo, "1");
}

TEST_F(TeamHtml, TeamCellsByResult) {
  struct Case {
    int taisen;
    QString row;
  } cases[] = {
      {1, R"x(<TR><TH>　</TH><TH>北町クラブ</TH><TH></TH><TH>－</TH><TH></TH><TH>竹</TH></TR>)x"},
      {2,
       R"x(<TR><TH>　</TH><TH BGCOLOR="#ffc0cb">竹</TH><TH></TH><TH>－</TH><TH>Ｘ</TH><TH BGCOLOR="#a9a9a9">北町クラブ</TH></TR>)x"},
      {3,
       R"x(<TR><TH>　</TH><TH BGCOLOR="#a9a9a9">北町クラブ</TH><TH>Ｘ</TH><TH>－</TH><TH>Ｘ</TH><TH BGCOLOR="#a9a9a9">竹</TH></TR>)x"},
      // default losses written in half width
      {4,
       R"x(<TR><TH>　</TH><TH BGCOLOR="#ffc0cb">竹</TH><TH></TH><TH>－</TH><TH>X</TH><TH BGCOLOR="#a9a9a9">北町クラブ</TH></TR>)x"},
      {5,
       R"x(<TR><TH>　</TH><TH BGCOLOR="#a9a9a9">北町クラブ</TH><TH>X</TH><TH>－</TH><TH>X</TH><TH BGCOLOR="#a9a9a9">竹</TH></TR>)x"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.taisen);
    const QString file = Page("tie.htm");
    ASSERT_TRUE(WriteTeamTaisenHtml(0, c.taisen, QString::number(c.taisen + 1), file, {}));
    EXPECT_TRUE(ReadAll(file).contains(platform::EncodeCp932(c.row + "\r\n")));
  }
}

TEST_F(TeamHtml, ListPageAndItsIndexLine) {
  HtmListStyle = true;
  HtmlLink.IndexFile = Page("DT001.htm");
  const QString file = Page("DT001001.htm");
  ASSERT_TRUE(WriteTeamTaisenHtml(0, 0, "1", file, "DT001.htm"));
  QStringList want = kHead;
  want << "<TITLE>男子団体　１</TITLE>" << kBodyStart << "男子団体　１"
       << "<HR>南町ＢＣ"
       << "<BR>2－1"
       << "<BR>北町クラブ"
       << "<HR>第１単"
       << "<HR>Ｂ１"
       << "<BR>［2－0］"
       << "<br>21-15"
       << "<BR>Ａ１"
       << "<HR>第１複"
       << "<HR>Ｂ２<BR>Ｂ３"
       << "<BR>［1－２］"
       << "<br>18-21<br>21-18<br>17-21"
       << "<BR>Ａ２<BR>Ａ３"
       << "<HR>３人"
       << "<HR>Ｂ４"
       << "<BR>［－］"
       << "<BR>Ａ４"
       << "</DIV>"
       << "</BODY>"
       << "</HTML>";
  ExpectFile(file, want);

  // A one-character name is made up to two, a longer one cut to two.
  ASSERT_TRUE(WriteTeamTaisenHtml(0, 2, "3", Page("DT001003.htm"), "DT001.htm"));
  ExpectFile(HtmlLink.IndexFile,
             {"<a href=\"" + file + "\">1 南町 2-1 北町</a><br>",
              "<a href=\"" + Page("DT001003.htm") + "\">3 竹  -X 北町</a><br>"});
}

// An index line that the disk stops part-way leaves the index page byte for byte, with no
// temporary file beside it, and the page's write reports failure.
TEST_F(TeamHtml, AnIndexLineStoppedPartWayLeavesTheIndexAsItWas) {
  HtmListStyle = true;
  HtmlLink.IndexFile = Page("DT001.htm");
  QStringList earlierLines;
  for (int i = 0; i < 4; ++i)
    earlierLines << QStringLiteral("<a href=\"DT00100%1.htm\">%1 前回 2-0 前回</a><br>").arg(i);
  const QByteArray earlier = Cp932Lines(earlierLines);
  {
    QFile f(HtmlLink.IndexFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(earlier);
  }
  const auto answer = testing_seams::InChildWithFileLimit(earlier.size() + 10, [&] {
    return WriteTeamTaisenHtml(0, 0, "1", Page("DT001001.htm"), "DT001.htm")
               ? QStringLiteral("written")
               : QStringLiteral("failed");
  });
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->toStdString(), "failed");
  EXPECT_EQ(ReadAll(HtmlLink.IndexFile), earlier);
  EXPECT_EQ(testing_seams::UnexpectedEntries(dir.path(), {"DT001.htm"}), QStringList());
}

TEST_F(TeamHtml, ListTitleNamesTheLeagueBlock) {
  AddLeagueBlock(0, "A", {0, 1, 2});
  const QString file = Page("list.htm");
  ASSERT_TRUE(WriteTeamTaisenHtmlList(0, 0, "1", file, {}));
  EXPECT_TRUE(ReadAll(file).contains(platform::EncodeCp932("<TITLE>男子団体　Ａ－１</TITLE>")));
  // Called directly while the list style is off, it adds no line to an index page.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files) == QStringList({"list.htm"}));
}

TEST_F(TeamHtml, NegativeBlockWritesNothingAndAFileErrorIsReported) {
  HtmlLink.IndexFile = Page("index.htm");
  for (bool list : {false, true}) {
    HtmListStyle = list;
    EXPECT_TRUE(WriteTeamTaisenHtml(-1, 0, "1", Page("none.htm"), {}));
  }
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  HtmListStyle = false;
  EXPECT_FALSE(WriteTeamTaisenHtml(0, 0, "1", Page("no/such/folder/x.htm"), {}));
}

} // namespace
