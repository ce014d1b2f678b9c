#include "platform/Codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Decode tables built once from the system converter, in one pass: every code that does not
// decode cleanly is known and becomes U+FFFD.
struct DecodeTables {
  std::array<char16_t, 256> single{};
  std::array<char16_t, 0x10000> pair{};
};

// Every code that needs the converter, each followed by a line feed, goes through one decoder
// call: a code decodes cleanly when what stands between its line feeds is one character other
// than the converter's substitute (SUB, or U+FFFD). No code here holds a line feed, and none can
// take one as its trail byte.
const DecodeTables &Tables() {
  static DecodeTables *tables = [] {
    auto *t = new DecodeTables;
    std::vector<uint16_t> codes;
    QByteArray all;
    codes.reserve(0x3000);
    all.reserve(0x9000);
    for (int b = 0; b < 256; ++b) {
      if (b < 0x80) {
        t->single[b] = char16_t(b);
      } else if (IsLeadByte(uint8_t(b))) {
        t->single[b] = kReplacement;
      } else {
        codes.push_back(uint16_t(b));
        all.append(char(b)).append('\n');
      }
    }
    t->pair.fill(kReplacement);
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(uint8_t(lead)))
        continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (!IsTrailByte(uint8_t(trail)))
          continue;
        codes.push_back(uint16_t((lead << 8) | trail));
        all.append(char(lead)).append(char(trail)).append('\n');
      }
    }
    QStringDecoder dec("windows-31j", QStringConverter::Flag::Stateless);
    const QString text = dec.decode(all);
    qsizetype at = 0;
    for (const uint16_t code : codes) {
      const qsizetype end = text.indexOf(u'\n', at);
      if (end < 0)
        break; // what is left stays U+FFFD
      char16_t c = end - at == 1 ? text.at(at).unicode() : kReplacement;
      // The converter substitutes SUB (0x1A) for codes it cannot map.
      if (c == 0x1A)
        c = kReplacement;
      (code < 0x100 ? t->single[code] : t->pair[code]) = c;
      at = end + 1;
    }
    return t;
  }();
  return *tables;
}

// The code of every UTF-16 unit from 0x80 up, built once in one pass: its byte (below 0x100) or
// its lead and trail bytes; 0 when the code page cannot hold it ("?").
struct EncodeTable {
  std::array<uint16_t, 0x10000> code{};
};

// The blocks of 256 units that hold every character of the code page: Latin, Greek and Cyrillic;
// punctuation, symbols and kana; the ideographs; the user-defined area; compatibility ideographs;
// full- and half-width forms. Any other unit is "?".
constexpr std::array<std::pair<int, int>, 6> kEncodedBlocks = {
    {{0x00, 0x04}, {0x20, 0x33}, {0x4E, 0x9F}, {0xE0, 0xE7}, {0xF8, 0xFA}, {0xFE, 0xFF}}};

// Every unit of those blocks, each followed by a line feed, goes through one encoder call: a unit
// encodes cleanly to the one or two bytes between its line feeds, unless they are the converter's
// substitute (FC FC, or SUB). No code of the page holds a line feed.
const EncodeTable &Encoding() {
  static EncodeTable *table = [] {
    auto *t = new EncodeTable;
    std::vector<char16_t> units;
    units.reserve(0x8000);
    for (const auto &[first, last] : kEncodedBlocks)
      for (int c = std::max(first << 8, 0x80); c <= (last << 8 | 0xFF); ++c)
        units.push_back(char16_t(c));
    QString all;
    all.reserve(2 * qsizetype(units.size()));
    for (const char16_t c : units)
      all.append(QChar(c)).append(u'\n');
    QStringEncoder enc("windows-31j", QStringConverter::Flag::Stateless);
    const QByteArray bytes = enc.encode(all);
    qsizetype at = 0;
    for (const char16_t c : units) {
      const qsizetype end = bytes.indexOf('\n', at);
      if (end < 0)
        break; // what is left stays "?"
      const auto b0 = uint8_t(bytes[at]), b1 = uint8_t(end - at == 2 ? bytes[at + 1] : 0);
      if (end - at == 1 && b0 != 0x1A)
        t->code[c] = b0;
      else if (end - at == 2 && !(b0 == 0xFC && b1 == 0xFC))
        t->code[c] = uint16_t((b0 << 8) | b1);
      at = end + 1;
    }
    return t;
  }();
  return *table;
}

// Bytes of one UTF-16 unit from 0x80 up: 1 or 2, or 1 for the "?" of a unit the code page cannot
// hold (a surrogate among them).
int EncodedSize(char16_t c) {
  const uint16_t code = Encoding().code[c];
  return code > 0xFF ? 2 : 1;
}

void AppendEncoded(QByteArray &out, char16_t c) {
  const uint16_t code = Encoding().code[c];
  if (code == 0)
    out.append('?');
  else if (code <= 0xFF)
    out.append(char(code));
  else
    out.append(char(code >> 8)).append(char(code & 0xFF));
}

} // namespace

namespace platform {

QString DecodeCp932(QByteArrayView bytes) {
  const DecodeTables &t = Tables();
  // One pass over the bytes into a buffer of the largest size the text can take (one unit per
  // byte); the text is cut to what it took at the end.
  QString out(bytes.size(), Qt::Uninitialized);
  char16_t *o = reinterpret_cast<char16_t *>(out.data());
  char16_t *const first = o;
  const auto *p = reinterpret_cast<const uint8_t *>(bytes.data());
  const auto *const end = p + bytes.size();
  while (p < end) {
    const uint8_t b = *p;
    if (b < 0x80) {
      *o++ = char16_t(b);
      ++p;
    } else if (IsLeadByte(b)) {
      if (p + 1 < end && IsTrailByte(p[1])) {
        *o++ = t.pair[(b << 8) | p[1]];
        p += 2;
      } else {
        *o++ = kReplacement;
        ++p;
      }
    } else {
      *o++ = t.single[b];
      ++p;
    }
  }
  out.truncate(o - first);
  return out;
}

QByteArray EncodeCp932(const QString &text) {
  QByteArray out;
  out.reserve(text.size() * 2);
  int i = 0;
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (c < 0x80) {
      out.append(char(c));
    } else if (QChar::isLowSurrogate(c) && i > 0 && text.at(i - 1).isHighSurrogate()) {
      // The pair was written as one "?" with its high half.
    } else {
      AppendEncoded(out, c);
    }
    ++i;
  }
  return out;
}

} // namespace platform

int32_t LenByte(const QString &text) {
  int32_t n = 0;
  int i = 0;
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (c < 0x80)
      n += 1;
    else if (QChar::isLowSurrogate(c) && i > 0 && text.at(i - 1).isHighSurrogate())
      ;
    else
      n += EncodedSize(c);
    ++i;
  }
  return n;
}
