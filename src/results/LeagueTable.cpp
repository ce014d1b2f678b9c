/*
 * Counts league standings afresh from the match results, so a repeated run does not add up twice.
 * An individual event is read from the result text of each match in its block; a team event is
 * read from the ties in TeamTaikai, which MatchShiai links back to the matches of the block. Both
 * paths empty the standings first, reduce a match to win shares, games and points, and pass these
 * to Credit twice, the second time with the sides swapped. Slots and counts that the tables do not
 * hold are skipped or cut.
 */
#include "results/LeagueTable.h"

#include "shared/dModTeam.h"

#include "platform/TextUtil.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "tournament_data/Common.h"
#include "tournament_data/ModTaikai.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kScoresKept = 5; // a tie result holds five game scores

int32_t LeadingWhole(const QString &s) { return platform::RoundToLong(platform::LeadingNumber(s)); }

bool ValidEvent(int32_t shumoku) {
  return shumoku >= 0 && shumoku < Taikai.ShumokuCount && shumoku < Taikai.Shumoku.size();
}

// Gives a pointer into Taikai itself, so writes through it change the loaded tournament, or null
// when either index is outside the count or the list. It must not be kept across a change to the
// size of those lists.
TypLeagueBlock *LeagueBlockOf(int32_t shumoku, int32_t block) {
  if (!ValidEvent(shumoku))
    return nullptr;
  TypLeague &league = Taikai.Shumoku[shumoku].YosenLeague;
  if (block < 0 || block >= league.BlockCount || block >= league.Block.size())
    return nullptr;
  return &league.Block[block];
}

// Empties the standings of every slot; the tables are made to hold one element per slot.
void ClearStandings(TypLeagueBlock &blk) {
  const int32_t n = std::max<int32_t>(blk.SankashaSuu, 0);
  blk.Seiseki.resize(n);
  blk.PlayedCount.resize(n);
  for (int32_t i = 0; i < n; ++i) {
    TypLeagueSeiseki s;
    // One character per opponent slot: a block of 4 starts each member with "----", and a match
    // without a winner leaves its dash.
    s.Hoshitori = QString(n, u'-');
    blk.Seiseki[i] = s;
    blk.PlayedCount[i] = 0;
  }
}

// Seiseki is the measure, so ClearStandings must have sized it before any slot is tested;
// PlayedCount has the same length.
bool ValidSlot(const TypLeagueBlock &blk, int32_t slot) {
  return slot >= 0 && slot < blk.Seiseki.size();
}

// Number of matches that exist both by count and in the table.
int32_t MatchesHeld(const TypLeagueBlock &blk) {
  return std::clamp<int32_t>(blk.ShiaiCount, 0, int32_t(blk.Shiai.size()));
}

void SetMark(TypLeagueSeiseki &s, int32_t opponent, QChar mark) {
  if (opponent >= 0 && opponent < s.Hoshitori.size())
    s.Hoshitori[opponent] = mark;
}

// Adds one match to a member's standings: the shares of a win and a loss, the whole counts
// (rounded half to even at each step), games and points, and the mark against the opponent.
void Credit(TypLeagueSeiseki &s, int32_t opponent, float won, float lost, double wholeWon,
            double wholeLost, int32_t gamesWon, int32_t gamesLost, int32_t pointsWon,
            int32_t pointsLost) {
  s.Kachi += won;
  s.Make += lost;
  // Rounding at each step makes half shares depend on the count so far: 0 + 0.5 gives 0, while 1 +
  // 0.5 gives 2. Kachi and Make above keep the exact halves.
  s.KachiSuu = platform::RoundToLong(double(s.KachiSuu) + wholeWon);
  s.MakeSuu = platform::RoundToLong(double(s.MakeSuu) + wholeLost);
  // Games and points come from the file as written: totals stop at the edge of their field.
  s.KachiGame = platform::AddClamped(s.KachiGame, gamesWon);
  s.MakeGame = platform::AddClamped(s.MakeGame, gamesLost);
  s.KachiPoint = platform::AddClamped(s.KachiPoint, pointsWon);
  s.MakePoint = platform::AddClamped(s.MakePoint, pointsLost);
  if (wholeWon > wholeLost)
    SetMark(s, opponent, u'W');
  else if (wholeWon < wholeLost)
    SetMark(s, opponent, u'L');
}

} // namespace

// With points = 21, "21-15" gives 21 and 15, "X-21" gives 0 and 21, and "X-X" gives 0 and 0, as
// does a text without a dash. The tests for a bare X must come before those for a contained X,
// which would match it too.
void SplitGameScore(const QString &score, int32_t &a, int32_t &b, int32_t points) {
  a = 0;
  b = 0;
  const qsizetype dash = score.indexOf(u'-');
  if (dash < 0)
    return;
  const QString left = TrimBlanks(score.left(dash));
  const QString right = TrimBlanks(score.mid(dash + 1));
  const QString x = QStringLiteral("X");
  if (left == x) {
    if (right != x)
      b = points;
  } else if (right == x) {
    a = points;
  } else if (left.contains(x, Qt::CaseInsensitive)) {
    // A retirement: the side marked X had these points, the other side won the game.
    a = ParseLng(QString(left).remove(u'X'), 0);
    // The number written for the other side is ignored. With points = 21, "15X-20" gives 15 and
    // 21; "22X-20" gives 22 and 23, because a side already past 21 can only be beaten by two more.
    b = a > points ? platform::AddClamped(points, 2) : points;
  } else if (right.contains(x, Qt::CaseInsensitive)) {
    b = ParseLng(QString(right).remove(u'X'), 0);
    a = b > points ? platform::AddClamped(points, 2) : points;
  } else {
    a = ParseLng(left, 0);
    b = ParseLng(right, 0);
  }
}

void MakeLeagueTable(int32_t shumoku, int32_t block) {
  TypLeagueBlock *blk = LeagueBlockOf(shumoku, block);
  if (blk == nullptr || blk->Dummy)
    return;
  if (Taikai.Shumoku.at(shumoku).Kind == QStringLiteral("団体")) {
    MakeTeamLeagueTable(shumoku, block);
    return;
  }
  // Comes after the dummy and team checks so that a dummy block keeps its standings, and before
  // the loop because ValidSlot needs the sized tables.
  ClearStandings(*blk);

  int32_t p = 0;
  int32_t g = 0;
  DecodePointCode(blk->PointSuu, p, g);
  const int32_t w = GamesToWin(g);
  const QString x = QStringLiteral("X");

  const int32_t count = MatchesHeld(*blk);
  for (int32_t k = 0; k < count; ++k) {
    const TypLeagueShiai &m = blk->Shiai.at(k);
    const int32_t a = m.Taisen1;
    const int32_t b = m.Taisen2;
    // A match naming a slot the block does not have is skipped as a whole.
    if (!ValidSlot(*blk, a) || !ValidSlot(*blk, b))
      continue;
    // Raised before the result is read, so a numbered match without a result counts as well. A
    // match labelled "0" is left out here, yet a result it carries is still credited below.
    if (m.Label != QStringLiteral("0")) {
      blk->PlayedCount[a] += 1;
      blk->PlayedCount[b] += 1;
    }
    std::array<QString, 7> part;
    SplitColonFields(m.Kekka, part[0], part[1], part[2], part[3], part[4], part[5], part[6]);
    const QString gA = platform::ToNarrow(part[0]);
    const QString gB = platform::ToNarrow(part[1]);
    if (gA.isEmpty() && gB.isEmpty())
      continue;

    // An X has no number and reads as 0, so the X cases below are reached only when the numbers
    // are equal. A text such as "2" against "X" is decided here as 2 to 0 and keeps its 2 games.
    const int32_t nA = ParseLng(gA, 0);
    const int32_t nB = ParseLng(gB, 0);
    float sA = 0, sB = 0;
    int32_t GA = nA, GB = nB, PA = 0, PB = 0;
    if (nA > nB) {
      sA = 1;
    } else if (nA < nB) {
      sB = 1;
    } else if (gA == x && gB == x) {
      // Both sides get half a win and half a loss, which still adds up to one finished match for
      // FillFinalists. Equal numbers without an X give no share at all, though their games and
      // points are credited.
      sA = sB = 0.5f;
      GA = GB = 0;
    } else if (gA == x) {
      sB = 1;
      GA = 0;
      GB = w;
      // The side that plays is given the full score of the shortest win: with p = 21 and w = 2
      // that is 42 points. Scores found in the next loop are added on top.
      PB = platform::MulClamped(p, w);
    } else if (gB == x) {
      sA = 1;
      GA = w;
      GB = 0;
      PA = platform::MulClamped(p, w);
    }
    for (int i = 2; i <= 4; ++i) {
      int32_t ga = 0, gb = 0;
      SplitGameScore(part[i], ga, gb, p);
      PA = platform::AddClamped(PA, ga);
      PB = platform::AddClamped(PB, gb);
    }

    Credit(blk->Seiseki[a], b, sA, sB, sA, sB, GA, GB, PA, PB);
    Credit(blk->Seiseki[b], a, sB, sA, sB, sA, GB, GA, PB, PA);
  }
}

void MakeTeamLeagueTable(int32_t shumoku, int32_t block) {
  TypLeagueBlock *blk = LeagueBlockOf(shumoku, block);
  if (blk == nullptr)
    return;
  // Done before the team data is looked up, so an event or block without team data ends with empty
  // standings and not with old ones.
  ClearStandings(*blk);

  const int32_t team = TeamShumokuIndex(shumoku);
  if (team < 0)
    return;
  const TypTeamShumoku &ts = TeamTaikai.Shumoku.at(team);
  if (block >= ts.BlockCount || block >= ts.Block.size())
    return;
  const TypTeamBlock &tb = ts.Block.at(block);
  const int32_t kousei = std::clamp<int32_t>(ts.KouseiCount, 0, int32_t(ts.Kousei.size()));

  // What a whole tie is worth when one side does not play.
  int32_t W = 0, P = 0;
  // Sums the shortest win of each part of the tie. Five parts of 2 games to 21 points give W = 10
  // and P = 210.
  for (int32_t j = 0; j < kousei; ++j) {
    int32_t pj = 0, gj = 0;
    DecodePointCode(ParseLng(ts.Kousei.at(j).GameCode, 0), pj, gj);
    const int32_t wj = GamesToWin(gj);
    W = platform::AddClamped(W, wj);
    P = platform::AddClamped(P, platform::MulClamped(wj, pj));
  }

  const QString x = QStringLiteral("X");
  const int32_t matches = MatchesHeld(*blk);
  const int32_t ties = std::clamp<int32_t>(tb.TaisenCount, 0, int32_t(tb.Taisen.size()));
  for (int32_t t = 0; t < ties; ++t) {
    // Tie t is league match number t + 1; ties beyond the block's matches belong to no match.
    if (t >= matches || t >= blk->MatchShiai.size())
      break;
    const int32_t mi = blk->MatchShiai.at(t);
    if (mi < 0 || mi >= matches)
      continue;
    const TypLeagueShiai &m = blk->Shiai.at(mi);
    const int32_t a = m.Taisen1;
    const int32_t b = m.Taisen2;
    if (!ValidSlot(*blk, a) || !ValidSlot(*blk, b))
      continue;

    const TypTeamTaisen &tie = tb.Taisen.at(t);
    const QString r0 = TrimBlanks(platform::ToNarrow(tie.Kekka0));
    const QString r1 = TrimBlanks(platform::ToNarrow(tie.Kekka1));
    if (tie.TeamNo[0] == tie.TeamNo[1] || (r0.isEmpty() && r1.isEmpty()))
      continue;

    float s0 = 0, s1 = 0;
    int32_t M0 = 0, M1 = 0, G0 = 0, G1 = 0, P0 = 0, P1 = 0;
    // M0 and M1 stay 0 here, so Kachi and Make grow by a half while the whole counts and the mark
    // do not change.
    if (r0 + r1 == QStringLiteral("XX")) {
      s0 = s1 = 0.5f;
    } else if (r0 == x) {
      s1 = 1;
      M1 = kousei;
      G1 = W;
      P1 = P;
    } else if (r1 == x) {
      s0 = 1;
      M0 = kousei;
      G0 = W;
      P0 = P;
    } else {
      // The tie is decided by the matches won as written in its result; the parts below only
      // supply games and points.
      M0 = LeadingWhole(r0);
      M1 = LeadingWhole(r1);
      if (M0 > M1)
        s0 = 1;
      else if (M1 > M0)
        s1 = 1;
      const int32_t held = std::min<int32_t>(kousei, int32_t(tie.Shiai.size()));
      for (int32_t j = 0; j < held; ++j) {
        // The result arrives in the globals GamePoint and GameCount, so it is copied at once,
        // before another call can replace it.
        SplitPointCode(ParseLng(ts.Kousei.at(j).GameCode, 0));
        const int32_t p = GamePoint;
        const int32_t g = GameCount;
        const int32_t w = GamesToWin(g);
        const TypTeamShiaiKekka &r = tie.Shiai.at(j);
        const QString ga = TrimBlanks(platform::ToNarrow(r.GameKachi[0]));
        const QString gb = TrimBlanks(platform::ToNarrow(r.GameKachi[1]));
        // Equal texts, both empty or both X included, add neither games nor points for this part.
        if (ga == gb)
          continue;
        if (ga == x) {
          G1 = platform::AddClamped(G1, w);
          P1 = platform::AddClamped(P1, platform::MulClamped(p, w));
        } else if (gb == x) {
          G0 = platform::AddClamped(G0, w);
          P0 = platform::AddClamped(P0, platform::MulClamped(p, w));
        } else {
          G0 = platform::AddClamped(G0, LeadingWhole(ga));
          G1 = platform::AddClamped(G1, LeadingWhole(gb));
          // A code may promise more games than a result keeps; only the kept scores count.
          const int32_t games = std::min(g, kScoresKept);
          for (int32_t n = 0; n < games; ++n) {
            int32_t xs = 0, ys = 0;
            SplitGameScore(r.Score[n], xs, ys, p);
            // A missing score splits to 0 and 0, so the first game that was not played ends the
            // reading.
            if (xs == ys)
              break;
            P0 = platform::AddClamped(P0, xs);
            P1 = platform::AddClamped(P1, ys);
          }
        }
      }
    }

    // Unlike in MakeLeagueTable, only ties with a result get this far, so PlayedCount leaves out
    // ties still to be played.
    if (m.Label != QStringLiteral("0")) {
      blk->PlayedCount[a] += 1;
      blk->PlayedCount[b] += 1;
    }

    // The whole counts are matches won within the tie, not shares: a 3 to 2 tie adds 1 to Kachi
    // but 3 to KachiSuu and 2 to MakeSuu, and earns the mark W.
    Credit(blk->Seiseki[a], b, s0, s1, M0, M1, G0, G1, P0, P1);
    Credit(blk->Seiseki[b], a, s1, s0, M1, M0, G1, G0, P1, P0);
  }
}

void MakeAllLeagueTables() {
  const int32_t n = std::min<int32_t>(Taikai.ShumokuCount, int32_t(Taikai.Shumoku.size()));
  for (int32_t e = 0; e < n; ++e) {
    const TypShumoku &ev = Taikai.Shumoku.at(e);
    if (ev.HasYosenLeague <= 0)
      continue;
    const bool team = ev.Kind == QStringLiteral("団体");
    const int32_t blocks =
        std::min<int32_t>(ev.YosenLeague.BlockCount, int32_t(ev.YosenLeague.Block.size()));
    for (int32_t b = 0; b < blocks; ++b) {
      // Team blocks are sent straight to the team routine, so the Dummy test in MakeLeagueTable
      // does not apply to them.
      if (team)
        MakeTeamLeagueTable(e, b);
      else
        MakeLeagueTable(e, b);
    }
  }
}
