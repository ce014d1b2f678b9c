/*
 * Writes configuration files into a temporary folder, runs ReadKankyouTeigi on them and checks the
 * globals it leaves: names, defaults, variables, the data folder, the user and the message
 * templates. BasePath has to point at the folder before the call, and the clock is fixed because
 * the data folder follows a fiscal year that begins in April. One call also takes in the folder
 * memo, the user file and the template file, so those are tested through it as well. The label
 * sheet catalogue at the end needs no file.
 */
#include "tournament_data/Kankyou.h"
#include "common/TestSeams.h"
#include "common/WriteFailure.h"
#include "print_library/Variables.h"
#include "shared/ModuleState.h"
#include "tournament_data/Clock.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_seams::WriteCp932;

namespace {

class Kankyou : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    ASSERT_TRUE(dir.isValid());
    BasePath = dir.path() + u'/';
    // These two are set beforehand so that the tests can see whether the configuration replaces a
    // value, leaves it alone or falls back to a default.
    DefaultShoujou = QStringLiteral("ミオリ協");
    LeagueJuniHantei = QStringLiteral("多勝少敗");
    // The first day of fiscal year 2019, so Data2019 is the folder looked for unless a test sets
    // another date.
    SetNow(QDateTime(QDate(2019, 4, 1), QTime(9, 0)));
  }
  void TearDown() override {
    // Takes the fixed time back, so that it does not reach later tests.
    SetNow(QDateTime());
    ResetAllModuleState();
  }
  void WriteCfg(const QStringList &lines) { WriteCp932(dir.path(), "ミセトラ.cfg", lines); }
  // Creates the folder and returns its path with a separator at the end, the form in which
  // DataPath is compared.
  QString Folder(const QString &name) {
    QDir(dir.path()).mkpath(name);
    return dir.path() + u'/' + name + u'/';
  }
  QString Value(const QString &name) {
    for (int32_t i = 0; i < VariableCount; ++i)
      if (Variable[i].Name == name)
        return Variable[i].Value;
    return QStringLiteral("<none>");
  }

  QTemporaryDir dir;
  TestSeams seams;
};

} // namespace

TEST_F(Kankyou, KeysSetTheirTargetsAndUnknownKeysBecomeVariables) {
  WriteCfg({"協会=ミオリ協会",
            "会長=山田 一郎",
            "名簿=x",
            "文章ファイル=",
            "賞状=県協会",
            "審判用紙=A4",
            "参加者種目別種別=単複混合別",
            "先頭ブロック名称=A",
            "リーグ審判=x",
            "トーナメント審判=y",
            "試合番号=3,1,2,3",
            "ブロック審判=z",
            "HTM出力=TRUE",
            "大会要項=第1回",
            "*メモ=x",
            "コメントだけの行",
            "主催=A=B",
            "空値=",
            "協会",
            "[団体戦諸元]",
            "名称=一般団体",
            "区分=監督,選手",
            "END",
            "後援=市"});
  ReadKankyouTeigi();
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(KyoukaiName, QStringLiteral("ミオリ協会"));
  EXPECT_EQ(KaichouName, QStringLiteral("山田 一郎"));
  EXPECT_EQ(DefaultShoujou, QStringLiteral("県協会"));
  EXPECT_EQ(SankashaShubetsu, QStringLiteral("単複混合別"));
  // The file has no key for the ranking method, so the value from SetUp stays.
  EXPECT_EQ(LeagueJuniHantei, QStringLiteral("多勝少敗"));
  EXPECT_EQ(BunshouFile, QString());

  // Unknown keys become variables in the order of the file. Of the known keys just 協会 and 会長 do so
  // too, under the names 協会名 and 会長名. "主催=A=B" keeps the part up to the second equals sign, and an
  // empty value still makes a variable.
  const QList<std::pair<QString, QString>> expected = {{"協会名", "ミオリ協会"},
                                                       {"会長名", "山田 一郎"},
                                                       {"大会要項", "第1回"},
                                                       {"主催", "A"},
                                                       {"空値", ""},
                                                       {"後援", "市"}};
  // The exact count also proves what makes no variable: lines that begin with "*", lines without
  // an equals sign, and the team section up to END. Reading resumes after END, so 後援 is there.
  ASSERT_EQ(VariableCount, expected.size());
  for (int i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Variable[i].Name, expected[i].first);
    EXPECT_EQ(Variable[i].Value, expected[i].second);
  }

  // fixed values, set whatever the file says
  EXPECT_TRUE(ZenkakuNames);
  EXPECT_EQ(KikenMark, QStringLiteral("ｷｹﾝ"));
  EXPECT_EQ(SelectList, QStringLiteral("-----"));
  EXPECT_EQ(GridGapX1, 10.0f);
  EXPECT_EQ(GridGapX2, 5.0f);
  EXPECT_EQ(GridGapY1, 10.0f);
  EXPECT_EQ(GridGapY2, 5.0f);
  EXPECT_EQ(InsatsuFont, QStringLiteral("ＭＳ 明朝"));
  // the page texts are set before the print font, so their font stays empty
  EXPECT_EQ(PageMojiCount, 13);
  EXPECT_EQ(PageMojiFont, QString());
  EXPECT_EQ(Bunshou.Count, 0);
}

TEST_F(Kankyou, DefaultsWhenTheFileSetsNothing) {
  WriteCfg({"リーグ戦順位判定方法="});
  SankashaShubetsu = QStringLiteral("前の値");
  ReadKankyouTeigi();
  // Three kinds of default meet here. A ranking key with an empty value gives 勝率, SankashaShubetsu
  // loses its earlier value to 各種目別 without being named, and DefaultShoujou keeps what it had.
  EXPECT_EQ(LeagueJuniHantei, QStringLiteral("勝率"));
  EXPECT_EQ(SankashaShubetsu, QStringLiteral("各種目別"));
  EXPECT_EQ(DefaultShoujou, QStringLiteral("ミオリ協"));
  EXPECT_EQ(VariableCount, 0);
}

TEST_F(Kankyou, MissingConfigurationEndsTheProgram) {
  // The folder is still empty at this point, since SetUp writes no configuration.
  EXPECT_THROW(ReadKankyouTeigi(), platform::ProgramEnded);
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, QStringLiteral("環境定義ファイルが見つかりません"));
  EXPECT_EQ(seams.messages[0].title, QStringLiteral("ミセトラシステム"));
  EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::Information);
  EXPECT_EQ(seams.messages[0].buttons, platform::MsgButtons::Ok);
  EXPECT_EQ(seams.endCount, 1);
}

// A configuration that is there but cannot be read is said, not taken for one that sets nothing.
TEST_F(Kankyou, AConfigurationThatCannotBeReadIsSaid) {
  WriteCfg({"リーグ戦順位判定方法=勝率"});
  const QString cfg = dir.path() + "/ミセトラ.cfg";
  ASSERT_TRUE(testing_seams::MakeUnreadable(cfg));
  // Unlike a missing configuration, an unreadable one does not end the program: the call returns
  // and its messages can be collected. The check looks for the expected text among them.
  const std::optional<QString> said = testing_seams::InChildWithoutPrivileges([] {
    TestSeams child;
    ReadKankyouTeigi();
    QStringList texts;
    for (const auto &m : child.messages)
      texts << m.title + u'|' + m.text;
    return texts.join(u'\n');
  });
  ASSERT_TRUE(said.has_value());
  EXPECT_TRUE(said->contains("ミセトラシステム|環境定義ファイルを読み込めません\n" + cfg))
      << said->toStdString();
}

// The folder memo and the user file, when there but unreadable, are said too: the folder it
// names is not opened and the user is not known, and neither goes by in silence.
TEST_F(Kankyou, AFolderMemoOrUserFileThatCannotBeReadIsSaid) {
  // An empty configuration is enough to get as far as the memo and the user file; with none the
  // program would end first.
  WriteCfg({});
  const QString fiscal = Folder("Data2019");
  const QString other = Folder("大会");
  const struct Case {
    const char *file;
    QStringList lines;
    const char *text;
  } cases[] = {
      {"前回ファイル.cfg", {other}, "前回ファイルを読み込めません\n"},
      {"User.dat", {"担当者"}, "ユーザーファイルを読み込めません\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = WriteCp932(dir.path(), c.file, c.lines);
    ASSERT_TRUE(testing_seams::MakeUnreadable(path));
    const std::optional<QString> said = testing_seams::InChildWithoutPrivileges([] {
      TestSeams child;
      ReadKankyouTeigi();
      // DataPath and UserName go in front of the messages, so the expected text begins with the
      // fiscal folder and an empty line for the unknown user. The folder named in the memo is not
      // used.
      QStringList out{DataPath, UserName};
      for (const auto &m : child.messages)
        out << m.title + u'|' + m.text;
      return out.join(u'\n');
    });
    ASSERT_TRUE(said.has_value());
    EXPECT_EQ(*said, fiscal + "\n\nミセトラシステム|" + c.text + path);
    // Removed so that the next case meets just its own unreadable file.
    QFile::remove(path);
  }
}

TEST_F(Kankyou, EventClassSectionReadsToTheEnd) {
  WriteCfg(
      {"協会=A", "[大会種目クラス]", "*コメント", "男女混合,MX", "", "A,一般,1", "  ", "男女混合"});
  ReadKankyouTeigi();
  EXPECT_TRUE(seams.messages.isEmpty());
  // The one variable comes from 協会 above the section. Comments, blank lines and 男女混合, with or
  // without a second field, are accepted inside it.
  EXPECT_EQ(VariableCount, 1);
}

TEST_F(Kankyou, OldEventClassLineEndsTheProgram) {
  // Inside this section a key line is not read as a key: "協会=X" is taken for an old class line and
  // ends the program, just as "B,x" does with its two fields, and KyoukaiName does not become X.
  for (const QString &bad : {QStringLiteral("B,x"), QStringLiteral("協会=X")}) {
    // The seams belong to the fixture and last through both rounds, so the first message has to go
    // before the second is counted.
    seams.messages.clear();
    WriteCfg({"[大会種目クラス]", "A,一般,1", bad, "C,一般,1"});
    EXPECT_THROW(ReadKankyouTeigi(), platform::ProgramEnded) << bad.toStdString();
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].text, QStringLiteral("バージョンが古いのでユクモに連絡して下さい"));
    EXPECT_EQ(seams.messages[0].title, QStringLiteral("環境定義ファイルの読み込み"));
    EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::Information);
    EXPECT_NE(KyoukaiName, QStringLiteral("X"));
  }
}

TEST_F(Kankyou, TeamSectionWithoutEndReadsToTheEndOfTheFile) {
  WriteCfg({"協会=A", "[団体戦諸元]", "名称=一般", "協会=B", "x=y"});
  ReadKankyouTeigi();
  EXPECT_TRUE(seams.messages.isEmpty());
  // With no END the section swallows the rest: the second 協会 does not replace the first, and x=y
  // makes no variable.
  EXPECT_EQ(KyoukaiName, QStringLiteral("A"));
  EXPECT_EQ(VariableCount, 1);
}

TEST_F(Kankyou, DataFolderByFiscalYear) {
  WriteCfg({});
  Folder("Data2018");
  // January to March count to the year before, so 31 March 2019 still opens Data2018 while 1 April
  // asks for Data2019. A missing year folder gives BasePath and not the folder of another year.
  struct Case {
    QDate today;
    QString expected;
  } const cases[] = {
      {QDate(2019, 3, 31), Folder("Data2018")},
      {QDate(2019, 1, 1), Folder("Data2018")},
      {QDate(2018, 12, 31), Folder("Data2018")},
      {QDate(2019, 4, 1), BasePath}, // Data2019 does not exist
  };
  for (const Case &c : cases) {
    SetNow(QDateTime(c.today, QTime(12, 0)));
    ReadKankyouTeigi();
    EXPECT_EQ(DataPath, c.expected) << c.today.toString(Qt::ISODate).toStdString();
  }
  // Created after the loop, because the last case above depends on this folder not being there.
  const QString d2019 = Folder("Data2019");
  SetNow(QDateTime(QDate(2019, 4, 1), QTime(0, 0)));
  ReadKankyouTeigi();
  EXPECT_EQ(DataPath, d2019);
}

TEST_F(Kankyou, RememberedFolderWinsWhenItExists) {
  WriteCfg({});
  const QString fiscal = Folder("Data2019");
  const QString other = Folder("大会/春季");
  const QString memo = "前回ファイル.cfg";
  struct Case {
    QStringList lines;
    QString expected;
  } const cases[] = {
      {{other}, other},
      {{other.chopped(1)}, other},                    // no trailing separator
      {{QString(other).replace(u'/', u'\\')}, other}, // written by Windows
      {{dir.path() + "/無い/"}, BasePath},            // missing folder
      {{}, fiscal},                                   // empty file
      {{""}, fiscal},                                 // empty line
      {{other, "余分"}, other},
  };
  // The two fallbacks differ: a memo without a path leads to the fiscal year's folder, while one
  // naming a folder that does not exist leads to BasePath, even though Data2019 is there. Lines
  // after the first are ignored.
  for (const Case &c : cases) {
    WriteCp932(dir.path(), memo, c.lines);
    ReadKankyouTeigi();
    EXPECT_EQ(DataPath, c.expected) << c.lines.join('|').toStdString();
  }
  QFile::remove(dir.path() + u'/' + memo);
  ReadKankyouTeigi();
  EXPECT_EQ(DataPath, fiscal);
}

TEST_F(Kankyou, UserDat) {
  // The name is the first line up to its comma, with the blanks around it removed.
  WriteCp932(dir.path(), "User.dat", {" 担当者 , 補足", "二行目"});
  ReadUserDat();
  EXPECT_EQ(UserName, QStringLiteral("担当者"));
  WriteCp932(dir.path(), "User.dat", {});
  ReadUserDat();
  EXPECT_EQ(UserName, QString());
  QFile::remove(dir.path() + "/User.dat");
  // Given a value first, to show that a missing file clears the name and does not leave the old
  // one.
  UserName = "前";
  ReadUserDat();
  EXPECT_EQ(UserName, QString());
  // read as part of the configuration
  WriteCfg({});
  // The file is found although its name is written in other letter case.
  WriteCp932(dir.path(), "user.DAT", {"担当者"});
  ReadKankyouTeigi();
  EXPECT_EQ(UserName, QStringLiteral("担当者"));
}

TEST_F(Kankyou, TemplateFileNamedByTheConfiguration) {
  // A line beginning with 文章名= opens a text and names it; the lines below are joined with CR LF,
  // with none after the last.
  WriteCp932(dir.path(), "文章.txt", {"文章名=挨拶", "本日は", "晴天なり"});
  WriteCfg({"文章ファイル=文章.txt"});
  ReadKankyouTeigi();
  EXPECT_EQ(BunshouFile, QStringLiteral("文章.txt"));
  ASSERT_EQ(Bunshou.Count, 1);
  EXPECT_EQ(Bunshou.Name[0], QStringLiteral("挨拶"));
  EXPECT_EQ(Bunshou.Text[0], QStringLiteral("本日は\r\n晴天なり"));
}

TEST(LabelSheets, Catalogue) {
  // Uses no fixture, so it resets the module state itself, here and at the end.
  ResetAllModuleState();
  InitLabelSheets();
  EXPECT_TRUE(LabelSheetReady);
  ASSERT_EQ(LabelSheetCount, 5);
  ASSERT_EQ(LabelSheet.size(), 5);
  EXPECT_EQ(LabelSheet[0].Name, QStringLiteral("エーワン 60面 28864,31278"));
  EXPECT_EQ(LabelSheet[0].Measure1, 22.0f);
  EXPECT_EQ(LabelSheet[0].Rows, 15);
  EXPECT_EQ(LabelSheet[2].Name, QStringLiteral("エーワン100面 28862"));
  EXPECT_EQ(LabelSheet[3].Columns, 6);
  EXPECT_EQ(LabelSheet[4].Name, QStringLiteral("フリー　１１５面"));
  EXPECT_EQ(LabelSheet[4].Rows, 23);
  EXPECT_EQ(LabelSheet[4].Measure5, 0.0f);
  EXPECT_TRUE(LabelSheet[4].FreeSize);
  EXPECT_FALSE(LabelSheet[1].FreeSize);
  // A second call must not append the sheets again: the list stays at five and does not grow to
  // ten.
  InitLabelSheets();
  EXPECT_EQ(LabelSheet.size(), 5);
  ResetAllModuleState();
}
