/*
 * Loads the comma-separated draw file into the shared table Cyusen and looks records up by
 * abbreviation and position. A lookup loads the file only while CyusenCount is 0, so a missing or
 * empty file is tried again each time, and a filled table stays until ReadCyusenFile is called.
 */
#include "tournament_data/Cyusen.h"

#include "platform/FileService.h"
#include "shared/dModTaikai.h"
#include "tournament_data/ModTaikai.h"

#include <QStringList>
#include <algorithm>

QString CyusenFilePath() {
  return DataPath + TaikaiFile.left(std::max<qsizetype>(0, TaikaiFile.size() - 3)) +
         QStringLiteral("csn");
}

void ReadCyusenFile() {
  // Emptied before the file is opened, so a failed open leaves no old records.
  CyusenCount = 0;
  Cyusen.clear();
  platform::LineReader in;
  const QString path = CyusenFilePath();
  if (TaikaiFile.isEmpty() || !in.open(path))
    return;
  while (!in.atEnd() && CyusenCount < CyusenMax) {
    const QString line = in.next();
    // The first line that is empty or holds only half-width blanks ends the table.
    if (QString(line).remove(u' ').isEmpty())
      break;
    QStringList f = line.split(u',');
    // Fields a short line lacks are empty texts.
    while (f.size() < 10)
      f.append(QString());
    TypCyusen c;
    c.Ryakugou = f.at(0);
    // A position that is not a number matches no slot.
    c.Rank = ParseLng(f.at(1), -1);
    c.Text2 = f.at(2);
    c.Text3 = f.at(3);
    c.Text4 = f.at(4);
    c.Text5 = f.at(5);
    c.Text6 = f.at(6);
    c.Text7 = f.at(7);
    c.Text8 = f.at(8);
    c.Text9 = f.at(9);
    Cyusen.append(c);
    CyusenCount = int32_t(Cyusen.size());
  }
}

int32_t FindCyusen(const QString &ryakugou, int32_t rank) {
  if (CyusenCount == 0)
    ReadCyusenFile();
  const int32_t n = std::min<int32_t>(CyusenCount, int32_t(Cyusen.size()));
  for (int32_t i = 0; i < n; ++i)
    if (Cyusen.at(i).Ryakugou == ryakugou && Cyusen.at(i).Rank == rank)
      return i;
  return -1;
}
