#pragma once
// The trace hook of the start-up routines and the configuration readers. It records nothing.
#include <QString>

void WriteTrace(const QString &text);
