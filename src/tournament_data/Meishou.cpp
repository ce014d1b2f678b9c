/*
 * Turns printed-name templates into text and strips configured words from tournament and event
 * names. ExpandMeishou branches on the first character: "&" leads to a variable, "@" to a chain
 * whose pieces are expanded and joined, and other text passes through. Values of the two variables
 * 大会名称 and 種目名 go through the strippers before they are used. The strippers read the shared lists
 * TaikaiTrim and ShumokuTrim, so a name expanded before these are filled keeps all its words.
 */
#include "tournament_data/Meishou.h"

#include "print_library/Variables.h"
#include "shared/dModShoujou.h"

#include <QStringList>

namespace {

const QString kTaikaiMeishou = QStringLiteral("&大会名称");
const QString kShumokuMei = QStringLiteral("&種目名");
const QString kWordRemoval = QStringLiteral("&大会名称-");

QString RemoveAll(QString text, const QString &word) {
  if (!word.isEmpty())
    text.remove(word, Qt::CaseSensitive);
  return text;
}

// A variable, with the cleaning of the two names that certificates print most.
QString ExpandVariable(const QString &templ) {
  const QString value = GetVariable(templ);
  if (templ == kTaikaiMeishou)
    return StripTaikaiWords(value);
  if (templ == kShumokuMei)
    return StripShumokuWords(value);
  return value;
}

bool IsBlank(QChar c) { return c == u' ' || c == QChar(0x3000); }

// Half-width and ideographic blanks trimmed from both ends.
QString TrimNarrowAndWideBlanks(const QString &s) {
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && IsBlank(s.at(b)))
    ++b;
  while (e > b && IsBlank(s.at(e - 1)))
    --e;
  return s.mid(b, e - b);
}

} // namespace

QString ExpandMeishou(const QString &templ) {
  if (templ.startsWith(u'&')) {
    if (templ.left(6) == kWordRemoval) {
      QString name = StripTaikaiWords(GetVariable(kTaikaiMeishou));
      // The prefix is six characters long, so mid(6) starts at the first word: "&大会名称-春季-杯" gives
      // 春季 and 杯, removed in turn from the already cleaned name.
      const QStringList words = templ.mid(6).split(u'-');
      for (const QString &w : words)
        name = RemoveAll(name, w);
      return name;
    }
    return ExpandVariable(templ);
  }
  if (!templ.startsWith(u'@'))
    return templ;

  QString result;
  const QStringList pieces = templ.mid(1).split(u'@');
  for (const QString &piece : pieces) {
    if (piece.startsWith(u'&'))
      result += ExpandVariable(piece);
    else if (result.isEmpty() &&
             (piece == QStringLiteral(" 殿") || piece == QStringLiteral("　殿")))
      continue; // no lone title when every name before it is empty
    else
      result += piece;
  }
  // The trimmed copy serves the test alone; a result that passes it keeps its outer blanks.
  const QString t = TrimNarrowAndWideBlanks(result);
  if (t == QStringLiteral("殿") || t == QStringLiteral("様") || t == QStringLiteral("()") ||
      t == QStringLiteral("（）"))
    return QString();
  return result;
}

QString StripTaikaiWords(const QString &name) {
  QString s = name;
  // Each word is removed from what the earlier ones left, so the order of the list can change the
  // result.
  for (const QString &w : TaikaiTrim) {
    if (w.isEmpty())
      break;
    s = RemoveAll(s, w);
  }
  return s;
}

QString StripShumokuWords(const QString &name) {
  QString s = name;
  for (const QString &w : ShumokuTrim) {
    if (w.isEmpty())
      break;
    if (w == QStringLiteral("()")) {
      // A half-width bracket is preferred even when a full-width one stands before it: "男子単（A）(B)"
      // is cut at index 6 and leaves "男子単（A）".
      qsizetype k = s.indexOf(u'(');
      if (k < 0)
        k = s.indexOf(QChar(0xFF08)); // （
      if (k >= 1)
        s = s.left(k);
    } else {
      s = RemoveAll(s, w);
    }
  }
  return s;
}
