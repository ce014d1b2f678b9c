#pragma once
// Substitution variables read by printed templates. The table itself is module
// state
// (`Variable`, `VariableCount` in shared/dModPrint.h).
#include <QList>
#include <QString>
#include <cstdint>

struct TypNameValue;
struct TypBorrowedVariable;

void SetVariable(const QString &name, const QString &value);
QString GetVariable(const QString &expr);
// The variable of exactly this name (no "&" retried), or null.
const TypNameValue *FindVariable(const QString &name);

// Borrows the variable table, as PrintStyleScope borrows the print style:
// entering notes the table; leaving gives back every variable set since (see
// GiveBackVariables), on an early return too. Given a list, it hands what was
// set to that list instead, for a borrower whose variables outlive the scope (a
// certificate definition's, until the next one is loaded).
class VariableScope {
public:
  VariableScope();
  explicit VariableScope(QList<TypBorrowedVariable> &keep);
  ~VariableScope();
  VariableScope(const VariableScope &) = delete;
  VariableScope &operator=(const VariableScope &) = delete;

private:
  QList<TypNameValue> noted_;
  QList<TypBorrowedVariable> *keep_ = nullptr;
};

// Each variable goes back to what it held before it was borrowed, latest first;
// one the table did not hold leaves it. A variable that something else has set
// since keeps that value. Empties the list.
void GiveBackVariables(QList<TypBorrowedVariable> &borrowed);
