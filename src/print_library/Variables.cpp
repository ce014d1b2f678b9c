#include "print_library/Variables.h"

#include "shared/dModPrint.h"

namespace {

const TypNameValue *Find(const QString &name) {
  for (int32_t i = 0; i < VariableCount; ++i)
    if (Variable[i].Name == name)
      return &Variable[i];
  return nullptr;
}

} // namespace

void SetVariable(const QString &name, const QString &value) {
  for (int32_t i = 0; i < VariableCount; ++i) {
    if (Variable[i].Name == name) {
      Variable[i].Value = value;
      return;
    }
  }
  Variable.resize(VariableCount);
  Variable.append(TypNameValue{name, value});
  ++VariableCount;
}

QString GetVariable(const QString &expr) {
  QString result;
  QString rest = expr;
  QString part;
  do {
    // A dot from the third character on splits; the remainder keeps "&." in front.
    const qsizetype k = rest.size() > 2 ? rest.indexOf(u'.', 2) : -1;
    if (k >= 0) {
      part = rest.left(k);
      rest = u'&' + rest.mid(k);
    } else {
      part = rest;
      rest.clear();
    }
    if (const TypNameValue *v = Find(part); v && !v->Value.isEmpty()) {
      if (!result.isEmpty())
        result += u',';
      result += v->Value;
    }
  } while (!rest.isEmpty());
  if (result.isEmpty() && part.startsWith(u'&')) {
    if (const TypNameValue *v = Find(part.mid(1)))
      result = v->Value;
  }
  return result;
}
