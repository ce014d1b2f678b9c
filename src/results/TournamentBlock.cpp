#include "results/TournamentBlock.h"

namespace {
bool EndsBlock(const QString &line) {
  return line.startsWith(u'(') || line.startsWith(u'[') || line.startsWith(u'【') ||
         line.startsWith(QStringLiteral("トーナメント="));
}
} // namespace

QString ReadTournamentBlock(platform::LineReader &in) {
  while (!in.atEnd()) {
    const QString line = in.next();
    if (EndsBlock(line))
      return line;
  }
  return QStringLiteral(".eof.");
}
