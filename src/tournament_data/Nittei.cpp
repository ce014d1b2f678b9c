/*
 * Loads the schedule table and finds entries in it by abbreviation and block number. Each entry
 * takes three consecutive lines: the key with the dates, then the venues, then the times, matched
 * by column. The table is shared and filled on the first lookup, so emptying it and zeroing
 * NitteiCount makes the next lookup read the file again.
 */
#include "tournament_data/Nittei.h"

#include "platform/FileService.h"
#include "shared/dModTaikai.h"
#include "tournament_data/Common.h"
#include "tournament_data/ModTaikai.h"

#include <QStringList>

namespace {

// Items 1 to n of a line as elements 0 to n−1; a short or missing line gives "" items.
QStringList items(const QStringList &fields, int32_t n) {
  QStringList out;
  for (int32_t k = 1; k <= n; ++k)
    out.append(k < fields.size() ? fields.at(k) : QString());
  return out;
}

} // namespace

void ReadNitteiFile() {
  // Emptied before the file is opened, so a failed open leaves no entries of an earlier schedule.
  NitteiCount = 0;
  Nittei.clear();
  platform::LineReader in;
  if (NitteiFile.isEmpty() ||
      !in.openBounded(DataPath + platform::FromWindowsName(NitteiFile), platform::ScheduleFileMax))
    return;
  while (!in.atEnd()) {
    const QString first = in.next();
    // A blank line where a key is expected ends the schedule; anything after it is not read.
    if (TrimBlanks(first).isEmpty())
      break;
    const QStringList f1 = first.split(u',');
    const QString key = TrimBlanks(f1.at(0));
    if (key.isEmpty())
      break;
    // The first line alone sets the number of columns; the venue and time lines are padded or cut
    // to it.
    const int32_t n = int32_t(f1.size()) - 1;
    const QStringList f2 = in.next().split(u',');
    const QStringList f3 = in.next().split(u',');

    TypNittei e;
    e.Count = n;
    // "MS-3" is stored as MS with number 3, plain "MS" as MS with number 0.
    const qsizetype dash = key.indexOf(u'-');
    if (dash >= 0) {
      e.Ryakugou = key.left(dash);
      // A number that is not one matches no block.
      e.Bangou = ParseLng(key.mid(dash + 1), -1);
    } else {
      e.Ryakugou = key;
      e.Bangou = 0;
    }
    e.Hiduke = items(f1, n);
    e.Kaijou = items(f2, n);
    e.Jikoku = items(f3, n);
    Nittei.append(e);
    NitteiCount = int32_t(Nittei.size());
  }
}

int32_t FindNitteiIndex(const QString &ryakugou, int32_t bangou) {
  // A missing or empty file leaves the count at 0, so every further lookup tries to read it again.
  if (NitteiCount == 0)
    ReadNitteiFile();
  const int32_t n = std::min<int32_t>(NitteiCount, int32_t(Nittei.size()));
  for (int32_t i = 0; i < n; ++i)
    if (Nittei.at(i).Ryakugou == ryakugou && Nittei.at(i).Bangou == bangou)
      return i;
  return -1;
}
