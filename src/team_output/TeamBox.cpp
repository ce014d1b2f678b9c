/*
 * Lays out and draws the boxes of a team-match sheet, one box per tie. PlaceTeamBox picks the unit
 * p that fits a cell, SetTeamMeisaiSize turns a unit into the shared row offsets, and PrintTeamBox
 * draws frame, heading and rows. For each row FillTeamShiaiMeisai supplies the shared
 * TeamShiaiMeisai, which PrintTeamShiaiLine draws at TeamRowX and TeamRowY. PrintTeamBox does not
 * compute the offsets, so they must have been set with the same unit beforehand.
 */
#include "team_output/TeamBox.h"

#include "platform/TextUtil.h"
#include "print_library/PrintLib.h"
#include "results/SankashaRef.h"
#include "shared/dModTaikai.h"
#include "team_results/TeamMeisai.h"
#include "team_results/TeamName.h"
#include "tournament_data/Common.h"

#include <algorithm>

namespace {

// The first bracket's label of match number `no`; empty when the bracket does not hold it.
QString BracketLabel(const TypShumoku &ev, int32_t no) {
  const TypTournamentShiai *m = TieBracketMatch(ev, no);
  return m ? m->Label : QString();
}

// "block-number" of the league match numbered no of league block g; empty when not held.
QString LeagueLabel(const TypShumoku &ev, int32_t g, int32_t no) {
  const TypLeagueShiai *m = TieLeagueMatch(ev, g, no);
  return m ? ev.YosenLeague.Block.at(g).Name + u'-' + m->ShiaiNo : QString();
}

} // namespace

// MatchNode is indexed by the match number itself, so match 3 reads entry 3 without a shift. The
// result points into ev and lasts only as long as its lists stay unchanged.
const TypTournamentShiai *TieBracketMatch(const TypShumoku &ev, int32_t no) {
  if (ev.TournamentCount < 1 || ev.Tournament.isEmpty())
    return nullptr;
  const TypTournament &tn = ev.Tournament.first();
  if (no < 0 || no >= tn.MatchNode.size())
    return nullptr;
  const int32_t node = tn.MatchNode.at(no);
  if (node < 0 || node >= tn.Shiai.size())
    return nullptr;
  return &tn.Shiai.at(node);
}

// Unlike the bracket's list, MatchShiai starts at match 1, hence no - 1. The entry found is
// checked again, against both ShiaiCount and the list length, before it is used as an index.
const TypLeagueShiai *TieLeagueMatch(const TypShumoku &ev, int32_t g, int32_t no) {
  const TypLeague &lg = ev.YosenLeague;
  if (g < 0 || g >= lg.Block.size())
    return nullptr;
  const TypLeagueBlock &blk = lg.Block.at(g);
  if (no < 1 || no > blk.MatchShiai.size())
    return nullptr;
  const int32_t at = blk.MatchShiai.at(no - 1);
  if (at < 0 || at >= std::min<int32_t>(blk.ShiaiCount, int32_t(blk.Shiai.size())))
    return nullptr;
  return &blk.Shiai.at(at);
}

// Only the first definition's game code chooses the score layout, and it holds for all rows of the
// event. A missing or non-numeric code gives the three-line layout.
void SetTeamMeisaiSize(const TypTeamShumoku &ev, float p) {
  bool five = false;
  if (ev.KouseiCount > 0 && !ev.Kousei.isEmpty() &&
      platform::IsNumeric(ev.Kousei.first().GameCode)) {
    const double code = platform::ParseNumber(ev.Kousei.first().GameCode);
    // 75 asks for the five score lines; a format of more than three games needs them, or its
    // later games would not be printed.
    int32_t points = 0, games = 0;
    DecodePointCode(platform::RoundToLong(code), points, games);
    five = code == 75 || games > 3;
  }
  TypTeamBoxMetrics &m = TeamBoxMetrics;
  // The columns mirror each other about 8p in a box 16p wide: names at 0 to 5p and 11p to 16p,
  // games won from 5.5p and 9.5p, bracket uprights at 6.5p and 9.5p.
  m.NameLeftX = 0;
  m.NameRightX = 11 * p;
  m.NameLeftEnd = 5 * p;
  m.NameRightEnd = 5 * p + m.NameRightX;
  m.NamePairY1 = 0.35f * p;
  m.NamePairY2 = 1.65f * p;
  m.NameSingleY = p;
  m.NameSize = p;
  m.GamesLeftX = 0.5f * p + m.NameLeftEnd;
  m.GamesRightX = m.NameRightX - 1.5f * p;
  m.GamesY = p;
  m.GamesSize = p;
  m.BracketCut = 0.5f * p;
  m.BracketLeftX = m.GamesSize + m.GamesLeftX;
  m.BracketRightX = m.GamesRightX - m.BracketCut;
  m.BracketTop = 0;
  m.RowHeight = 3 * p;
  m.ScoreX = m.BracketLeftX + m.BracketCut;
  if (five) {
    m.ScoreX += 0.2f * p;
    m.ScoreY = {0, 0.6f * p, 1.2f * p, 1.8f * p, 2.4f * p};
    m.ScoreSize = 0.6f * p;
  } else {
    // Entries 0 to 2 are the lines for three games, entries 3 and 4 those for two. The first entry
    // must stay non-zero, because zero there selects the five-game drawing.
    m.ScoreY = {0.1f * p, 1.1f * p, 2.1f * p, 0.4f * p, 1.8f * p};
    m.ScoreSize = 0.8f * p;
  }
  TeamRowX = 0;
  TeamRowY = 0;
}

void PrintTeamShiaiLine() {
  const TypTeamBoxMetrics &m = TeamBoxMetrics;
  const TypTeamShiaiMeisai &r = TeamShiaiMeisai;
  const float X = TeamRowX, Y = TeamRowY;
  const bool single = r.Kind == QStringLiteral("単");
  const bool pair = r.Kind == QStringLiteral("複");
  const bool trio = r.Kind == QStringLiteral("３");

  // A three-player row starts slightly above the row top so that three names fit: with NameSize p
  // the lines lie at -0.05p, 1.05p and 2.15p.
  float y1 = single ? Y + m.NameSingleY : Y + m.NamePairY1;
  if (trio)
    y1 -= 0.4f * m.NameSize;
  auto left = [&](float y, const QString &name) {
    PrintMoji(X + m.NameLeftX, y, m.NameSize, m.NameSize, 0, X + m.NameLeftEnd, name);
  };
  auto right = [&](float y, const QString &name) {
    PrintMoji(X + m.NameRightX, y, m.NameSize, m.NameSize, 0, X + m.NameRightEnd, name);
  };
  left(y1, r.Hidari1);
  right(y1, r.Migi1);
  if (pair) {
    left(Y + m.NamePairY2, r.Hidari2);
    right(Y + m.NamePairY2, r.Migi2);
  } else if (trio) {
    const float d = 1.1f * m.NameSize;
    left(y1 + d, r.Hidari2);
    left(y1 + 2 * d, r.Hidari3);
    right(y1 + d, r.Migi2);
    right(y1 + 2 * d, r.Migi3);
  }

  const float g = m.GamesSize;
  PrintMoji(X + m.GamesLeftX, Y + m.GamesY, g, g, g, 0, r.GameKachi[0]);
  PrintMoji(X + m.GamesRightX, Y + m.GamesY, g, g, g, 0, r.GameKachi[1]);
  if (r.KikenSide == QStringLiteral("左"))
    PrintMoji(X + m.GamesLeftX - 0.5f * g, Y + m.GamesY + 1.2f * g, g, g, g, 0, KikenMark);
  else if (r.KikenSide == QStringLiteral("右"))
    PrintMoji(X + m.GamesRightX, Y + m.GamesY + 1.2f * g, g, g, g, 0, KikenMark);

  const float s = m.ScoreSize;
  auto score = [&](float dy, const QString &text) {
    PrintMoji(X + m.ScoreX, Y + dy, s, s, s, 0, text);
  };
  // The five-line layout stops at the first empty score, so a later score after a gap is not
  // drawn.
  if (m.ScoreY[0] == 0) {
    for (int k = 0; k < 5 && !r.Score[k].isEmpty(); ++k)
      score(m.ScoreY[k], r.Score[k]);
  } else {
    // Two games stand apart in the bracket; a third fills the middle.
    const int first = r.Score[2].isEmpty() ? 3 : 0;
    score(m.ScoreY[first], r.Score[0]);
    score(m.ScoreY[first + 1], r.Score[1]);
    if (!r.Score[2].isEmpty())
      score(m.ScoreY[2], r.Score[2]);
  }

  SetLineWidth(0.2f);
  const float top = Y + m.BracketTop, bottom = top + m.RowHeight, c = m.BracketCut;
  // a is the x of the upright and b that of the slanted tips. b right of a opens the bracket to
  // the right, b left of a opens it to the left.
  auto bracket = [&](float a, float b) {
    PrintLine(b, top, a, top + c);
    PrintLine(a, top + c, a, bottom - c);
    PrintLine(a, bottom - c, b, bottom);
  };
  const float la = X + m.BracketLeftX;
  bracket(la, la + c / 2);
  const float rb = X + m.BracketRightX + c / 2;
  bracket(rb + c / 2, rb);
}

// The unit starts from the width, with 16 units filling 90% of W, and shrinks only when the height
// demands it. For W 160, H 100 and n 5 it starts at 9; the box would be 189 high, so p becomes 100
// / 23, about 4.35.
TeamBoxPlacement PlaceTeamBox(float W, float H, int32_t n, TeamBoxFit fit) {
  auto boxHeight = [n](float p) { return 3 * p * 1.2f * float(n) + 3 * p; };
  TeamBoxPlacement pl;
  pl.p = 0.9f * W / 16;
  if (fit == TeamBoxFit::Margin || boxHeight(pl.p) > H) {
    // The box is 3.6n + 3 units high; dividing by 3.6n + 5 leaves one unit free above and one
    // below. Margin applies this limit even when the box would already fit.
    const float q = H / (3.6f * float(n) + 5);
    if (q < pl.p)
      pl.p = q;
  }
  pl.marginX = (W - 16 * pl.p) / 2;
  pl.marginY = (H - boxHeight(pl.p)) / 2;
  return pl;
}

// The cap at TeamShiaiOffsetMax keeps match indexes within the TeamShiaiOffset array. A negative
// count gives 0.
int32_t TeamBoxMatchCount(const TypTeamShumoku &ev) {
  return std::clamp<int32_t>(ev.KouseiCount, 0,
                             std::min<int32_t>(int32_t(ev.Kousei.size()), TeamShiaiOffsetMax));
}

// Null for a number outside the stored teams, so callers must test the result. The pointer refers
// into ev.Team.
const TypTeam *TeamOf(const TypTeamShumoku &ev, int32_t no) {
  const int32_t n = std::min<int32_t>(ev.TeamCount, int32_t(ev.Team.size()));
  return no >= 0 && no < n ? &ev.Team.at(no) : nullptr;
}

QString TeamEntrantName(const TypTeamShumoku &tev, int32_t shumoku, int32_t no) {
  const TypTeam *team = TeamOf(tev, no);
  if (team == nullptr)
    return QString();
  QString extra, group;
  return ResolveEntrantRef(team->Name, shumoku, no, extra, group);
}

QString TeamSheetName(const TypTeamShumoku &tev, int32_t shumoku, int32_t no, bool shortForm) {
  QString name = TeamEntrantName(tev, shumoku, no);
  if (shortForm)
    name = GetGakkouRyaku(name);
  CutGakkouSuffix(name);
  return name;
}

// Block numbers run through the league blocks first, so g at or above the league's BlockCount asks
// the bracket instead. Ties count from 0 and matches from 1: tie 2 of a league block named A whose
// match number is 3 gives "A-3". Without a preliminary league, or when no label is found, the
// tie's own number is used.
QString TeamTieLabel(int32_t e, int32_t g, int32_t t) {
  QString label;
  if (e >= 0 && e < Taikai.Shumoku.size()) {
    const TypShumoku &ev = Taikai.Shumoku.at(e);
    if (ev.HasYosenLeague > 0)
      label = g < ev.YosenLeague.BlockCount ? LeagueLabel(ev, g, t + 1) : BracketLabel(ev, t + 1);
  }
  if (label.isEmpty())
    label = QString::number(t + 1);
  return platform::ToWide(label);
}

// leftSide must be 0 or 1, since it indexes TeamNo. With 1, the left name comes from TeamNo[1] and
// the left result from Kekka1, so names and results swap together.
TeamBoxHeading MakeTeamBoxHeading(const TypTeamShumoku &ev, int32_t shumoku,
                                  const TypTeamTaisen &tie, int32_t leftSide, const QString &label,
                                  bool clubs) {
  TeamBoxHeading h;
  h.label = label;
  for (int i = 0; i < 2; ++i) {
    const int32_t side = i == 0 ? leftSide : 1 - leftSide;
    const TypTeam *team = TeamOf(ev, tie.TeamNo[side]);
    h.name[i] = TeamSheetName(ev, shumoku, tie.TeamNo[side], true);
    // The club is taken from the team's stored name, not from the resolved and shortened one
    // printed as the heading.
    if (clubs && team != nullptr)
      h.club[i] = GetKakkoNaiyou(team->Name);
    h.result[i] = side == 0 ? tie.Kekka0 : tie.Kekka1;
  }
  return h;
}

// The heading must have been made with the same leftSide: the rows are swapped here, but h is
// printed as given.
void PrintTeamBox(const TypTeamShumoku &ev, float x0, float y0, float W, float H,
                  const TeamBoxPlacement &place, int32_t block, int32_t taisen, int32_t leftSide,
                  const TeamBoxHeading &h) {
  TeamShiaiNo = QString::number(taisen + 1);
  SetLineWidth(0.2f);
  PrintLine(x0, y0, x0 + W, y0);
  PrintLine(x0 + W, y0, x0 + W, y0 + H);
  PrintLine(x0 + W, y0 + H, x0, y0 + H);
  PrintLine(x0, y0 + H, x0, y0);
  TeamRowX = x0 + place.marginX;
  TeamRowY = y0 + place.marginY;

  const float p = place.p, X = TeamRowX, Y = TeamRowY;
  const float clubSize = 1.2f * p * 0.7f, nameSize = 1.2f * p;
  PrintMoji(X + 5 * p, Y, p, p, 0, X + 11 * p, QStringLiteral("試合番号 ") + h.label);
  PrintMoji(X, Y + 0.5f * p, clubSize, clubSize, 0, 0, h.club[0]);
  // The right club name is placed by its length, half a unit per character, to end near the right
  // edge: six characters start at 12p.
  const float L = float(h.club[1].size());
  PrintMoji(X + 16 * p - 0.5f * p * (L + 2), Y + 0.5f * p, clubSize, clubSize, 0, 0, h.club[1]);
  PrintMoji(X, Y + 1.5f * p, nameSize, nameSize, 0, X + 5 * p, h.name[0]);
  PrintMoji(X + 11 * p, Y + 1.5f * p, nameSize, nameSize, 0, X + 16 * p, h.name[1]);
  PrintMoji(X + 5.9f * p, Y + 1.5f * p, nameSize, nameSize, nameSize, 0, h.result[0]);
  PrintMoji(X + 7.25f * p, Y + 1.6f * p, p, p, p, 0, QStringLiteral("－"));
  PrintMoji(X + 8.9f * p, Y + 1.5f * p, nameSize, nameSize, nameSize, 0, h.result[1]);
  TeamRowY += 3.3f * p;

  const int32_t n = TeamBoxMatchCount(ev);
  for (int32_t i = 0; i < n; ++i) {
    // A match the data cannot fill leaves its row empty rather than repeat the record's last one.
    if (FillTeamShiaiMeisai(ev, block, taisen, i, leftSide, 1 - leftSide))
      PrintTeamShiaiLine();
    // The step is the 3p bracket height plus a 0.6p gap and must agree with boxHeight in
    // PlaceTeamBox, or the rows would no longer fit the computed box.
    TeamRowY += 3 * p * 1.2f;
  }
}
