#include "league_bracket_printing/EntrantWording.h"

#include "print_library/PrintLib.h"

#include <algorithm>

bool EndsInWinLoss(const QString &s) { return s.endsWith(u'Ｗ') || s.endsWith(u'Ｌ'); }

QString WordWinLoss(const QString &s, qsizetype from) {
  // For "A12Ｗ" with from 1, len is 4 - 1 - 1 = 2, giving "12勝者". Any ending but Ｗ is worded as a
  // loser, so check EndsInWinLoss first.
  const qsizetype len = std::max<qsizetype>(s.size() - 1 - from, 0);
  return s.mid(from, len) + (s.endsWith(u'Ｗ') ? QStringLiteral("勝者") : QStringLiteral("敗者"));
}

void SetOtherEventColour(const QString &mark) {
  if (mark == QStringLiteral("S"))
    SetColor(255, 0, 0);
  else if (mark == QStringLiteral("D"))
    SetColor(0, 0, 128);
  else if (mark == QStringLiteral("X"))
    SetColor(0, 128, 0);
  else
    SetColor(0, 0, 0);
}
