// The play-off block below a bracket page: the third-place match, or the final
// of a bracket split over two pages, with its caption, lines, number, scores
// and players.
#include "league_bracket_printing/TournamentPageParts.h"
#include "platform/PrintDevice.h"
#include "platform/TextUtil.h"
#include "print_library/PrintLib.h"
#include "print_library/PrintStyle.h"
#include "results/Bracket.h"
#include "shared/dModInsatsu.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"
#include "tournament_data/Common.h"
#include "tournament_data/ModTaikai.h"

namespace tournament_page {

namespace {

// The play-off of a placement event is named after the places it decides.
QString CaptionWording(const QString &eventName) {
  QString text = QStringLiteral("三位決定戦");
  const struct {
    const char16_t *test;
    const char16_t *caption;
  } wide[] = {{u"３位決定", u"５位決定戦"},
              {u"５位決定", u"７位決定戦"},
              {u"９位決定", u"１１位決定戦"},
              {u"１３位決定", u"１５位決定戦"}},
    narrow[] = {{u"3-", u"５位決定戦"},
                {u"5-", u"７位決定戦"},
                {u"9-", u"１１位決定戦"},
                {u"13-", u"１５位決定戦"}};
  for (const auto &w : wide)
    if (eventName.contains(QString::fromUtf16(w.test)))
      text = QString::fromUtf16(w.caption);
  const QString n = platform::ToNarrow(eventName);
  for (const auto &w : narrow)
    if (n.contains(QString::fromUtf16(w.test)))
      text = QString::fromUtf16(w.caption);
  return text;
}

} // namespace

void DrawPlayOff(const PageSetup &ps, const TypTournament &tour, const QString &caption) {
  if (caption.isEmpty())
    return;
  const TypShumoku &ev = *ps.ev;
  const bool third = caption == QStringLiteral("三位決定戦");
  const QString text = third ? CaptionWording(ev.Name) : caption;

  const float r = TournamentRowPitch;
  const float T = TournamentInsatsu.TitleSize;
  const TypTournamentShiai *finalNode = NodeAt(tour, 1);
  const int32_t L = finalNode ? finalNode->HyoujiLevel : 0;
  const float yc = ps.pageBottom + 1.5f * r;
  const float yu = yc - 0.5f * r, yl = yc + 0.5f * r;
  const float D = 2.5f * r;
  const float Xa = ColumnX(0, 4), Xc = ColumnX(0, L + 4), Xw = ColumnX(0, L + 5);
  const float cx = ColumnX(0, L + 3) + TournamentRoundWidth;

  // With one semifinal its loser passes through the third-place match as through a bye: one
  // line, no number, no opponent.
  const bool passing = third && LoneSemiFinal(tour) >= 0;
  // The caption stands just above the block's top line: the upper player's, or the one line of
  // a player passing through.
  PrintMojiCenter(cx, (passing ? yc : yu) - 1.2f * T, T, T, T, text);
  const bool second = third && IsOption(QStringLiteral("二位決定戦"));
  if (second)
    PrintMojiCenter(cx, ps.pageBottom + r + D - 2 * T, T, T, T, QStringLiteral("二位決定戦"));

  // The final is the match found below any byes at the top; its two sides lead to the
  // semifinals.
  const DecidingTop top = FinalAndSemisOrTop(tour);
  // Read from all the nodes held: in a top-N copy the final may stand below its own nodes.
  const TypTournamentShiai *decider =
      top.final < tour.Shiai.size() ? &tour.Shiai[top.final] : nullptr;
  int32_t p1 = -1, p2 = -1;
  const TypTournamentShiai *node = nullptr;
  if (third) {
    node = NodeAt(tour, 0);
    // The semifinals' losers: a bracket of two slots has none.
    p1 = LoserAt(tour, top.upper);
    p2 = LoserAt(tour, top.lower);
  } else {
    node = decider;
    p1 = WinnerOf(tour, top.upper);
    p2 = WinnerOf(tour, top.lower);
  }
  const TypTournamentShiai none{};
  const TypTournamentShiai &pn = node ? *node : none;
  const int32_t w = node ? pn.Shousha : -1;
  const QString matchText = pn.Label.isEmpty() ? pn.ShiaiNo : pn.Label;

  // Winner's line; the one who passes through has his own line running through.
  const bool decided = L > 0 && w >= 0 && w < Nobody && p1 >= 0 && p2 >= 0;
  if (passing)
    BracketLine(false, Xa, yc, Xw, yc);
  else
    BracketLine(decided, Xc, yc, Xw, yc);
  if (second) {
    // The second-place match has no players yet: its winner's line is never
    // red.
    BracketLine(false, Xc, yc + D, Xw, yc + D);
  }

  // Match number while no result is recorded; a match passed through is never played.
  const float n = ps.numberHeight;
  const bool team = ev.Kind == QStringLiteral("団体");
  if (pn.Kekka.isEmpty() && !pn.ShiaiNo.isEmpty() &&
      (team || TournamentInsatsu.ShowShiaiNo || w < 0)) {
    const float x0 = Xc - matchText.size() * n / 2 - 0.25f * n;
    if (!passing)
      PrintMoji(x0, yc - 0.5f * n, n, n, n, 0, matchText);
    if (second && platform::IsNumeric(pn.ShiaiNo))
      PrintMoji(x0, yc + D - 0.5f * n, n, n, n, 0,
                QString::number(platform::ParseNumber(pn.ShiaiNo) + 1));
  }

  // Scores from the winner's view.
  MatchResult res = SplitResult(pn.Kekka);
  if (p2 >= 0 && w == p2)
    ReverseScores(res);
  const float h = MatchScoreHeight(ps, res);
  if (!passing && !res.s[0].isEmpty() && TournamentInsatsu.ShowPoint) {
    const float x = Xc - 3 * h;
    const float t = yc - (res.scoreCount() - 2) * 0.5f * h;
    PrintMoji(x, t - h, h, h, h, 0, PadName4(res.s[0]));
    for (int32_t i = 1; i < 5; ++i)
      if (!res.s[i].isEmpty())
        PrintMoji(x, t + (i - 1) * h, h, h, h, 0, PadName4(res.s[i]));
  }

  // Connector.
  if (!passing)
    BracketLine(false, Xc, yu, Xc, yl);
  if (second)
    BracketLine(false, Xc, yu + D, Xc, yl + D);

  // Players' lines, red for the winner.
  auto playerLines = [&](float dy, bool upperWon, bool lowerWon) {
    BracketLine(upperWon, Xc, yu + dy, Xc, yc + dy);
    BracketLine(upperWon, Xa, yu + dy, Xc, yu + dy);
    BracketLine(lowerWon, Xc, yc + dy, Xc, yl + dy);
    BracketLine(lowerWon, Xa, yl + dy, Xc, yl + dy);
  };
  if (passing) {
    // No opponent: the line through the block is his.
  } else if (p1 >= 0 && p2 >= 0) {
    {
      const PrintStyleScope gothic;
      SetFont(platform::GothicFace);
      const float g = ps.gamesHeight * ps.doubleChar;
      const float xg = Xc + 0.25f * g;
      PrintMoji(xg, yu, g, g, g, 0, res.gamesA);
      PrintMoji(xg, yl - g, g, g, g, 0, res.gamesB);
    }
    playerLines(0, w == p1, w == p2);
  } else {
    playerLines(0, false, false);
  }
  if (second)
    playerLines(D, false, false);

  // Players' texts.
  EntrantStyle style;
  style.drawRecord = false;
  style.otherEventColours = false;
  style.wordReferences = false;
  style.playOff = true;
  if (passing) {
    const int32_t who = p1 >= 0 ? p1 : p2;
    if (who >= 0 && who < Nobody)
      DrawEntrant(ps, who, 0, 0, yc, style);
    return;
  }
  if (p1 >= 0 && p1 < Nobody)
    DrawEntrant(ps, p1, 0, 0, yu, style);
  if (p2 >= 0 && p2 < Nobody)
    DrawEntrant(ps, p2, 0, 0, yl, style);
}

} // namespace tournament_page
