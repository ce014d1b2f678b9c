#pragma once
// Substitution variables read by printed templates. The table itself is module state
// (`Variable`, `VariableCount` in shared/dModPrint.h).
#include <QString>

struct TypNameValue;

void SetVariable(const QString &name, const QString &value);
QString GetVariable(const QString &expr);
// The variable of exactly this name (no "&" retried), or null.
const TypNameValue *FindVariable(const QString &name);
