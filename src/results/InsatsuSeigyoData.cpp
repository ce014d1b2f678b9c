#include "results/InsatsuSeigyoData.h"

// Placeholder until the print-control reader lands: the section is skipped.
void InitInsatsuSeigyo() {}

QString ReadInsatsuSeigyoData(platform::LineReader &in) {
  while (!in.atEnd()) {
    const QString line = in.next();
    if (line.startsWith(u'【'))
      return line;
  }
  return QStringLiteral(".eof.");
}
