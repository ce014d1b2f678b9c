#include "platform/TextUtil.h"

#include <QHash>
#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Half-width katakana U+FF61..U+FF9F and their full-width forms, in code order.
const char16_t kHalfKana[] = u"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
const char16_t kFullKana[] = u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツ"
                             u"テトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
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

// The maps as flat tables, for the conversions that run over every name of a tournament:
// U+3000..U+30FF to their half-width form (one or two units, 0 where none), and the half-width
// kana U+FF61..U+FF9F to their full-width form, alone and with a following ﾞ or ﾟ.
struct WidthTables {
  char16_t narrow[0x100][2] = {};
  char16_t wide[0x3F] = {};
  char16_t voiced[0x3F][2] = {};
};

const WidthTables &Tables() {
  static const WidthTables tables = [] {
    const KanaMaps &m = Maps();
    WidthTables t;
    for (char16_t c = 0x3000; c <= 0x30FF; ++c) {
      if (c == 0x3000) {
        t.narrow[0][0] = u' ';
      } else if (auto v = m.voicedToHalf.constFind(c); v != m.voicedToHalf.constEnd()) {
        t.narrow[c - 0x3000][0] = v->first;
        t.narrow[c - 0x3000][1] = v->second;
      } else if (auto h = m.fullToHalf.constFind(c); h != m.fullToHalf.constEnd()) {
        t.narrow[c - 0x3000][0] = *h;
      }
    }
    for (auto it = m.halfToFull.constBegin(); it != m.halfToFull.constEnd(); ++it)
      t.wide[it.key() - 0xFF61] = it.value();
    for (auto it = m.halfToVoiced.constBegin(); it != m.halfToVoiced.constEnd(); ++it)
      t.voiced[it.key().first - 0xFF61][it.key().second == kDakuten ? 0 : 1] = it.value();
    return t;
  }();
  return tables;
}

} // namespace

namespace platform {

// The conversions write straight into the buffer of `out`, grown once to the size they need.
void AppendNarrow(QString &out, QStringView text) {
  const WidthTables &t = Tables();
  const char16_t *in = reinterpret_cast<const char16_t *>(text.data());
  const qsizetype n = text.size();
  qsizetype units = n; // a voiced kana becomes two units
  for (qsizetype i = 0; i < n; ++i)
    if (in[i] >= 0x3000 && in[i] <= 0x30FF && t.narrow[in[i] - 0x3000][1] != 0)
      ++units;
  const qsizetype old = out.size();
  out.resize(old + units);
  char16_t *o = reinterpret_cast<char16_t *>(out.data()) + old;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = in[i];
    if (c >= 0xFF01 && c <= 0xFF5E) {
      *o++ = char16_t(c - 0xFF01 + 0x21);
    } else if (c >= 0x3000 && c <= 0x30FF && t.narrow[c - 0x3000][0] != 0) {
      *o++ = t.narrow[c - 0x3000][0];
      if (t.narrow[c - 0x3000][1] != 0)
        *o++ = t.narrow[c - 0x3000][1];
    } else {
      *o++ = c;
    }
  }
}

void AppendWide(QString &out, QStringView text) {
  const WidthTables &t = Tables();
  const char16_t *in = reinterpret_cast<const char16_t *>(text.data());
  const qsizetype n = text.size();
  const qsizetype old = out.size();
  out.resize(old + n); // never longer than the text: a kana and its mark may become one unit
  char16_t *const first = reinterpret_cast<char16_t *>(out.data()) + old;
  char16_t *o = first;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = in[i];
    if (c >= 0x21 && c <= 0x7E) {
      *o++ = char16_t(c - 0x21 + 0xFF01);
    } else if (c == u' ') {
      *o++ = 0x3000;
    } else if (c >= 0xFF61 && c <= 0xFF9F && t.wide[c - 0xFF61] != 0) {
      if (i + 1 < n) {
        const char16_t next = in[i + 1];
        const int mark = next == kDakuten ? 0 : next == kHandakuten ? 1 : -1;
        if (mark >= 0 && t.voiced[c - 0xFF61][mark] != 0) {
          *o++ = t.voiced[c - 0xFF61][mark];
          ++i;
          continue;
        }
      }
      *o++ = t.wide[c - 0xFF61];
    } else {
      *o++ = c;
    }
  }
  out.truncate(old + (o - first));
}

QString ToNarrow(QStringView text) {
  QString out;
  out.reserve(text.size());
  AppendNarrow(out, text);
  return out;
}

QString ToWide(QStringView text) {
  QString out;
  out.reserve(text.size());
  AppendWide(out, text);
  return out;
}

namespace {

// A whole number of at most `maxDigits` half-width digits after an optional "-", without
// blanks: the form nearly every numeric field has.
bool PlainWhole(QStringView text, qsizetype maxDigits, int64_t &value) {
  const qsizetype n = text.size();
  const bool negative = n > 0 && text[0] == u'-';
  qsizetype i = negative ? 1 : 0;
  if (n <= i || n - i > maxDigits)
    return false;
  int64_t whole = 0;
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9')
      return false;
    whole = whole * 10 + (c - u'0');
  }
  value = negative ? -whole : whole;
  return true;
}

} // namespace

bool TryParseWhole(QStringView text, int32_t &value) {
  int64_t whole;
  if (!PlainWhole(text, 9, whole))
    return false;
  value = int32_t(whole);
  return true;
}

bool TryParseNumber(QStringView text, double &value) {
  // The common case first; 15 digits still convert exactly.
  if (int64_t whole; PlainWhole(text, 15, whole)) {
    value = whole == 0 && text[0] == u'-' ? -0.0 : double(whole); // "-0" keeps its sign
    return true;
  }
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
  // Whole numbers of up to 15 digits are exact in a Double: no general parse needed.
  const bool negative = buf[0] == '-';
  if (!point && !exponent && n - (negative ? 1 : 0) <= 15) {
    int64_t whole = 0;
    for (qsizetype i = negative ? 1 : 0; i < n; ++i)
      whole = whole * 10 + (buf[i] - '0');
    value = negative ? -double(whole) : double(whole);
    return true;
  }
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
  // Most values read are whole numbers already.
  if (v > -2147483648.0 && v < 2147483647.0 && double(int32_t(v)) == v)
    return int32_t(v);
  const double r = RoundHalfEven(v);
  if (std::isnan(r))
    return 0;
  if (r >= double(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (r <= double(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return int32_t(r);
}

int32_t ClampToLong(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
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

QString FloatText(float v) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return QString::fromLatin1(buf, res.ptr - buf);
}

} // namespace platform
