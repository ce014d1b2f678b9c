/*
 * Checks the loading of a results file by writing small files line by line, reading them with
 * ReadKaiFile and examining the global tournament, team and print-control data it fills. The
 * events must be registered before a load, since the file only refers to them by name. A few tests
 * skip the file and call single steps on hand-built data: the edit-time check, the rebuild of
 * league slots and the filling of finalist places. Because all of this lives in globals, the
 * fixture resets them before and after each test, and tests that load twice check what the second
 * load must clear.
 */
#include "results/KaiFile.h"
#include "common/TestSeams.h"
#include "print_library/PageText.h"
#include "results/LeagueSlots.h"
#include "results/TestTournament.h"
#include "shared/dModLayout.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "tournament_data/TaikaiFile.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace test_tournament;

namespace {

// Swaps the user error window for a counter, so a test can ask how many warnings a load raised
// without a dialog.
class KaiFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    Reset();
    UserErrorContinue = true;
    // The handler captures this, so it must not outlive the fixture; TearDown puts the old one
    // back.
    oldWindow_ = SetUserErrorWindow([this] { ++warnings; });
  }
  void TearDown() override {
    SetUserErrorWindow(oldWindow_);
    Reset();
  }
  int warnings = 0;
  KaiFolder folder;

private:
  UserErrorWindow oldWindow_;
};

// Gives the entrant index held by each slot of a block, in slot order; -1 marks a slot without an
// entrant.
QList<int32_t> Slots(const TypLeagueBlock &b) { return b.SankashaNo; }

} // namespace

TEST_F(KaiFileTest, LeagueEventLoadsVenueVersionBlocksAndMatches) {
  // The event starts without an abbreviation, so the "MS" checked below can only come from the
  // header line, whose trailing space must be dropped.
  AddEvent("男子シングルス", "", {"青木", "伊藤", "上田"});
  // The venue value loses its outer blanks but keeps the wide space inside it, and the later bare
  // key without "=" must not clear it. The block announces four matches but lists three, out of
  // number order.
  folder.write({
      "Ver=2",
      "【大会データ】",
      "会場=  市民　体育館  ",
      "コート数=8",
      "会場",
      "【対戦データ】",
      "[男子シングルス],MS ",
      "対戦方式=リーグ戦",
      "組合せ数=3",
      "予選リーグ=予選",
      "ブロック=A",
      "ポイント数=21",
      "試合数=4",
      "参加者数=3",
      "参加者=2,1",
      "参加者=0,2",
      "参加者=1,3",
      "試合=1,1,,21-10:21-5,0,0,1,済,,,詳細,21-10:21-5,詳細2",
      "試合=,3,,21-15,0,0,2,,第2試合,,,,",
      "試合=x,2,,,-1,1,2,,,,,,",
      "決勝進出者数=4",
      "決勝進出者=1,1,0,青木,,0",
      ".eof.",
  });
  TestSeams seams;
  ReadKaiFile();
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(KaiVersion, QStringLiteral("2"));
  EXPECT_EQ(Taikai.Kaijou, QStringLiteral("市民　体育館"));

  const TypShumoku &ev = Taikai.Shumoku[0];
  EXPECT_EQ(ev.Ryakugou, QStringLiteral("MS"));
  EXPECT_EQ(ev.TaisenHoushiki, QStringLiteral("リーグ戦"));
  EXPECT_EQ(ev.HasYosenLeague, 1);
  EXPECT_EQ(ev.ShinshutsuCount, 0); // a league-only event has no finalists
  ASSERT_EQ(ev.YosenLeague.BlockCount, 1);
  const TypLeagueBlock &a = ev.YosenLeague.Block[0];
  EXPECT_EQ(a.Name, QStringLiteral("A"));
  EXPECT_EQ(a.PointSuu, 21);
  EXPECT_EQ(a.SankashaSuu, 3);
  // Each entrant line gives the entrant's index and then the rank, and the lines fill the slots in
  // order: "2,1" puts entrant 2 in slot 0 with rank 1.
  EXPECT_EQ(Slots(a), (QList<int32_t>{2, 0, 1}));
  EXPECT_EQ(a.Juni, (QList<int32_t>{1, 2, 3}));
  EXPECT_EQ(a.Seiseki.size(), 3);
  EXPECT_EQ(a.PlayedCount.size(), 3);
  // The draw number is the reverse of the slot list: entrant 2 sits in slot 0, so its number is 0,
  // while entrant 0 in slot 1 gets 1.
  EXPECT_EQ(ev.Sankasha[2].Bangou, 0);
  EXPECT_EQ(ev.Sankasha[0].Bangou, 1);
  EXPECT_EQ(ev.Sankasha[1].Bangou, 2);

  ASSERT_EQ(a.ShiaiCount, 4);
  // The match list has one row more than the count, so its size must not be taken for the number
  // of matches.
  ASSERT_EQ(a.Shiai.size(), 5);
  EXPECT_EQ(a.Shiai[0].Label, QStringLiteral("1"));
  EXPECT_EQ(a.Shiai[0].ShiaiNo, QStringLiteral("1"));
  EXPECT_EQ(a.Shiai[0].Kekka, QStringLiteral("21-10:21-5"));
  EXPECT_EQ(a.Shiai[0].Shousha, 0);
  EXPECT_EQ(a.Shiai[0].Taisen1, 0);
  EXPECT_EQ(a.Shiai[0].Taisen2, 1);
  EXPECT_EQ(a.Shiai[0].Shousai, QStringLiteral("詳細"));
  EXPECT_EQ(a.Shiai[0].Shousai2, QStringLiteral("詳細2"));
  // This line's first field is empty, so the label is taken from the later text field instead.
  EXPECT_EQ(a.Shiai[1].Label, QStringLiteral("第2試合"));
  EXPECT_EQ(a.Shiai[1].ShiaiNo, QStringLiteral("3"));
  // A winner of -1 is kept as read and means that neither side has won yet.
  EXPECT_EQ(a.Shiai[2].Shousha, -1);
  EXPECT_EQ(a.Shiai[2].Taisen1, 1);
  EXPECT_EQ(a.Shiai[2].Taisen2, 2);
  // Match number 4 has no line: it belongs to no match, not to match 0.
  EXPECT_EQ(a.MatchShiai, (QList<int32_t>{0, 2, 1, -1}));
}

TEST_F(KaiFileTest, PreliminaryAndFinalLeagueWithFinalists) {
  // This event only takes index 0, so that the event under test sits at index 1 and a mix-up of
  // indexes would show.
  AddEvent("男子シングルス", "MS", {"x"});
  AddEvent("女子ダブルス", "", {"a1,a2|北", "b1,b2|南", "c1,c2", "d1,d2|東", "e1,e2|西", "f1,f2"});
  // A finalist line names its block counted from 1, then the rank, the entrant index, the text to
  // show and, last, the position. Four such lines follow a count of three, so the last one must be
  // dropped.
  folder.write({
      "Ver=1.5",
      "【対戦データ】",
      "[女子ダブルス],WD",
      "対戦方式=予選リーグ＋決勝トーナメント",
      "組合せ数=6",
      "予選リーグ=予選",
      "ブロック=A",
      "試合数=3",
      "参加者数=3",
      "参加者=0,1",
      "参加者=1,2",
      "参加者=2,3",
      "試合=0,1,,,0,0,1",
      "試合=0,2,,,0,0,2",
      "試合=0,3,,,1,1,2",
      "ブロック=B,Dummy",
      "試合数=3",
      "参加者数=3",
      "参加者=3,2",
      "参加者=4,1",
      "参加者=5,3",
      "試合=1,1,,,0,0,1",
      "決勝リーグ=決勝",
      "ブロック=F",
      "参加者数=2",
      "参加者=0,1",
      "参加者=4,2",
      "決勝進出者数=3",
      "決勝進出者=1,1,-1,未定,,0",
      "決勝進出者=2,1,-1,B1位,,1",
      "決勝進出者=1,9,5,f1:f2,,2",
      "決勝進出者=1,2,1,多すぎ,,3",
      "トーナメント=決勝トーナメント",
      "組合せ数=3",
      "ポイント数=21",
      "【大会データ】",
      "会場=体育館",
      ".eof.",
  });
  TestSeams seams;
  ReadKaiFile();
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(KaiVersion, QStringLiteral("1.5"));
  EXPECT_EQ(Taikai.Kaijou, QStringLiteral("体育館"));
  const TypShumoku &ev = Taikai.Shumoku[1];
  EXPECT_EQ(ev.Ryakugou, QStringLiteral("WD"));
  EXPECT_EQ(ev.HasYosenLeague, 1);
  EXPECT_EQ(ev.HasKesshouLeague, 1);
  // The final league's block is stored in the same list, after the preliminary blocks A and B.
  ASSERT_EQ(ev.YosenLeague.BlockCount, 3);
  const TypLeagueBlock &a = ev.YosenLeague.Block[0];
  const TypLeagueBlock &b = ev.YosenLeague.Block[1];
  const TypLeagueBlock &f = ev.YosenLeague.Block[2];
  EXPECT_EQ(Slots(a), (QList<int32_t>{0, 1, 2}));
  EXPECT_TRUE(b.Dummy);
  EXPECT_EQ(b.Name, QStringLiteral("B"));
  // A dummy block keeps its entrants and ranks but drops its matches, although the file announces
  // three and lists one.
  EXPECT_EQ(b.ShiaiCount, 0);
  EXPECT_EQ(Slots(b), (QList<int32_t>{3, 4, 5}));
  EXPECT_EQ(b.Juni, (QList<int32_t>{2, 1, 3}));
  // The final league keeps its members after the slots are rebuilt.
  EXPECT_EQ(f.Name, QStringLiteral("F"));
  EXPECT_EQ(Slots(f), (QList<int32_t>{0, 4}));

  ASSERT_EQ(ev.ShinshutsuCount, 3);
  // Block A: every match labelled 0, so the ranks count at load; the dummy block B likewise.
  EXPECT_EQ(ev.Shinshutsusha[0].Sankasha, 0);
  EXPECT_EQ(ev.Shinshutsusha[0].Hyouji, QStringLiteral("a1,a2"));
  EXPECT_EQ(ev.Shinshutsusha[0].Group, QStringLiteral("北"));
  // Block 2, rank 1: the ranks of block B are 2, 1, 3, so slot 1 supplies its entrant 4, and the
  // placeholder text of the line gives way to that entrant's names and group.
  EXPECT_EQ(ev.Shinshutsusha[1].Sankasha, 4);
  EXPECT_EQ(ev.Shinshutsusha[1].Hyouji, QStringLiteral("e1,e2"));
  EXPECT_EQ(ev.Shinshutsusha[1].Group, QStringLiteral("西"));
  EXPECT_EQ(ev.Shinshutsusha[1].BlockNo, 2);
  EXPECT_EQ(ev.Shinshutsusha[1].Position, 1);
  // No slot of rank 9: the place keeps its line, the name with its ":" turned to ",".
  EXPECT_EQ(ev.Shinshutsusha[2].Sankasha, 5);
  EXPECT_EQ(ev.Shinshutsusha[2].Hyouji, QStringLiteral("f1,f2"));
  EXPECT_EQ(ev.Shinshutsusha[2].Juni, 9);
  EXPECT_EQ(ev.Shinshutsusha[2].Position, 2);

  ASSERT_EQ(ev.TournamentCount, 1);
  EXPECT_EQ(ev.Tournament[0].Name, QStringLiteral("決勝トーナメント"));
  EXPECT_EQ(ev.Tournament[0].ShumokuIndex, 1);
}

TEST_F(KaiFileTest, TeamEventGrowsTiesAndKeepsDetailResults) {
  // The team record already holds one block with one played tie before the load, as if its
  // detailed results had been read earlier.
  const int ev = AddEvent("男子団体", "MT", {"A高", "B高", "C高"}, "団体");
  TypTeamShumoku &team = TeamTaikai.Shumoku[0];
  // Ties added by the load get this many matches each.
  team.KouseiCount = 2;
  team.BlockCount = 1;
  TypTeamBlock detail;
  detail.Name = "男子団体";
  detail.TaisenCount = 1;
  TypTeamTaisen tie;
  tie.TeamNo = {0, 1};
  tie.Kekka0 = "2";
  tie.Kekka1 = "0";
  tie.ShiaiCount = 2;
  tie.Shiai.resize(2);
  tie.Shiai[0].GameKachi = {"2", "0"};
  detail.Taisen.append(tie);
  team.Block.append(detail);

  folder.write({
      "Ver=3",
      "【対戦データ】",
      "[男子団体],MT",
      "予選リーグ=予選",
      "ブロック=A",
      "試合数=3",
      "参加者数=3",
      "参加者=0,1",
      "参加者=1,2",
      "参加者=2,3",
      "トーナメント=決勝",
      "組合せ数=2",
      "ポイント数=21",
      ".eof.",
  });
  ReadKaiFile();
  const TypTeamShumoku &t = TeamTaikai.Shumoku[0];
  ASSERT_EQ(t.BlockCount, 2);
  // The existing block is taken over by the league block rather than replaced: it gets the new
  // name and grows from one tie to three, and its first tie keeps the scores.
  EXPECT_EQ(t.Block[0].Name, QStringLiteral("A"));
  ASSERT_EQ(t.Block[0].TaisenCount, 3);
  ASSERT_EQ(t.Block[0].Taisen.size(), 3);
  EXPECT_EQ(t.Block[0].Taisen[0].Kekka0, QStringLiteral("2"));
  EXPECT_EQ(t.Block[0].Taisen[0].Shiai[0].GameKachi[0], QStringLiteral("2"));
  // The two added ties have room for their matches but no result yet.
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(t.Block[0].Taisen[i].ShiaiCount, 2);
    EXPECT_EQ(t.Block[0].Taisen[i].Shiai.size(), 2);
    EXPECT_EQ(t.Block[0].Taisen[i].Kekka0, QString());
  }
  // The bracket's team block follows the league blocks.
  EXPECT_EQ(t.Block[1].Name, QStringLiteral("決勝"));
  EXPECT_EQ(t.Block[1].TaisenCount, 0);
  EXPECT_EQ(Taikai.Shumoku[ev].TournamentCount, 1);
}

TEST_F(KaiFileTest, TeamRecordWithoutAbbreviationIsFoundByOrder) {
  // Neither event has an abbreviation, so the team record cannot be found by it. The second team
  // event in order must get the second team record, and the first record must stay untouched.
  AddEvent("女子団体", "", {"甲", "乙"}, "団体");
  AddEvent("男子団体", "", {"丙", "丁"}, "団体");
  folder.write({"Ver=3", "【対戦データ】", "[男子団体],MT", "予選リーグ=予選", "ブロック=X",
                "試合数=1", ".eof."});
  ReadKaiFile();
  EXPECT_EQ(TeamTaikai.Shumoku[0].BlockCount, 0);
  ASSERT_EQ(TeamTaikai.Shumoku[1].BlockCount, 1);
  EXPECT_EQ(TeamTaikai.Shumoku[1].Block[0].Name, QStringLiteral("X"));
  EXPECT_EQ(TeamTaikai.Shumoku[1].Block[0].TaisenCount, 1);
}

TEST_F(KaiFileTest, OldFileEntryNumbersCountFromTheEvent) {
  // With 40 entrants in the first event, numbers of the second event start at 40 when they are
  // counted through the whole tournament.
  AddEvent("男子シングルス", "MS", QStringList(40, "m"));
  AddEvent("女子シングルス", "WS", {"w0", "w1", "w2"});
  // There is no version line, which makes this an old file: 41 becomes 41 - 40 = 1, 40 becomes 0
  // and the finalist's 42 becomes 2. The -1 stands for nobody and must not be shifted.
  folder.write({"【対戦データ】", "[女子シングルス],WS", "対戦方式=予選リーグ＋決勝トーナメント",
                "予選リーグ=予選", "ブロック=A", "参加者数=3", "参加者=41,1", "参加者=40,2",
                "参加者=-1,3", "決勝進出者数=1", "決勝進出者=1,2,42,w2,,0", ".eof."});
  ReadKaiFile();
  const TypShumoku &ev = Taikai.Shumoku[1];
  EXPECT_EQ(Slots(ev.YosenLeague.Block[0]), (QList<int32_t>{1, 0, -1}));
  // Rank 2 of the block is held by entrant 0, but the block has no results, so the place keeps the
  // entrant from its own line.
  EXPECT_EQ(ev.Shinshutsusha[0].Sankasha, 2);
  EXPECT_EQ(ev.Sankasha[1].Bangou, 0);
  EXPECT_EQ(ev.Sankasha[0].Bangou, 1);
}

TEST_F(KaiFileTest, MissingFileIsSilent) {
  AddEvent("男子シングルス", "MS", {"a"});
  // A version left from an earlier load must be cleared even when there is no file to read.
  KaiVersion = "stale";
  TestSeams seams;
  ReadKaiFile();
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(Taikai.Shumoku[0].HasYosenLeague, 0);
  EXPECT_EQ(Taikai.Shumoku[0].TournamentCount, 0);
  EXPECT_EQ(KaiVersion, QString());
}

TEST_F(KaiFileTest, EmptyFileEndsTheProgram) {
  AddEvent("男子シングルス", "MS", {"a"});
  const QString path = folder.write({});
  TestSeams seams;
  // Ending the program shows up in a test as this exception, so the message recorded before it can
  // still be examined.
  EXPECT_THROW(ReadKaiFile(), platform::ProgramEnded);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].title, QStringLiteral("対戦結果等読み込み"));
  EXPECT_EQ(seams.messages[0].text, path);
}

TEST_F(KaiFileTest, VersionLineBeforeTheLastLineIsNoEmptyFile) {
  AddEvent("男子シングルス", "MS", {"a"});
  // The line after the version is also the last one; whether it is an end mark, plain text or a
  // section header, the file must not count as empty.
  for (const QString &last :
       {QStringLiteral(".eof."), QStringLiteral("メモ"), QStringLiteral("【対戦データ】")}) {
    SCOPED_TRACE(last.toStdString());
    folder.write({"Ver=2", last});
    TestSeams seams;
    EXPECT_NO_THROW(ReadKaiFile());
    EXPECT_TRUE(seams.messages.isEmpty());
    EXPECT_EQ(KaiVersion, QStringLiteral("2"));
  }
}

TEST_F(KaiFileTest, UnknownEventEndsTheProgramWithItsMessage) {
  AddEvent("男子シングルス", "MS", {"a"});
  // The section names an event that was never registered. The load cannot go on without a place
  // for its data, so it reports the name in the title and ends.
  folder.write({"【対戦データ】", "[女子シングルス],WS", "対戦方式=リーグ戦", ".eof."});
  TestSeams seams;
  EXPECT_THROW(ReadKaiFile(), platform::ProgramEnded);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text,
            QStringLiteral("対戦結果の中に登録されていない種目名称が現れました"));
  EXPECT_EQ(seams.messages[0].title, QStringLiteral("種目名称＝女子シングルス"));
  EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::Exclamation);
}

TEST_F(KaiFileTest, HeaderWithoutAbbreviationAndStrayLines) {
  AddEvent("男子シングルス", "MS", {"a", "b"});
  folder.write({
      "【対戦データ】",
      "試合数=3", // before any event: nothing to act on
      "[男子シングルス]",
      "参加者=1,1", // before any block
      "予選リーグ=予選",
      "ブロック=A",
      "試合=1,1,,,0,0,1", // before 試合数
      "参加者=1,1",       // before 参加者数
      "参加者数=1",
      "参加者=1,1",
      "参加者=0,2", // beyond the slots
      "参加者=7,3",
      "試合数=1",
      "試合=1,1,,,0,0,0",
      "試合=2,2,,,0,0,0", // beyond the matches
      "ラリーポイント",
      ".eof.",
  });
  ReadKaiFile();
  const TypShumoku &ev = Taikai.Shumoku[0];
  // A header without an abbreviation clears the one registered before instead of keeping "MS".
  EXPECT_EQ(ev.Ryakugou, QString());
  // This keyword has no "=" and sets its flag merely by being there.
  EXPECT_TRUE(ev.RallyPoint);
  const TypLeagueBlock &a = ev.YosenLeague.Block[0];
  EXPECT_EQ(a.SankashaSuu, 1);
  EXPECT_EQ(a.ShiaiCount, 1);
  EXPECT_EQ(a.Shiai[0].ShiaiNo, QStringLiteral("1"));
  // Row 1 is the spare row behind the single match. The surplus match line must not land there
  // even though the list has room for it.
  EXPECT_EQ(a.Shiai[1].ShiaiNo, QString());
  EXPECT_EQ(a.MatchShiai, (QList<int32_t>{0}));
}

// The edit-time rule, from the save time of the print-control data and the file's own time.
TEST_F(KaiFileTest, EditTimeWarning) {
  // One combination of save time, file time, read-only flag and user name, with the number of
  // warnings expected. The check warns when the file is at least three minutes newer than the save
  // time, unless one of the exemptions applies.
  struct Case {
    const char *saved;
    QDateTime modified;
    int readOnly;
    const char *user;
    int expected;
  };
  // The saved text has no seconds, so the base is exactly 10:30:00 and the offsets below are the
  // full distance from it.
  const QDateTime base(QDate(2024, 5, 12), QTime(10, 30));
  const Case cases[] = {
      {"2024/05/12 10:30", base.addSecs(179), 0, "", 0},       // 10:32:59: two minutes
      {"2024/05/12 10:30", base.addSecs(180), 0, "", 1},       // 10:33:00
      {"2024/05/12 10:30", base.addSecs(180), 1, "", 0},       // read-only
      {"2024/05/12 10:30", base.addSecs(180), 0, "ユクモ", 0}, // exempt user
      {"2024/05/12 10:30", base.addSecs(180), 0, "山田", 1},
      {"", base.addDays(30), 0, "", 0}, // no save time, no check
      {"2024/05/31 23:59", QDateTime(QDate(2024, 6, 1), QTime(0, 30)), 0, "", 1},   // next month
      {"2024/06/12 10:30", QDateTime(QDate(2024, 5, 12), QTime(11, 0)), 0, "", 0},  // older
      {"2024/05/12 10:30", QDateTime(QDate(2025, 5, 12), QTime(10, 30)), 0, "", 1}, // a year later
  };
  const QString path = folder.write({"Ver=2", ".eof."});
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.saved) + " " + c.modified.toString().toStdString());
    {
      // The file must be open for its time to be set, and the inner scope closes it again before
      // the check looks at it.
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(c.modified, QFileDevice::FileModificationTime));
    }
    // The check is called on its own here, so the values that a load would have supplied are set
    // by hand.
    HozonJikoku = QString::fromUtf8(c.saved);
    KaiReadOnly = c.readOnly;
    UserName = QString::fromUtf8(c.user);
    warnings = 0;
    CheckKaiEditTime(path);
    EXPECT_EQ(warnings, c.expected);
  }
}

TEST_F(KaiFileTest, ReadOnlyBitAndNoPrintControlData) {
  AddEvent("男子シングルス", "MS", {"a"});
  const QString path = folder.write({"Ver=2", "【大会データ】", "会場=A", ".eof."});
  QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
  // A save time this old would make any file look edited; the file has no print-control section,
  // so the load must empty it.
  HozonJikoku = "2000/01/01 00:00";
  ReadKaiFile();
  EXPECT_EQ(KaiReadOnly, 1);
  EXPECT_EQ(HozonJikoku, QString());
  EXPECT_EQ(warnings, 0);
  // The flag is worked out anew by each load, so giving the write permission back must return it
  // to 0.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  ReadKaiFile();
  EXPECT_EQ(KaiReadOnly, 0);
}

// The slot rebuild by draw number, with blocks that do not fill the table.
TEST_F(KaiFileTest, LeagueSlotsByDrawNumber) {
  const int e = AddEvent("混合ダブルス", "XD", {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7"});
  TypShumoku &ev = Taikai.Shumoku[e];
  ev.HasYosenLeague = 1;
  // The draw size equals the slots of the two preliminary blocks, 4 + 3 = 7; the final block does
  // not count.
  ev.KumiawaseSuu = 7;
  // Builds a block of n slots that all hold entrant 0, so a slot that is later found at -1 was
  // really written by the rebuild.
  auto block = [](int n, bool final) {
    TypLeagueBlock b;
    b.SankashaSuu = n;
    b.SankashaNo = QList<int32_t>(n, 0);
    b.Juni = QList<int32_t>(n, 0);
    b.Kesshou = final;
    return b;
  };
  ev.YosenLeague.Block = {block(4, false), block(3, false), block(2, true)};
  ev.YosenLeague.Block[2].SankashaNo = {6, 2};
  ev.YosenLeague.BlockCount = 3;
  // The draw number of each entrant, by entrant index. Of these, -1, 7 and 99 lie outside the draw
  // of 0 to 6, so entrants 2, 3 and 7 get no slot.
  const int32_t bangou[] = {0, 5, 7, -1, 2, 1, 3, 99};
  for (int j = 0; j < 8; ++j)
    ev.Sankasha[j].Bangou = bangou[j];
  AssignLeagueSlots(-1);
  // Each draw number maps to block * 100 + slot, so number 5, the second slot of block 1, gives
  // 101.
  EXPECT_EQ(LeagueSlotIndex, (QList<int32_t>{0, 1, 2, 3, 100, 101, 102}));
  EXPECT_EQ(Slots(ev.YosenLeague.Block[0]), (QList<int32_t>{0, 5, 4, 6}));
  // Draw number 5 lands in block 1, slot 1; slots nobody claims hold -1.
  EXPECT_EQ(Slots(ev.YosenLeague.Block[1]), (QList<int32_t>{-1, 1, -1}));
  // The final league's entrants are not placed by draw number, so its slots stay as set.
  EXPECT_EQ(Slots(ev.YosenLeague.Block[2]), (QList<int32_t>{6, 2}));

  // More slots than the draw size and finalists together: nothing is written outside.
  ev.KumiawaseSuu = 2;
  ev.YosenLeague.Block[0] = block(150, false);
  // Entrants 5 and 7 now both claim draw number 1; the later one in the list ends up in the slot.
  ev.Sankasha[7].Bangou = 1;
  AssignLeagueSlots(e);
  EXPECT_EQ(ev.YosenLeague.Block[0].SankashaNo[0], 0);
  EXPECT_EQ(ev.YosenLeague.Block[0].SankashaNo[1], 7);
  EXPECT_EQ(ev.YosenLeague.Block[0].SankashaNo[120], -1);
}

TEST_F(KaiFileTest, FinalistShareAndRanks) {
  const int e = AddEvent("男子シングルス", "MS", {"s0", "s1|G", "s2", "s3"});
  TypShumoku &ev = Taikai.Shumoku[e];
  // Finalist places are filled only for an event that has a bracket.
  ev.TournamentCount = 1;
  TypLeagueBlock b;
  b.SankashaSuu = 4;
  b.SankashaNo = {0, 1, 2, 3};
  // Slots 1 and 2 share rank 1, and no slot has rank 4, which the third place asks for below.
  b.Juni = {2, 1, 1, 3};
  b.Seiseki = QList<TypLeagueSeiseki>(4);
  b.ShiaiCount = 3;
  b.Shiai = QList<TypLeagueShiai>(4);
  b.Shiai[0].Label = "0";
  b.Shiai[1].Label = "5";
  b.Shiai[2].Label = "7";
  ev.YosenLeague.Block = {b};
  ev.YosenLeague.BlockCount = 1;
  ev.ShinshutsuCount = 3;
  ev.Shinshutsusha = QList<TypKesshouShinshutsusha>(3);
  for (auto &p : ev.Shinshutsusha) {
    p.BlockNo = 1;
    p.Juni = 1;
    p.Sankasha = -1;
    p.Hyouji = "未定";
  }
  ev.Shinshutsusha[2].Juni = 4;

  // One label "0" of four slots: 2/4 = 0.5 rounds to 0, so three results are needed.
  TypLeagueBlock &blk = ev.YosenLeague.Block[0];
  // Wins and losses are added up: 1 + 1.5 = 2.5 falls short of three, so the place stays open.
  // Raising the losses to 2 gives exactly 3, which is enough.
  blk.Seiseki[1].Kachi = 1;
  blk.Seiseki[1].Make = 1.5f;
  SetKesshouShinshutsusha(-1, -1);
  EXPECT_EQ(ev.Shinshutsusha[0].Sankasha, -1);
  blk.Seiseki[1].Make = 2;
  SetKesshouShinshutsusha(e, 0);
  EXPECT_EQ(ev.Shinshutsusha[0].Sankasha, 1);
  EXPECT_EQ(ev.Shinshutsusha[0].Hyouji, QStringLiteral("s1"));
  EXPECT_EQ(ev.Shinshutsusha[0].Group, QStringLiteral("G"));
  // Two places naming the same rank take the same slot; a rank nobody holds keeps the line.
  EXPECT_EQ(ev.Shinshutsusha[1].Sankasha, 1);
  EXPECT_EQ(ev.Shinshutsusha[2].Sankasha, -1);
  EXPECT_EQ(ev.Shinshutsusha[2].Hyouji, QStringLiteral("未定"));

  // Three labels "0": 6/4 = 1.5 rounds to 2, so one result is enough.
  blk.Shiai[1].Label = "";
  blk.Shiai[2].Label = "x";
  // Slot 1 still has rank 1 but no results now, so it is passed over and slot 2, with the same
  // rank and one win, supplies the place.
  blk.Seiseki[1] = {};
  blk.Seiseki[2].Kachi = 1;
  ev.Shinshutsusha[0].Sankasha = -1;
  SetKesshouShinshutsusha(-1, -1);
  EXPECT_EQ(ev.Shinshutsusha[0].Sankasha, 2);

  // A block without slots supplies nobody; an event without a bracket is left alone.
  blk.SankashaSuu = 0;
  // Without this reset the place would still show entrant 2 from the call before, and the check
  // could not tell that nobody was supplied.
  ev.Shinshutsusha[0].Sankasha = -1;
  SetKesshouShinshutsusha(-1, -1);
  EXPECT_EQ(ev.Shinshutsusha[0].Sankasha, -1);
}

// The save time comes from the file's own print-control section, and every load starts from the
// default print-control data, so one tournament's layout never survives into the next.
TEST_F(KaiFileTest, SaveTimeFromTheFileAndLayoutResetBetweenLoads) {
  AddEvent("男子シングルス", "MS", {"a", "b"});
  const QString path = folder.write({"Ver=2", "【印刷制御データ】", "保存時刻=2024/05/12 10:30",
                                     "[頁データ]", "[領域データ]", "位置=20,190,30,150",
                                     "[配置データ]", "リーグ=男子シングルス", ".eof."});
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Ten minutes after the save time in the file, which is well past the limit and so gives one
    // warning.
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 5, 12), QTime(10, 40)),
                              QFileDevice::FileModificationTime));
  }
  ReadKaiFile();
  EXPECT_EQ(warnings, 1);
  ASSERT_GE(InsatsuSeigyo.PageCount, 1);
  ASSERT_GE(InsatsuSeigyo.Pages[0].RyoikiCount, 1);
  // The placement names its event by text, and the load turns the name into the event's index.
  EXPECT_EQ(InsatsuSeigyo.Pages[0].Ryoiki[0].Haichi[0].ShumokuIndex, 0);

  folder.write({"Ver=2", "【大会データ】", "会場=B", ".eof."});
  ReadKaiFile();
  // The second file has no save time, so there is nothing to compare and the count stays at the
  // one warning from before.
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(InsatsuSeigyo.PageCount, 0);
  EXPECT_EQ(HozonJikoku, QString());
}

// The page texts, the score display and the page choice come from a results file: a second
// tournament loaded in the same run (the command line, then the chooser) starts from what the
// start-up gave them, not from the first tournament's file.
TEST_F(KaiFileTest, PrintControlValuesOfTheFirstFileDoNotReachTheSecond) {
  // Plays the start-up: the defaults are set first and then saved, as the saved copy is what later
  // loads go back to.
  InitBunshouItem();
  FirstPageNo = 1;
  SaveConfigDefaults();
  // These are copies, not references, since the first load overwrites the globals they come from.
  const TypMojiItem startText = PageMoji[0];
  const int32_t startCount = PageMojiCount;
  const QString startFont = PageMojiFont;

  AddEvent("男子シングルス", "MS", {"a", "b"});
  folder.write({"Ver=2", "【印刷制御データ】", "ポイント表示=3", "印刷頁指示=1,2,3",
                "頁固定文字フォント=ＭＳ ゴシック", "先頭頁頁番号=5",
                "頁固定文字=0,30,40,7,春季大会だけの見出し", ".eof."});
  ReadKaiFile();
  ASSERT_EQ(InsatsuSeigyo.PointHyouji, 3);
  ASSERT_EQ(FirstPageNo, 5);
  ASSERT_EQ(PageMoji[0].Text, QStringLiteral("春季大会だけの見出し"));

  // One file has no print-control section at all; the other opens the section but gives no values.
  // Both must lead back to the start-up values.
  const QStringList second[] = {
      {"Ver=2", "【大会データ】", "会場=B", ".eof."},
      {"Ver=2", "【印刷制御データ】", "[頁データ]", ".eof."},
  };
  for (const QStringList &lines : second) {
    SCOPED_TRACE(lines.join(u' ').toStdString());
    // The first file is loaded again in each round; otherwise the second round would start from
    // values that the first had already reset.
    folder.write({"Ver=2", "【印刷制御データ】", "ポイント表示=3", "印刷頁指示=1,2,3",
                  "頁固定文字フォント=ＭＳ ゴシック", "先頭頁頁番号=5",
                  "頁固定文字=0,30,40,7,春季大会だけの見出し", ".eof."});
    ReadKaiFile();
    folder.write(lines);
    ReadKaiFile();
    EXPECT_EQ(InsatsuSeigyo.PointHyouji, 0);
    EXPECT_EQ(InsatsuSeigyo.PageSelect, 0);
    EXPECT_EQ(InsatsuSeigyo.PageFrom, 0);
    EXPECT_EQ(InsatsuSeigyo.PageTo, 0);
    EXPECT_EQ(FirstPageNo, 1);
    EXPECT_EQ(PageMojiFont, startFont);
    EXPECT_EQ(PageMoji[0].Text, startText.Text);
    EXPECT_EQ(PageMoji[0].Height, startText.Height);
    EXPECT_EQ(PageMojiAllPages[0], true);
    // Opening a print-control section sets the number of page texts to 0, even when it lists none;
    // without the section the start-up number holds.
    if (lines.contains(QStringLiteral("【印刷制御データ】")))
      EXPECT_EQ(PageMojiCount, 0);
    else
      EXPECT_EQ(PageMojiCount, startCount);
  }
}

// Event headers and placements name their event; of two events of one name the first is meant.
TEST_F(KaiFileTest, HeadersAndPlacementsFindTheFirstEventOfTheirName) {
  // The first and third events share a name and differ only in abbreviation, which shows which of
  // them the load changed.
  AddEvent("男子シングルス", "MS", {});
  AddEvent("女子シングルス", "WS", {});
  AddEvent("男子シングルス", "MS2", {});
  folder.write({"Ver=2", "【対戦データ】", "[女子シングルス],W", "[男子シングルス],X",
                "【印刷制御データ】", "[頁データ]", "[領域データ]", "[配置データ]",
                "リーグ=女子シングルス", "[配置データ]", "トーナメント=男子シングルス,4",
                "[配置データ]", "リーグ=混合ダブルス", ".eof."});
  TestSeams seams;
  ReadKaiFile();
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(Taikai.Shumoku[0].Ryakugou, QStringLiteral("X"));
  EXPECT_EQ(Taikai.Shumoku[1].Ryakugou, QStringLiteral("W"));
  EXPECT_EQ(Taikai.Shumoku[2].Ryakugou, QStringLiteral("MS2"));
  const TypRyoiki &r = InsatsuSeigyo.Pages[0].Ryoiki[0];
  ASSERT_EQ(r.HaichiCount, 3);
  EXPECT_EQ(r.Haichi[0].ShumokuIndex, 1);
  EXPECT_EQ(r.Haichi[1].ShumokuIndex, 0);
  // A placement for an unknown event is still counted but points to no event, and there is no
  // message, while an unknown name in a match-data header ends the program.
  EXPECT_EQ(r.Haichi[2].ShumokuIndex, -1);
}
