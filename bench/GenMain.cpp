// Writes the large benchmark tournament into a folder, to look at or to open in the program.
#include "Generator.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
    return 2;
  }
  const QString dir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + u'/';
  QDir().mkpath(dir);
  const GeneratedTournament g = WriteLargeTournament(dir);
  std::printf("%s: %d events, %d entries, %d teams\n", qPrintable(dir + g.taikaiFile),
              int(g.events), int(g.entries), int(g.teams));
  return 0;
}
