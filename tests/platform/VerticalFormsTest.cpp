#include "platform/VerticalForms.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <gtest/gtest.h>

namespace {

// A GSUB table written by hand, big-endian as in a font file.
class Gsub {
public:
  Gsub &U16(int v) {
    bytes_.append(char((v >> 8) & 0xFF));
    bytes_.append(char(v & 0xFF));
    return *this;
  }
  Gsub &U32(int v) { return U16(v >> 16).U16(v & 0xFFFF); }
  Gsub &Tag(const char *t) {
    bytes_.append(t, 4);
    return *this;
  }
  int At() const { return int(bytes_.size()); }
  const QByteArray &Bytes() const { return bytes_; }

private:
  QByteArray bytes_;
};

// 'vert' runs lookups 0 (a single substitution of each format) and 2 (one behind an extension);
// 'liga' runs lookup 1, which is not a vertical form.
QByteArray SampleGsub() {
  Gsub g;
  g.U16(1).U16(0).U16(0).U16(10).U16(38);           // header; lists at 10 and 38
  g.U16(2).Tag("vert").U16(14).Tag("liga").U16(22); // 10: feature list
  g.U16(0).U16(2).U16(0).U16(2);                    // 24: vert → lookups 0, 2
  g.U16(0).U16(1).U16(1);                           // 32: liga → lookup 1
  g.U16(3).U16(8).U16(52).U16(72);                  // 38: lookup list
  g.U16(1).U16(0).U16(2).U16(10).U16(24);           // 46: lookup 0, two subtables
  g.U16(1).U16(6).U16(100);                         // 56: format 1, delta +100
  g.U16(1).U16(2).U16(10).U16(11);                  // 62: coverage of glyphs 10, 11
  g.U16(2).U16(10).U16(2).U16(500).U16(501);        // 70: format 2, glyphs listed
  g.U16(2).U16(1).U16(20).U16(21).U16(0);           // 80: coverage range 20-21
  g.U16(1).U16(0).U16(1).U16(8);                    // 90: lookup 1
  g.U16(1).U16(6).U16(1);                           // 98: format 1, delta +1
  g.U16(1).U16(1).U16(30);                          // 104: coverage of glyph 30
  g.U16(7).U16(0).U16(1).U16(8);                    // 110: lookup 2, an extension
  g.U16(1).U16(1).U32(8);                           // 118: to a single substitution
  g.U16(1).U16(6).U16(0xFFFB);                      // 126: format 1, delta -5
  g.U16(1).U16(1).U16(40);                          // 132: coverage of glyph 40
  EXPECT_EQ(g.At(), 138);
  return g.Bytes();
}

} // namespace

TEST(VerticalForms, SubstitutionsOfEveryFormatUnderTheVerticalFeaturesOnly) {
  const QHash<quint32, quint32> expected = {{10, 110}, {11, 111}, {20, 500}, {21, 501}, {40, 35}};
  EXPECT_EQ(platform::ParseVerticalSubstitutions(SampleGsub()), expected);
}

// A table cut short anywhere, or with offsets that point past its end, gives what it can
// still read and never reads outside it.
TEST(VerticalForms, ATruncatedOrCorruptTableGivesOnlyTrueSubstitutions) {
  const QByteArray whole = SampleGsub();
  const QHash<quint32, quint32> all = platform::ParseVerticalSubstitutions(whole);
  for (qsizetype n = 0; n < whole.size(); ++n) {
    const QHash<quint32, quint32> part = platform::ParseVerticalSubstitutions(whole.left(n));
    for (auto it = part.begin(); it != part.end(); ++it)
      EXPECT_EQ(all.value(it.key(), 0xFFFFFFFF), it.value()) << "cut at " << n;
  }
  QByteArray wild = whole;
  wild[8] = char(0xFF); // the lookup list far past the end
  EXPECT_TRUE(platform::ParseVerticalSubstitutions(wild).isEmpty());
  // A coverage range over every glyph id, claimed many times over, stays bounded.
  Gsub huge;
  huge.U16(1).U16(0).U16(0).U16(10).U16(24);
  huge.U16(1).Tag("vert").U16(8).U16(0).U16(1).U16(0);
  huge.U16(1).U16(4).U16(1).U16(0).U16(1).U16(8).U16(1).U16(6).U16(1).U16(2).U16(1000);
  for (int r = 0; r < 1000; ++r)
    huge.U16(0).U16(0xFFFF).U16(0);
  EXPECT_LE(platform::ParseVerticalSubstitutions(huge.Bytes()).size(), 0x10000);
}

TEST(VerticalForms, TheJapaneseFaceTurnsTheLongVowelMarkByItsOwnForm) {
  if (!QFontDatabase::families().contains("IPAMincho"))
    GTEST_SKIP() << "the IPA fonts are not installed";
  QFont font("IPAMincho");
  font.setPixelSize(100);
  const QRawFont raw = QRawFont::fromFont(font);
  const QHash<quint32, quint32> forms = platform::VerticalSubstitutions(raw);
  const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("ー（あ"));
  ASSERT_EQ(glyphs.size(), 3);
  EXPECT_TRUE(forms.contains(glyphs[0]));
  EXPECT_TRUE(forms.contains(glyphs[1]));
  EXPECT_FALSE(forms.contains(glyphs[2]));
  EXPECT_NEAR(platform::EmBoxTop(raw), 0.88, 0.02);
  EXPECT_DOUBLE_EQ(platform::EmBoxTop(QRawFont()), 0.88);
}

// A full-width character turned in its cell covers the cell, stretched with the face, and its
// em box stands where the upright character's would.
TEST(VerticalForms, ATurnedCharacterFillsItsCell) {
  for (const double stretch : {1.0, 0.5}) {
    const double em = 40;
    const QTransform frame = platform::TurnedCellFrame(QPointF(300, 200), em, stretch);
    const QRectF box = frame.mapRect(QRectF(-em / 2, -em / 2, em, em));
    EXPECT_NEAR(box.left(), 300, 1e-9);
    EXPECT_NEAR(box.top(), 200, 1e-9);
    EXPECT_NEAR(box.width(), em * stretch, 1e-9);
    EXPECT_NEAR(box.height(), em, 1e-9);
    // The baseline runs upwards on the page: the character is turned counter-clockwise.
    const QPointF along = frame.map(QPointF(1, 0)) - frame.map(QPointF(0, 0));
    EXPECT_NEAR(along.x(), 0, 1e-9);
    EXPECT_LT(along.y(), 0);
    const QPointF origin = platform::TurnedCharOrigin(em, 0.88, em);
    EXPECT_NEAR(origin.x(), -em / 2, 1e-9);
    EXPECT_NEAR(origin.y() - 0.88 * em, -em / 2, 1e-9); // the em box's top at the cell's edge
  }
}

TEST(VerticalForms, SmallKanaAndStopsMoveToTheUpperRight) {
  const struct {
    char32_t c;
    bool moves;
    double shift;
  } cases[] = {{U'ゃ', true, 0.1},  {U'ッ', true, 0.1}, {U'ㇰ', true, 0.1}, {U'、', true, 0.55},
               {U'。', true, 0.55}, {U'あ', false, 0},  {U'ー', false, 0},  {U'A', false, 0}};
  for (const auto &k : cases) {
    EXPECT_EQ(platform::IsVerticalFormChar(k.c), k.moves) << uint32_t(k.c);
    if (k.moves)
      EXPECT_EQ(platform::VerticalFormShift(k.c, 100), QPointF(100 * k.shift, -100 * k.shift));
  }
}
