#include "platform/TextUtil.h"

#include <QHash>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Half-width katakana U+FF61..U+FF9F and their full-width forms, in code order.
const char16_t kHalfKana[] = u"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
const char16_t kFullKana[] = u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
constexpr char16_t kDakuten = 0xFF9E;
constexpr char16_t kHandakuten = 0xFF9F;

struct KanaMaps {
  QHash<char16_t, char16_t> fullToHalf;
  QHash<char16_t, char16_t> halfToFull;
  // Voiced full-width kana: the base half-width kana and the mark that follows it.
  QHash<char16_t, QPair<char16_t, char16_t>> voicedToHalf;
  QHash<QPair<char16_t, char16_t>, char16_t> halfToVoiced;
};

const KanaMaps &Maps() {
  static const KanaMaps maps = [] {
    KanaMaps m;
    const int n = int(std::char_traits<char16_t>::length(kHalfKana));
    for (int i = 0; i < n; ++i) {
      m.fullToHalf.insert(kFullKana[i], kHalfKana[i]);
      m.halfToFull.insert(kHalfKana[i], kFullKana[i]);
    }
    // Katakana that take a voicing mark are followed in code order by their voiced form
    // (カ ガ, ハ バ パ); ウ → ヴ stands apart.
    const char16_t dakuBases[] = u"カキクケコサシスセソタチツテトハヒフヘホ";
    for (char16_t base : std::u16string_view(dakuBases)) {
      const char16_t half = m.fullToHalf.value(base);
      m.voicedToHalf.insert(char16_t(base + 1), {half, kDakuten});
      m.halfToVoiced.insert({half, kDakuten}, char16_t(base + 1));
      if (base >= u'ハ' && base <= u'ホ') {
        m.voicedToHalf.insert(char16_t(base + 2), {half, kHandakuten});
        m.halfToVoiced.insert({half, kHandakuten}, char16_t(base + 2));
      }
    }
    m.voicedToHalf.insert(u'ヴ', {u'ｳ', kDakuten});
    m.halfToVoiced.insert({u'ｳ', kDakuten}, u'ヴ');
    return m;
  }();
  return maps;
}

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x3000); }

} // namespace

namespace platform {

QString ToNarrow(const QString &text) {
  const KanaMaps &m = Maps();
  QString out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (c >= 0xFF01 && c <= 0xFF5E) {
      out.append(QChar(char16_t(c - 0xFF01 + 0x21)));
    } else if (c == 0x3000) {
      out.append(u' ');
    } else if (auto v = m.voicedToHalf.constFind(c); v != m.voicedToHalf.constEnd()) {
      out.append(QChar(v->first));
      out.append(QChar(v->second));
    } else if (auto h = m.fullToHalf.constFind(c); h != m.fullToHalf.constEnd()) {
      out.append(QChar(*h));
    } else {
      out.append(ch);
    }
  }
  return out;
}

QString ToWide(const QString &text) {
  const KanaMaps &m = Maps();
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (c >= 0x21 && c <= 0x7E) {
      out.append(QChar(char16_t(c - 0x21 + 0xFF01)));
    } else if (c == u' ') {
      out.append(QChar(0x3000));
    } else if (auto h = m.halfToFull.constFind(c); h != m.halfToFull.constEnd()) {
      if (i + 1 < text.size()) {
        const char16_t next = text.at(i + 1).unicode();
        auto v = m.halfToVoiced.constFind({c, next});
        if (v != m.halfToVoiced.constEnd()) {
          out.append(QChar(*v));
          ++i;
          continue;
        }
      }
      out.append(QChar(*h));
    } else {
      out.append(QChar(c));
    }
  }
  return out;
}

bool TryParseNumber(QStringView text, double &value) {
  qsizetype b = 0, e = text.size();
  while (b < e && IsBlank(text.at(b)))
    ++b;
  while (e > b && IsBlank(text.at(e - 1)))
    --e;
  if (b == e)
    return false;
  // The half-width form goes to a small buffer; long texts (rare) to the heap.
  char local[64];
  std::string heap;
  char *buf = local;
  if (e - b > qsizetype(sizeof local)) {
    heap.resize(size_t(e - b));
    buf = heap.data();
  }
  qsizetype n = 0;
  bool mantissaDigit = false, point = false, exponent = false, exponentDigit = false;
  for (qsizetype i = b; i < e; ++i) {
    char16_t c = text.at(i).unicode();
    if (c >= 0xFF01 && c <= 0xFF5E)
      c = char16_t(c - 0xFF01 + 0x21);
    if (c >= u'0' && c <= u'9') {
      (exponent ? exponentDigit : mantissaDigit) = true;
    } else if (c == u'.' && !point && !exponent) {
      point = true;
    } else if ((c == u'e' || c == u'E') && mantissaDigit && !exponent) {
      exponent = true;
    } else if ((c == u'+' || c == u'-') &&
               (i == b || (exponent && (buf[n - 1] == 'e' || buf[n - 1] == 'E')))) {
      if (c == u'+' && i == b)
        continue; // the parser takes no leading "+"
    } else {
      return false;
    }
    buf[n++] = char(c);
  }
  if (!mantissaDigit || (exponent && !exponentDigit))
    return false;
  double v = 0;
  const auto [end, ec] = std::from_chars(buf, buf + n, v);
  if (ec != std::errc() || end != buf + n)
    return false;
  value = v;
  return true;
}

bool IsNumeric(QStringView text) {
  double v;
  return TryParseNumber(text, v);
}

double ParseNumber(QStringView text, double fallback) {
  double v;
  return TryParseNumber(text, v) ? v : fallback;
}

double LeadingNumber(const QString &text) {
  qsizetype i = 0;
  while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
    ++i;
  const qsizetype start = i;
  if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
    ++i;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c >= u'0' && c <= u'9')
      digits = true;
    else if (c == u'.' && !point)
      point = true;
    else
      break;
  }
  return digits ? text.mid(start, i - start).toDouble() : 0.0;
}

double RoundHalfEven(double v) {
  // nearbyint follows the current rounding mode, which is round-to-nearest-even unless changed.
  return std::nearbyint(v);
}

int32_t RoundToLong(double v) {
  const double r = RoundHalfEven(v);
  if (std::isnan(r))
    return 0;
  if (r >= double(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (r <= double(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return int32_t(r);
}

int16_t RoundToInteger(double v) {
  const double r = RoundHalfEven(v);
  if (std::isnan(r))
    return 0;
  if (r >= 32767.0)
    return 32767;
  if (r <= -32768.0)
    return -32768;
  return int16_t(r);
}

} // namespace platform
