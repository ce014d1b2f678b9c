#include "print_library/Variables.h"

#include "shared/dModPrint.h"

namespace {

TypNameValue *Find(const QString &name) {
  for (int32_t i = 0; i < VariableCount && i < Variable.size(); ++i)
    if (Variable[i].Name == name)
      return &Variable[i];
  return nullptr;
}

} // namespace

const TypNameValue *FindVariable(const QString &name) { return Find(name); }

void SetVariable(const QString &name, const QString &value) {
  if (TypNameValue *v = Find(name)) {
    v->Value = value;
    return;
  }
  Variable.resize(VariableCount);
  Variable.append(TypNameValue{name, value});
  ++VariableCount;
}

QString GetVariable(const QString &expr) {
  QString result;
  QString part;
  // The remainder is "&" followed by expr from `from` on, or expr itself before the first split;
  // it is walked in place, so that a long row of dots costs no copy of the rest per dot.
  bool amp = false;
  qsizetype from = 0;
  for (;;) {
    // A dot from the third character of the remainder on splits; the remainder keeps "&." in
    // front.
    const qsizetype k = expr.indexOf(u'.', amp ? from + 1 : 2);
    const bool split = k >= 0;
    const QStringView piece = QStringView(expr).mid(from, split ? k - from : -1);
    part = amp ? u'&' + piece.toString() : piece.toString();
    if (const TypNameValue *v = FindVariable(part); v && !v->Value.isEmpty()) {
      if (!result.isEmpty())
        result += u',';
      result += v->Value;
    }
    if (!split)
      break;
    amp = true;
    from = k;
  }
  if (result.isEmpty() && part.startsWith(u'&')) {
    if (const TypNameValue *v = FindVariable(part.mid(1)))
      result = v->Value;
  }
  return result;
}
