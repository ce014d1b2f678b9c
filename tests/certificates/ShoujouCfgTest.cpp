#include "certificates/ShoujouCfg.h"
#include "certificates/Suuji.h"
#include "common/TestSeams.h"
#include "common/WriteFailure.h"
#include "print_library/Variables.h"
#include "shared/ModuleState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_seams::WriteCp932;

class ShoujouCfgTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    dModShoujou::reset();
    dModPrint::reset();
    BasePath = dir.path() + "/";
    const QString sig = QStringLiteral("* トワレカシステム");
    WriteCp932(dir.path(), "賞状A.cfg",
               {sig,
                " 優勝賞状 ,縦書き",
                "用紙=A3",
                "方向=HRZ",
                "文字列=1,&後,5,0,0,0,早い",
                "&後=33",
                "文字列=1,&後,5,0,0,0,遅い",
                "大会名称トリム=バドミントン,大会",
                "種目名称トリム=()",
                "オフセット=5,2",
                "マーク 10,20,30,40,images\\mark.bmp",
                "フォント＝ＭＳ 明朝",
                "BOLD=700",
                "文字列＝20,30,10,9,-11,150,&チーム名",
                "オフセット=-3,1",
                "BOLD=2.5",
                "文字列=20,30,10,9,0,0,@&選手名単@ 殿",
                "文字列=20,30,10,0,0,-4,x",
                "文字列 =1,1,1,1,1,1,無視",
                "未知=1,2",
                "* コメント",
                "",
                "!",
                "文字列=1,1,1,1,1,1,終わりの後"});
    WriteCp932(dir.path(), "賞状B.cfg", {"* トワレカ", "偽物", "文字列=1,1,1,1,1,1,x"});
    WriteCp932(dir.path(), "賞状C.cfg", {sig, "\"優勝賞状\",別", "用紙=B4"});
    WriteCp932(dir.path(), "賞状D.CFG", {sig, "空の賞状", "!", "用紙=B4", "フォント=@明朝"});
    WriteCp932(dir.path(), "other.cfg", {sig, "外れ"});
  }

  bool Load(const QString &name) {
    Taikai.Shoujou = name;
    return LoadShoujouCfg();
  }

  QTemporaryDir dir;
};

TEST_F(ShoujouCfgTest, ListsDefinitionsWithTheirDisplayNames) {
  EnumShoujouCfg();
  ASSERT_EQ(ShoujouDefCount, 3); // 賞状B has the wrong first line, other.cfg the wrong name
  EXPECT_EQ(ShoujouDefList[0].File, "賞状A.cfg");
  EXPECT_EQ(ShoujouDefList[0].Name, "優勝賞状");
  EXPECT_EQ(ShoujouDefList[1].File, "賞状C.cfg");
  EXPECT_EQ(ShoujouDefList[1].Name, "優勝賞状"); // quotes removed
  EXPECT_EQ(ShoujouDefList[2].File, "賞状D.CFG");
  EXPECT_EQ(ShoujouDefList[2].Name, "空の賞状");

  // A second listing starts afresh.
  QFile::remove(dir.filePath("賞状C.cfg"));
  EnumShoujouCfg();
  EXPECT_EQ(ShoujouDefCount, 2);
  EXPECT_EQ(ShoujouDefList[1].Name, "空の賞状");
}

TEST_F(ShoujouCfgTest, ParsesImagesTextItemsAndSettings) {
  EnumShoujouCfg();
  ASSERT_TRUE(Load("優勝賞状")); // the first of two with this name: 賞状A
  const TypShoujouDef &d = ShoujouDef;
  EXPECT_EQ(d.Name, "優勝賞状");
  EXPECT_EQ(d.Paper, "A3");
  EXPECT_EQ(InsatsuHoukou, "HRZ");
  EXPECT_FLOAT_EQ(d.OffX, -3);
  EXPECT_FLOAT_EQ(d.OffY, 1);
  EXPECT_TRUE(YokoFont);
  EXPECT_TRUE(TeamNameUsed);
  EXPECT_EQ(TaikaiTrim[0], "バドミントン");
  EXPECT_EQ(TaikaiTrim[1], "大会");
  EXPECT_EQ(TaikaiTrim[2], "");
  EXPECT_EQ(ShumokuTrim[0], "()");
  EXPECT_EQ(GetVariable("&後"), "33");

  ASSERT_EQ(d.MarkCount, 1);
  ASSERT_EQ(d.Mark.size(), 1);
  EXPECT_FLOAT_EQ(d.Mark[0].X, 15);
  EXPECT_FLOAT_EQ(d.Mark[0].Y, 22);
  EXPECT_FLOAT_EQ(d.Mark[0].W, 30);
  EXPECT_FLOAT_EQ(d.Mark[0].H, 40);
  EXPECT_EQ(d.Mark[0].File, BasePath + "images/mark.bmp");

  struct Want {
    float x, y, h, w, pitch, right;
    const char *text;
    const char *font;
    int32_t weight;
  };
  const Want want[] = {
      {1, 0, 5, 0, 0, 0, "早い", "@ＤＦ太楷書体", 400}, // variable not yet set
      {1, 33, 5, 0, 0, 0, "遅い", "@ＤＦ太楷書体", 400},
      {25, 32, 10, 9, -11, 155, "&チーム名", "ＭＳ 明朝", 700},
      {17, 31, 10, 9, 0, 0, "@&選手名単@ 殿", "ＭＳ 明朝", 2}, // BOLD 2.5 → 2
      {17, 31, 10, 0, 0, -4, "x", "ＭＳ 明朝", 2},
  };
  ASSERT_EQ(d.TextCount, 5); // the blank-keyed line and everything after "!" are not items
  ASSERT_EQ(d.Text.size(), 5);
  ASSERT_EQ(d.TextOn.size(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const TypMojiItem &t = d.Text[i];
    EXPECT_FLOAT_EQ(t.X, want[i].x);
    EXPECT_FLOAT_EQ(t.Y, want[i].y);
    EXPECT_FLOAT_EQ(t.Height, want[i].h);
    EXPECT_FLOAT_EQ(t.Width, want[i].w);
    EXPECT_FLOAT_EQ(t.Pitch, want[i].pitch);
    EXPECT_FLOAT_EQ(t.Right, want[i].right);
    EXPECT_EQ(t.Text, QString::fromUtf8(want[i].text));
    EXPECT_EQ(t.Font, QString::fromUtf8(want[i].font));
    EXPECT_EQ(t.BoldStyle, want[i].weight);
    EXPECT_TRUE(d.TextOn[i]);
  }
}

TEST_F(ShoujouCfgTest, EachLoadStartsFromTheDefaults) {
  EnumShoujouCfg();
  ASSERT_TRUE(Load("優勝賞状"));
  ShoujouDef.TextOn[2] = false;
  ASSERT_TRUE(Load("優勝賞状"));
  EXPECT_EQ(ShoujouDef.TextOn, QList<bool>(5, true)); // reloading switches items back on
  EXPECT_EQ(ShoujouDef.TextCount, 5);                 // not appended to the previous load

  // "!" as line 3: an empty definition; the font line after it is not read, so it writes in
  // the default vertical face, not in the previous load's horizontal one.
  ASSERT_TRUE(Load("空の賞状"));
  EXPECT_EQ(ShoujouDef.Name, "空の賞状");
  EXPECT_EQ(ShoujouDef.Paper, "A4");
  EXPECT_EQ(InsatsuHoukou, "VRT");
  EXPECT_EQ(ShoujouDef.MarkCount, 0);
  EXPECT_EQ(ShoujouDef.TextCount, 0);
  EXPECT_TRUE(ShoujouDef.Text.isEmpty());
  EXPECT_FLOAT_EQ(ShoujouDef.OffX, 0);
  EXPECT_FALSE(TeamNameUsed);
  EXPECT_EQ(TaikaiTrim[0], "");
  EXPECT_EQ(ShumokuTrim[0], "");
  EXPECT_FALSE(YokoFont);
}

// A definition without a font line writes its numbers as kanji in the default vertical face,
// also after a horizontal definition: a date box reads as when the program loads it first.
TEST_F(ShoujouCfgTest, ADefinitionWithoutAFontWritesVerticallyWhateverWasLoadedBefore) {
  WriteCp932(dir.path(), "賞状E.cfg",
             {QStringLiteral("* トワレカシステム"), "縦の賞状", "文字列=1,1,1,1,1,1,&年"});
  EnumShoujouCfg();
  ASSERT_TRUE(Load("縦の賞状"));
  const QString alone = FormatSuuji2Moji("12");
  ASSERT_TRUE(Load("優勝賞状"));
  ASSERT_TRUE(YokoFont);
  ASSERT_TRUE(Load("縦の賞状"));
  EXPECT_FALSE(YokoFont);
  EXPECT_EQ(FormatSuuji2Moji("12"), alone);
  EXPECT_EQ(alone, QStringLiteral("十二"));
}

TEST_F(ShoujouCfgTest, UnknownNameAndUnreadableFileReturnFalseAndKeepTheDefinition) {
  EnumShoujouCfg();
  ASSERT_TRUE(Load("優勝賞状"));
  TestSeams seams;

  EXPECT_FALSE(Load("存在しない"));
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(ShoujouDef.Name, "優勝賞状");
  EXPECT_EQ(ShoujouDef.TextCount, 5);

  // Listed, then gone before it is loaded.
  ASSERT_TRUE(QFile::remove(dir.filePath("賞状D.CFG")));
  EXPECT_FALSE(Load("空の賞状"));
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_TRUE(seams.messages[0].text.contains(dir.filePath("賞状D.CFG")));
  EXPECT_EQ(seams.messages[0].title, "トワレカ");
  EXPECT_EQ(seams.endCount, 0);
  EXPECT_EQ(ShoujouDef.Name, "優勝賞状");
  EXPECT_EQ(ShoujouDef.TextCount, 5);
  EXPECT_EQ(TaikaiTrim[0], "バドミントン");
}

// A definition reads and prints alike whichever definition was loaded before it: the variables a
// definition's own lines set are gone, and those it replaced are back, when the next is loaded.
TEST_F(ShoujouCfgTest, ADefinitionSeesNoVariableOfTheDefinitionLoadedBefore) {
  WriteCp932(dir.path(), "賞状E.cfg",
             {"* トワレカシステム", "会長賞状", "&後=77", "&会長名=鈴木", "&会長名=佐藤",
              "文字列=1,&後,5,0,0,0,x"});
  SetVariable("&会長名", "山田"); // as the configuration sets it
  EnumShoujouCfg();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(Load("優勝賞状"));
    ASSERT_EQ(ShoujouDef.TextCount, 5);
    EXPECT_FLOAT_EQ(ShoujouDef.Text[0].Y, 0); // its variable is set by a later line
    EXPECT_FLOAT_EQ(ShoujouDef.Text[1].Y, 33);
    EXPECT_EQ(GetVariable("&後"), "33");
    EXPECT_EQ(GetVariable("&会長名"), "山田");

    ASSERT_TRUE(Load("会長賞状"));
    ASSERT_EQ(ShoujouDef.TextCount, 1);
    EXPECT_FLOAT_EQ(ShoujouDef.Text[0].Y, 77);
    EXPECT_EQ(GetVariable("&会長名"), "佐藤");
  }

  // A load that finds nothing to read keeps the loaded definition with its variables.
  EXPECT_FALSE(Load("存在しない"));
  EXPECT_EQ(GetVariable("&会長名"), "佐藤");
  EXPECT_EQ(GetVariable("&後"), "77");

  // A variable set by something else since the load keeps that value.
  SetVariable("&会長名", "田中");
  ASSERT_TRUE(Load("空の賞状"));
  EXPECT_EQ(GetVariable("&会長名"), "田中");
  EXPECT_EQ(GetVariable("&後"), "");
}

// A definition that is there but cannot be read is said when the definitions are listed, not
// left out in silence; the others are listed.
TEST_F(ShoujouCfgTest, ADefinitionThatIsThereButCannotBeReadIsSaidWhenListed) {
  const QString path = dir.filePath("賞状C.cfg");
  ASSERT_TRUE(testing_seams::MakeUnreadable(path));
  const std::optional<QString> said = testing_seams::InChildWithoutPrivileges([] {
    TestSeams seams;
    EnumShoujouCfg();
    QStringList out;
    for (const platform::Message &m : seams.messages)
      out << m.title + u'|' + m.text;
    for (int32_t i = 0; i < ShoujouDefCount; ++i)
      out << ShoujouDefList.at(i).File;
    return out.join(u'\n');
  });
  ASSERT_TRUE(said.has_value());
  EXPECT_EQ(*said, "トワレカ|賞状定義ファイルを読み込めません\n" + path + "\n賞状A.cfg\n賞状D.CFG");
}

// A mark that names no file has none, and is skipped without a word; it is not the program folder.
TEST_F(ShoujouCfgTest, AMarkWithoutFileNameHasNoFile) {
  WriteCp932(dir.path(), "賞状F.cfg",
             {"* トワレカシステム", "枠なし", "マーク=1,2,3,4", "マーク=1,2,3,4,",
              "マーク=1,2,3,4,枠.png"});
  EnumShoujouCfg();
  ASSERT_TRUE(Load("枠なし"));
  ASSERT_EQ(ShoujouDef.Mark.size(), 3);
  EXPECT_EQ(ShoujouDef.MarkCount, 3);
  EXPECT_EQ(ShoujouDef.Mark[0].File, "");
  EXPECT_EQ(ShoujouDef.Mark[1].File, "");
  EXPECT_EQ(ShoujouDef.Mark[2].File, BasePath + "枠.png");
  EXPECT_FLOAT_EQ(ShoujouDef.Mark[1].H, 4);
}

TEST_F(ShoujouCfgTest, FieldAccessors) {
  SetVariable("&幅", "１２.５");
  CfgField = {"3.5", "&幅", "abc", "", "&無い"};
  CfgFieldMax = 4;
  EXPECT_FLOAT_EQ(GetCfgNum(0), 3.5f);
  EXPECT_FLOAT_EQ(GetCfgNum(1), 12.5f); // a variable, full-width digits
  EXPECT_FLOAT_EQ(GetCfgNum(2), 0);     // not numeric
  EXPECT_FLOAT_EQ(GetCfgNum(3), 0);
  EXPECT_FLOAT_EQ(GetCfgNum(4), 0);
  EXPECT_FLOAT_EQ(GetCfgNum(5), 0); // missing
  EXPECT_FLOAT_EQ(GetCfgNum(-1), 0);
  EXPECT_EQ(GetCfgStr(1), "&幅"); // text fields are raw
  EXPECT_EQ(GetCfgStr(5), "");
}

} // namespace
