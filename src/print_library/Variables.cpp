#include "print_library/Variables.h"

#include "shared/dModPrint.h"

#include <QHash>
#include <algorithm>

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
  // The remainder is "&" followed by expr from `from` on, or expr itself before
  // the first split; it is walked in place, so that a long row of dots costs no
  // copy of the rest per dot.
  bool amp = false;
  qsizetype from = 0;
  for (;;) {
    // A dot from the third character of the remainder on splits; the remainder
    // keeps "&." in front.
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

namespace {

// Where each name stands in the table in use.
QHash<QString, qsizetype> TableIndex() {
  QHash<QString, qsizetype> index;
  for (qsizetype i = 0; i < VariableCount && i < Variable.size(); ++i)
    index.insert(Variable.at(i).Name, i); // a name is held once
  return index;
}

} // namespace

VariableScope::VariableScope() : noted_(Variable.mid(0, VariableCount)) {}

VariableScope::VariableScope(QList<TypBorrowedVariable> &keep) : VariableScope() { keep_ = &keep; }

VariableScope::~VariableScope() {
  QHash<QString, const QString *> before;
  for (const TypNameValue &v : noted_)
    before.insert(v.Name, &v.Value);
  QList<TypBorrowedVariable> borrowed;
  for (qsizetype i = 0; i < VariableCount && i < Variable.size(); ++i) {
    const TypNameValue &now = Variable.at(i);
    const QString *was = before.value(now.Name);
    if (!was)
      borrowed.append({now.Name, false, QString(), now.Value});
    else if (*was != now.Value)
      borrowed.append({now.Name, true, *was, now.Value});
  }
  if (keep_)
    keep_->append(borrowed);
  else
    GiveBackVariables(borrowed);
}

void GiveBackVariables(QList<TypBorrowedVariable> &borrowed) {
  const QHash<QString, qsizetype> index = TableIndex();
  QList<bool> drop(Variable.size(), false);
  for (qsizetype i = borrowed.size() - 1; i >= 0; --i) {
    const TypBorrowedVariable &v = borrowed.at(i);
    const qsizetype at = index.value(v.Name, -1);
    if (at < 0 || Variable.at(at).Value != v.Value)
      continue;
    if (v.Held)
      Variable[at].Value = v.Before;
    else
      drop[at] = true;
  }
  borrowed.clear();
  Variable.resize(std::min<qsizetype>(VariableCount, Variable.size()));
  qsizetype i = 0;
  Variable.removeIf([&](const TypNameValue &) { return drop.at(i++); });
  VariableCount = int32_t(Variable.size());
}
