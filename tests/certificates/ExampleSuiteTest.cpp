// The sample program folder examples/suite: its files are what the generator makes of
// examples/suite-src, and the readers take them without a message.
#include "certificates/ShoujouCfg.h"
#include "common/TestSeams.h"
#include "platform/Codec.h"
#include "platform/FileService.h"
#include "print_library/Variables.h"
#include "shared/ModuleState.h"
#include "tournament_data/Clock.h"
#include "tournament_data/DanFile.h"
#include "tournament_data/Kankyou.h"

#if __has_include("tournament_data/TaikaiFile.h")
#include "tournament_data/TaikaiFile.h"
// Defined only where the reader's header is found; the tests that call ReadTaikaiFile are compiled
// on this condition.
#define SUITE_HAS_TAIKAI_READER 1
#endif
#if __has_include("results/KaiFile.h") && __has_include("results/Juni.h")
#include "results/Juni.h"
#include "results/KaiFile.h"
// Both headers are needed, as the results test reads the results file and then asks for the
// places.
#define SUITE_HAS_KAI_READER 1
#endif

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The macro must expand to a string literal, because the path is formed by joining adjacent
// literals.
const QString kSuite = QStringLiteral(TOWAREKA_EXAMPLES "/suite");
const QString kSources = QStringLiteral(TOWAREKA_EXAMPLES "/suite-src");
const QString kTaikai = QStringLiteral("2024市民大会.tai");

// An unreadable file gives the same empty array as an empty one, so the source comparison checks
// for emptiness before it looks at the content.
QByteArray ReadAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Files of a folder tree, relative to it, sorted.
QStringList TreeFiles(const QString &root) {
  QStringList out;
  QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    out << QDir(root).relativeFilePath(it.next());
  // The directory iterator promises no order; sorting makes runs comparable.
  out.sort();
  return out;
}

QString Value(const QString &name) {
  for (int32_t i = 0; i < VariableCount; ++i)
    if (Variable[i].Name == name)
      return Variable[i].Value;
  return QStringLiteral("<none>");
}

// A copy of the sample folder, as the program finds it beside its executable.
class ExampleSuite : public ::testing::Test {
protected:
  // The readers work on global module state, so it is reset here and again in TearDown; otherwise
  // values of one test would reach the next.
  void SetUp() override {
    ResetAllModuleState();
    ASSERT_TRUE(dir.isValid());
    for (const QString &rel : TreeFiles(kSuite)) {
      // QFile::copy does not create folders, so the subfolder has to exist before a file such as
      // one under data/ is copied.
      QDir(dir.path()).mkpath(QFileInfo(rel).path());
      ASSERT_TRUE(QFile::copy(kSuite + u'/' + rel, dir.path() + u'/' + rel)) << rel.toStdString();
    }
    // The closing slash is required: paths are built by plain concatenation, as in BasePath +
    // "data/".
    BasePath = dir.path() + u'/';
    // ConfigurationReadsWithoutMessage expects 横書賞状 afterwards, so this different start value
    // shows that the configuration replaced it.
    DefaultShoujou = QStringLiteral("ミオリ協");
    LeagueJuniHantei = QStringLiteral("多勝少敗");
    // The clock is set to the tournament's own day, 2024.06.09, so that the outcome does not vary
    // with the day of the run.
    SetNow(QDateTime(QDate(2024, 6, 9), QTime(9, 0)));
  }
  void TearDown() override {
    SetNow(QDateTime());
    ResetAllModuleState();
  }

  // The events and teams of the tournament file, set up as its header section and by-club list
  // leave them (team events come first, so team record i belongs to event i).
  void SetUpEventsFromTournamentFile() {
    QStringList lines;
    ASSERT_TRUE(platform::ReadLines(DataPath + kTaikai, lines));
    // Both lists are filled by appending, so they start empty to keep event and record numbers
    // counting from 0.
    Taikai.Shumoku.clear();
    TeamTaikai.Shumoku.clear();
    for (const QString &line : lines) {
      if (line.startsWith(QStringLiteral("種目="))) {
        // Skips the three characters of "種目=". The value() calls below give an empty string for a
        // field the line does not have, where at() would be out of range.
        const QStringList f = line.mid(3).split(u',');
        TypShumoku ev;
        ev.Name = f.value(0);
        ev.Sex = f.value(1);
        ev.Kind = f.value(2);
        ev.Ryakugou = f.value(3);
        Taikai.Shumoku.append(ev);
        // Only team events get a record, in the order of the event lines, which is the order
        // TeamShumokuIndex relies on.
        if (ev.Kind == QStringLiteral("団体")) {
          TypTeamShumoku ts;
          ts.Name = ev.Name;
          TeamTaikai.Shumoku.append(ts);
        }
      } else if (line.startsWith(QStringLiteral("MT,"))) {
        TypTeam team;
        team.Name = line.split(u',').value(1);
        // Teams go to record 0, so a team event's line must come before the first "MT," line; the
        // list would otherwise be empty when it is indexed.
        TeamTaikai.Shumoku[0].Team.append(team);
        ++TeamTaikai.Shumoku[0].TeamCount;
      }
    }
    // The counts are kept beside the lists and have to match them: TeamShumokuIndex, for one, goes
    // by the smaller of count and size, so a count left at 0 would hide the events.
    Taikai.ShumokuCount = int32_t(Taikai.Shumoku.size());
    TeamTaikai.ShumokuCount = int32_t(TeamTaikai.Shumoku.size());
  }

  // Each test has its own fixture object, and QTemporaryDir deletes the folder with it, so tests
  // may write into the copy without touching the sample.
  QTemporaryDir dir;
  // The tests read messages and endCount from here: an empty list and a 0 show that a reader
  // neither reported anything nor asked the program to end.
  TestSeams seams;
};

} // namespace

TEST(ExampleSuiteFiles, TextFilesAreTheSourcesInCodePage932WithCrLf) {
  // The loop follows the source tree, so the program file and the images, which have no text
  // source, are checked separately below.
  const QStringList sources = TreeFiles(kSources);
  ASSERT_FALSE(sources.isEmpty());
  for (const QString &rel : sources) {
    SCOPED_TRACE(rel.toStdString());
    const QByteArray bytes = ReadAll(kSuite + u'/' + rel);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // A bare LF raises only the left count. Counting raw bytes works in code page 932 because the
    // second byte of a character is 40 hex or higher and so cannot be a CR or LF.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "a line without CR";
    const QString text = platform::DecodeCp932(bytes);
    // U+FFFD is the replacement character, which stands for bytes that could not be decoded.
    EXPECT_FALSE(text.contains(QChar(0xFFFD)));
    // Code page 932 holds some characters under two codes. Encoding back to the same bytes shows
    // that the file uses the codes the encoder writes.
    EXPECT_EQ(platform::EncodeCp932(text), bytes);
    // Regenerated after the last edit of its source.
    QString source = QString::fromUtf8(ReadAll(kSources + u'/' + rel));
    // The source has to use bare LF: a CR already in it would be doubled by the replacement and
    // the texts would differ.
    EXPECT_EQ(text, source.replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
  }

  // QFileInfo gives size 0 for a file that does not exist, so this checks presence as well.
  EXPECT_TRUE(QFileInfo(kSuite + QStringLiteral("/ミセトラ.exe")).size() > 0);
  for (const QString &png : {QStringLiteral("枠縦.png"), QStringLiteral("枠横.png")}) {
    SCOPED_TRACE(png.toStdString());
    // The limit is 51200 bytes. An absent image has size 0 and passes here; the isNull check below
    // is what catches it.
    EXPECT_LT(QFileInfo(kSuite + u'/' + png).size(), 50 * 1024);
    const QImage image(kSuite + u'/' + png);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.hasAlphaChannel());
  }
  // Each frame has the shape of its sheet.
  EXPECT_LT(QImage(kSuite + QStringLiteral("/枠縦.png")).width(),
            QImage(kSuite + QStringLiteral("/枠縦.png")).height());
  EXPECT_GT(QImage(kSuite + QStringLiteral("/枠横.png")).width(),
            QImage(kSuite + QStringLiteral("/枠横.png")).height());

  // The composite-character table keys are user-defined characters (F040, F041).
  QStringList gaiji;
  ASSERT_TRUE(platform::ReadLines(kSuite + QStringLiteral("/外字定義.txt"), gaiji));
  ASSERT_EQ(gaiji.size(), 2);
  // Code page 932 maps F040 to U+E000 and F041 to U+E001, the first two characters of the private
  // use area.
  EXPECT_EQ(gaiji[0].split(u',').value(0), QString(QChar(0xE000)));
  EXPECT_EQ(gaiji[0].split(u',').size(), 2 + 2 * 5);
  EXPECT_EQ(gaiji[1].split(u',').value(0), QString(QChar(0xE001)));
}

TEST_F(ExampleSuite, ConfigurationReadsWithoutMessage) {
  ReadKankyouTeigi();
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(seams.endCount, 0);
  EXPECT_EQ(KyoukaiName, QStringLiteral("ミオリ市バドミントン協会"));
  EXPECT_EQ(KaichouName, QStringLiteral("水野誠一"));
  // The two names have to arrive both in their globals and in the variable table, where 主催 is
  // looked up as well.
  EXPECT_EQ(Value(QStringLiteral("協会名")), KyoukaiName);
  EXPECT_EQ(Value(QStringLiteral("会長名")), KaichouName);
  EXPECT_EQ(Value(QStringLiteral("主催")), QStringLiteral("ミオリ市教育委員会"));
  EXPECT_EQ(DefaultShoujou, QStringLiteral("横書賞状"));
  EXPECT_EQ(LeagueJuniHantei, QStringLiteral("多勝少敗"));
  EXPECT_EQ(SankashaShubetsu, QStringLiteral("各種目別"));
  EXPECT_EQ(UserName, QStringLiteral("大会事務局"));
  // No Data2024 folder and no remembered folder: the data folder is the program folder; the
  // sample is opened by naming data/2024市民大会.tai on the command line.
  EXPECT_EQ(DataPath, BasePath);

  EXPECT_EQ(BunshouFile, QStringLiteral("文章.txt"));
  // Fatal on a mismatch, because the texts are indexed next. The names are cut to the first four,
  // so spare slots behind Count do not matter.
  ASSERT_EQ(Bunshou.Count, 4);
  EXPECT_EQ(Bunshou.Name.mid(0, 4),
            (QStringList{"表彰のことば", "表彰式のご案内", "閉会のことば", "表題"}));
  EXPECT_EQ(Bunshou.Text[0], QStringLiteral("あなたは頭書の大会において\r\n"
                                            "優秀な成績を収められました\r\n"
                                            "よってここにこれを賞します"));
  // Three breaks separate four lines, the empty one included.
  EXPECT_EQ(Bunshou.Text[1].count(QStringLiteral("\r\n")), 3); // an empty line inside
}

TEST_F(ExampleSuite, CertificateDefinitionsListAndLoad) {
  ReadKankyouTeigi();
  EnumShoujouCfg();
  // The entries are indexed right below, so a wrong count has to stop the test here.
  ASSERT_EQ(ShoujouDefCount, 2);
  EXPECT_EQ(ShoujouDefList[0].Name, QStringLiteral("横書賞状"));
  EXPECT_EQ(ShoujouDefList[0].File, QStringLiteral("賞状横書.cfg"));
  EXPECT_EQ(ShoujouDefList[1].Name, QStringLiteral("縦書賞状"));
  EXPECT_EQ(ShoujouDefList[1].File, QStringLiteral("賞状縦書.cfg"));

  struct Case {
    QString name, houkou, font, frame;
    bool yoko;
  };
  // Writing direction and sheet shape are opposite: horizontal text goes with the upright frame,
  // vertical text with the wide one. The leading @ in a Windows font name selects its variant for
  // vertical writing.
  const QList<Case> cases = {
      {"横書賞状", "VRT", "ＭＳ 明朝", "枠縦.png", true},
      {"縦書賞状", "HRZ", "@ＭＳ 明朝", "枠横.png", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    // LoadShoujouCfg takes no argument; the definition is chosen by the name set here.
    Taikai.Shoujou = c.name;
    ASSERT_TRUE(LoadShoujouCfg());
    EXPECT_TRUE(seams.messages.isEmpty());
    EXPECT_EQ(ShoujouDef.Name, c.name);
    EXPECT_EQ(ShoujouDef.Paper, QStringLiteral("A4"));
    EXPECT_EQ(InsatsuHoukou, c.houkou);
    EXPECT_EQ(YokoFont, c.yoko);
    EXPECT_FALSE(TeamNameUsed); // the team's name reaches 選手名単

    ASSERT_EQ(ShoujouDef.MarkCount, 1);
    const TypShoujouMark &mark = ShoujouDef.Mark[0];
    EXPECT_EQ(mark.File, BasePath + c.frame);
    EXPECT_TRUE(platform::FileExists(mark.File));
    const QImage frame(mark.File);
    // Both sides are true for a wide shape and false for an upright one, so equality means that
    // the image is not drawn turned or squeezed into the other shape.
    EXPECT_EQ(frame.width() > frame.height(), mark.W > mark.H); // drawn in its own shape
    // Inside the A4 sheet in its orientation.
    const float sheetW = c.yoko ? 210 : 297, sheetH = c.yoko ? 297 : 210;
    EXPECT_LE(mark.X + mark.W, sheetW);
    EXPECT_LE(mark.Y + mark.H, sheetH);

    // Guards the fixed indexes 0 and 1 used after the loop.
    ASSERT_GE(ShoujouDef.TextCount, 10);
    QStringList templates;
    for (int32_t i = 0; i < ShoujouDef.TextCount; ++i) {
      const TypMojiItem &item = ShoujouDef.Text[i];
      templates << item.Text;
      EXPECT_EQ(item.Font, c.font) << item.Text.toStdString();
      EXPECT_TRUE(ShoujouDef.TextOn[i]);
      EXPECT_GT(item.Height, 0);
      // Every item starts on the sheet (a negative x asks for right alignment at Right).
      EXPECT_LT(item.X < 0 ? -item.X : item.X, sheetW) << item.Text.toStdString();
      EXPECT_LT(item.Y + item.Height, sheetH) << item.Text.toStdString();
    }
    EXPECT_EQ(ShoujouDef.Text[0].Text, QStringLiteral("賞状"));
    EXPECT_EQ(ShoujouDef.Text[0].BoldStyle, 700);
    EXPECT_EQ(ShoujouDef.Text[1].BoldStyle, 400);
    // The texts are compared as templates, with their variables still unreplaced; the @ marks
    // enclose a variable that has other text beside it.
    for (const char *v :
         {"&大会名称", "&種目名", "&順位名", "&所属名単", "&所属名複", "@&選手名単@　殿",
          "@&選手名複１@　殿", "@&選手名複２@　殿", "&開催年月日", "&協会名"})
      EXPECT_TRUE(templates.contains(QString::fromUtf8(v))) << v;
    // The text says of itself that nothing is read from its line on, so finding it among the items
    // would mean that reading went too far.
    EXPECT_FALSE(templates.contains(QStringLiteral("この行から後は読まれません")));
  }

  // Horizontal: the team lists and the association's title from a definition variable.
  Taikai.Shoujou = QStringLiteral("横書賞状");
  // The loop ended with the vertical definition, and ShoujouDef holds one definition at a time, so
  // the horizontal one is loaded again before its texts are collected.
  ASSERT_TRUE(LoadShoujouCfg());
  QStringList templates;
  for (const TypMojiItem &item : ShoujouDef.Text)
    templates << item.Text;
  for (const char *v : {"監督", "&.監督", "選手", "&.選手", "マネージャー", "&.マネージャー",
                        "@&会長肩書@　@&会長名"})
    EXPECT_TRUE(templates.contains(QString::fromUtf8(v))) << v;
  // The & belongs to the name of this variable in the table, unlike 協会名 and 会長名 in the
  // configuration test.
  EXPECT_EQ(Value(QStringLiteral("&会長肩書")), QStringLiteral("会長"));
  // Vertical: event names lose a bracketed part.
  Taikai.Shoujou = QStringLiteral("縦書賞状");
  // ShumokuTrim is filled by loading, so the vertical definition has to be the last one loaded
  // here.
  ASSERT_TRUE(LoadShoujouCfg());
  EXPECT_EQ(ShumokuTrim[0], QStringLiteral("()"));
}

TEST_F(ExampleSuite, DetailFileFillsTheTeamEvent) {
  // The folder is needed first, since the helper opens DataPath + kTaikai. ReadDanFile takes no
  // argument, so folder, file name, events and teams must all be in the globals before it is
  // called.
  DataPath = BasePath + QStringLiteral("data/");
  TaikaiFile = kTaikai;
  SetUpEventsFromTournamentFile();
  ASSERT_EQ(Taikai.ShumokuCount, 3);
  ASSERT_EQ(Taikai.Shumoku[0].Kind, QStringLiteral("団体")); // the team event comes first

  ReadDanFile();
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(seams.endCount, 0);

  const TypTeamShumoku &ts = TeamTaikai.Shumoku[0];
  EXPECT_EQ(ts.Ryakugou, QStringLiteral("MT"));
  ASSERT_EQ(ts.KouseiCount, 3);
  EXPECT_EQ(ts.Kousei[0].Kind, QStringLiteral("複"));
  // Name, Flags and WorkCount run in parallel, and the same index selects Member in each team
  // below: 0 for 監督, 1 for 選手, 2 for マネージャー.
  EXPECT_EQ(ts.Waku.Name, (QStringList{"監督", "選手", "マネージャー"}));
  EXPECT_EQ(ts.Waku.Flags, (QStringList{"000", "111", "000"}));
  EXPECT_EQ(ts.Waku.WorkCount, (QList<int32_t>{1, 6, 1}));
  ASSERT_EQ(ts.BlockCount, 1); // one block named after the event until the results rename it

  struct Members {
    const char *team;
    QStringList kantoku, senshu, manager;
  };
  // 南クラブ has no manager; it must still have three divisions, the last one without names.
  const QList<Members> expected = {
      {"東高校", {"東山正雄"}, {"山田太郎", "伊藤大輔", "青木勇気", "石井航"}, {"東野さくら"}},
      {"西高校",
       {"西村健二"},
       {"鈴木一郎", "渡辺拓海", "松本大和", "井上陸", "木村颯"},
       {"西田あおい"}},
      {"南クラブ", {"南部和夫"}, {"佐藤健", "中村蓮", "林聡", "清水誠"}, {}},
      {"北クラブ",
       {"北川修"},
       {"田中翔", "小林悠真", "山口湊", "森本陽太", "池田蒼", "橋本樹"},
       {"北野ひなた"}},
  };
  // Fatal, because expected[t] is indexed up to TeamCount.
  ASSERT_EQ(ts.TeamCount, expected.size());
  for (int32_t t = 0; t < ts.TeamCount; ++t) {
    const TypTeam &team = ts.Team[t];
    SCOPED_TRACE(expected[t].team);
    EXPECT_EQ(team.Name, QString::fromUtf8(expected[t].team));
    ASSERT_EQ(team.DivCount, 3);
    // Only the first Count names are compared, so the lists may hold spare slots behind them.
    EXPECT_EQ(team.Member[0].Name.mid(0, team.Member[0].Count), expected[t].kantoku);
    EXPECT_EQ(team.Member[1].Name.mid(0, team.Member[1].Count), expected[t].senshu);
    EXPECT_EQ(team.Member[2].Name.mid(0, team.Member[2].Count), expected[t].manager);
  }
  // Index 3 is the fourth player of 東高校, 石井航; the reading has to stand at the same index as the
  // name.
  EXPECT_EQ(ts.Team[0].Member[1].Yomi.value(3), QStringLiteral("いしいわたる"));
}

#if defined(SUITE_HAS_TAIKAI_READER)
TEST_F(ExampleSuite, TournamentFileLoadsWithoutRewrite) {
  ReadKankyouTeigi();
  // Reading the configuration sets DataPath to the program folder, as the configuration test
  // shows, so the data folder has to be set after it.
  DataPath = BasePath + QStringLiteral("data/");
  // Taken before reading, so that the comparison below shows whether the reader changed a single
  // byte.
  const QByteArray before = ReadAll(DataPath + kTaikai);
  ReadTaikaiFile(kTaikai);
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(seams.endCount, 0);
  // The by-club list is grouped by event: the file is read once and left as it is.
  EXPECT_FALSE(TaikaiDirty);
  EXPECT_EQ(ReadAll(DataPath + kTaikai), before);
  EXPECT_FALSE(QFile::exists(DataPath + QStringLiteral("2024市民大会.bak")));

  EXPECT_EQ(Taikai.Name, QStringLiteral("第５３回ミオリ市民バドミントン大会"));
  EXPECT_EQ(Taikai.Kaisaibi, QStringLiteral("2024.06.09"));
  EXPECT_EQ(Taikai.Shoujou, QStringLiteral("横書賞状")); // the configuration's default
  ASSERT_EQ(Taikai.ShumokuCount, 3);
  struct Ev {
    const char *name, *kind, *ryakugou;
    int32_t entries;
  };
  // The last number is the count of entries, where a team or a pair counts as one.
  const Ev events[] = {{"一般男子団体", "団体", "MT", 4},
                       {"一般男子シングルス", "単", "MS", 8},
                       {"一般女子ダブルス", "複", "WD", 4}};
  for (int32_t e = 0; e < 3; ++e) {
    const TypShumoku &ev = Taikai.Shumoku[e];
    EXPECT_EQ(ev.Name, QString::fromUtf8(events[e].name));
    EXPECT_EQ(ev.Kind, QString::fromUtf8(events[e].kind));
    EXPECT_EQ(ev.Ryakugou, QString::fromUtf8(events[e].ryakugou));
    // Stops before an entry that does not exist is indexed, both in the loop and in the checks
    // after it.
    ASSERT_EQ(ev.SankashaCount, events[e].entries);
    for (int32_t j = 0; j < ev.SankashaCount; ++j)
      EXPECT_EQ(ev.Sankasha[j].Bangou, j); // draw numbers in entry order
  }
  // Hyouji joins name and club with a comma. A pair has both names first and then both clubs in
  // the same order, as entry 2 of the doubles shows.
  EXPECT_EQ(Taikai.Shumoku[1].Sankasha[4].Hyouji, QStringLiteral("伊藤大輔,東高校"));
  EXPECT_EQ(Taikai.Shumoku[1].Sankasha[4].Group, QStringLiteral("２年"));
  // This name begins with the first character defined in 外字定義.txt, so a user-defined character has
  // to survive reading.
  EXPECT_EQ(Taikai.Shumoku[1].Sankasha[1].Hyouji.left(1), QString(QChar(0xE000)));
  EXPECT_EQ(Taikai.Shumoku[2].Sankasha[2].Hyouji,
            QStringLiteral("山本愛,中村優子,南クラブ,北クラブ"));
  // The detail file was read with the tournament.
  ASSERT_EQ(TeamTaikai.ShumokuCount, 1);
  // Team 1 is 西高校, whose five players are listed in the detail file test.
  EXPECT_EQ(TeamTaikai.Shumoku[0].Team[1].Member[1].Count, 5);
}
#endif

#if defined(SUITE_HAS_TAIKAI_READER) && defined(SUITE_HAS_KAI_READER)
TEST_F(ExampleSuite, ResultsDecideTheTopFourOfEveryEvent) {
  ReadKankyouTeigi();
  DataPath = BasePath + QStringLiteral("data/");
  ReadTaikaiFile(kTaikai);
  // The results are stored in the events and entries, so the tournament has to be read first.
  ReadKaiFile();
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(seams.endCount, 0);
  EXPECT_EQ(KaiVersion, QStringLiteral("2"));
  EXPECT_EQ(Taikai.Kaijou, QStringLiteral("ミオリ市総合体育館"));

  // Team event: a league of one block; singles: a bracket of eight with a third-place match;
  // doubles: a bracket of four whose semi-final losers are both third (決定順位=1).
  EXPECT_EQ(Taikai.Shumoku[0].HasYosenLeague, 1);
  EXPECT_EQ(Taikai.Shumoku[0].TournamentCount, 0);
  EXPECT_EQ(Taikai.Shumoku[0].YosenLeague.BlockCount, 1);
  ASSERT_EQ(Taikai.Shumoku[1].TournamentCount, 1);
  EXPECT_EQ(Taikai.Shumoku[1].Tournament[0].KetteiJuni, 0);
  ASSERT_EQ(Taikai.Shumoku[2].TournamentCount, 1);
  EXPECT_EQ(Taikai.Shumoku[2].Tournament[0].KetteiJuni, 1);

  // One row per event, from first to fourth place, written as the entries' Hyouji. In the doubles
  // the last two are the semi-final losers, who still take two separate slots.
  const QList<QStringList> winners = {
      {"西高校", "東高校", "北クラブ", "南クラブ"},
      {"小林悠真,北クラブ", "山田太郎,東高校", "田中翔,北クラブ", "伊藤大輔,東高校"},
      {"佐藤花子,高橋美咲,東高校,東高校", "小林結衣,加藤真由,北クラブ,北クラブ",
       "伊藤由美,渡辺彩,西高校,西高校", "山本愛,中村優子,南クラブ,北クラブ"},
  };
  for (int32_t e = 0; e < 3; ++e) {
    SCOPED_TRACE(Taikai.Shumoku[e].Name.toStdString());
    QList<int32_t> places;
    // Fills places with entry indexes, best first; the loop below turns them back into names.
    GetNyushouJuni(e, 0, places);
    ASSERT_EQ(places.size(), 4);
    QStringList names;
    // A negative index means that nobody holds the place. It becomes an empty string, so the
    // comparison fails with a readable list and no index goes out of range.
    for (int32_t p : places)
      names << (p >= 0 ? Taikai.Shumoku[e].Sankasha[p].Hyouji : QString());
    EXPECT_EQ(names, winners[e]);
  }
}
#endif
