/*
 * Shortens team names and cuts them at brackets, guided by the tournament option and the shared
 * switches DelBla and CutGakkou.
 */
#include "team_results/TeamName.h"

#include "shared/dModTaikai.h"
#include "tournament_data/ModTaikai.h"

QString GetGakkouRyaku(const QString &name) {
  QString r = name;
  if (IsOption(QStringLiteral("関東中学")) && r.endsWith(QStringLiteral("中学校"))) {
    const qsizetype a = r.indexOf(u'・');
    const qsizetype b = r.indexOf(u'立');
    if (a >= 0 && b >= 0) {
      // 北県・南市立桜台中学校 → 北県・桜台中: the prefecture, then the school without its town.
      r = r.left(a + 1) + r.mid(b + 1, r.size() - (b + 1) - 2);
    } else {
      // Without both marks only the last two characters go: 桜台中学校 becomes 桜台中.
      r.chop(2);
    }
  }
  if (DelBla) {
    const qsizetype k = r.indexOf(u'（');
    if (k >= 0)
      r.truncate(k);
  }
  // Blanks go last, so the suffix test above sees the name as written.
  r.remove(u' ');
  r.remove(QChar(0x3000));
  return r;
}

QString GetKakkoNaiyou(const QString &text) {
  const qsizetype k = text.indexOf(u'（');
  if (k < 0)
    return QString();
  return text.mid(k + 1).remove(u'）');
}

void CutGakkouSuffix(QString &name) {
  if (CutGakkou && name.endsWith(QStringLiteral("学校")))
    name.chop(2);
}
