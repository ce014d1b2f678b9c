#include "team_output/TeamSheets.h"

#include "league_bracket_printing/PrintLeague.h"
#include "platform/PrintDevice.h"
#include "platform/TextUtil.h"
#include "print_library/PrintLib.h"
#include "print_library/PrintStyle.h"
#include "print_library/Variables.h"
#include "shared/dModInsatsu.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"
#include "team_output/TeamBox.h"
#include "team_results/TeamMeisai.h"
#include "team_results/TeamTie.h"
#include "tournament_data/ModTaikai.h"
#include "tournament_data/Wareki.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace {

const QString kKesshou = QStringLiteral("決勝トーナメント");

// The tournament event of team event `team`, null when there is none.
TypShumoku *EventRecord(int32_t team) {
  const int32_t e = ShumokuOfTeamEvent(team);
  return e >= 0 ? &Taikai.Shumoku[e] : nullptr;
}

// The heading of the pages a block-order or running-order call begins.
QString PageHeading(const TypTeamShumoku &tev) {
  const QString date = FormatWarekiDate(Taikai.Kaisaibi);
  if (Taikai.Kaisaibi == QStringLiteral("2002.05.3-4"))
    return Taikai.Name + QStringLiteral("   ") + tev.Name + QStringLiteral("   ") + date + u' ';
  QString h = Taikai.Name + QStringLiteral("　　") + date + QStringLiteral("　　") + Taikai.Kaijou;
  if (TeamTaikai.ShumokuCount > 1)
    h += QStringLiteral("  ") + tev.Name;
  return h;
}

// Counts the page and begins it: the job's first page begins the job, on portrait paper.
void BeginSheetPage(int32_t &pages) {
  ++pages;
  if (pages == 1) {
    InsatsuStart();
    if (OutputDevice != nullptr)
      OutputDevice->SetOrientation(platform::kPortrait);
  } else {
    NewPage();
  }
}

void BeginNumberedPage(int32_t &pages, float left, float top, float right, const QString &heading) {
  BeginSheetPage(pages);
  PrintMoji(left + 5, top - 6, 4, 4, 4, right, heading);
  PrintTeamPageNo(pages);
}

// The first player of the first individual match in the line-up of one side; empty when the
// line-up is not filled in or not held.
QString FirstPlayer(const TypTeamShumoku &tev, const TypTeamTaisen &tie, int side) {
  const TypTeam *team = TeamOf(tev, tie.TeamNo[side]);
  if (team == nullptr)
    return QString();
  const int32_t o = tie.OrderNo[side];
  if (o < 0 || o >= std::min<int32_t>(team->OrderCount, int32_t(team->Order.size())))
    return QString();
  return team->Order.at(o).Senshu.value(TeamShiaiOffset[0]);
}

bool LineUpsFilled(const TypTeamShumoku &tev, const TypTeamTaisen &tie) {
  return !FirstPlayer(tev, tie, 0).isEmpty() && !FirstPlayer(tev, tie, 1).isEmpty();
}

int32_t HeldTies(const TypTeamBlock &blk) {
  return std::clamp<int32_t>(blk.TaisenCount, 0, int32_t(blk.Taisen.size()));
}

int32_t HeldBlocks(const TypTeamShumoku &tev) {
  return std::clamp<int32_t>(tev.BlockCount, 0, int32_t(tev.Block.size()));
}

// Calls box(t, tie) for every tie of a block that gets a box: one between two teams whose first
// players are filled in. TeamShiaiNo holds the number of every tie between two teams.
template <typename Box>
void ForEachDrawnTie(const TypTeamShumoku &tev, const TypTeamBlock &blk, Box box) {
  const int32_t ties = HeldTies(blk);
  for (int32_t t = 0; t < ties; ++t) {
    const TypTeamTaisen &tie = blk.Taisen.at(t);
    if (tie.TeamNo[0] == tie.TeamNo[1])
      continue;
    TeamShiaiNo = QString::number(t + 1);
    if (LineUpsFilled(tev, tie))
      box(t, tie);
  }
}

// Label of a tie on the running-order sheet: without a preliminary league the event's
// abbreviation, numbered when the event has three teams or more. `ev` is tournament event `e`.
QString RenkiLabel(int32_t e, const TypShumoku *ev, const TypTeamShumoku &tev, int32_t b,
                   int32_t t) {
  if (ev == nullptr || ev->HasYosenLeague > 0)
    return TeamTieLabel(e, b, t);
  QString label = ev->Ryakugou;
  if (tev.TeamCount >= 3)
    label += u'-' + QString::number(t + 1);
  return platform::ToWide(label);
}

// Label of a tie on the per-team sheet: a league tie by its own league match, as on the other
// sheets (the league lists its matches by pairing, not by number); any other tie by its number.
// `ev` is tournament event `e`.
QString ByTeamLabel(int32_t e, const TypShumoku *ev, int32_t b, int32_t t) {
  if (ev != nullptr && ev->HasYosenLeague > 0 && b < ev->YosenLeague.BlockCount)
    return TeamTieLabel(e, b, t);
  return platform::ToWide(QString::number(t + 1));
}

} // namespace

void PrintTeamPageNo(int32_t page) {
  // The page number's face and weight are its own.
  const PrintStyleScope pageNo;
  const int64_t n = int64_t(page) + FirstPageNo - 1;
  SetVariable(QStringLiteral("頁"),
              n >= 1 ? QStringLiteral("- ") + QString::number(n) + QStringLiteral(" -")
                     : QString());
  for (int i = 0; i < PageMojiMax; ++i)
    if (PageMoji[i].Text == QStringLiteral("&頁") && PageMojiAllPages[i])
      PrintMojiItem(PageMoji[i]);
}

void PrintTeamMeisaiBlock(int32_t team, int32_t &pages, float left, float top, float right,
                          float bottom, int32_t cols, int32_t rows) {
  // The sheets' own texts are in the print font at normal weight, whatever was printed before.
  const PrintStyleScope sheets(JobPrintStyle());
  const TypTeamShumoku *tev = TeamEventAt(team);
  if (tev == nullptr)
    return;
  const int32_t e = ShumokuOfTeamEvent(team);
  TypShumoku *ev = EventRecord(team);
  const bool hasLeague = ev != nullptr && ev->HasYosenLeague > 0;
  const int32_t leagueBlocks = hasLeague
                                   ? std::clamp<int32_t>(ev->YosenLeague.BlockCount, 0,
                                                         int32_t(ev->YosenLeague.Block.size()))
                                   : 0;
  // A grid without cells, or without a row for the boxes under a league table, cannot be laid out.
  if (cols < 1 || rows < 1 || (leagueBlocks > 0 && rows < 2))
    return;

  const float W = (right - left) / float(cols), H = (bottom - top) / float(rows);
  const TeamBoxPlacement place = PlaceTeamBox(W, H, TeamBoxMatchCount(*tev), TeamBoxFit::Margin);
  SetTeamShiaiIndex(*tev);
  SetTeamMeisaiSize(*tev, place.p);
  const QString heading = PageHeading(*tev);

  // Columns taken on the current page, worked out wide as the grid may be as large as the layout
  // dialog reads. "No page yet" lies beyond every column count, so that the next tie begins one.
  const int64_t noPage = int64_t(cols) + 1;
  int64_t u = noPage;
  float x0 = left;
  int32_t lastCount = 0;
  const int32_t blocks = HeldBlocks(*tev);
  for (int32_t g = 0; g < blocks && hasLeague; ++g) {
    const bool league = g < leagueBlocks;
    if (league && ev->YosenLeague.Block.at(g).Dummy)
      continue;
    int64_t k = cols;
    int64_t A = int64_t(rows) * cols;
    if (league) {
      const int64_t s = std::max<int32_t>(ev->YosenLeague.Block.at(g).ShiaiCount, 0);
      // A strip is at least one column and never wider than the page.
      k = std::clamp<int64_t>((s + rows - 2) / (rows - 1), 1, cols);
      A = int64_t(rows - 1) * k;
    } else {
      u = noPage;
    }
    int32_t c = 0;
    bool tableDrawn = false;
    ForEachDrawnTie(*tev, tev->Block.at(g), [&](int32_t t, const TypTeamTaisen &tie) {
      // A strip that is full (more ties than its league has matches, or a league too wide for
      // the page) goes on at the top of a new page rather than over its own first boxes.
      if (league && c > 0 && c % A == 0)
        u = noPage;
      if (u + k > cols) {
        BeginNumberedPage(pages, left, top, right, heading);
        u = 0;
        x0 = left;
      }
      const float x = x0 + W * float(c % k);
      const float y = top + H * float((c % A) / k) + (league ? H : 0);
      if (league && !tableDrawn) {
        DrawArea = TypDrawArea{x0, x0 + W * float(k), top, top + H};
        PrintLeague(e, ev->YosenLeague.Block[g], g);
        tableDrawn = true;
      }
      const int32_t leftSide = TeamLeftSide(tie.Kekka0, tie.Kekka1);
      PrintTeamBox(*tev, x, y, W, H, place, g, t, leftSide,
                   MakeTeamBoxHeading(*tev, e, tie, leftSide, TeamTieLabel(e, g, t), true));
      ++c;
      if (!league && c % A == 0)
        u = noPage;
    });
    u += k;
    x0 += league ? W * float(k) : W;
    lastCount = c;
  }
  TeamBoxCount = lastCount;
}

void PrintTeamMeisaiRenki(int32_t team, int32_t &pages, float left, float top, float right,
                          float bottom, int32_t cols, int32_t rows, int32_t mode) {
  const PrintStyleScope sheets(JobPrintStyle());
  const TypTeamShumoku *tev = TeamEventAt(team);
  if (tev == nullptr || cols < 1 || rows < 1)
    return;
  const int32_t e = ShumokuOfTeamEvent(team);
  const TypShumoku *ev = EventRecord(team);
  const int64_t area = int64_t(rows) * cols;
  const float W = (right - left) / float(cols), H = (bottom - top) / float(rows);
  const TeamBoxPlacement place = PlaceTeamBox(W, H, TeamBoxMatchCount(*tev), TeamBoxFit::Margin);
  SetTeamShiaiIndex(*tev);
  SetTeamMeisaiSize(*tev, place.p);
  const QString heading = PageHeading(*tev);

  // The running cell, wide: a row of as many columns as the layout dialog reads ends past the
  // range of a stored count.
  int64_t k = TeamBoxCount;
  if (mode == 0 || mode == 10)
    k = 0;
  else if (mode == 1)
    k = (int64_t(cols) + TeamBoxCount - 1) / cols * cols;

  const int32_t blocks = HeldBlocks(*tev);
  for (int32_t b = 0; b < blocks; ++b) {
    if (b == blocks - 1 && b > 0) {
      // At a page's start the new page already sets the block apart; moved a row on, its boxes
      // would fall on the page before, over the boxes there.
      if (IsOption(QStringLiteral("決勝トーナメント改行")) && k % area != 0)
        k = (int64_t(cols) + k) / cols * cols;
      if (IsOption(QStringLiteral("決勝トーナメント改頁")))
        k = 0;
    }
    const TypTeamBlock &blk = tev->Block.at(b);
    ForEachDrawnTie(*tev, blk, [&](int32_t t, const TypTeamTaisen &tie) {
      if (blk.Name == kKesshou && t == 0)
        k = 0;
      // The job's first box begins its first page, wherever an earlier job stopped.
      if (pages == 0)
        k = 0;
      if (k % area == 0)
        BeginNumberedPage(pages, left, top, right, heading);
      const float x0 = left + W * float(k % cols);
      const float y0 = top + H * float((k % area) / cols);
      const int32_t leftSide = TeamLeftSide(tie.Kekka0, tie.Kekka1);
      PrintTeamBox(
          *tev, x0, y0, W, H, place, b, t, leftSide,
          MakeTeamBoxHeading(*tev, e, tie, leftSide, RenkiLabel(e, ev, *tev, b, t), !DelBla));
      ++k;
    });
  }
  // Only the place in the page counts for the next call: a count past the stored range keeps it.
  TeamBoxCount = k <= std::numeric_limits<int32_t>::max() ? int32_t(k) : int32_t(k % area);
}

void PrintTeamMeisaiByTeam(int32_t &pages, float left, float top, float right, float bottom,
                           int32_t cols, int32_t rows, const QString &teamName) {
  const PrintStyleScope sheets(JobPrintStyle());
  if (cols < 1 || rows < 1)
    return;
  const float g = top + 8;
  const float W = (right - left) / float(cols), H = (bottom - g) / float(rows);
  const int64_t perPage = int64_t(cols) * rows;
  int32_t c = 0;
  const int32_t events =
      std::min<int32_t>(TeamTaikai.ShumokuCount, int32_t(TeamTaikai.Shumoku.size()));
  for (int32_t i = 0; i < events; ++i) {
    const TypTeamShumoku &tev = TeamTaikai.Shumoku.at(i);
    // Each event's ties are drawn with its own line-up positions, box height and score layout;
    // the unit of the cell's width is lowered only where the box would run into the next row.
    const TeamBoxPlacement place = PlaceTeamBox(W, H, TeamBoxMatchCount(tev), TeamBoxFit::Overflow);
    SetTeamShiaiIndex(tev);
    SetTeamMeisaiSize(tev, place.p);
    const int32_t e = ShumokuOfTeamEvent(i);
    const TypShumoku *ev = EventRecord(i);
    const int32_t blocks = HeldBlocks(tev);
    for (int32_t b = 0; b < blocks; ++b) {
      const TypTeamBlock &blk = tev.Block.at(b);
      const int32_t ties = HeldTies(blk);
      for (int32_t t = 0; t < ties; ++t) {
        const TypTeamTaisen &tie = blk.Taisen.at(t);
        if (tie.TeamNo[0] == tie.TeamNo[1])
          break;
        const TypTeam *side0 = TeamOf(tev, tie.TeamNo[0]);
        const TypTeam *side1 = TeamOf(tev, tie.TeamNo[1]);
        int32_t leftSide = 0;
        if (side0 != nullptr && side0->Name == teamName)
          leftSide = 0;
        else if (side1 != nullptr && side1->Name == teamName)
          leftSide = 1;
        else
          continue;
        ++c;
        if ((c - 1) % perPage == 0) {
          BeginSheetPage(pages);
          PrintMoji(left + 5, top - 6, 6, 6, 6, 0, u'【' + teamName + u'】');
          PrintMoji(left, top + 2, 4, 4, 0, right,
                    Taikai.Name + QStringLiteral("　　") + FormatWarekiDate(Taikai.Kaisaibi) +
                        QStringLiteral("　　") + Taikai.Kaijou);
        }
        const float x0 = left + W * float((c - 1) % cols);
        const float y0 = g + H * float(((c - 1) % perPage) / cols);
        TeamBoxHeading h;
        h.label = ByTeamLabel(e, ev, b, t);
        for (int s = 0; s < 2; ++s) {
          const int side = s == 0 ? leftSide : 1 - leftSide;
          h.name[s] = TeamSheetName(tev, e, tie.TeamNo[side], false);
          h.result[s] = side == 0 ? tie.Kekka0 : tie.Kekka1;
        }
        PrintTeamBox(tev, x0, y0, W, H, place, b, t, leftSide, h);
      }
    }
  }
}

int32_t PrintMarkedTeamEvents(const TeamSheetGrid &g, bool renki) {
  int32_t pages = 0;
  TeamBoxCount = 0;
  const int32_t n = std::min<int32_t>(TeamTaikai.ShumokuCount, int32_t(TeamTaikai.Shumoku.size()));
  for (int32_t i = 0; i < n; ++i) {
    const TypTeamShumoku &ev = TeamTaikai.Shumoku.at(i);
    if (!ev.Insatsu)
      continue;
    const int32_t mode = (ev.Kaipage ? 0 : 1) + (ev.Kaigyou ? 0 : 10);
    if (renki)
      PrintTeamMeisaiRenki(i, pages, g.left, g.top, g.right, g.bottom, g.cols, g.rows, mode);
    else
      PrintTeamMeisaiBlock(i, pages, g.left, g.top, g.right, g.bottom, g.cols, g.rows);
  }
  return pages;
}

int32_t PrintEveryTeam(const TeamSheetGrid &g) {
  int32_t pages = 0;
  // A name met again, in the same event or a later one, was printed with all its ties.
  QSet<QString> printed;
  const int32_t n = std::min<int32_t>(TeamTaikai.ShumokuCount, int32_t(TeamTaikai.Shumoku.size()));
  for (int32_t t = 0; t < n; ++t) {
    const TypTeamShumoku &ev = TeamTaikai.Shumoku.at(t);
    const int32_t teams = std::min<int32_t>(ev.TeamCount, int32_t(ev.Team.size()));
    for (int32_t k = 0; k < teams; ++k) {
      const QString name = ev.Team.at(k).Name;
      if (printed.contains(name))
        continue;
      printed.insert(name);
      PrintTeamMeisaiByTeam(pages, g.left, g.top, g.right, g.bottom, g.cols, g.rows, name);
    }
  }
  return pages;
}
