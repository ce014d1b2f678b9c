#include "tournament_data/TaikaiWrite.h"

#include "common/TestSeams.h"
#include "common/WriteFailure.h"
#include "platform/Codec.h"
#include "print_library/Variables.h"
#include "shared/ModuleState.h"
#include "tournament_data/ModTaikai.h"
#include "tournament_data/TaikaiFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray Bytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Cp932Lines(const QStringList &lines) {
  QByteArray b;
  for (const QString &l : lines)
    b += platform::EncodeCp932(l) + "\r\n";
  return b;
}

// Its by-club list names MS, MD, MS, TR, MD: five runs for four events.
const QStringList kUnordered = {
    "前書きの行",
    "【大会データ】",
    "大会名=春季大会",
    "開催日=令和元年5月3日",
    "協会=県協会",
    "会長=山田",
    "賞状=賞状A",
    "OPTION=RANKING",
    "OPTION=略号表示",
    "OPTION=団体戦総括票",
    "OPTION=P2NULL",
    "ブロック=なし",
    "予選=予選リーグ",
    "主催=県協会",
    "団体結果検印=60,25.5,60,10,4,2,勝,負,主審,,0",
    "日程=日程.txt",
    "種目=男子シングルス,男子,単,MS",
    "種目=男子ダブルス,男子,複,MD",
    "種目=トリオ,混合,３人,TR",
    "種目=団体,男子,団体,TM",
    "【種目別参加者名簿】",
    "1,選手Ｘ,4",
    "[団体]",
    "1,東高Ａ,3",
    "【申込団体別参加者名簿】",
    "団体=東高",
    "MS,選手Ａ,,5,せんしゅ",
    "MD,甲,乙,東高[A],西高[B],7,e1,e2",
    "MS,選手Ｂ,東高[二年],,",
    "団体=共通",
    "MS,選手Ｃ,,6",
    "TR,丙,丁,戊,東高[1],西高[2],西高[2],9,r1,r2,r3",
    "MD,己,庚,,,8",
    "【メモ】",
    "メモの行",
    "【団体別参加者名簿】",
    "団体=東高",
    "残りの行",
};

const QStringList kRewritten = {
    "前書きの行",
    "【大会データ】",
    "大会名=春季大会",
    "開催日=2019.05.03",
    "協会名=県協会",
    "賞状=賞状A",
    "参加資格=県協",
    "リーグ戦順位判定方法=多勝少敗",
    "団体結果検印=60,25.5,60,10,4,2,勝,負,主審,,0",
    "日程=日程.txt",
    "OPTION=RANKING",
    "OPTION=略号表示",
    "OPTION=団体戦総括票",
    "OPTION=P2NULL",
    "ブロック=なし",
    "予選=予選リーグ",
    "会長=山田",
    "主催=県協会",
    "種目=男子シングルス,男子,単,MS",
    "種目=男子ダブルス,男子,複,MD",
    "種目=トリオ,混合,３人,TR",
    "種目=団体,男子,団体,TM",
    "【申込団体別参加者名簿】",
    "MS,選手Ｘ,,4,",
    "MS,選手Ａ,東高,5,せんしゅ",
    "MS,選手Ｂ,東高[二年],-1,",
    "MS,選手Ｃ, ,6,",
    "MD,甲,乙,東高[A],西高[B],7,e1,e2",
    "MD,己,庚, , ,8,,",
    "TR,丙,丁,戊,東高[1],西高[2],西高[2],9,r1,r2,r3",
    "TM,東高Ａ,3,",
    "団体=東高",
    "団体=共通",
    "【メモ】",
    "メモの行",
    "【団体別参加者名簿】",
    "団体=東高",
    "残りの行",
};

class TaikaiWriteTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAllModuleState();
    ASSERT_TRUE(dir.isValid());
    DataPath = dir.path() + "/";
    ZenkakuNames = true;
    LeagueJuniHantei = "多勝少敗";
    path = testing_seams::WriteCp932(dir.path(), "春季.tai", kUnordered);
    original = Bytes(path);
  }
  void TearDown() override {
    QFile(dir.path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ResetAllModuleState();
  }
  const TypSankasha &En(int i, int j) { return Taikai.Shumoku.at(i).Sankasha.at(j); }

  // What the tables hold after a load of the unordered file, rewritten or not.
  void ExpectEntries() {
    ASSERT_EQ(Taikai.ShumokuCount, 4);
    ASSERT_EQ(Taikai.Shumoku[0].SankashaCount, 4);
    EXPECT_EQ(En(0, 1).Hyouji, "選手Ａ,東高");
    EXPECT_EQ(En(0, 1).Extra, "せんしゅ");
    EXPECT_EQ(En(0, 1).Bangou, 5);
    EXPECT_EQ(En(0, 2).Group, "二年");
    EXPECT_EQ(En(0, 2).Bangou, -1);
    EXPECT_EQ(En(0, 3).Hyouji, "選手Ｃ, ");
    ASSERT_EQ(Taikai.Shumoku[1].SankashaCount, 2);
    EXPECT_EQ(En(1, 0).Hyouji, "甲,乙,東高,西高");
    EXPECT_EQ(En(1, 0).Group, "A／B");
    EXPECT_EQ(En(1, 0).Extra, "e1,e2");
    EXPECT_EQ(En(1, 1).Hyouji, "己,庚, , ");
    EXPECT_EQ(En(1, 1).Bangou, 8);
    EXPECT_EQ(En(2, 0).Hyouji, "丙,丁,戊,東高,西高,西高");
    EXPECT_EQ(En(2, 0).Group, "1／2");
    EXPECT_EQ(En(2, 0).Extra, "r1,r2,r3");
    ASSERT_EQ(Taikai.Shumoku[3].SankashaCount, 1);
    EXPECT_EQ(En(3, 0).Hyouji, "東高Ａ");
    EXPECT_EQ(En(3, 0).Bangou, 3);
    ASSERT_EQ(DantaiCount, 2);
    EXPECT_EQ(Dantai[0].Name, "東高");
    EXPECT_EQ(Dantai[1].Name, "共通");
    EXPECT_EQ(BlockLabel, "");
    EXPECT_EQ(YosenLabel, "予選リーグ");
    EXPECT_EQ(KesshouLabel, "");
    EXPECT_TRUE(SeedHyouji);
    EXPECT_EQ(OptionCount, 1);
    EXPECT_EQ(GetVariable("会長名"), "山田");
    EXPECT_EQ(GetVariable("主催"), "県協会");
    EXPECT_FLOAT_EQ(TeamKenin.Value2, 25.5f);
    EXPECT_EQ(TeamKenin.Label[3], "");
    EXPECT_EQ(NitteiFile, "日程.txt");
    EXPECT_FALSE(TaikaiDirty);
  }

  QTemporaryDir dir;
  QString path;
  QByteArray original;
};

TEST_F(TaikaiWriteTest, UnorderedFileIsRewrittenGroupedWithABackup) {
  TestSeams seams;
  ReadTaikaiFile("春季.tai");
  EXPECT_TRUE(seams.messages.isEmpty());
  EXPECT_EQ(Bytes(path), Cp932Lines(kRewritten));
  EXPECT_EQ(Bytes(dir.filePath("春季.bak")), original);
  ExpectEntries();
  // The second pass read the rewritten file: entries of the by-event list now count as by-club
  // ones.
  EXPECT_EQ(En(0, 0).Hyouji, "選手Ｘ,");
  EXPECT_EQ(En(0, 0).Bangou, 4);
  EXPECT_EQ(En(0, 0).Index, 0);
  EXPECT_EQ(En(3, 0).Index, 0);
  EXPECT_EQ(Taikai.Shumoku[0].KumiawaseSuu, 4);

  // The rewritten file is grouped: loading it again writes nothing.
  QFile::remove(dir.filePath("春季.bak"));
  ReadTaikaiFile("春季.tai");
  EXPECT_FALSE(QFile::exists(dir.filePath("春季.bak")));
  EXPECT_EQ(Bytes(path), Cp932Lines(kRewritten));
  ExpectEntries();
}

TEST_F(TaikaiWriteTest, NothingIsWrittenWhenTheDataAreClean) {
  TaikaiDirty = false;
  EXPECT_TRUE(WriteTaikaiFile("春季.tai"));
  EXPECT_EQ(Bytes(path), original);
  EXPECT_FALSE(QFile::exists(dir.filePath("春季.bak")));
}

TEST_F(TaikaiWriteTest, ProtectedFilesStayUntouchedAndTheLoadGoesOn) {
  struct Case {
    const char *what;
    std::function<void()> protect;
    const char *named; // the file the message names
  } cases[] = {
      {"read-only file", [&] { QFile(path).setPermissions(QFile::ReadOwner | QFile::ReadGroup); },
       "春季.tai"},
      {"read-only folder",
       [&] { QFile(dir.path()).setPermissions(QFile::ReadOwner | QFile::ExeOwner); }, "春季.tai"},
      {"backup that cannot be replaced",
       [&] {
         testing_seams::WriteCp932(dir.path(), "春季.bak", {"古い控え"});
         QFile(dir.filePath("春季.bak")).setPermissions(QFile::ReadOwner);
       },
       "春季.bak"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QFile(dir.path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile(dir.filePath("春季.bak")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(dir.filePath("春季.bak"));
    c.protect();
    const QByteArray bakNow = Bytes(dir.filePath("春季.bak"));

    TestSeams seams;
    ReadTaikaiFile("春季.tai");
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].title, "大会データ書き換え");
    EXPECT_TRUE(seams.messages[0].text.endsWith(u'\n' + DataPath + c.named));
    EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(Bytes(path), original);
    EXPECT_EQ(Bytes(dir.filePath("春季.bak")), bakNow);
    // The load goes on with what the first pass read.
    ExpectEntries();
    EXPECT_EQ(En(0, 0).Hyouji, "選手Ｘ");
    EXPECT_EQ(Taikai.Shumoku[0].KumiawaseSuu, 3);
  }
}

// A tournament file whose own name is its backup's (its name ends in "bak", in any letter case)
// has no place for a backup: the rewrite would leave none, so it is not made.
TEST_F(TaikaiWriteTest, AFileThatIsItsOwnBackupIsNotRewritten) {
  for (const QString name : {QStringLiteral("秋季.bak"), QStringLiteral("秋季.BAK")}) {
    SCOPED_TRACE(name.toStdString());
    const QString own = testing_seams::WriteCp932(dir.path(), name, kUnordered);
    TestSeams seams;
    ReadTaikaiFile(name);
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].title, "大会データ書き換え");
    EXPECT_EQ(Bytes(own), original);
    EXPECT_EQ(QDir(dir.path()).entryList({"秋季.*"}, QDir::Files), QStringList{name});
    // The load goes on with what the first pass read.
    ExpectEntries();
    EXPECT_EQ(En(0, 0).Hyouji, "選手Ｘ");
    QFile::remove(own);
  }
}

// A disk that fills up during the backup stops the rewrite; one that fills up during the rewrite
// leaves the file as it was beside its complete backup. Either way the operator is told, and no
// temporary file is left. The rewrite is longer than the file: a limit of the file's size lets
// the backup through and stops the rewrite.
TEST_F(TaikaiWriteTest, ADiskThatFillsUpLeavesTheFileAsItWas) {
  ASSERT_EQ(Cp932Lines(kRewritten).size(), 744);
  ASSERT_EQ(original.size(), 713);
  const QByteArray oldBak = platform::EncodeCp932("古い控え\r\n");
  const QString notRewritten =
      "大会データファイルを書き換えられませんでした。\n" + DataPath + "春季.tai";
  const QString noBackup =
      "控えファイルを書き込めないため、大会データファイルを書き換えませんでした。\n" + DataPath +
      "春季.bak";
  const struct Case {
    const char *what;
    qint64 limit;
    bool backedUp;
    QString shown;
  } cases[] = {{"during the backup", 500, false, noBackup},
               {"during the rewrite", 713, true, notRewritten}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    {
      QFile bak(dir.filePath("春季.bak"));
      ASSERT_TRUE(bak.open(QIODevice::WriteOnly | QIODevice::Truncate));
      bak.write(oldBak);
    }
    const auto shown = testing_seams::InChildWithFileLimit(c.limit, [] {
      TestSeams seams;
      ReadTaikaiFile("春季.tai");
      QStringList out;
      for (const platform::Message &m : seams.messages)
        out << m.title + u':' + m.text;
      return out.join(u'|');
    });
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->toStdString(), ("大会データ書き換え:" + c.shown).toStdString());
    EXPECT_EQ(Bytes(path), original);
    EXPECT_EQ(Bytes(dir.filePath("春季.bak")), c.backedUp ? original : oldBak);
    EXPECT_EQ(testing_seams::UnexpectedEntries(dir.path(), {"春季.tai", "春季.bak"}),
              QStringList());
  }
}

// The suite's other program may load the same file at the same time and regroup it first. A
// rewrite backs up the bytes its own load read and rewrites only a file that still holds them: a
// file changed since is left as it stands, with its backup, and reported unless it already holds
// this very rewrite.
TEST_F(TaikaiWriteTest, TheRewriteWorksFromTheBytesTheLoadRead) {
  QStringList editedLines = kUnordered;
  editedLines.replace(editedLines.indexOf("MS,選手Ｃ,,6"), "MS,選手Ｄ,,6");
  const QByteArray edited = Cp932Lines(editedLines);
  const QByteArray regrouped = Cp932Lines(kRewritten);
  const QByteArray oldBak = platform::EncodeCp932("古い控え\r\n");
  const struct Case {
    const char *what;
    QByteArray onDisk; // the file when the rewrite comes
    QByteArray bak;    // its backup afterwards
    bool rewritten;
    bool reported;
  } cases[] = {
      {"unchanged", original, original, true, false},
      {"regrouped by the other program", regrouped, oldBak, false, false},
      {"changed otherwise", edited, oldBak, false, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(testing_seams::WriteCp932(dir.path(), "春季.tai", kUnordered), path);
    {
      QFile bak(dir.filePath("春季.bak"));
      ASSERT_TRUE(bak.open(QIODevice::WriteOnly | QIODevice::Truncate));
      bak.write(oldBak);
    }
    // A load whose rewrite is refused once, by a read-only file, leaves the tables and the bytes
    // read as a rewrite finds them; the file then changes before the rewrite is tried again.
    QFile(path).setPermissions(QFile::ReadOwner);
    {
      TestSeams refused;
      ReadTaikaiFile("春季.tai");
    }
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(TaikaiBytes, original);
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(c.onDisk);
    }

    TestSeams seams;
    TaikaiDirty = true;
    EXPECT_EQ(WriteTaikaiFile("春季.tai"), !c.reported);
    ASSERT_EQ(seams.messages.size(), c.reported ? 1 : 0);
    if (c.reported)
      EXPECT_EQ(seams.messages[0].title, "大会データ書き換え");
    EXPECT_EQ(TaikaiDirty, c.reported);
    EXPECT_EQ(Bytes(path), c.rewritten ? regrouped : c.onDisk);
    EXPECT_EQ(Bytes(dir.filePath("春季.bak")), c.bak);
    EXPECT_EQ(testing_seams::UnexpectedEntries(dir.path(), {"春季.tai", "春季.bak"}),
              QStringList());
  }
}

TEST_F(TaikaiWriteTest, EmptyLabelsAndAnUnknownSectionAtTheEndReadBack) {
  testing_seams::WriteCp932(dir.path(), "秋.tai",
                            {"【大会データ】", "ブロック=Null", "予選=NULL", "種目=A,男子,単,MS",
                             "種目=B,女子,単,WS", "【その他】", "x", "【申込団体別参加者名簿】",
                             "MS,a,東", "WS,b,東", "MS,c,東"});
  YosenLabel = "予選";
  TestSeams seams;
  ReadTaikaiFile("秋.tai");
  EXPECT_TRUE(seams.messages.isEmpty());
  QStringList lines;
  ASSERT_TRUE(platform::ReadLines(dir.filePath("秋.tai"), lines));
  EXPECT_TRUE(lines.contains("ブロック=なし"));
  EXPECT_TRUE(lines.contains("予選=なし"));
  EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"【その他】", "x", "eof"}));
  EXPECT_EQ(BlockLabel, "");
  EXPECT_EQ(YosenLabel, "");
  EXPECT_EQ(Taikai.Shumoku[0].SankashaCount, 2);
}

} // namespace

namespace {

// Deleted entries are not loaded, but the suite keeps their lines: the rewrite keeps each one
// among its event's entries, before the entry that followed it.
TEST_F(TaikaiWriteTest, DeletedEntriesKeepTheirPlaces) {
  testing_seams::WriteCp932(dir.path(), "冬.tai",
                            {"【大会データ】", "種目=A,男子,単,MS", "種目=B,女子,複,WD",
                             "【申込団体別参加者名簿】", "団体=東高", "MS,削除選手Ａ,,1",
                             "MS,選手Ｂ,,2", "WD,甲,乙,東高[A],,3", "MS,選手Ｃ,,4",
                             "MS,削除選手Ｄ,西高[二年],5,よみ", "WD,削除丙,丁,,,6,e1,e2"});
  TestSeams seams;
  ReadTaikaiFile("冬.tai");
  EXPECT_TRUE(seams.messages.isEmpty());
  QStringList lines;
  ASSERT_TRUE(platform::ReadLines(dir.filePath("冬.tai"), lines));
  const qsizetype at = lines.indexOf("【申込団体別参加者名簿】");
  ASSERT_GE(at, 0);
  EXPECT_EQ(lines.mid(at + 1, 6), (QStringList{
                                      "MS,削除選手Ａ,東高,1,",
                                      "MS,選手Ｂ,東高,2,",
                                      "MS,選手Ｃ,東高,4,",
                                      "MS,削除選手Ｄ,西高[二年],5,よみ",
                                      "WD,甲,乙,東高[A],東高[A],3,,",
                                      "WD,削除丙,丁,東高,東高,6,e1,e2",
                                  }));
  // Read back, they are still not loaded.
  ASSERT_EQ(Taikai.Shumoku[0].SankashaCount, 2);
  EXPECT_EQ(En(0, 0).Hyouji, "選手Ｂ,東高");
  EXPECT_EQ(En(0, 1).Hyouji, "選手Ｃ,東高");
  EXPECT_EQ(Taikai.Shumoku[1].SankashaCount, 1);
}

} // namespace

namespace {

// Lines of bytes with CR LF ends.
QByteArray Joined(const QList<QByteArray> &lines) {
  QByteArray b;
  for (const QByteArray &l : lines)
    b += l + "\r\n";
  return b;
}

QByteArray Sjis(const char *utf8) { return platform::EncodeCp932(QString::fromUtf8(utf8)); }

// A file in the rewrite's own form, but with its by-club list in the order MS, WS, MS. Some of its
// bytes do not decode (85 40, FD), and some decode to characters that are written back in another
// form (87 90 "≒" of the NEC row, ED 40 of the NEC-selected IBM rows).
struct Uncarried {
  QByteArray name = Sjis("大会名=春季") + "\x85\x40" + Sjis("大会");
  QByteArray sponsor = Sjis("主催=県") + "\xfd" + Sjis("協会");
  QByteArray ms1 = Sjis("MS,選手") + "\x87\x90" + Sjis(",東高,5,x");
  QByteArray ws1 = Sjis("WS,選手") + "\xed\x40" + Sjis(",西高[二年],6,");
  QByteArray ms2 = Sjis("MS,選手") + "\x85\x41" + Sjis(",東高,7,");
  QList<QByteArray> head = {Sjis("【大会データ】"),
                            name,
                            Sjis("開催日=2019.05.03"),
                            Sjis("協会名=県協会"),
                            Sjis("賞状=賞状A"),
                            Sjis("参加資格=県協"),
                            Sjis("リーグ戦順位判定方法=多勝少敗"),
                            Sjis("団体結果検印=60,25.5,60,10,4,2,勝,負,主審,,0"),
                            Sjis("ブロック=なし"),
                            Sjis("予選=予選リーグ"),
                            sponsor,
                            Sjis("種目=男子シングルス,男子,単,MS"),
                            Sjis("種目=女子シングルス,女子,単,WS"),
                            Sjis("【申込団体別参加者名簿】")};
  QByteArray org = Sjis("団体=東高");
};

// The rewrite moves lines; it does not pass them through the code page. A line it writes as the
// file had it keeps its bytes, and a line the code page would change and the rewrite would write
// otherwise keeps the whole file as it is.
TEST_F(TaikaiWriteTest, BytesTheCodePageDoesNotCarryStayAsTheyWere) {
  const Uncarried u;
  for (const QByteArray &b : {u.name, u.sponsor, u.ms1, u.ws1, u.ms2})
    ASSERT_NE(platform::EncodeCp932(platform::DecodeCp932(b)), b);
  const QByteArray unordered = Joined(u.head + QList<QByteArray>{u.ms1, u.ws1, u.ms2, u.org});
  const QByteArray grouped = Joined(u.head + QList<QByteArray>{u.ms1, u.ms2, u.ws1, u.org});
  // The rewrite writes its missing extra field: the line cannot be written as it stands.
  const QByteArray changed = Sjis("MS,選手") + "\x87\x90" + Sjis(",東高,8");
  const QByteArray unorderedNoClub =
      Joined(u.head + QList<QByteArray>{u.ms1, u.ws1, changed, u.org});
  const struct Case {
    const char *what;
    QByteArray file;
    QByteArray after; // the file afterwards; its backup holds the file before when they differ
  } cases[] = {
      {"every line written as it was", unordered, grouped},
      {"a line the rewrite changes", unorderedNoClub, unorderedNoClub},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(dir.filePath("春季.bak"));
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(c.file);
    }
    TestSeams seams;
    ReadTaikaiFile("春季.tai");
    EXPECT_EQ(Bytes(path), c.after);
    const bool rewritten = c.after != c.file;
    EXPECT_EQ(Bytes(dir.filePath("春季.bak")), rewritten ? c.file : QByteArray());
    EXPECT_EQ(QFile::exists(dir.filePath("春季.bak")), rewritten);
    if (rewritten) {
      EXPECT_TRUE(seams.messages.isEmpty());
    } else {
      ASSERT_EQ(seams.messages.size(), 1);
      EXPECT_EQ(seams.messages[0].text,
                "大会データファイルを書き換えられませんでした。\n" + DataPath + "春季.tai");
    }
    // Either way the load has both MS entries and the WS one.
    ASSERT_EQ(Taikai.ShumokuCount, 2);
    EXPECT_EQ(Taikai.Shumoku[0].SankashaCount, 2);
    EXPECT_EQ(Taikai.Shumoku[1].SankashaCount, 1);
    EXPECT_EQ(GetVariable("主催"), platform::DecodeCp932(u.sponsor).mid(3));
    EXPECT_EQ(testing_seams::UnexpectedEntries(dir.path(), {"春季.tai", "春季.bak"}),
              QStringList());
  }
}

// The other program may save the file at any moment of the rewrite: before the backup is written,
// between the backup and the replacement, or at the replacement itself. Its save stays, saved in
// place or by a rename, beside the backup of what the load read, and is reported unless it already
// is this very rewrite.
TEST_F(TaikaiWriteTest, ASaveAtAnyMomentOfTheRewriteIsKept) {
  using platform::WriteMoment;
  QStringList editedLines = kUnordered;
  editedLines.replace(editedLines.indexOf("MS,選手Ｃ,,6"), "MS,選手Ｄ,,6");
  const struct Saved {
    const char *what;
    QByteArray bytes;
    bool reported;
  } saves[] = {
      {"an edit", Cp932Lines(editedLines), true},
      {"the same regrouping", Cp932Lines(kRewritten), false},
  };
  const struct Moment {
    const char *what;
    WriteMoment moment;
    const char *file; // the file being written then
  } moments[] = {
      {"before the backup", WriteMoment::Start, "春季.bak"},
      {"between the backup and the replacement", WriteMoment::BeforeCompare, "春季.tai"},
      {"at the replacement", WriteMoment::BeforeExchange, "春季.tai"},
  };
  for (const testing_seams::SaveKind kind : testing_seams::kSaveKinds) {
    for (const Moment &m : moments) {
      for (const Saved &c : saves) {
        SCOPED_TRACE(std::string(c.what) + " " + m.what + ", " + testing_seams::SaveKindName(kind));
        ASSERT_EQ(testing_seams::WriteCp932(dir.path(), "春季.tai", kUnordered), path);
        QFile::remove(dir.filePath("春季.bak"));
        int calls = 0;
        testing_seams::WriteSeam save([&](WriteMoment moment, const QString &target) {
          if (moment != m.moment || target != dir.filePath(m.file))
            return;
          ++calls;
          EXPECT_EQ(Bytes(dir.filePath("春季.bak")),
                    m.moment == WriteMoment::Start ? QByteArray() : original);
          EXPECT_TRUE(testing_seams::SaveAsOtherProgram(path, c.bytes, kind));
        });
        TestSeams seams;
        ReadTaikaiFile("春季.tai");
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Bytes(path), c.bytes);
        EXPECT_EQ(Bytes(dir.filePath("春季.bak")), original);
        ASSERT_EQ(seams.messages.size(), c.reported ? 1 : 0);
        if (c.reported)
          EXPECT_EQ(seams.messages[0].text,
                    "大会データファイルを書き換えられませんでした。\n" + DataPath + "春季.tai");
        EXPECT_EQ(testing_seams::UnexpectedEntries(dir.path(), {"春季.tai", "春季.bak"}),
                  QStringList());
      }
    }
  }
}

// Saves that keep coming at every exchange outlast the rewrite's exchanges back: the failure names
// the file and the older save left beside it.
TEST_F(TaikaiWriteTest, SavesThatKeepComingLeaveTheOlderOneNamed) {
  using platform::WriteMoment;
  int saves = 0;
  testing_seams::WriteSeam save([&](WriteMoment moment, const QString &target) {
    if (target == path &&
        (moment == WriteMoment::BeforeExchange || moment == WriteMoment::AfterExchange))
      EXPECT_TRUE(testing_seams::SaveAsOtherProgram(
          path, Cp932Lines({"保存" + QString::number(++saves)}), testing_seams::SaveKind::InPlace));
  });
  TestSeams seams;
  ReadTaikaiFile("春季.tai");
  EXPECT_EQ(Bytes(path), Cp932Lines({"保存" + QString::number(saves)}));
  EXPECT_EQ(Bytes(dir.filePath("春季.bak")), original);
  const QStringList left = testing_seams::UnexpectedEntries(dir.path(), {"春季.tai", "春季.bak"});
  ASSERT_EQ(left.size(), 1);
  EXPECT_TRUE(left[0].startsWith("春季.tai.")) << left[0].toStdString();
  EXPECT_EQ(Bytes(dir.filePath(left[0])), Cp932Lines({"保存" + QString::number(saves - 1)}));
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text,
            "大会データファイルを書き換えられませんでした。\n" + DataPath +
                "春季.tai\n差し替えの間に取り出したファイルは次の名前で残っています。\n" +
                QFileInfo(dir.filePath(left[0])).canonicalFilePath());
}

// A saver that starts when the backup appears races the replacement, unsynchronised. It waits a
// little longer each round, from not at all to past the end of the longest rewrite yet, so that
// its saves land all over the replacement; its waits and the rewrites are counted in turns of a
// loop that reads whether the rewrite has ended, not read from a clock. Wherever a save lands, it
// ends at the target, reported when it came before the replacement was done, and the backup holds
// the file as loaded.
TEST_F(TaikaiWriteTest, ASaverRacingTheRewriteIsNeverLost) {
  // A first load, its rewrite refused, leaves the tables and bytes each round's rewrite starts
  // from.
  QFile(path).setPermissions(QFile::ReadOwner);
  {
    TestSeams refused;
    ReadTaikaiFile("春季.tai");
  }
  QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_EQ(TaikaiBytes, original);
  QStringList savedLines = kRewritten;
  savedLines.replace(savedLines.indexOf("MS,選手Ｃ, ,6,"), "MS,選手Ｄ, ,6,");
  const QByteArray saved = Cp932Lines(savedLines);
  const QString bak = dir.filePath("春季.bak");
  const QByteArray bakName = QFile::encodeName(bak);
  // Exchanges after the first one put a save back.
  int exchanges = 0;
  testing_seams::WriteSeam count([&](platform::WriteMoment m, const QString &) {
    exchanges += m == platform::WriteMoment::AfterExchange;
  });
  int reported = 0, putBack = 0;
  // The most turns from the backup's appearing to the rewrite's end.
  qint64 longest = 0;
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    const testing_seams::SaveKind kind = testing_seams::kSaveKinds[round % 2];
    const qint64 wait = longest * 5 * round / (4 * kRounds);
    SCOPED_TRACE(std::to_string(round) + ", " + testing_seams::SaveKindName(kind));
    ASSERT_EQ(testing_seams::WriteCp932(dir.path(), "春季.tai", kUnordered), path);
    QFile::remove(bak);
    std::atomic<bool> done{false};
    std::atomic<bool> savedOk{false};
    std::atomic<bool> seen{false};
    qint64 turns = 0;
    std::thread saver([&] {
      // Done is read before the look, so that a backup made in between is still seen.
      for (bool last = done; ::access(bakName.constData(), F_OK) != 0; last = done)
        if (last)
          return;
      seen = true;
      // Each turn reads whether the rewrite has ended, as the counting loop's turns do.
      for (qint64 turn = 0; turn < wait; ++turn)
        (void)done.load();
      savedOk = testing_seams::SaveAsOtherProgram(path, saved, kind);
    });
    // Counts the turns from the backup's appearing to the rewrite's end, whenever the save lands.
    std::thread counter([&] {
      while (!seen && !done) {
      }
      for (; seen && !done.load(); ++turns) {
      }
    });
    TestSeams seams;
    TaikaiDirty = true;
    exchanges = 0;
    const bool rewritten = WriteTaikaiFile("春季.tai");
    done = true;
    saver.join();
    counter.join();
    ASSERT_TRUE(savedOk);
    longest = std::max(longest, turns);
    EXPECT_EQ(Bytes(path), saved);
    EXPECT_EQ(Bytes(bak), original);
    EXPECT_EQ(rewritten, seams.messages.isEmpty());
    for (const platform::Message &msg : seams.messages)
      EXPECT_EQ(msg.text,
                "大会データファイルを書き換えられませんでした。\n" + DataPath + "春季.tai");
    reported += int(seams.messages.size());
    putBack += exchanges > 1;
    EXPECT_EQ(testing_seams::UnexpectedEntries(dir.path(), {"春季.tai", "春季.bak"}),
              QStringList());
  }
  RecordProperty("reported", reported);
  RecordProperty("put_back", putBack);
}

} // namespace
