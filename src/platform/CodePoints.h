#pragma once
// The characters of a text one by one, as QString::toUcs4 gives them (a surrogate pair is one
// character, a lone surrogate U+FFFD), without a list of them.
#include <QStringView>

namespace platform {

template <typename F> void ForEachCodePoint(QStringView text, F &&f) {
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (!c.isSurrogate()) {
      f(char32_t(c.unicode()));
    } else if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
      f(char32_t(QChar::surrogateToUcs4(c, text[i + 1])));
      ++i;
    } else {
      f(char32_t(0xFFFD));
    }
  }
}

} // namespace platform
