/*
 * Answers with the fixed time in the shared hooks while that is valid, and with the system clock
 * otherwise.
 */
#include "tournament_data/Clock.h"

#include "shared/dModTaikai.h"

QDateTime Now() {
  const QDateTime &fixed = dModTaikai::hooks.FixedNow;
  return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

QDate Today() { return Now().date(); }

QString TodayText() { return Today().toString(QStringLiteral("yyyy/MM/dd")); }

void SetNow(const QDateTime &at) { dModTaikai::hooks.FixedNow = at; }
