// Brackets whose first-round definition leaves a whole block of slots empty, so that a bye
// stands above a real match: winners, places, references and the third-place match must see the
// players who really came through.
#include "common/TestSeams.h"
#include "results/Bracket.h"
#include "results/Juni.h"
#include "results/KaiFile.h"
#include "results/SankashaRef.h"
#include "results/TestTournament.h"
#include "shared/dModTaikai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

using namespace test_tournament;

namespace {

struct ByeDraw {
  const char *name;
  int entrants;
  const char *shokaisen;
  bool codes;                               // winners written as -10 / -20 where they can be
  bool finalPlayed;                         // else the final's line is left out
  std::optional<std::array<int, 4>> places; // worked by hand, where given
  bool laterRoundsFirst = false;            // the lines in the reverse order of the rounds
};

// A slot range of the draw, as the slots alone decide it: the lower entry index wins every match,
// and a half without anyone is a bye.
struct Slots {
  QList<int> entrant; // entry in each first-round slot, -1 for an empty slot

  std::pair<int, int> halves(int from, int to) const { return {from, (from + to) / 2}; }
  int best(int from, int to) const {
    int w = -1;
    for (int i = from; i < to; ++i)
      if (entrant[i] >= 0 && (w < 0 || entrant[i] < w))
        w = entrant[i];
    return w;
  }
  // The range of the match that decides [from, to): down through halves that hold nobody.
  std::pair<int, int> match(int from, int to) const {
    while (to - from > 1) {
      const int mid = (from + to) / 2;
      if (best(from, mid) < 0)
        from = mid;
      else if (best(mid, to) < 0)
        to = mid;
      else
        break;
    }
    return {from, to};
  }
  int loser(std::pair<int, int> r) const {
    if (r.second - r.first < 2)
      return -1;
    const int mid = (r.first + r.second) / 2;
    return std::max(best(r.first, mid), best(mid, r.second));
  }
};

// The slots under node k of a heap of m leaves.
std::pair<int, int> SlotRange(int k, int m) {
  int depth = 0;
  while ((2 << depth) <= k)
    ++depth;
  const int span = m >> depth;
  return {(k - (1 << depth)) * span, (k - (1 << depth) + 1) * span};
}

QStringList BracketLines(const ByeDraw &c, const QStringList &results) {
  QStringList lines{"Ver=2",
                    "【対戦データ】",
                    "[男子シングルス],MS",
                    "対戦方式=トーナメント",
                    QStringLiteral("組合せ数=%1").arg(c.entrants),
                    "トーナメント=男子シングルス",
                    QStringLiteral("組合せ数=%1").arg(c.entrants),
                    QStringLiteral("初回戦=") + QString::fromUtf8(c.shokaisen),
                    "ポイント数=21"};
  lines << results << ".eof.";
  return lines;
}

void AddEntrants(int count) {
  QStringList names;
  for (int j = 0; j < count; ++j)
    names << QStringLiteral("選手%1,高校%1").arg(j + 1, 3, 10, QChar(u'0'));
  names << "RF:0L"
        << "RF:2"; // references, resolved in the test
  const int ev = AddEvent("男子シングルス", "RF", names);
  for (int j = 0; j < count; ++j)
    Taikai.Shumoku[ev].Sankasha[j].Bangou = j;
  Taikai.Shumoku[ev].SankashaCount = count + 2;
}

void PrintTo(const ByeDraw &c, std::ostream *os) { *os << c.name; }

class ByeAboveMatch : public ::testing::TestWithParam<ByeDraw> {
protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  KaiFolder folder;
  TestSeams seams;
};

TEST_P(ByeAboveMatch, PlacesReferencesAndThirdPlaceSeeThePlayers) {
  const ByeDraw &c = GetParam();
  // The draw alone, to learn its slots and match numbers.
  AddEntrants(c.entrants);
  folder.write(BracketLines(c, {}));
  ReadKaiFile();
  const TypTournament built = Taikai.Shumoku[0].Tournament.value(0);
  ASSERT_GT(built.NodeCount, 1);
  const int m = built.SlotCount;
  Slots draw;
  draw.entrant.fill(-1, m);
  for (int j = 0; j < c.entrants; ++j)
    draw.entrant[built.SerialSlot[j + 1]] = j;

  // The case must hold what it is about: a bye directly above a real match.
  bool byeAboveMatch = false;
  for (int k = 1; k <= built.NodeCount / 2; ++k) {
    const TypTournamentShiai &n = built.Shiai[k];
    const int side = n.Taisen1 >= 0 && n.Taisen2 < 0 ? n.Taisen1 : n.Taisen1 < 0 ? n.Taisen2 : -1;
    if (side > 0 && !built.Shiai[side].ShiaiNo.isEmpty())
      byeAboveMatch = true;
  }
  ASSERT_TRUE(byeAboveMatch);

  // Every match decided by the slots, earlier rounds first, the final last.
  const auto top = draw.match(0, m);
  QList<std::pair<int, QString>> lines;
  int finalNo = 0;
  for (int k = 1; k <= built.NodeCount; ++k) {
    const TypTournamentShiai &n = built.Shiai[k];
    if (n.ShiaiNo.isEmpty())
      continue;
    const auto r = SlotRange(k, m);
    const int w = draw.best(r.first, r.second);
    const int upper = draw.best(r.first, (r.first + r.second) / 2);
    const int no = n.ShiaiNo.toInt();
    if (r == top) {
      finalNo = no;
      if (!c.finalPlayed)
        continue;
    }
    const QString winner = !c.codes ? QString::number(w) : w == upper ? "-10" : "-20";
    lines.append({no, QStringLiteral("対戦=%1,21-10,%2,,,,,,").arg(no).arg(winner)});
  }
  std::sort(lines.begin(), lines.end());
  if (c.laterRoundsFirst)
    std::reverse(lines.begin(), lines.end());
  QStringList results;
  for (const auto &l : lines)
    results << l.second;

  Reset();
  AddEntrants(c.entrants);
  folder.write(BracketLines(c, results));
  ReadKaiFile();
  EXPECT_TRUE(seams.messages.isEmpty()) << seams.messages.value(0).text.toStdString();
  const TypTournament &t = Taikai.Shumoku[0].Tournament[0];

  // What the slots say.
  const int mid = (top.first + top.second) / 2;
  const auto upperSemi = draw.match(top.first, mid), lowerSemi = draw.match(mid, top.second);
  const int champion = draw.best(0, m);
  const int upperWinner = draw.best(top.first, mid), lowerWinner = draw.best(mid, top.second);
  const int runnerUp = std::max(upperWinner, lowerWinner);
  const int upperLoser = draw.loser(upperSemi), lowerLoser = draw.loser(lowerSemi);

  EXPECT_EQ(t.Shiai[0].Taisen1, upperLoser);
  EXPECT_EQ(t.Shiai[0].Taisen2, lowerLoser);

  std::array<int, 4> expected{-1, -1, -1, -1};
  if (c.finalPlayed) {
    // The third place is the semi-final loser who lost to the champion.
    const bool fromUpper = champion == upperWinner;
    expected = {champion, runnerUp, fromUpper ? upperLoser : lowerLoser,
                fromUpper ? lowerLoser : upperLoser};
  } else {
    expected = {upperWinner, lowerWinner, upperLoser, lowerLoser};
  }
  if (expected[2] < 0)
    std::swap(expected[2], expected[3]);
  if (c.places)
    EXPECT_EQ(expected, *c.places) << "the slots' own reading of the draw";

  QList<int32_t> places;
  GetNyushouJuni(0, 0, places);
  EXPECT_EQ(places, QList<int32_t>(expected.begin(), expected.end()));

  QStringList names;
  GetTournamentJuni(0, 4, places, names);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(places[i], expected[i]) << "place " << i + 1;

  // References to the final's loser and to the second place name the runner-up once the final
  // is played; before it they stay as written.
  const QString runnerUpName =
      c.finalPlayed ? Taikai.Shumoku[0].Sankasha[runnerUp].Hyouji : QString();
  for (const QString ref : {QStringLiteral("MS:%1L").arg(finalNo), QStringLiteral("MS:2")}) {
    QString extra;
    const QString got = ResolveSankashaRef(ref, extra);
    if (c.finalPlayed)
      EXPECT_EQ(got, runnerUpName) << ref.toStdString();
    else if (ref.endsWith(u'L'))
      EXPECT_EQ(got, ref);
  }

  // Every entrant's progress ends where it lost, however many byes it came through, or at the
  // final for the champion; a match's level is the rounds of slots below it.
  if (c.finalPlayed && !c.laterRoundsFirst) {
    const TypTournamentShiai &f = t.Shiai[t.MatchNode[finalNo]];
    EXPECT_EQ(Taikai.Shumoku[0].Sankasha[champion].TournamentLevel, f.HyoujiLevel);
    for (int k = 1; k <= built.NodeCount; ++k) {
      if (built.Shiai[k].ShiaiNo.isEmpty())
        continue;
      const auto r = SlotRange(k, m);
      const int loser = draw.loser(r);
      int level = 0;
      while ((1 << level) < r.second - r.first)
        ++level;
      EXPECT_EQ(Taikai.Shumoku[0].Sankasha[loser].TournamentLevel, -level)
          << "entry " << loser << " lost match " << built.Shiai[k].ShiaiNo.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Draws, ByeAboveMatch,
    ::testing::Values(
        // Below the final: three entrants, the final's upper side a bye above match 1.
        ByeDraw{"three", 3, "4,1,1,2,3", false, true, std::array<int, 4>{0, 2, 1, -1}},
        ByeDraw{"threeCodes", 3, "4,1,1,2,3", true, true, std::array<int, 4>{0, 2, 1, -1}},
        ByeDraw{"threeOpenFinal", 3, "4,1,1,2,3", false, false, std::nullopt},
        // Below a semi-final.
        ByeDraw{"twelve", 12, "5,1,1,2,4,3", false, true, std::array<int, 4>{0, 6, 4, 9}},
        ByeDraw{"twelveCodes", 12, "5,1,1,2,4,3", true, true, std::nullopt},
        ByeDraw{"twelveOpenFinal", 12, "5,1,1,2,4,3", true, false, std::nullopt},
        // In an earlier round.
        ByeDraw{"elevenSevenBlocks", 11, "7,2,2,2,3,2,2,2", false, true, std::nullopt},
        ByeDraw{"twelveSevenBlocks", 12, "7,2,2,2,3,2,2,2", true, true, std::nullopt},
        ByeDraw{"eightElevenBlocks", 8, "10,6,4,2,1,4,1,4,2,1,1", false, true, std::nullopt},
        ByeDraw{"eightElevenBlocksCodes", 8, "10,6,4,2,1,4,1,4,2,1,1", true, false, std::nullopt},
        // The final's line before the matches that feed it.
        ByeDraw{"twelveLaterRoundsFirst", 12, "5,1,1,2,4,3", false, true, std::nullopt, true}),
    [](const ::testing::TestParamInfo<ByeDraw> &info) { return std::string(info.param.name); });

} // namespace

namespace {

// 初回戦=5,1,1,2,3,4 with five entrants: the lower half is entry 4 alone, so the final's upper
// side is the only semi-final (match 3, entry 0 beating entry 3) and the third-place match
// (match 5) has one player, who passes through it.
class LoneSemiFinal : public ::testing::Test {
protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Matches 1 to `played` won by entry 0; with `ketteiJuni` a 決定順位 line.
  const TypTournament &Read(int played, const QString &ketteiJuni = QString()) {
    Reset();
    AddEntrants(5);
    QStringList results;
    for (int n = 1; n <= played; ++n)
      results << QStringLiteral("対戦=%1,21-10,0,,,,,,").arg(n);
    QStringList lines =
        BracketLines({"five", 5, "5,1,1,2,3,4", false, true, std::nullopt}, results);
    if (!ketteiJuni.isEmpty())
      lines.insert(lines.indexOf(QStringLiteral("ポイント数=21")), ketteiJuni);
    folder.write(lines);
    ReadKaiFile();
    EXPECT_TRUE(seams.messages.isEmpty());
    return Taikai.Shumoku[0].Tournament[0];
  }
  static QString Name(int entry) { return Taikai.Shumoku[0].Sankasha[entry].Hyouji; }
  static QString Ref(const QString &text) {
    CurShumoku = 0;
    CurSankasha = 0;
    QString extra;
    return ResolveSankashaRef(text, extra);
  }
  KaiFolder folder;
  TestSeams seams;
};

TEST_F(LoneSemiFinal, ItsLoserPassesThroughTheThirdPlaceMatch) {
  {
    SCOPED_TRACE("semi-final open");
    const TypTournament &t = Read(2);
    ASSERT_EQ(t.Shiai[0].ShiaiNo, QStringLiteral("5"));
    EXPECT_EQ(t.Shiai[0].Shousha, -1);
    EXPECT_EQ(Ref("MS:5W"), QStringLiteral("MS:5W"));
  }
  for (const int played : {3, 4}) {
    SCOPED_TRACE(played == 3 ? "semi-final played, final open" : "final played");
    const TypTournament &t = Read(played);
    EXPECT_EQ(t.Shiai[0].Taisen1, 3);
    EXPECT_EQ(t.Shiai[0].Taisen2, -1);
    EXPECT_EQ(t.Shiai[0].Shousha, 3);
    // The winner of the match he passes through is he; nobody lost it.
    EXPECT_EQ(Ref("MS:5W"), Name(3));
    EXPECT_EQ(Ref("MS:5L"), QStringLiteral("MS:5L"));
    EXPECT_EQ(Ref("MS:3"), Name(3));
    QList<int32_t> places;
    GetNyushouJuni(0, 0, places);
    EXPECT_EQ(places, (QList<int32_t>{0, 4, 3, -1}));
  }
  {
    SCOPED_TRACE("no third-place match: nothing passes through it");
    const TypTournament &t = Read(4, QStringLiteral("決定順位=1"));
    EXPECT_EQ(t.KetteiJuni, 1);
    EXPECT_EQ(t.Shiai[0].Shousha, -1);
    QList<int32_t> places;
    GetNyushouJuni(0, 0, places);
    EXPECT_EQ(places, (QList<int32_t>{0, 4, 3, -1}));
  }
}

} // namespace
