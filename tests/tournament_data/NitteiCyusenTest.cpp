/*
 * Checks the lookups in the schedule table and in the draw table. A lookup loads its table from a
 * file when the table is empty and keeps it afterwards in module state. Each test therefore begins
 * with Start, which clears that state and names the files.
 */
#include "common/PeakMemory.h"
#include "common/TestSeams.h"
#include "shared/ModuleState.h"
#include "tournament_data/Cyusen.h"
#include "tournament_data/Nittei.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The schedule name has a backslash while the file is written under a slash, so a lookup succeeds
// only if the separator is converted.
void Start(const QTemporaryDir &dir) {
  ResetAllModuleState();
  DataPath = dir.path() + u'/';
  TaikaiFile = QStringLiteral("2019春季.tai");
  NitteiFile = QStringLiteral("sub\\日程.txt");
}

QString WriteNittei(const QTemporaryDir &dir, const QStringList &lines) {
  return testing_seams::WriteCp932(dir.path(), "sub/日程.txt", lines);
}

} // namespace

TEST(Nittei, LooksUpByAbbreviationAndNumber) {
  QTemporaryDir dir;
  Start(dir);
  // A group is three lines: key with dates, places, times. The key "MS-2" means abbreviation MS
  // and number 2; a bare "MS" has number 0.
  WriteNittei(dir, {" MS ,4/1,4/1,4/2", ",第1会場,第2会場,第1会場", ",9:00,10:00,", "MS-2,4/3",
                    ",体育館", ",13:00", "MD-x,4/4", ",A", ",B", "WS,5/1,5/2", ",会場"});
  EXPECT_EQ(FindNitteiIndex("MS", 0), 0);
  EXPECT_EQ(FindNitteiIndex("MS", 2), 1);
  EXPECT_EQ(FindNitteiIndex("MS", 1), -1);
  EXPECT_EQ(FindNitteiIndex("MD", 0), -1); // a number that is no number matches nothing
  ASSERT_EQ(NitteiCount, 4);
  const TypNittei &ms = Nittei[0];
  EXPECT_EQ(ms.Count, 3);
  EXPECT_EQ(ms.Hiduke, (QStringList{"4/1", "4/1", "4/2"}));
  EXPECT_EQ(ms.Kaijou, (QStringList{"第1会場", "第2会場", "第1会場"}));
  EXPECT_EQ(ms.Jikoku, (QStringList{"9:00", "10:00", ""}));
  EXPECT_EQ(Nittei[1].Jikoku, (QStringList{"13:00"}));
  // Short and missing lines of the last group give empty items.
  const int ws = FindNitteiIndex("WS", 0);
  // WS has two dates, one place and no time line, yet its lists are filled up to two items.
  ASSERT_EQ(ws, 3);
  EXPECT_EQ(Nittei[ws].Kaijou, (QStringList{"会場", ""}));
  EXPECT_EQ(Nittei[ws].Jikoku, (QStringList{"", ""}));

  // Loaded once, then kept.
  WriteNittei(dir, {"XD,1", ",", ","});
  // The new file has XD, but the table in memory is not empty and so is not read again.
  EXPECT_EQ(FindNitteiIndex("XD", 0), -1);
  EXPECT_EQ(FindNitteiIndex("MS", 2), 1);
}

TEST(Nittei, BlankLineEndsTheFileAndAnEmptyTableIsReadAgain) {
  QTemporaryDir dir;
  Start(dir);
  EXPECT_EQ(FindNitteiIndex("MS", 0), -1); // no file
  // The blank first line ends the reading with no entry, which is why the next file is picked up.
  WriteNittei(dir, {"  ", "MS,4/1", ",A", ",B"});
  EXPECT_EQ(FindNitteiIndex("MS", 0), -1);
  EXPECT_EQ(NitteiCount, 0);
  WriteNittei(dir, {"MS,4/1", ",A", ",B", "", "WS,4/2", ",A", ",B"});
  EXPECT_EQ(FindNitteiIndex("MS", 0), 0);
  EXPECT_EQ(FindNitteiIndex("WS", 0), -1);
  EXPECT_EQ(NitteiCount, 1);
}

TEST(Cyusen, LooksUpByAbbreviationAndPosition) {
  QTemporaryDir dir;
  Start(dir);
  EXPECT_EQ(FindCyusen("MS", 1), -1); // no file
  testing_seams::WriteCp932(dir.path(), "2019春季.csn",
                            {"MS,1,a,b,c,d,e,f,g,h,extra", "MS,2,短い", "MS,x,z", "MS,1,dup",
                             "MD,3,,,,,,,,", "", "MS,5,after the blank line"});
  // Two lines carry MS and 1; the first one wins.
  EXPECT_EQ(FindCyusen("MS", 1), 0);
  EXPECT_EQ(FindCyusen("MS", 2), 1);
  EXPECT_EQ(FindCyusen("MD", 3), 4);
  EXPECT_EQ(FindCyusen("MS", 5), -1);
  EXPECT_EQ(FindCyusen("MS", 0), -1); // a position that is no number matches no slot
  ASSERT_EQ(CyusenCount, 5);
  const TypCyusen &c = Cyusen[0];
  EXPECT_EQ((QStringList{c.Ryakugou, c.Text2, c.Text3, c.Text9}),
            (QStringList{"MS", "a", "b", "h"}));
  EXPECT_EQ(Cyusen[1].Text2, QStringLiteral("短い"));
  EXPECT_EQ(Cyusen[1].Text9, QString());
  EXPECT_EQ(Cyusen[2].Rank, -1);
}

// A damaged draw file of many short lines: its first records are read and the rest left, in a
// few megabytes.
TEST(Cyusen, AFileOfManyShortLinesKeepsItsFirstRecordsInLittleMemory) {
  QTemporaryDir dir;
  Start(dir);
  QByteArray bytes;
  for (int i = 0; i < 100; ++i)
    bytes += "a," + QByteArray::number(i) + "\n";
  // The padding adds about half a million one-field lines after the 100 numbered ones.
  while (bytes.size() < 1000 * 1000)
    bytes += "a\n";
  QFile f(dir.filePath("2019春季.csn"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  const std::optional<double> peak =
      testing_seams::PeakMegabytesOf([] { (void)FindCyusen("a", 7); });
  ASSERT_TRUE(peak.has_value()) << "the read did not finish";
  EXPECT_LT(*peak, 100);
  EXPECT_EQ(FindCyusen("a", 7), 7);
  EXPECT_EQ(FindCyusen("a", 99), 99);
  // The table stops at CyusenMax, however long the file is.
  EXPECT_EQ(CyusenCount, CyusenMax);
}
