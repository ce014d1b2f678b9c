/*
 * Finds a font's vertical glyphs and works out where a turned character lands in its cell. The
 * substitutions come from walking the GSUB bytes from features to lookups to subtables, with each
 * read checked against the table's size, so a truncated table still yields the entries that could
 * be read. The geometry shares one frame with its origin at the cell's centre.
 */
#include "platform/VerticalForms.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

bool IsSmallKana(char32_t c) {
  static const QString small = QStringLiteral(
      "ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ");
  // The range test comes first because the cast drops the high bits: U+13041 would otherwise pass
  // as U+3041, ぁ.
  return c < 0x10000 && small.contains(QChar(char16_t(c)));
}

bool IsVerticalFormChar(char32_t c) { return c == U'、' || c == U'。' || IsSmallKana(c); }

QHash<quint32, quint32> ParseVerticalSubstitutions(const QByteArray &t) {
  QHash<quint32, quint32> map;
  // Big-endian read; -1 marks an offset outside the table. Callers stop on it or clamp it to 0,
  // which makes a count loop run zero times.
  const auto u16 = [&](qsizetype o) -> int {
    if (o < 0 || o + 2 > t.size())
      return -1;
    return (uchar(t[o]) << 8) | uchar(t[o + 1]);
  };
  const auto u32 = [&](qsizetype o) -> qint64 {
    const int hi = u16(o), lo = u16(o + 2);
    return hi < 0 || lo < 0 ? -1 : (qint64(hi) << 16) | lo;
  };
  // Lists the covered glyphs in coverage order, because format 2 substitutes are matched to them
  // by position.
  const auto coverage = [&](qsizetype o) {
    QList<quint32> glyphs;
    const int format = u16(o), count = u16(o + 2);
    if (format == 1) {
      for (int i = 0; i < count; ++i) {
        const int g = u16(o + 4 + 2 * i);
        if (g < 0)
          break;
        glyphs.append(quint32(g));
      }
    } else if (format == 2) {
      // Each range holds a first glyph, a last glyph and the coverage index of the first: 100,
      // 102, 5 gives glyphs 100 to 102 the indices 5 to 7. Sorting by index then restores coverage
      // order.
      QList<QPair<int, quint32>> indexed;
      for (int r = 0; r < count; ++r) {
        const qsizetype ro = o + 4 + 6 * r;
        const int start = u16(ro), end = u16(ro + 2), first = u16(ro + 4);
        if (start < 0 || end < start || first < 0)
          break;
        // A coverage names each of the 65536 glyph ids at most once.
        if (indexed.size() + (end - start + 1) > 0x10000)
          break;
        for (int g = start; g <= end; ++g)
          indexed.append({first + g - start, quint32(g)});
      }
      std::sort(indexed.begin(), indexed.end());
      for (const auto &p : indexed)
        glyphs.append(p.second);
    }
    return glyphs;
  };

  if (t.size() < 10)
    return map;
  const int featureList = u16(6), lookupList = u16(8);
  if (featureList <= 0 || lookupList <= 0)
    return map;
  // A set, since both features may name the same lookup. A failed read enters as -1 and is dropped
  // by the range test below.
  QSet<int> lookups;
  const int features = qMax(0, u16(featureList));
  for (int i = 0; i < features; ++i) {
    const qsizetype rec = featureList + 2 + 6 * qsizetype(i);
    const QByteArray tag = t.mid(rec, 4);
    if (tag != "vert" && tag != "vrt2")
      continue;
    const qsizetype fo = featureList + qMax(0, u16(rec + 4));
    const int n = qMax(0, u16(fo + 2));
    for (int j = 0; j < n; ++j)
      lookups.insert(u16(fo + 4 + 2 * j));
  }
  const int lookupCount = qMax(0, u16(lookupList));
  for (int index : std::as_const(lookups)) {
    if (index < 0 || index >= lookupCount)
      continue;
    const qsizetype lo = lookupList + qMax(0, u16(lookupList + 2 + 2 * index));
    const int type = u16(lo), subtables = qMax(0, u16(lo + 4));
    for (int s = 0; s < subtables; ++s) {
      qsizetype so = lo + qMax(0, u16(lo + 6 + 2 * s));
      int subtype = type;
      // An extension subtable holds the real type and a 32-bit offset counted from its own start,
      // so `so` moves on from there.
      if (type == 7) { // extension
        subtype = u16(so + 2);
        const qint64 off = u32(so + 4);
        if (off < 0)
          continue;
        so += off;
      }
      if (subtype != 1)
        continue;
      const int format = u16(so);
      const QList<quint32> glyphs = coverage(so + qMax(0, u16(so + 2)));
      if (format == 1) {
        // The delta is signed and the sum wraps at 65536: glyph 10 with delta -20 becomes 65526.
        const int16_t delta = int16_t(u16(so + 4));
        for (quint32 g : glyphs)
          map.insert(g, quint32((g + delta) & 0xFFFF));
      } else if (format == 2) {
        const int count = qMax(0, u16(so + 4));
        for (int k = 0; k < glyphs.size() && k < count; ++k) {
          const int sub = u16(so + 6 + 2 * k);
          if (sub >= 0)
            map.insert(glyphs[k], quint32(sub));
        }
      }
    }
  }
  return map;
}

QHash<quint32, quint32> VerticalSubstitutions(const QRawFont &font) {
  return font.isValid() ? ParseVerticalSubstitutions(font.fontTable("GSUB"))
                        : QHash<quint32, quint32>{};
}

double EmBoxTop(const QRawFont &raw) {
  if (!raw.isValid())
    return 0.88;
  const QByteArray os2 = raw.fontTable("OS/2");
  const QByteArray head = raw.fontTable("head");
  if (os2.size() < 72 || head.size() < 20)
    return 0.88;
  const auto s16 = [](const QByteArray &t, qsizetype o) {
    return int16_t((uchar(t[o]) << 8) | uchar(t[o + 1]));
  };
  const int ascender = s16(os2, 68), descender = s16(os2, 70);
  const int unitsPerEm = uint16_t(s16(head, 18));
  // The span may differ from the em by 2 percent: with 1000 units, 880 and -120 give 0.88, while
  // 1160 and -288 span 1448 and fall back.
  if (unitsPerEm > 0 && ascender > 0 && descender <= 0 &&
      std::abs(ascender - descender - unitsPerEm) <= unitsPerEm / 50)
    return double(ascender) / (ascender - descender);
  return 0.88;
}

// The small kana's vertical forms sit in the upper right of the cell, 、and 。 in the upper
// right quarter.
QPointF VerticalFormShift(char32_t c, double em) {
  const double shift = IsSmallKana(c) ? 0.1 * em : 0.55 * em;
  // y grows downwards, so the negative value moves up: at em 100 a small kana goes 10 right and 10
  // up.
  return QPointF(shift, -shift);
}

QTransform TurnedCellFrame(QPointF cell, double em, double stretch) {
  // QTransform applies the last call first: a point is turned, then stretched along the page's
  // horizontal, then moved to the cell's centre. Swapping turn and stretch would stretch the
  // character's height instead.
  return QTransform()
      .translate(cell.x() + em * stretch / 2, cell.y() + em / 2)
      .scale(stretch, 1.0)
      .rotate(-90);
}

QPointF TurnedCharOrigin(double advance, double emTop, double em) {
  // Centres the advance and puts the baseline emTop below the box's top edge at -em / 2: advance
  // 100, em 100 and emTop 0.88 give (-50, 38).
  return QPointF(-advance / 2, emTop * em - em / 2);
}

} // namespace platform
