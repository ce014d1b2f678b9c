#include "tournament_data/Clock.h"

namespace {
QDateTime &Fixed() {
  static QDateTime fixed;
  return fixed;
}
} // namespace

QDateTime Now() {
  return Fixed().isValid() ? Fixed() : QDateTime::currentDateTime();
}

QDate Today() {
  return Now().date();
}

QString TodayText() {
  return Today().toString(QStringLiteral("yyyy/MM/dd"));
}

void SetNow(const QDateTime &at) {
  Fixed() = at;
}
