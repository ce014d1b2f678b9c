/*
 * Adds up the games and points of both sides of a tie by filling TeamShiaiMeisai for each of its
 * matches and reading the result back, so retirements are already taken into account. Side 0 is
 * shown on the left, which makes index 0 and the text before "-" belong to it. A call overwrites
 * shared state on its way: TeamShiaiNo, RallyPoint, the decoded points code and the match record.
 */
#include "team_results/TeamTotal.h"

#include "platform/TextUtil.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "team_results/TeamMeisai.h"
#include "team_results/TeamTie.h"
#include "tournament_data/Common.h"
#include "tournament_data/ModTaikai.h"

#include <algorithm>

namespace {

QString Normalised(const QString &s) {
  QString t = platform::ToNarrow(s);
  for (QChar &c : t)
    if (c >= u'a' && c <= u'z')
      c = QChar(char16_t(c.unicode() - u'a' + u'A'));
  return t;
}

// The sum is formed in double, so it cannot overflow a 32-bit integer before it is rounded.
void Add(int32_t &total, double value) { total = platform::RoundToLong(double(total) + value); }

} // namespace

void GetTeamTaisenTotal(int32_t teamShumoku, int32_t block, int32_t taisenNo, const QString &noText,
                        QString &res0, QString &games0, QString &points0, QString &res1,
                        QString &games1, QString &points1) {
  res0.clear();
  res1.clear();
  games0.clear();
  games1.clear();
  points0.clear();
  points1.clear();
  if (block < 0)
    return;
  // Set before the fills, which copy it into the record; it changes even when the event or tie is
  // then not found.
  TeamShiaiNo = noText;

  const int32_t events =
      std::min<int32_t>(TeamTaikai.ShumokuCount, int32_t(TeamTaikai.Shumoku.size()));
  if (teamShumoku < 0 || teamShumoku >= events)
    return;
  const TypTeamShumoku &ev = TeamTaikai.Shumoku.at(teamShumoku);
  if (block >= std::min<int32_t>(ev.BlockCount, int32_t(ev.Block.size())))
    return;
  const TypTeamBlock &blk = ev.Block.at(block);
  if (taisenNo < 1 || taisenNo > blk.Taisen.size())
    return;
  const int32_t taisen = taisenNo - 1;
  const TypTeamTaisen &tie = blk.Taisen.at(taisen);
  res0 = tie.Kekka0;
  res1 = tie.Kekka1;

  const int32_t shumoku = ShumokuOfTeamEvent(teamShumoku);
  RallyPoint = shumoku >= 0 && Taikai.Shumoku.at(shumoku).RallyPoint;

  const QString x = QStringLiteral("X");
  int32_t G0 = 0, G1 = 0, P0 = 0, P1 = 0;
  const int32_t kousei = std::clamp<int32_t>(ev.KouseiCount, 0, int32_t(ev.Kousei.size()));
  for (int32_t k = 0; k < kousei; ++k) {
    // The decoded code lands in globals, from which the two values needed are copied. Code 213
    // means 21 points and 3 games, so gp is 21 and w is 2.
    SplitPointCode(ParseLng(ev.Kousei.at(k).GameCode, 0), RallyPoint);
    const int32_t gp = GamePoint;
    const int32_t w = GamesToWin(GameCount);
    // The games and points come from the tie the cell shows, never from a record left by an
    // earlier call: a match that cannot be filled (the tie not drawn up) counts nothing.
    if (!FillTeamShiaiMeisai(ev, block, taisen, k, 0, 1))
      continue;
    const QString g0 = TrimBlanks(Normalised(TeamShiaiMeisai.GameKachi[0]));
    const QString g1 = TrimBlanks(Normalised(TeamShiaiMeisai.GameKachi[1]));
    if (g0.isEmpty() && g1 == x) {
      // Side 1 did not appear: with code 213, side 0 gets 2 games and 42 points.
      Add(G0, w);
      Add(P0, double(w) * gp);
    } else if (g0 == x && g1.isEmpty()) {
      Add(G1, w);
      Add(P1, double(w) * gp);
    } else if ((g0 == x && g1 == x) || (g0.isEmpty() && g1.isEmpty())) {
      // neither side won anything
    } else {
      for (const QString &score : TeamShiaiMeisai.Score) {
        const QString s = Normalised(score);
        if (s.isEmpty())
          continue;
        const qsizetype dash = s.indexOf(u'-');
        // The fill pads scores for display, so both parts are trimmed before the number test: "
        // 5-21" adds 5 and 21. A score without "-" counts for side 0 only.
        const QString a = TrimBlanks(dash < 0 ? s : s.left(dash));
        const QString b = dash < 0 ? QString() : TrimBlanks(s.mid(dash + 1));
        if (platform::IsNumeric(a))
          Add(P0, platform::ParseNumber(a));
        if (platform::IsNumeric(b))
          Add(P1, platform::ParseNumber(b));
      }
      Add(G0, platform::LeadingNumber(g0));
      Add(G1, platform::LeadingNumber(g1));
    }
  }

  // The sum is taken in 64 bits to avoid overflow. Once it is positive both sides are written, so
  // a 2 to 0 tie shows "0" for the loser.
  if (int64_t(G0) + G1 > 0) {
    games0 = QString::number(G0);
    games1 = QString::number(G1);
  }
  if (int64_t(P0) + P1 > 0) {
    points0 = QString::number(P0);
    points1 = QString::number(P1);
  }
}
