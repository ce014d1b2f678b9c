/*
 * Checks the loading of a tournament file into module state. Most tests write lines to a temporary
 * folder, run ReadTaikaiFile and look at the tables it filled. The header comes first, because it
 * declares the events that the participant lists refer to by name or abbreviation; team events
 * also get a record in TeamTaikai. Further tests cover fatal errors, the return to the configured
 * settings between two loads, the schedule and draw files, and the normal form of dates.
 */
#include "tournament_data/TaikaiFile.h"

#include "common/TestSeams.h"
#include "common/WriteFailure.h"
#include "print_library/Variables.h"
#include "shared/ModuleState.h"
#include "tournament_data/Cyusen.h"
#include "tournament_data/Meibo.h"
#include "tournament_data/ModTaikai.h"
#include "tournament_data/Nittei.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The reset comes first in SetUp, so that the path and the defaults set after it survive.
// ZenkakuNames makes the loader widen names, which is why 選手A in a file is expected as 選手Ａ in most
// tests.
class TaikaiFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    ASSERT_TRUE(dir.isValid());
    DataPath = dir.path() + "/";
    DefaultShoujou = "ミオリ協";
    ZenkakuNames = true;
  }
  void TearDown() override { ResetAllModuleState(); }
  QString Write(const QString &name, const QStringList &lines) {
    return testing_seams::WriteCp932(dir.path(), name, lines);
  }
  // Calling it twice in one test loads a second tournament over the first, so those tests also
  // show what a load clears. With the default name the earlier file is overwritten.
  void Load(const QStringList &lines, const QString &name = "t.tai") {
    Write(name, lines);
    ReadTaikaiFile(name);
  }
  const TypShumoku &Ev(int i) { return Taikai.Shumoku.at(i); }
  const TypSankasha &En(int i, int j) { return Taikai.Shumoku.at(i).Sankasha.at(j); }

  QTemporaryDir dir;
};

TEST_F(TaikaiFileTest, HeaderKeysSetTheirTargetsAndUnknownKeysBecomeVariables) {
  // Blanks around a value are trimmed, but a key must match exactly: "大会名 " with its blank is not
  // the title key and becomes a variable. Lines without "=" or without a key set nothing, which
  // the variable count at the end confirms.
  Load({"【大会データ】", "大会名=  春季大会  ", "開催日=2019.4.1", "協会=ミオリ協会",
        "会長=山田　太郎", "賞状=賞状A", "参加資格=一般", "リーグ戦順位判定方法=得失点",
        "ブロック=組", "予選=NULL", "日程=日程.txt",
        "団体結果検印=60,25.5,60,10,4,2,勝,負,主審,副審,0", "主催=県協会", "大会名 =X",
        "コメントだけの行", "=値", "", "【申込団体別参加者名簿】"});
  EXPECT_EQ(Taikai.Name, "春季大会");
  EXPECT_EQ(Taikai.Kaisaibi, "2019.04.01");
  EXPECT_EQ(KyoukaiName, "ミオリ協会");
  EXPECT_EQ(GetVariable("協会名"), "ミオリ協会");
  EXPECT_EQ(KaichouName, "山田　太郎");
  EXPECT_EQ(GetVariable("会長名"), "山田　太郎");
  EXPECT_EQ(Taikai.Shoujou, "賞状A");
  EXPECT_EQ(Taikai.Shikaku, "一般");
  EXPECT_EQ(LeagueJuniHantei, "得失点");
  EXPECT_EQ(BlockLabel, "組");
  EXPECT_EQ(YosenLabel, "");
  EXPECT_EQ(NitteiFile, "日程.txt");
  // The fields fill the record in order: five values, the count, four labels and the flag. So 25.5
  // is the second value, 2 the count and 副審 the fourth label.
  EXPECT_FLOAT_EQ(TeamKenin.Value2, 25.5f);
  EXPECT_EQ(TeamKenin.Value5, 4.0f);
  EXPECT_EQ(TeamKenin.Count, 2);
  EXPECT_EQ(TeamKenin.Label[3], "副審");
  EXPECT_EQ(TeamKenin.Flag, 0);
  EXPECT_EQ(GetVariable("主催"), "県協会");
  EXPECT_EQ(GetVariable("大会名 "), "X");
  // The value depends on how the header ends. Here another section follows it and the result is 2;
  // a header that runs to the end of the file gives 0.
  EXPECT_EQ(LeagueMeisaiMode, 2);
  EXPECT_TRUE(UserErrorContinue);
  EXPECT_TRUE(CutGakkou);
  EXPECT_EQ(VariableCount, 4); // 協会名, 会長名, 主催, "大会名 "
}

TEST_F(TaikaiFileTest, HeaderDefaultsWhenKeysAreAbsent) {
  // An empty value leaves the default label in place. To get a blank label the file must say なし,
  // NULL or Null, as the loop below shows.
  Load({"【大会データ】", "ブロック=", "予選=", "大会名=A"});
  EXPECT_EQ(BlockLabel, "ブロック");
  EXPECT_EQ(Taikai.Shikaku, "県協");
  EXPECT_EQ(Taikai.Shoujou, "ミオリ協");
  EXPECT_EQ(KesshouLabel, "決勝戦");
  EXPECT_EQ(LeagueNameColumn, "姓");
  EXPECT_EQ(LeagueLeftColumn, "所属");
  EXPECT_EQ(TeamKenin.Value1, 70.0f);
  EXPECT_EQ(TeamKenin.Value4, 15.0f);
  EXPECT_EQ(TeamKenin.Count, 3);
  EXPECT_EQ(TeamKenin.Label[0], "勝者");
  EXPECT_EQ(TeamKenin.Label[2], "審判長");
  EXPECT_EQ(TeamKenin.Label[3], "");
  EXPECT_EQ(TeamKenin.Flag, 1);
  EXPECT_EQ(Taikai.ShumokuCount, 0);
  // The list holds one element even with no event, so code must go by ShumokuCount and not by the
  // size of the list.
  EXPECT_EQ(Taikai.Shumoku.size(), 1);
  EXPECT_EQ(LeagueMeisaiMode, 0); // the header section ran to the end of the file

  for (const char *value : {"なし", "NULL", "Null"}) {
    Load({"【大会データ】", QString("ブロック=") + value, "OPTION=リーグ戦明細"});
    EXPECT_EQ(BlockLabel, "") << value;
    // The option gives 1 although this header, too, runs to the end of the file.
    EXPECT_EQ(LeagueMeisaiMode, 1);
  }
}

TEST_F(TaikaiFileTest, OptionsAreStoredExactlyAndSomeOnlySetFlags) {
  Load({"【大会データ】", "OPTION=RANKING", "OPTION=団体戦総括票", "OPTION=P2NULL",
        "OPTION=略号表示", "OPTION=略号表示", "OPTION= DELBLA ", "OPTION=リーグ上姓名",
        "OPTION=リーグ左所属グループ", "OPTION=未完順位非表示", "OPTION=Dumpトーナメント",
        "【申込団体別参加者名簿】"});
  // Ten option lines give seven stored ones: RANKING, 団体戦総括票 and P2NULL are not kept in the list.
  // The doubled 略号表示 counts twice, and DELBLA is stored without its blanks.
  EXPECT_EQ(OptionCount, 7);
  EXPECT_TRUE(SeedHyouji);
  EXPECT_FALSE(IsOption("RANKING"));
  EXPECT_FALSE(IsOption("団体戦総括票"));
  EXPECT_FALSE(IsOption("P2NULL"));
  // P2NULL acts here: it blanks the label that is otherwise 決勝戦.
  EXPECT_EQ(KesshouLabel, "");
  EXPECT_TRUE(IsOption("略号表示"));
  EXPECT_EQ(Options.mid(0, 2), (QStringList{"略号表示", "略号表示"}));
  EXPECT_TRUE(RyakugouHyouji);
  EXPECT_TRUE(IsOption("DELBLA"));
  EXPECT_FALSE(IsOption("delbla"));
  EXPECT_FALSE(IsOption("ＤＥＬＢＬＡ"));
  EXPECT_TRUE(DelBla);
  // What follows リーグ上 or リーグ左 in the option becomes the column name.
  EXPECT_EQ(LeagueNameColumn, "姓名");
  EXPECT_EQ(LeagueLeftColumn, "所属グループ");
  EXPECT_TRUE(IsOption("Dumpトーナメント"));
  EXPECT_FALSE(IsOption("dumpトーナメント"));

  LeagueMikanJuni = -1;
  Load({"【大会データ】", "OPTION=リーグ左グループ", "OPTION=YOJ"});
  EXPECT_EQ(OptionCount, 2);
  EXPECT_FALSE(IsOption("略号表示")); // the older values are not counted any more
  EXPECT_EQ(LeagueLeftColumn, "グループ");
  // YOJ switches the widening of names off, although SetUp had switched it on.
  EXPECT_FALSE(ZenkakuNames);
  EXPECT_FALSE(SeedHyouji);
  EXPECT_EQ(KesshouLabel, "決勝戦");
}

TEST_F(TaikaiFileTest, EventsTheirKindsAndTeamRecords) {
  Load({"【大会データ】", "種目=男子シングルス,男子,単,1BS", "種目=女子ダブルス,女子,複,1GD",
        "種目=混合トリオ,混合,３人,TR", "種目=男子団体,男子,団体,TM", "種目=女子団体,女子,団体,TW",
        "種目=女子ダブルス2,女子", "【申込団体別参加者名簿】"});
  ASSERT_EQ(Taikai.ShumokuCount, 6);
  EXPECT_EQ(Ev(1).Name, "女子ダブルス");
  EXPECT_EQ(Ev(1).Sex, "女子");
  EXPECT_EQ(Ev(1).Kind, "複");
  EXPECT_EQ(Ev(1).Ryakugou, "1GD");
  EXPECT_EQ(Ev(2).Kind, "３人");
  // The line ends after its second field, so kind and abbreviation are empty; the event itself
  // still counts.
  EXPECT_EQ(Ev(5).Kind, "");
  EXPECT_EQ(Ev(5).Ryakugou, "");
  EXPECT_TRUE(Ev(0).RallyPoint);
  EXPECT_EQ(Ev(0).ShokaisenIndex, -1);
  // The positions depend on the abbreviations: a list starting with 1BS gives 2 and 3, ABCD below
  // gives 1 and 2, and the single letter S gives 0 and 0.
  EXPECT_EQ(SexKindPos, 2);
  EXPECT_EQ(SexKindEnd, 3);
  ASSERT_EQ(TeamTaikai.ShumokuCount, 2);
  EXPECT_EQ(TeamTaikai.Shumoku[0].Name, "男子団体");
  EXPECT_EQ(TeamTaikai.Shumoku[1].Name, "女子団体");
  // Team records are numbered on their own. Events 3 and 4 are the first and second team event, so
  // they map to 0 and 1; an event of another kind or an index out of range gives -1.
  EXPECT_EQ(TeamShumokuIndex(3), 0);
  EXPECT_EQ(TeamShumokuIndex(4), 1);
  EXPECT_EQ(TeamShumokuIndex(0), -1);
  EXPECT_EQ(TeamShumokuIndex(9), -1);

  Load({"【大会データ】", "種目=一般,男子,単,S"});
  EXPECT_EQ(SexKindPos, 0);
  EXPECT_EQ(SexKindEnd, 0);
  Load({"【大会データ】", "種目=一般,男子,単,ABCD"});
  EXPECT_EQ(SexKindPos, 1);
  EXPECT_EQ(SexKindEnd, 2);
}

TEST_F(TaikaiFileTest, ByEventListEntries) {
  // Lines before the first "[name]" go to the first event, and "[男子団体]" switches to that event.
  // The next section heading ends the list, so the MS line after it adds nothing.
  Load({"【大会データ】", "種目=男子シングルス,男子,単,MS", "種目=男子団体,男子,団体,TM",
        "【種目別参加者名簿】",
        "1,選手Ａ,東高,12", // display up to the last ",", number after it
        "2,選手Ｂ,東高",    // the club is taken as the number: not numeric
        "3,選手Ｃ",
        "4,選手Ｄ,西高, 7",     // a blank before the number leaves no trailing comma
        "5, 選手　Ｅ ,南高,5a", // full-width blank; non-numeric number
        "",                     // empty lines hold no entry
        "6", "7,選手Ｆ,北高,99999999999", "[男子団体]", "1,東高Ａ,3", "【団体別参加者名簿】",
        "MS,無視される"});
  ASSERT_EQ(Ev(0).SankashaCount, 7);
  // The first field of a line is dropped and the last is read as the number. A number that cannot
  // be read gives -1, and one too large stops at INT32_MAX. A line with a single field keeps it as
  // the display text.
  struct Case {
    QString hyouji;
    int32_t bangou;
  } cases[] = {{"選手Ａ,東高", 12},       {"選手Ｂ", -1},        {"選手Ｃ", -1},
               {"選手Ｄ,西高", 7},        {"選手 Ｅ ,南高", -1}, {"6", -1},
               {"選手Ｆ,北高", INT32_MAX}};
  for (int j = 0; j < 7; ++j) {
    EXPECT_EQ(En(0, j).Hyouji, cases[j].hyouji) << j;
    EXPECT_EQ(En(0, j).Bangou, cases[j].bangou) << j;
    EXPECT_EQ(En(0, j).Index, 0);
    EXPECT_EQ(En(0, j).ClubSeq, 0);
    EXPECT_EQ(En(0, j).Group, "");
    EXPECT_EQ(En(0, j).ShumokuName, "男子シングルス");
  }
  EXPECT_EQ(Ev(0).SankaSuu, 7);
  EXPECT_EQ(Ev(0).KumiawaseSuu, 0);
  // The base is the count of entries in the events before it, here the seven of the first event.
  EXPECT_EQ(Ev(1).BangouBase, 7);
  ASSERT_EQ(Ev(1).SankashaCount, 1);
  EXPECT_EQ(En(1, 0).Bangou, 3);
  ASSERT_EQ(TeamTaikai.Shumoku[0].TeamCount, 1);
  EXPECT_EQ(TeamTaikai.Shumoku[0].Team[0].Name, "東高Ａ");
}

TEST_F(TaikaiFileTest, ByClubListEntriesClubsGroupsReadingsAndNumbers) {
  // The kind sets how many names and clubs a line has: one, two or three of each, then the number
  // and the readings. The last "団体=" line supplies an empty first club, and "[...]" behind a club
  // is split off as the group. The entry 削除選手 is skipped, and "eof" ends the list before the last
  // line.
  Load({"【大会データ】",
        "種目=男子シングルス,男子,単,MS",
        "種目=男子ダブルス,男子,複,MD",
        "種目=トリオ,混合,３人,TR",
        "種目=団体,男子,団体,TM",
        "【申込団体別参加者名簿】",
        "団体=東高",
        "MS,選手A,,5,せんしゅ",
        "MS,選手B,東高[二年],,よみ",
        "MS,削除選手,東高,9",
        "MS, 選手C ,北高,x5",
        "   ",
        "団体=共通",
        "MS,選手D,,6",
        "MD,甲,乙,東高[A],,7,e1,e2",
        "MD,丙,丁,東高[A],西高[B],8",
        "TR,甲,乙,丙,東高[1],西高[2],南高[3],9,r1,r2,r3",
        "TM,東高A,3",
        "団体=東高",
        "eof",
        "MS,読まれない"});
  ASSERT_EQ(Ev(0).SankashaCount, 4);
  EXPECT_EQ(En(0, 0).Hyouji, "選手Ａ,東高");
  EXPECT_EQ(En(0, 0).Bangou, 5);
  EXPECT_EQ(En(0, 0).Extra, "せんしゅ");
  EXPECT_EQ(En(0, 0).Index, 0);
  EXPECT_EQ(En(0, 1).Hyouji, "選手Ｂ,東高");
  EXPECT_EQ(En(0, 1).Group, "二年");
  EXPECT_EQ(En(0, 1).Bangou, -1);
  EXPECT_EQ(En(0, 2).Hyouji, "選手Ｃ,北高");
  EXPECT_EQ(En(0, 2).Bangou, -1); // not numeric
  // The index counts kept entries within the event, so the skipped line leaves no gap and 選手Ｃ gets
  // 2.
  EXPECT_EQ(En(0, 2).Index, 2);
  EXPECT_EQ(En(0, 3).Hyouji, "選手Ｄ, "); // "共通": one blank for the club
  EXPECT_EQ(Ev(0).KumiawaseSuu, 4);
  EXPECT_EQ(Ev(0).MaxNameLen, 4);
  EXPECT_EQ(Ev(0).MaxClubLen, 2);
  EXPECT_EQ(Ev(0).MaxGroupLen, 2);

  ASSERT_EQ(Ev(1).SankashaCount, 2);
  // The empty second club takes over the club of the first player.
  EXPECT_EQ(En(1, 0).Hyouji, "甲,乙,東高,東高");
  EXPECT_EQ(En(1, 0).Group, "A");
  EXPECT_EQ(En(1, 0).Bangou, 7);
  EXPECT_EQ(En(1, 0).Extra, "e1,e2");
  // Different groups are joined with a full-width slash; the pair before it shows its one group
  // only once.
  EXPECT_EQ(En(1, 1).Group, "A／B");
  // Two empty readings still leave their separator.
  EXPECT_EQ(En(1, 1).Extra, ",");

  ASSERT_EQ(Ev(2).SankashaCount, 1);
  EXPECT_EQ(En(2, 0).Hyouji, "甲,乙,丙,東高,西高,南高");
  EXPECT_EQ(En(2, 0).Group, "1／2／3");
  EXPECT_EQ(En(2, 0).Bangou, 9);
  EXPECT_EQ(En(2, 0).Extra, "r1,r2,r3");

  ASSERT_EQ(Ev(3).SankashaCount, 1);
  EXPECT_EQ(En(3, 0).Hyouji, "東高Ａ");
  EXPECT_EQ(En(3, 0).Bangou, 3);
  ASSERT_EQ(TeamTaikai.Shumoku[0].TeamCount, 1);
  EXPECT_EQ(TeamTaikai.Shumoku[0].Team[0].Name, "東高Ａ");

  // 東高 is announced twice but listed once, in the order of first appearance.
  ASSERT_EQ(DantaiCount, 2);
  EXPECT_EQ(Dantai[0].Name, "東高");
  EXPECT_EQ(Dantai[0].Value, -1);
  EXPECT_EQ(Dantai[1].Name, "共通");
  // The bases add up the entries of the earlier events: 4, then 4 + 2 = 6, then 6 + 1 = 7.
  EXPECT_EQ(Taikai.Shumoku[1].BangouBase, 4);
  EXPECT_EQ(Taikai.Shumoku[2].BangouBase, 6);
  EXPECT_EQ(Taikai.Shumoku[3].BangouBase, 7);
}

// Lines before the first abbreviation go to the first event; a team event keeps one team per
// entry then too, so that the teams after them stay with their own entries.
TEST_F(TaikaiFileTest, ByClubLinesWithoutAbbreviationJoinTheFirstEventWithTheirTeams) {
  Load({"【大会データ】", "種目=男子団体,男子,団体,TM", "種目=男子シングルス,男子,単,MS",
        "【申込団体別参加者名簿】", "団体=東高", ",東高Ａ,1", "TM,西高,2", "MS,選手Ａ,東高,3"});
  ASSERT_EQ(Ev(0).SankashaCount, 2);
  EXPECT_EQ(En(0, 0).Hyouji, "東高Ａ");
  EXPECT_EQ(En(0, 1).Hyouji, "西高");
  // If the line without abbreviation made an entry but no team, 西高 would become team 0 and stand
  // beside the entry 東高Ａ.
  ASSERT_EQ(TeamTaikai.Shumoku[0].TeamCount, 2);
  EXPECT_EQ(TeamTaikai.Shumoku[0].Team[0].Name, "東高Ａ");
  EXPECT_EQ(TeamTaikai.Shumoku[0].Team[1].Name, "西高");
  EXPECT_EQ(Ev(1).SankashaCount, 1);
}

TEST_F(TaikaiFileTest, ByClubListInNarrowFormWithYoj) {
  // YOJ turns the conversion round: the full-width Ａ of the first name comes out narrow. The
  // abbreviation is matched across widths as well, so ＭＳ finds the event MS.
  Load({"【大会データ】", "OPTION=YOJ", "種目=男子シングルス,男子,単,MS", "種目=団体,男子,団体,TM",
        "【申込団体別参加者名簿】", "団体=共通", "ＭＳ,選手Ａ,,5", "MS,選手B,東高,6",
        "TM,東高A,3"});
  ASSERT_EQ(Ev(0).SankashaCount, 2);
  EXPECT_EQ(En(0, 0).Hyouji, "選手A, ");
  EXPECT_EQ(En(0, 0).Bangou, 5);
  EXPECT_EQ(En(0, 1).Hyouji, "選手B,東高");
  EXPECT_EQ(En(1, 0).Hyouji, "東高A");
}

TEST_F(TaikaiFileTest, ClubRunsAndEntryNumberBases) {
  Load({"【大会データ】", "種目=A,男子,単,MS", "種目=B,女子,単,WS", "種目=C,男子,単,XS",
        "【申込団体別参加者名簿】", "MS,x,東高", "MS,y,東高", "MS,z,東高", "MS,w,西高",
        "WS,p,西高", // continues the run of 西高 across events
        "XS,q,南高", "XS,r,北高", "XS,s,北高"});
  // Only the first SankashaCount elements are entries, so the list is cut there before the run
  // numbers are collected.
  const auto seq = [&](int i) {
    QList<int32_t> r;
    for (const TypSankasha &s : Ev(i).Sankasha.mid(0, Ev(i).SankashaCount))
      r.append(s.ClubSeq);
    return r;
  };
  // A run of one club counts from 1, and an entry standing alone has 0. The run of 西高 crosses into
  // the next event: w keeps 0 as the only one in its event, while p goes on with 2.
  EXPECT_EQ(seq(0), (QList<int32_t>{1, 2, 3, 0}));
  EXPECT_EQ(seq(1), (QList<int32_t>{2}));
  EXPECT_EQ(seq(2), (QList<int32_t>{0, 1, 2}));
  EXPECT_EQ(Ev(0).BangouBase, 0);
  EXPECT_EQ(Ev(1).BangouBase, 4);
  EXPECT_EQ(Ev(2).BangouBase, 5);

  Load({"【大会データ】", "種目=A,男子,単,MS", "種目=B,女子,単,WS", "種目=C,男子,単,XS",
        "【申込団体別参加者名簿】", "MS,a,東", "MS,b,西", "MS,c,南", "MS,d,北", "XS,e,東",
        "XS,f,西", "XS,g,南"});
  // The event WS has no entries but still gets a base, and XS after it starts from the same 4.
  EXPECT_EQ(Ev(1).BangouBase, 4);
  EXPECT_EQ(Ev(2).BangouBase, 4);
}

// Calls the list reader directly, with events that have only the abbreviation and kind filled in.
// It returns the line that ended the list, or "eof" at the end of the input, and sets the count to
// the number of runs of one abbreviation minus the number of events.
TEST_F(TaikaiFileTest, RunCountOfTheByClubList) {
  Taikai.ShumokuCount = 2;
  Taikai.Shumoku = {TypShumoku{}, TypShumoku{}};
  Taikai.Shumoku[0].Ryakugou = "MS";
  Taikai.Shumoku[0].Kind = "単";
  Taikai.Shumoku[1].Ryakugou = "WS";
  Taikai.Shumoku[1].Kind = "単";
  int32_t count = 0;
  // The runs are MS, WS, MS, so 3 - 2 = 1. The deleted line changes nothing.
  platform::LineReader split(QStringList{"MS,a,東", "WS,b,東", "MS,c,東", "MS,削除d,東"});
  EXPECT_EQ(ReadMoushikomiMeibo(split, count), "eof");
  EXPECT_EQ(count, 1);
  platform::LineReader closed(QStringList{"MS,a,東", "WS,b,東", "MS,c,東", "【他】", "WS,x"});
  EXPECT_EQ(ReadMoushikomiMeibo(closed, count), "【他】");
  // Still 1 and not 2: each call sets the count anew. The line after the heading is not part of
  // the list.
  EXPECT_EQ(count, 1);

  Taikai.ShumokuCount = 3;
  Taikai.Shumoku.append(TypShumoku{});
  platform::LineReader grouped(QStringList{"MS,a,東", "WS,b,東"});
  ReadMoushikomiMeibo(grouped, count);
  // Two runs for three events give 2 - 3 = -1, so an event without entries can take the count
  // below zero.
  EXPECT_EQ(count, -1);
}

TEST_F(TaikaiFileTest, AGroupedListIsReadOnceAndNotRewritten) {
  Load({"【大会データ】", "種目=A,男子,単,MS", "種目=B,女子,単,WS", "【申込団体別参加者名簿】",
        "MS,a,東", "MS,c,東", "WS,b,東"});
  EXPECT_EQ(Ev(0).SankashaCount, 2);
  EXPECT_EQ(Ev(1).SankashaCount, 1);
  // The lines already stand grouped by event, so the load marks no change, keeps the file name and
  // leaves no backup behind.
  EXPECT_FALSE(TaikaiDirty);
  EXPECT_EQ(TaikaiFile, "t.tai");
  EXPECT_FALSE(QFile::exists(dir.filePath("t.bak")));
}

TEST_F(TaikaiFileTest, FatalErrorsEndTheLoadWithTheirMessage) {
  struct Case {
    QStringList lines;
    QString title;
    QString text;
    platform::MsgIcon icon;
  } cases[] = {
      {{}, "大会参加者読み込み", "", platform::MsgIcon::None},
      {{"何か", "【その他】", "x"}, "ミセトラデータではありません", "", platform::MsgIcon::None},
      {{"【大会データ】", "種目=A,男子,単,MS", "【種目別参加者名簿】", "[B]"},
       "種目別参加者名簿読み込みシステムエラー",
       "種目名が見つかりません",
       platform::MsgIcon::Exclamation},
      {{"【大会データ】", "種目=A,男子,単,MS", "【種目別参加者名簿】", "["},
       "種目別参加者名簿読み込みシステムエラー",
       "種目名が見つかりません",
       platform::MsgIcon::Exclamation},
      {{"【大会データ】", "種目=A,男子,単,MS", "【申込団体別参加者名簿】", "MS,a", "WS,b"},
       "申込団体別参加者名簿読み込みシステムエラー",
       "種目略号が見つかりません WS",
       platform::MsgIcon::Exclamation},
  };
  for (const Case &c : cases) {
    // A failed load may leave its tables half filled, so each case starts from cleared state and
    // sets the path again. The new TestSeams makes the message count start from zero.
    ResetAllModuleState();
    DataPath = dir.path() + "/";
    TestSeams seams;
    QFile::remove(dir.filePath("e.tai"));
    // Opening the file for writing and letting it close gives a file of zero bytes.
    if (c.lines.isEmpty()) {
      QFile f(dir.filePath("e.tai"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    } else {
      Write("e.tai", c.lines);
    }
    EXPECT_THROW(ReadTaikaiFile("e.tai"), platform::ProgramEnded) << c.title.toStdString();
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].title, c.title);
    EXPECT_EQ(seams.messages[0].text, c.text.isEmpty() ? DataPath + "e.tai" : c.text);
    EXPECT_EQ(seams.messages[0].icon, c.icon);
  }
}

TEST_F(TaikaiFileTest, MissingFileIsReportedAndBlankNameDoesNothing) {
  TestSeams seams;
  EXPECT_THROW(ReadTaikaiFile("ない.tai"), platform::ProgramEnded);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].title, "大会参加者読み込み");
  EXPECT_EQ(seams.messages[0].text, DataPath + "ない.tai");

  // The name is set by hand to show that a blank file name returns before any state is cleared;
  // the message count stays at 1 as well.
  Taikai.Name = "前の大会";
  ReadTaikaiFile("   ");
  EXPECT_EQ(Taikai.Name, "前の大会");
  EXPECT_EQ(seams.messages.size(), 1);
}

TEST_F(TaikaiFileTest, FileNameInOtherLetterCaseAndEofMarker) {
  // Lines before the first known section and those under an unknown one are passed over without a
  // message, and "eof" ends the reading.
  Write("Haru.TAI", {"前置きの行", "【大会データ】", "大会名=春", "【不明】", "x", "eof", "ゴミ"});
  TestSeams seams;
  ReadTaikaiFile("haru.tai");
  EXPECT_EQ(Taikai.Name, "春");
  EXPECT_TRUE(seams.messages.isEmpty());
}

TEST_F(TaikaiFileTest, SettingsDoNotLeakIntoTheNextTournament) {
  // What the configuration gave.
  KyoukaiName = "県協会";
  KaichouName = "会長甲";
  LeagueJuniHantei = "多勝少敗";
  ZenkakuNames = true;
  // Assigning KyoukaiName does not set the variable of that name, so the test sets both, as the
  // header key 協会 does.
  SetVariable("協会名", "県協会");
  SetVariable("設定値", "cfg");
  // This must follow the assignments above: it records the values that later loads start from.
  SaveConfigDefaults();

  // The first file changes nearly every kind of setting, so that whatever the second load fails to
  // restore shows up below.
  Load({"【大会データ】", "大会名=A大会", "開催日=2019.5.3", "協会=A協会", "会長=会長乙",
        "リーグ戦順位判定方法=勝率", "予選=予選", "OPTION=YOJ", "OPTION=DELBLA", "OPTION=RANKING",
        "OPTION=未完順位非表示", "団体結果検印=1,2,3,4,5,6,a,b,c,d,7", "主催=A主催", "設定値=A",
        "種目=団体,男子,団体,TM", "【申込団体別参加者名簿】", "団体=東", "TM,東A"},
       "a.tai");
  ASSERT_EQ(KyoukaiName, "A協会");
  ASSERT_FALSE(ZenkakuNames);
  ASSERT_EQ(TeamTaikai.ShumokuCount, 1);

  Load({"【大会データ】", "種目=単,男子,単,MS", "【申込団体別参加者名簿】", "MS,b"}, "b.tai");
  EXPECT_EQ(Taikai.Name, "");
  EXPECT_EQ(Taikai.Kaisaibi, "");
  EXPECT_EQ(KyoukaiName, "県協会");
  EXPECT_EQ(KaichouName, "会長甲");
  EXPECT_EQ(LeagueJuniHantei, "多勝少敗");
  EXPECT_EQ(YosenLabel, "");
  EXPECT_TRUE(ZenkakuNames);
  EXPECT_FALSE(DelBla);
  EXPECT_FALSE(SeedHyouji);
  EXPECT_EQ(LeagueMikanJuni, 0);
  EXPECT_EQ(TeamKenin.Value1, 70.0f);
  EXPECT_EQ(TeamKenin.Flag, 1);
  EXPECT_EQ(GetVariable("協会名"), "県協会");
  // The first file had overwritten this configured variable with A; the saved value is back.
  EXPECT_EQ(GetVariable("設定値"), "cfg");
  EXPECT_EQ(VariableCount, 2); // 主催 and 会長名 of the first tournament are gone
  EXPECT_EQ(TeamTaikai.ShumokuCount, 0);
  EXPECT_EQ(OptionCount, 0);
  EXPECT_EQ(En(0, 0).Hyouji, "ｂ,"); // full width again: YOJ of the first file is gone
}

// The schedule and draw tables are read on the first lookup; a tournament loaded later looks
// in its own files, not in the tables of the one before.
TEST_F(TaikaiFileTest, ScheduleAndDrawTablesBelongToTheLoadedTournament) {
  // Both tournaments use the key MS and 1, so only the contents tell which file answered. The
  // schedule is named by the header key, while the draw file follows the name of the tournament
  // file.
  Write("a日程.csv", {"MS-1,5/3", ",A体育館", ",9:00"});
  Write("a.csn", {"MS,1,Aの抽選"});
  Write("b日程.csv", {"MS-1,6/7", ",B体育館", ",10:00"});
  Write("b.csn", {"MS,1,Bの抽選"});
  Load({"【大会データ】", "日程=a日程.csv", "種目=単,男子,単,MS"}, "a.tai");
  ASSERT_EQ(FindNitteiIndex("MS", 1), 0);
  ASSERT_EQ(Nittei.at(0).Kaijou.value(0), "A体育館");
  ASSERT_EQ(FindCyusen("MS", 1), 0);
  ASSERT_EQ(Cyusen.at(0).Text2, "Aの抽選");

  Load({"【大会データ】", "日程=b日程.csv", "種目=単,男子,単,MS"}, "b.tai");
  ASSERT_EQ(FindNitteiIndex("MS", 1), 0);
  EXPECT_EQ(Nittei.at(0).Kaijou.value(0), "B体育館");
  ASSERT_EQ(FindCyusen("MS", 1), 0);
  EXPECT_EQ(Cyusen.at(0).Text2, "Bの抽選");
}

// The schedule and draw files are read only when a print looks in them; one that is there but
// cannot be read is said when the tournament is loaded, not left out of the pages in silence. The
// draw file counts only under the option that prints it.
TEST_F(TaikaiFileTest, ScheduleAndDrawFilesThatCannotBeReadAreSaidAtTheLoad) {
  const QString schedule = Write("日程.csv", {"MS-1,5/3", ",A体育館", ",9:00"});
  const QString draw = Write("t.csn", {"MS,1,抽選"});
  ASSERT_TRUE(testing_seams::MakeUnreadable(schedule));
  ASSERT_TRUE(testing_seams::MakeUnreadable(draw));
  const struct Case {
    const char *option;
    const char *expected;
  } cases[] = {
      {"OPTION=抽選", "日程ファイルを読み込めません|抽選ファイルを読み込めません"},
      {"OPTION=他", "日程ファイルを読み込めません"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.option);
    Write("t.tai", {"【大会データ】", "日程=日程.csv", c.option, "種目=単,男子,単,MS",
                    "【申込団体別参加者名簿】", "MS,甲,東,1"});
    // The load runs in a child without privileges because a privileged user could read the files
    // in spite of their permissions. The outcome comes back as one string.
    const std::optional<QString> said = testing_seams::InChildWithoutPrivileges([] {
      TestSeams child;
      ReadTaikaiFile("t.tai");
      QStringList out;
      for (const platform::Message &m : child.messages)
        out << m.text.section(u'\n', 0, 0);
      // The entry count in front shows that the load went on to the participants in spite of the
      // unreadable files.
      return QString::number(Taikai.Shumoku.at(0).SankashaCount) + u':' + out.join(u'|');
    });
    ASSERT_TRUE(said.has_value());
    EXPECT_EQ(*said, QStringLiteral("1:") + QString::fromUtf8(c.expected));
  }
}

// Two events of one name or abbreviation: the first takes the lines, and its team record the
// teams.
TEST_F(TaikaiFileTest, TheFirstEventOfANameOrAbbreviationTakesTheLines) {
  // Both kinds of list may stand in one file, and their entries add up: 甲 is found by name and 乙
  // by abbreviation, both in the first event.
  Load({"【大会データ】", "種目=同名,男子,団体,MS", "種目=同名,男子,団体,MS",
        "【種目別参加者名簿】", "[同名]", "1,甲,1", "【申込団体別参加者名簿】", "MS,乙,2"});
  EXPECT_EQ(Ev(0).SankashaCount, 2);
  EXPECT_EQ(Ev(1).SankashaCount, 0);
  EXPECT_EQ(TeamTaikai.Shumoku.at(0).TeamCount, 2);
  EXPECT_EQ(TeamTaikai.Shumoku.at(1).TeamCount, 0);
}

TEST_F(TaikaiFileTest, FirstLoadTakesTheStartUpValuesWhenNoneWereSaved) {
  // Nothing is saved explicitly here. The first load takes the value it finds as the default, and
  // the second goes back to it.
  KyoukaiName = "県協会";
  Load({"【大会データ】", "協会=A"});
  EXPECT_EQ(KyoukaiName, "A");
  Load({"【大会データ】"});
  EXPECT_EQ(KyoukaiName, "県協会");
}

TEST(NormalizeKaisaibi, DatesInEveryWrittenForm) {
  // Era years are converted by adding an offset: Heisei 31 is 1988 + 31 = 2019 and Reiwa 2 is 2018
  // + 2 = 2020, with 元 read as 1. Without an era mark 31 is taken as Heisei but 19 as 2019. A
  // second day is joined with "-" whether the text has "-" or ",". Text without a full date in a
  // known form, such as 2019.5 or one with slashes, is only trimmed.
  const std::pair<const char *, const char *> cases[] = {
      {"2019.4.1", "2019.04.01"},
      {"20190401", "2019.04.01"},
      {"H31.4.1", "2019.04.01"},
      {"31.4.1", "2019.04.01"},
      {"310401", "2019.04.01"},
      {"19.4.1", "2019.04.01"},
      {"2019.5.3-5", "2019.05.03-5"},
      {"2019.5.3,4", "2019.05.03-4"},
      {"2019年5月3日", "2019.05.03"},
      {"２０１９年５月３日", "2019.05.03"},
      {"平成31年4月1日", "2019.04.01"},
      {"平成元年5月1日", "1989.05.01"},
      {"H5.4.1", "1993.04.01"},
      {"令和元年5月1日", "2019.05.01"},
      {"令和2年10月10日", "2020.10.10"},
      {"R2.10.10", "2020.10.10"},
      {"Ｒ３．１．９", "2021.01.09"},
      {"R010501", "2019.05.01"},
      // A letter after the digits is no era: the two-digit year keeps its usual reading.
      {"19.4.1(Thu)", "2019.04.1(Tu)"},
      {"19.4.1(Fri)", "2019.04.1(Fri)"},
      {"2019年5月3日,4日", "2019.05.03-4"},
      {" 2019.5 ", "2019.5"},
      {"2019/05/03", "2019/05/03"},
      {"2019.5-6", "2019.5-6"},
      {"", ""},
  };
  for (const auto &[in, out] : cases)
    EXPECT_EQ(NormalizeKaisaibi(in), QString(out)) << in;
}

} // namespace
