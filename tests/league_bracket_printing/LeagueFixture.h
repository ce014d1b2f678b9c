#pragma once
// Events with league blocks built in memory, and a look-up of texts drawn on a recorder.
#include "common/TestSeams.h"
#include "platform/RecordingPrintDevice.h"
#include "shared/dModTaikai.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace league_fixture {

// One league match in pair order. Without a winner the side with more games wins.
struct M {
  QString kekka;
  QString label;       // "" keeps the default: the match number
  int32_t winner = -1; // slot of the winner; -1 decided from the games
  QString bikou1, bikou2;
};

// An event with one entry per text; an entry text "text|group" gets that group.
int AddEvent(const QString &name, const QString &ryakugou, const QString &kind,
             const QStringList &entries, const QString &sex = QStringLiteral("男子"));

// A block of event e's preliminary league: slot i holds entry members[i] and rank juni[i]; the
// matches in pair order (0-1, 0-2, …, 1-2, …). Returns the block's index.
int AddBlock(int e, const QString &name, const QList<int32_t> &members, const QList<int32_t> &juni,
             const QList<M> &matches);

TypLeagueBlock &Block(int e, int b);

// The OPTION= values of the open tournament.
void SetOptions(const QStringList &options);

// A text drawn character by character: where its first character stands (mm) and how.
struct Drawn {
  double x = 0, y = 0, height = 0;
  int32_t color = 0, weight = 0;
  QString face;
};

// Every place where the characters of text (blanks are not drawn) follow one another on one line.
QList<Drawn> Find(const platform::RecordingPrintDevice &dev, const QString &text);

// Succeeds when text stands at (x, y) within 0.08 mm, and when a height is given, in characters
// of that height within 0.05 mm.
::testing::AssertionResult DrawnAt(const platform::RecordingPrintDevice &dev, const QString &text,
                                   double x, double y, double height = -1);

// The texts whose first character stands inside the box.
QStringList TextsIn(const platform::RecordingPrintDevice &dev, double x1, double y1, double x2,
                    double y2);

// A league table drawn in the box kX1-kX2 x kY1-kY2 (mm) on a recorder at 10 dots a millimetre,
// in Mincho with clubs beside, league detail on and the select list blank.
constexpr double kX1 = 20, kX2 = 185, kY1 = 15, kY2 = 75;

class LeagueTableTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Prints block b of event e as one job.
  void Print(int e, int b = 0);

  platform::RecordingPrintDevice dev{10.0f};
  testing_seams::TestSeams seams;
};

} // namespace league_fixture
