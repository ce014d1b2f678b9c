/*
 * Holds the cp932 conversions and the text file functions to exact bytes and lines. The codec
 * tests start with hand-picked characters and broken input, then compare the codec with Qt's
 * windows-31j converter over the whole two-byte range and the 16-bit units from 0x80 up. The file
 * tests put plain QFile on one side wherever line ends matter, so a mistake made alike in reading
 * and writing cannot cancel out. Each file test works in its own temporary folder and leaves
 * nothing for the next one.
 */
#include "platform/Codec.h"
#include "platform/FileService.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::DecodeCp932;
using platform::EncodeCp932;

namespace {
// Takes ints because a value above 0x7F, such as 0x87, would be a narrowing error in a braced list
// where char is signed; the cast keeps the low eight bits.
QByteArray Bytes(std::initializer_list<int> v) {
  QByteArray b;
  for (int x : v)
    b.append(char(x));
  return b;
}
} // namespace

// Both directions must be exact. The two private-use characters are the ends of one run: leads F0
// to F9 with 188 trails each give 1880 codes, so U+E000 is F0 40 and U+E000 + 1879 = U+E757 is F9
// FC.
TEST(Codec, RoundTripsTheSuitesCharacters) {
  struct Case {
    QString text;
    QByteArray bytes;
  } cases[] = {
      {QStringLiteral("①ｷｹﾝ全角～－"),
       Bytes({0x87, 0x40, 0xB7, 0xB9, 0xDD, 0x91, 0x53, 0x8A, 0x70, 0x81, 0x60, 0x81, 0x7C})},
      {QString(QChar(0xE000)), Bytes({0xF0, 0x40})},
      {QString(QChar(0xE757)), Bytes({0xF9, 0xFC})},
      {QStringLiteral("⑳"), Bytes({0x87, 0x53})},
      {QStringLiteral("A\\b"), QByteArray("A\\b")},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(EncodeCp932(c.text), c.bytes) << c.text.toStdString();
    EXPECT_EQ(DecodeCp932(c.bytes), c.text) << c.text.toStdString();
  }
}

TEST(Codec, UnmappableCharactersBecomeOneQuestionMark) {
  EXPECT_EQ(EncodeCp932(QStringLiteral("a\u00e9b")), QByteArray("a?b"));
  // This character is two UTF-16 units (a surrogate pair) but must give one question mark, not one
  // for each unit.
  EXPECT_EQ(EncodeCp932(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
  EXPECT_EQ(EncodeCp932(QStringLiteral("한")), QByteArray("?"));
}

TEST(Codec, BadBytesDecodeToReplacementAndDoNotStop) {
  // A lone lead byte at the end, an invalid trail byte, bytes that are never valid.
  EXPECT_EQ(DecodeCp932(Bytes({0x41, 0x81})), QStringLiteral("A\uFFFD"));
  // 0x20 cannot be a trail byte, so only the lead is replaced and the blank is decoded again on
  // its own. Swallowing both bytes would lose a valid character.
  EXPECT_EQ(DecodeCp932(Bytes({0x81, 0x20, 0x42})), QStringLiteral("\uFFFD B"));
  EXPECT_EQ(DecodeCp932(Bytes({0xFF, 0x43})), QStringLiteral("\uFFFDC"));
  // 0x1A is a plain control code here. The sweep below reads it as the converter's substitute,
  // which cannot clash because that sweep starts at 0x80.
  EXPECT_EQ(DecodeCp932(Bytes({0x1A})), QString(QChar(0x1A)));
}

TEST(Codec, LenByteCountsCodePageBytes) {
  // Two bytes for the kana and one for the letter. Characters without a mapping count as 1, the
  // length of the question mark they encode to.
  EXPECT_EQ(LenByte(QStringLiteral("あA")), 3);
  EXPECT_EQ(LenByte(QString()), 0);
  EXPECT_EQ(LenByte(QStringLiteral("\u00e9")), 1);
  EXPECT_EQ(LenByte(QStringLiteral("ｱｲ")), 2);
  EXPECT_EQ(LenByte(QString::fromUtf8("\xF0\x9F\x98\x80")), 1);
}

// The tables agree, code by code, with the system converter asked about each code on its own:
// every single byte and lead-trail pair decodes to the one character the converter gives it, or
// to U+FFFD where the converter fails or substitutes; every unit encodes to the bytes the
// converter gives it, or to "?" where the converter cannot map it, and LenByte counts them.
TEST(Codec, EveryCodeAsTheConverterTakesItAlone) {
  // A new stateless decoder for each call keeps a dangling lead byte from one code out of the next
  // answer.
  const auto decodeAlone = [](const QByteArray &bytes) {
    QStringDecoder dec("windows-31j", QStringConverter::Flag::Stateless);
    const QString s = dec.decode(bytes);
    if (dec.hasError() || s.size() != 1 || s.at(0).unicode() == 0x1A)
      return QString(QChar(0xFFFD));
    return s;
  };
  // The bytes between the two ranges, 0xA0 to 0xDF, stand alone and are checked in the single-byte
  // loop.
  const auto lead = [](int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
  int decodeMismatches = 0, encodeMismatches = 0, lengthMismatches = 0;
  for (int b = 0x80; b < 0x100; ++b) {
    if (lead(b))
      continue;
    const QByteArray one(1, char(b));
    decodeMismatches += DecodeCp932(one) != decodeAlone(one) ? 1 : 0;
  }
  for (int l = 0x81; l <= 0xFC; ++l) {
    if (!lead(l))
      continue;
    // Trails run from 0x40 to 0xFC without 0x7F, which makes 188 for each of the 60 leads, or
    // 11280 pairs.
    for (int t = 0x40; t <= 0xFC; ++t) {
      if (t == 0x7F)
        continue;
      const QByteArray two = Bytes({l, t});
      const bool same = DecodeCp932(two) == decodeAlone(two);
      decodeMismatches += same ? 0 : 1;
      EXPECT_TRUE(same) << std::hex << l << " " << t;
      if (decodeMismatches > 5)
        return;
    }
  }
  for (int c = 0x80; c < 0x10000; ++c) {
    // Half a surrogate pair is no character by itself, so there is nothing to ask the converter.
    if (c >= 0xD800 && c <= 0xDFFF)
      continue;
    const QString text{QChar(char16_t(c))};
    QStringEncoder enc("windows-31j", QStringConverter::Flag::Stateless);
    QByteArray want = enc.encode(text);
    // An error, an empty answer, the pair FC FC and a lone 0x1A all count as "cannot map". No unit
    // in this loop is 0x1A itself, so that byte can only be a substitute.
    if (enc.hasError() || want.isEmpty() || want == QByteArray("\xFC\xFC", 2) ||
        (want.size() == 1 && want.at(0) == 0x1A))
      want = "?";
    const bool same = EncodeCp932(text) == want;
    encodeMismatches += same ? 0 : 1;
    EXPECT_TRUE(same) << std::hex << c;
    lengthMismatches += LenByte(text) == want.size() ? 0 : 1;
    // Leaves only the loop, so the totals below are still checked and reported.
    if (encodeMismatches > 5)
      break;
  }
  EXPECT_EQ(decodeMismatches, 0);
  EXPECT_EQ(encodeMismatches, 0);
  EXPECT_EQ(lengthMismatches, 0);
}

// The input mixes both line ends, has an empty line and lacks a final line end; the last piece
// must still count as a line. Writing ends every line with CR LF, the last one too.
TEST(FileService, ReadsCrLfAndLfLinesAndWritesCrLf) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.txt");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(EncodeCp932(QStringLiteral("一\r\n二\n\r\n三")));
  }
  QStringList lines;
  ASSERT_TRUE(platform::ReadLines(path, lines));
  EXPECT_EQ(lines, QStringList({"一", "二", "", "三"}));

  ASSERT_TRUE(platform::WriteLines(path, {"大会", "x"}));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), Bytes({0x91, 0xE5, 0x89, 0xEF, '\r', '\n', 'x', '\r', '\n'}));
  EXPECT_FALSE(platform::ReadLines(dir.filePath("missing.txt"), lines));
}

// The reader cuts its lines as they are asked for; they must be the lines ReadLines gives.
TEST(FileService, LineReaderCutsTheSameLinesAsReadLines) {
  QTemporaryDir dir;
  const QString path = dir.filePath("l.txt");
  const struct {
    QByteArray bytes;
    QStringList lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r", {"a"}}, // a last CR without LF ends the line too
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\rb\n\nc", {"a\rb", "", "c"}}, // a CR inside a line stays
      {Bytes({0x82, 0xA0, '\n', 0x81, '\n', 0x83}), {"あ", "\uFFFD", "\uFFFD"}},
  };
  // The last case has a lead byte right before LF and another at the end of the file: each becomes
  // one U+FFFD, and the LF still cuts the line.
  for (const auto &c : cases) {
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(c.bytes);
    }
    QStringList lines;
    ASSERT_TRUE(platform::ReadLines(path, lines));
    EXPECT_EQ(lines, c.lines) << c.bytes.toStdString();

    // Both nextView and next move the reader on, so each way of reading needs a reader of its own
    // to see all the lines.
    platform::LineReader views, copies;
    ASSERT_TRUE(views.open(path));
    ASSERT_TRUE(copies.open(path));
    for (int i = 0; i < c.lines.size(); ++i) {
      ASSERT_FALSE(views.atEnd());
      EXPECT_EQ(views.nextView(), c.lines[i]);
      // The number is that of the line just handed out, counted from 1.
      EXPECT_EQ(views.lineNumber(), i + 1);
      const QString line = copies.next();
      EXPECT_EQ(line, c.lines[i]);
      // A null string means the end, as checked after the loop, so an empty line must come back
      // empty but not null. The comparison above cannot tell, since QString treats the two as
      // equal.
      EXPECT_FALSE(line.isNull());
    }
    EXPECT_TRUE(views.atEnd());
    EXPECT_TRUE(copies.next().isNull());
  }
  // A reader over a given list follows the same rules, and the two ways of reading share one
  // position.
  platform::LineReader given(QStringList{"x", ""});
  EXPECT_EQ(given.nextView(), u"x");
  EXPECT_EQ(given.next(), QString(""));
  EXPECT_TRUE(given.atEnd());
  EXPECT_FALSE(platform::LineReader().open(dir.filePath("missing.txt")));
}

// Decoding a text in one pass gives what decoding it piece by piece gives (a line end is never
// part of a two-byte character).
TEST(Codec, WholeTextDecodesAsItsPieces) {
  QByteArray all;
  QString expected;
  // The trails sit on and just outside the edges of the valid range. With A0 FC LF, for instance,
  // A0 stands alone and FC is a lead facing the line end, which it must not take.
  for (int lead = 0x80; lead <= 0xFF; ++lead)
    for (int trail : {0x3F, 0x40, 0x7F, 0x80, 0x9F, 0xFC, 0xFD}) {
      all += Bytes({lead, trail, '\n'});
      expected += DecodeCp932(Bytes({lead, trail})) + u'\n';
    }
  EXPECT_EQ(DecodeCp932(all), expected);
  EXPECT_EQ(DecodeCp932(QByteArray()), QString());
}

TEST(FileService, FindsNamesInAnotherLetterCaseAndListsSorted) {
  QTemporaryDir dir;
  for (const char *n : {"b.TAI", "A.tai", "c.kai", "Sub/x.TXT"}) {
    // Opening a file for writing does not create its folder, so Sub has to exist first.
    QDir(dir.path()).mkpath(QFileInfo(dir.filePath(n)).path());
    QFile f(dir.filePath(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(platform::ListFiles(dir.path(), "*.tai"), QStringList({"A.tai", "b.TAI"}));
  EXPECT_EQ(platform::ResolveCaseInsensitive(dir.filePath("a.TAI")), dir.filePath("A.tai"));
  // Folder names are matched without regard to case as well, not just the last part.
  EXPECT_EQ(platform::ResolveCaseInsensitive(dir.filePath("sub/X.txt")), dir.filePath("Sub/x.TXT"));
  // Blanks and dots at a name's end are not part of it, as on Windows; blanks alone name nothing.
  EXPECT_EQ(platform::ResolveCaseInsensitive(dir.filePath("a.TAI . ")), dir.filePath("A.tai"));
  EXPECT_EQ(platform::ResolveCaseInsensitive(dir.filePath("sub/X.txt .")),
            dir.filePath("Sub/x.TXT"));
  // A name that resolves to nothing comes back unchanged.
  EXPECT_EQ(platform::ResolveCaseInsensitive(dir.path() + "/   "), dir.path() + "/   ");
  EXPECT_TRUE(platform::FileExists(dir.filePath("B.tai")));
  EXPECT_FALSE(platform::FileExists(dir.filePath("none.tai")));
  EXPECT_EQ(platform::FromWindowsName("a\\b.txt"), QStringLiteral("a/b.txt"));
}

TEST(FileService, CopyReadOnlyAndModificationTime) {
  QTemporaryDir dir;
  const QString a = dir.filePath("a.tai");
  ASSERT_TRUE(platform::WriteLines(a, {"x"}));
  ASSERT_TRUE(platform::CopyFile(a, dir.filePath("a.bak")));
  QStringList lines;
  ASSERT_TRUE(platform::ReadLines(dir.filePath("a.bak"), lines));
  EXPECT_EQ(lines, QStringList({"x"}));
  EXPECT_FALSE(platform::CopyFile(dir.filePath("none"), dir.filePath("b")));
  // Checked before the permissions change too, so the later answer is known to come from the
  // missing write bit.
  EXPECT_FALSE(platform::IsReadOnly(a));
  QFile(a).setPermissions(QFile::ReadOwner);
  EXPECT_TRUE(platform::IsReadOnly(a));
  EXPECT_TRUE(platform::FileModified(a).isValid());
}
