#include "platform/Codec.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <mutex>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Decode tables built once from the system converter, one code at a time, so that
// every code that does not decode cleanly is known and becomes U+FFFD.
struct DecodeTables {
  std::array<char16_t, 256> single{};
  std::array<char16_t, 0x10000> pair{};
};

char16_t DecodeOne(const QByteArray &bytes) {
  QStringDecoder dec("windows-31j", QStringConverter::Flag::Stateless);
  const QString s = dec.decode(bytes);
  if (dec.hasError() || s.size() != 1)
    return kReplacement;
  const char16_t c = s.at(0).unicode();
  // The converter substitutes SUB (0x1A) for codes it cannot map.
  if (c == 0x1A && !(bytes.size() == 1 && bytes.at(0) == 0x1A))
    return kReplacement;
  return c;
}

const DecodeTables &Tables() {
  static DecodeTables *tables = [] {
    auto *t = new DecodeTables;
    for (int b = 0; b < 256; ++b) {
      if (b < 0x80)
        t->single[b] = char16_t(b);
      else if (IsLeadByte(uint8_t(b)))
        t->single[b] = kReplacement;
      else
        t->single[b] = DecodeOne(QByteArray(1, char(b)));
    }
    t->pair.fill(kReplacement);
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(uint8_t(lead)))
        continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (!IsTrailByte(uint8_t(trail)))
          continue;
        QByteArray two;
        two.append(char(lead));
        two.append(char(trail));
        t->pair[(lead << 8) | trail] = DecodeOne(two);
      }
    }
    return t;
  }();
  return *tables;
}

// Encoded form of one UTF-16 unit, cached; "?" when the code page cannot hold it.
QByteArray EncodeUnit(char16_t c) {
  static QHash<char16_t, QByteArray> cache;
  static std::mutex lock;
  std::lock_guard<std::mutex> guard(lock);
  auto it = cache.constFind(c);
  if (it != cache.constEnd())
    return *it;
  QByteArray out;
  if (c >= 0xD800 && c <= 0xDFFF) {
    out = "?";
  } else {
    QStringEncoder enc("windows-31j", QStringConverter::Flag::Stateless);
    out = enc.encode(QString(QChar(c)));
    // The converter writes FC FC for characters it cannot map.
    if (enc.hasError() || out.isEmpty() || out == QByteArray("\xFC\xFC", 2) ||
        (out.size() == 1 && out.at(0) == 0x1A && c != 0x1A))
      out = "?";
  }
  cache.insert(c, out);
  return out;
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
      out.append(EncodeUnit(c));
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
      n += int32_t(EncodeUnit(c).size());
    ++i;
  }
  return n;
}
