#include "league_bracket_printing/Kumiawase.h"

#include "league_bracket_printing/PageBunshou.h"
#include "league_bracket_printing/PrintLeague.h"
#include "league_bracket_printing/RyoikiGrid.h"
#include "league_bracket_printing/SankashaMeibo.h"
#include "league_bracket_printing/TournamentBracket.h"
#include "league_bracket_printing/TournamentPlan.h"
#include "platform/FileService.h"
#include "platform/PrintDevice.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "print_library/PrintLib.h"
#include "print_library/PrintStyle.h"
#include "results/LeagueTable.h"
#include "shared/dModInsatsu.h"
#include "shared/dModKumiawase.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"
#include "shared/dModTournament.h"
#include "tournament_data/ModTaikai.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace {

const QString kTitle = QStringLiteral("組み合わせ印刷");
const QString kLeague = QStringLiteral("リーグ");
const QString kTournament = QStringLiteral("トーナメント");
const QString kTopN = QStringLiteral("上位");

// A league, bracket or top-N placement: one that prints tables of an event.
bool IsTablePlacement(const TypHaichi &h) {
  return h.Kind == kLeague || h.Kind == kTournament || h.Kind == kTopN;
}

// A layout prints each placement of an event whole, so a few short lines can ask for the same
// thousands of blocks again and again. What one run prints is counted in table cells (a league
// block of n slots n x n and its frame, a bracket a cell per entrant); far beyond any booklet
// the leagues and brackets still to come are passed over, and named after the print.
constexpr int64_t MaxCellsPerRun = int64_t(1) << 19;
constexpr int64_t FrameCells = 32;

// The cells a run may still take, and the placements it has left out.
struct Allowance {
  int64_t cellsLeft = MaxCellsPerRun;
  QSet<QString> leftOut; // the names of KumiawaseLeftOut, found without walking the list

  // Names a placement whose tables (some or all) were not printed, as the page tiles name it.
  void LeaveOut(const TypHaichi &h) {
    const QString name = Taikai.Shumoku.at(h.ShumokuIndex).Name + u'(' + h.Kind + u')';
    if (!leftOut.contains(name)) {
      leftOut.insert(name);
      KumiawaseLeftOut.append(name);
    }
  }
};

bool NoClubs() {
  return DantaiCount >= 1 && !Dantai.isEmpty() && Dantai.at(0).Name == QStringLiteral("所属なし");
}

bool IsEvent(int32_t e) { return e >= 0 && e < Taikai.ShumokuCount && e < Taikai.Shumoku.size(); }

// A league placement of an event without live blocks, a bracket placement of an event without a
// bracket or entrants, or one that names no event of the tournament.
bool NothingToPrint(const TypHaichi &h) {
  if (!IsTablePlacement(h))
    return false;
  const bool league = h.Kind == kLeague;
  if (!IsEvent(h.ShumokuIndex))
    return true;
  const TypShumoku &ev = Taikai.Shumoku.at(h.ShumokuIndex);
  if (league) {
    const TypLeague &l = ev.YosenLeague;
    for (int32_t b = 0; b < l.BlockCount && b < l.Block.size(); ++b)
      if (!l.Block.at(b).Dummy)
        return false;
    return true;
  }
  return ev.TournamentCount < 1 || ev.Tournament.isEmpty() || !PrintableDraw(ev.Tournament.at(0));
}

void PortraitJob() {
  InsatsuStart();
  if (OutputDevice)
    OutputDevice->SetOrientation(platform::kPortrait);
}

// The end of a run of either driver: the job is sent and its pages counted, or nothing was
// printed; then the files that could not be written, once.
void EndRun() {
  if (InsatsuPageCount > 0) {
    InsatsuEnd();
    // A printer that could not take the job has said so already; nothing was printed.
    if (!DocFailed)
      platform::ShowMessage(platform::ToWide(QStringLiteral(" %1").arg(InsatsuPageCount)) +
                                QStringLiteral("頁印刷しました"),
                            kTitle);
  } else {
    platform::ShowMessage(QStringLiteral("印刷する頁がありませんでした"), kTitle);
  }
  if (!KumiawaseLeftOut.isEmpty())
    platform::ShowMessage(KumiawaseLeftOut.join(u'\n') + QStringLiteral("\nを印刷できませんでした"),
                          kTitle, platform::MsgIcon::Exclamation);
  if (!KumiawaseNotes.isEmpty())
    platform::ShowMessage(QStringLiteral("次のファイルに書き込めませんでした\n") +
                              KumiawaseNotes.join(u'\n'),
                          kTitle, platform::MsgIcon::Exclamation);
}

void BeginLayoutPage(int32_t p) {
  CurInsatsuPage = p;
  if (InsatsuPageCount == 0) {
    PortraitJob();
    PrintPageBunshou(p, 1);
    InsatsuPageCount = 1;
  } else {
    ContinueLayoutPage();
  }
}

// One region of layout page p: its grid of cells and its placements in order.
class RegionWalk {
public:
  RegionWalk(int32_t p, TypRyoiki &r, Allowance &allowance)
      : p_(p), r_(r), area_(RyoikiArea(r)), allowance_(allowance) {
    CalcRyoikiGrid(area_, r.BunkatsuH, r.BunkatsuV, cols_, rows_, cellW_, cellH_, gapX_, gapY_);
    perPage_ =
        int32_t(std::min<int64_t>(int64_t(cols_) * rows_, std::numeric_limits<int32_t>::max()));
  }

  void Run() {
    const int32_t count = std::min<int32_t>(r_.HaichiCount, int32_t(r_.Haichi.size()));
    for (int32_t i = 0; i < count; ++i) {
      TypHaichi &h = r_.Haichi[i];
      // A league or bracket placement with nothing to print is passed over whole: no page for it.
      if (NothingToPrint(h))
        continue;
      if (allowance_.cellsLeft < 0 && IsTablePlacement(h)) {
        allowance_.LeaveOut(h);
        continue;
      }
      Cell();
      PageBreak();
      if (h.Kind == QStringLiteral("文字列")) {
        if (h.Block.LineCount >= 1 && !h.Block.Lines.isEmpty()) {
          // The block's font and weight are its own: the tables after it and the page texts of
          // the next page print as they do anywhere else.
          const PrintStyleScope block;
          FitMojiBlock(area_, h.Block);
          PrintMojiBlock(h.Block);
          last_ = h.Kind;
        }
      } else if (h.Kind == QStringLiteral("参加者名簿")) {
        PrintSankashaMeibo(r_.X1, r_.Y1, r_.X2, r_.Y2);
        last_ = h.Kind;
      } else if (h.Kind == kLeague) {
        League(h);
      } else if (h.Kind == kTournament || h.Kind == kTopN) {
        Bracket(h, i == count - 1);
      }
    }
  }

private:
  void Cell() {
    DrawArea = GridCellArea(area_, k_ % perPage_, cols_, cellW_, cellH_, gapX_, gapY_);
  }

  void PageBreak() {
    if (k_ > 0 && k_ % perPage_ == 0)
      ContinueLayoutPage();
  }

  // Takes the cells of a table of the placement from the run's allowance; false, and the
  // placement named, when they are not left.
  bool Take(const TypHaichi &h, int64_t cells) {
    if (cells > allowance_.cellsLeft) {
      allowance_.cellsLeft = -1; // spent: no further league or bracket takes a cell or a page
      allowance_.LeaveOut(h);
      return false;
    }
    allowance_.cellsLeft -= cells;
    return true;
  }

  // Every live block of the event's league, one cell each.
  void League(const TypHaichi &h) {
    const int32_t e = h.ShumokuIndex;
    if (!IsEvent(e))
      return;
    const TypLeague &league = Taikai.Shumoku.at(e).YosenLeague;
    const int32_t n = std::min<int32_t>(league.BlockCount, int32_t(league.Block.size()));
    bool first = true;
    for (int32_t b = 0; b < n; ++b) {
      if (league.Block.at(b).Dummy)
        continue;
      const int64_t members = std::max<int32_t>(league.Block.at(b).SankashaSuu, 0);
      if (!Take(h, members * members + FrameCells))
        return;
      if (!first) {
        Cell();
        PageBreak();
      }
      PrintLeague(e, Taikai.Shumoku[e].YosenLeague.Block[b], b);
      last_ = kLeague;
      ++k_;
      first = false;
    }
  }

  // The bracket takes its cell, or after league blocks the rest of the row (the next row when it
  // is the region's last placement and stands beside a block above the last row).
  void Bracket(const TypHaichi &h, bool lastPlacement) {
    // NothingToPrint has made sure the event has a first bracket.
    if (!Take(h, int64_t(Taikai.Shumoku.at(h.ShumokuIndex).Tournament.at(0).SankaSuu) + FrameCells))
      return;
    CurInsatsuPage = p_;
    if (last_ == kLeague && (lastPlacement || k_ % cols_ != 0)) {
      const int32_t c = k_ % perPage_;
      if (lastPlacement && c % cols_ != 0 && c / cols_ != rows_ - 1) {
        DrawArea.X1 = area_.X1;
        DrawArea.Y1 = DrawArea.Y1 + cellH_ + gapY_;
      }
      DrawArea.X2 = area_.X2;
      DrawArea.Y2 = DrawArea.Y1 + cellH_;
    }
    PrintTournament(h.ShumokuIndex, h.TopNMinus1, r_);
    const int32_t pages = TournamentInsatsu.PageCount;
    if (pages > 0) {
      last_ = kTournament;
      k_ += pages;
    }
  }

  int32_t p_;
  TypRyoiki &r_;
  TypDrawArea area_;
  int32_t cols_ = 1, rows_ = 1, perPage_ = 1;
  float cellW_ = 0, cellH_ = 0, gapX_ = 0, gapY_ = 0;
  int32_t k_ = 0;
  QString last_;
  Allowance &allowance_;
};

} // namespace

void ContinueLayoutPage() {
  NewPage();
  PrintBlank(QStringLiteral(" "));
  PrintPageBunshou(CurInsatsuPage, InsatsuPageCount + 1);
  ++InsatsuPageCount;
}

void PrintKumiawase() {
  const PrintStyleScope job(JobPrintStyle());
  KumiawaseNotes.clear();
  KumiawaseLeftOut.clear();
  // Brackets start from the program's own score display: a display the print-control data does
  // not name keeps that, not what the automatic print before this run showed.
  TournamentInsatsu = TypTournamentInsatsu{};
  if (IsOption(QStringLiteral("Dumpトーナメント")))
    DumpFile.emplace();

  ShozokuHyouji = true;
  NameWidthRate = 0.2f;
  ShozokuWidthRate = 0.3f;
  if (NoClubs()) {
    ShozokuHyouji = false;
    NameWidthRate = 0.4f;
    ShozokuWidthRate = 0;
  }
  if (LeagueMeisaiMode > 0)
    MakeAllLeagueTables();
  InsatsuPageCount = 0;

  Allowance allowance;
  const int32_t pages =
      std::min<int32_t>(InsatsuSeigyo.PageCount, int32_t(InsatsuSeigyo.Pages.size()));
  for (int32_t p = 0; p < pages; ++p) {
    if (!InsatsuSeigyo.Pages.at(p).InsatsuOn)
      continue;
    BeginLayoutPage(p);
    const int32_t regions = std::min<int32_t>(InsatsuSeigyo.Pages.at(p).RyoikiCount,
                                              int32_t(InsatsuSeigyo.Pages.at(p).Ryoiki.size()));
    for (int32_t r = 0; r < regions; ++r) {
      TypRyoiki &region = InsatsuSeigyo.Pages[p].Ryoiki[r];
      if (region.Deleted)
        continue;
      RegionWalk(p, region, allowance).Run();
    }
  }

  // The dump is written whole, or the earlier one stays and the dump is named first among the
  // files not written.
  if (DumpFile && !platform::WriteLines(BasePath + QStringLiteral("Dump.csv"), *DumpFile))
    KumiawaseNotes.prepend(QStringLiteral("Dump.csv"));
  EndRun();
  DumpFile.reset();
}

// The automatic layout: portrait A4 pages whose print area (mm) takes four league tables one below
// the other, or brackets of a line per two entrants (at least four lines, one more for a
// third-place match) at a fixed height a line.
constexpr TypDrawArea kAutoArea{20, 185, 15, 285};
constexpr int32_t kAutoLeaguesPerPage = 4;
constexpr int32_t kAutoBracketMinLines = 4;
constexpr float kAutoBracketLineHeight = 13.0f;

void PrintAutoLayout() {
  const PrintStyleScope job(JobPrintStyle());
  KumiawaseNotes.clear();
  KumiawaseLeftOut.clear();
  ShozokuHyouji = true;
  NameWidthRate = ShozokuWidthRate = 0.25f;
  if (NoClubs()) {
    ShozokuHyouji = false;
    NameWidthRate = 0.5f;
    ShozokuWidthRate = 0;
  }

  InsatsuPageCount = 0;
  const TypDrawArea area = kAutoArea;
  DrawArea = area;
  int32_t cols, rows;
  float cellW, cellH, gapX, gapY;
  CalcRyoikiGrid(area, 1, kAutoLeaguesPerPage, cols, rows, cellW, cellH, gapX, gapY);
  const float leagueStep = (area.Y2 - area.Y1) / kAutoLeaguesPerPage;
  const float lowest = area.Y2 + 1;
  float y = area.Y1;

  auto beginSheet = [&]() {
    if (InsatsuPageCount == 0) {
      PortraitJob();
    } else {
      NewPage();
      PrintMoji(0, 0, 5, 5, 5, 0, QStringLiteral("　"));
    }
    ++InsatsuPageCount;
    y = area.Y1;
  };

  const int32_t events = std::min<int32_t>(Taikai.ShumokuCount, int32_t(Taikai.Shumoku.size()));
  for (int32_t e = 0; e < events; ++e) {
    InsatsuShumoku = e;
    if (Taikai.Shumoku.at(e).SankaSuu <= 0)
      continue;
    if (Taikai.Shumoku.at(e).HasYosenLeague > 0) {
      const TypLeague &league = Taikai.Shumoku.at(e).YosenLeague;
      const int32_t n = std::min<int32_t>(league.BlockCount, int32_t(league.Block.size()));
      for (int32_t b = 0; b < n; ++b) {
        if (league.Block.at(b).Dummy)
          continue;
        if (InsatsuPageCount == 0 || y + leagueStep > lowest)
          beginSheet();
        DrawArea.Y1 = y;
        DrawArea.Y2 = y + cellH;
        PrintLeague(e, Taikai.Shumoku[e].YosenLeague.Block[b], b);
        y += leagueStep;
      }
    }
    const TypShumoku &ev = Taikai.Shumoku.at(e);
    const int32_t brackets = std::min<int32_t>(ev.TournamentCount, int32_t(ev.Tournament.size()));
    for (int32_t t = 0; t < brackets; ++t) {
      const int32_t d = ev.Tournament.at(t).SankaSuu;
      if (!PrintableDraw(ev.Tournament.at(t)))
        continue;
      int32_t lines = std::max<int32_t>((d + 1) / 2, kAutoBracketMinLines);
      if (ev.Tournament.at(t).KetteiJuni == 0)
        ++lines;
      const float height = std::min(kAutoBracketLineHeight * float(lines), area.Y2 - area.Y1);
      if (InsatsuPageCount == 0 || y + height > lowest)
        beginSheet();
      DrawArea.Y1 = y;
      DrawArea.Y2 = y + height;

      TypTournamentInsatsu &ti = TournamentInsatsu;
      ti.PageMode = d > 3 ? QStringLiteral("左右") : QStringLiteral("左");
      ti.Narabi = QStringLiteral("並列");
      ti.PageCount = 1;
      ti.TopN = 0;
      ti.X1 = DrawArea.X1;
      ti.X2 = DrawArea.X2;
      ti.Y1 = DrawArea.Y1;
      ti.Y2 = DrawArea.Y2;
      ti.TitleSize = 4.0f;
      ti.ShowPoint = true;
      ti.ShowShiaiNo = false;
      const TournamentShares shares = ev.MaxNameLen > ev.MaxClubLen
                                          ? TournamentShares{0.25f, 0.25f}
                                          : TournamentShares{NameWidthRate, ShozokuWidthRate};
      PrintTournamentBracket(Taikai.Shumoku[e].Tournament[t], -1, shares);
      y += height + gapY;
    }
  }
  EndRun();
}
