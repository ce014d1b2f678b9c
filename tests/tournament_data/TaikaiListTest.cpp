#include "tournament_data/TaikaiList.h"

#include "common/TestSeams.h"
#include "common/WriteFailure.h"
#include "platform/Codec.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_seams::WriteCp932;

namespace {

struct Keys {
  QString name, date;
};

Keys Read(const QString &path) {
  Keys k{QStringLiteral("x"), QStringLiteral("x")};
  EXPECT_TRUE(ReadTaikaiListKeys(path, k.name, k.date));
  return k;
}

} // namespace

// The chooser's keys come from the header alone: what stands after it is not looked at.
TEST(TaikaiList, KeysComeFromTheHeaderSectionOnly) {
  QTemporaryDir dir;
  const QString d = dir.path() + u'/';
  const struct {
    QStringList lines;
    const char16_t *name;
    const char16_t *date;
  } cases[] = {
      {{"【大会データ】", "大会名=春季大会  ", "開催日=2019.04.01", "【申込団体別参加者名簿】"},
       u"春季大会  ",
       u"2019.04.01"},
      // A key after the header section belongs to no header.
      {{"【大会データ】", "開催日=2020.01.01", "【申込団体別参加者名簿】", "大会名=名簿の中"},
       u"",
       u"2020.01.01"},
      {{"【種目別参加者名簿】", "大会名=名簿の中", "開催日=2020.01.01"}, u"", u""},
      // Lines before the header section and under an unknown section still count.
      {{"【大会】", "大会名=秋季大会", "開催日=2018.11.03"}, u"秋季大会", u"2018.11.03"},
      {{"* メモ", "【大会データ】", "大会名=冬季", "開催日=2019.02.10", "【大会データ】"},
       u"冬季",
       u"2019.02.10"},
      // A later line replaces an earlier value while the other is missing; then reading stops.
      {{"開催日=", "大会名=再出", "開催日=2017.05.05", "大会名=後の名前"}, u"再出", u"2017.05.05"},
      {{"大会名＝全角", " 大会名=前に空白", "大会名", "開催日=2020.02.02"}, u"", u"2020.02.02"},
  };
  for (const auto &c : cases) {
    const Keys k = Read(WriteCp932(d, "t.tai", c.lines));
    EXPECT_EQ(k.name, QString::fromUtf16(c.name)) << c.lines.join(u'|').toStdString();
    EXPECT_EQ(k.date, QString::fromUtf16(c.date)) << c.lines.join(u'|').toStdString();
  }

  // Lines end in LF alone too; a last line without a line end counts.
  QFile f(d + "lf.tai");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\x8a\x4a\x8d\xc3\x93\xfa=2021.1.2\n\x91\xe5\x89\xef\x96\xbc=LF\r");
  f.close();
  const Keys k = Read(d + "LF.TAI"); // another letter case finds it
  EXPECT_EQ(k.date, QStringLiteral("2021.1.2"));
  EXPECT_EQ(k.name, QStringLiteral("LF"));

  QString name, date;
  EXPECT_FALSE(ReadTaikaiListKeys(d + "missing.tai", name, date));
}

// Only a header's worth of a file is read: a huge file without line ends is passed over at once,
// keys past it are not found, and a line running on past it is not read cut short.
TEST(TaikaiList, OnlyTheHeadOfAHugeFileIsRead) {
  QTemporaryDir dir;
  const QString d = dir.path() + u'/';
  constexpr qint64 kLongLine = 100 * 1024 * 1024; // NUL bytes without a line end
  const struct {
    const char *what;
    const char *before; // text before the long line, which runs on from its last line
    const char *after;  // text after the long line
    const char16_t *name;
    const char16_t *date;
  } cases[] = {
      {"keys before and after", "大会名=大きい\r\n", "\r\n開催日=2020.01.01\r\n", u"大きい", u""},
      {"keys after", "", "\r\n大会名=後\r\n開催日=2020.01.01\r\n", u"", u""},
      {"a key on the long line", "開催日=2020.01.01\r\n大会名=", "", u"", u"2020.01.01"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = d + "huge.tai";
    {
      // Sparse: the long line takes no room on the disk.
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      const QByteArray before = platform::EncodeCp932(QString::fromUtf8(c.before));
      f.write(before);
      ASSERT_TRUE(f.resize(before.size() + kLongLine));
      ASSERT_TRUE(f.seek(before.size() + kLongLine));
      f.write(platform::EncodeCp932(QString::fromUtf8(c.after)));
    }
    const Keys k = Read(path);
    EXPECT_EQ(k.name, QString::fromUtf16(c.name));
    EXPECT_EQ(k.date, QString::fromUtf16(c.date));
  }
}

TEST(TaikaiList, ListsTournamentsWithDateAndNameNewestFirst) {
  QTemporaryDir dir;
  const QString d = dir.path() + u'/';
  WriteCp932(d, "a.tai", {"【大会データ】", "開催日=2019.02.10", "大会名=冬季大会"});
  WriteCp932(d, "B.TAI", {"【大会データ】", "大会名=秋季大会", "開催日=2018.11.03"});
  WriteCp932(d, "c.tai", {"【大会データ】", "大会名=春季大会", "開催日=2019.04.01"});
  WriteCp932(d, "d.tai", {"【大会データ】", "大会名=日付なし"});
  WriteCp932(d, "e.txt", {"大会名=別形式", "開催日=2021.01.01"});
  const QList<TypTaikaiListLine> list = ReadTaikaiList(d);
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list[0].Text, QStringLiteral("2019.04.01  春季大会"));
  EXPECT_EQ(list[0].File, QStringLiteral("c.tai"));
  EXPECT_EQ(list[1].File, QStringLiteral("a.tai"));
  EXPECT_EQ(list[2].File, QStringLiteral("B.TAI"));
  EXPECT_TRUE(ReadTaikaiList(d + "none/").isEmpty());
}

// A file that is there but cannot be read is named to the caller, not taken for one that is no
// tournament.
TEST(TaikaiList, FilesThatCannotBeReadAreNamed) {
  QTemporaryDir dir;
  const QString d = dir.path() + u'/';
  WriteCp932(d, "a.tai", {"【大会データ】", "開催日=2019.02.10", "大会名=冬季大会"});
  WriteCp932(d, "b.tai", {"【大会データ】", "開催日=2019.03.10", "大会名=読めない大会"});
  WriteCp932(d, "c.tai", {"【大会データ】", "大会名=日付なし"});
  ASSERT_TRUE(testing_seams::MakeUnreadable(d + "b.tai"));
  const std::optional<QString> seen = testing_seams::InChildWithoutPrivileges([&d] {
    QStringList unreadable;
    QStringList out;
    for (const TypTaikaiListLine &line : ReadTaikaiList(d, &unreadable))
      out << line.File;
    return out.join(u',') + u'|' + unreadable.join(u',');
  });
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(*seen, QStringLiteral("a.tai|b.tai"));
}
