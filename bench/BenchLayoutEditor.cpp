// The layout editor's redraw of a page crowded with placements: 10,000 and 100,000 placements
// on one page, each redraw timed with the paint that follows it, in two shapes: shared by a
// hundred regions (most labels below the picture) and each in a region of its own (every label
// in view). Run through scripts/bench.sh, which prints the figures and their ratios.
#include "Pairs.h"
#include "ResidentMemory.h"
#include "print_control/FrmLayout.h"
#include "results/InsatsuSeigyoData.h"
#include "shared/ModuleState.h"
#include "shared/dModLayout.h"
#include "shared/dModTaikai.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kSmall = 10000;
constexpr int32_t kLarge = 100000;

// Pairs of redraws in batches of about a second, for each shape: a stacked pair takes a few
// hundredths of a second, a spread one about a third.
bench::Sampling gPairs[2] = {{128, 3200, 32}, {24, 600, 4}};

using resident_memory::PeakKb;

// How the placements of a page lie: shared by a grid of ten by ten regions, so that most
// labels run on below the picture, or each in a small region of its own, all in view.
enum class Shape { Stacked, Spread };

// Twenty events, and on each of pages 0 and 1 the given number of placements: leagues,
// brackets and top places of the events in turn.
void MakeLayout(const int32_t counts[2], Shape shape) {
  ResetAllModuleState();
  InitInsatsuSeigyo();
  Taikai.ShumokuCount = 20;
  Taikai.Shumoku = QList<TypShumoku>(20);
  for (int32_t e = 0; e < 20; ++e)
    Taikai.Shumoku[e].Name = QStringLiteral("種目%1").arg(e + 1);
  const QString kinds[] = {QStringLiteral("リーグ"), QStringLiteral("トーナメント"),
                           QStringLiteral("上位")};
  InsatsuSeigyo.PageCount = 2;
  InsatsuSeigyo.Pages = QList<TypInsatsuPage>(3);
  for (int page = 0; page < 2; ++page) {
    TypInsatsuPage &p = InsatsuSeigyo.Pages[page];
    p.InsatsuOn = true;
    const int32_t regions = shape == Shape::Stacked ? 100 : counts[page];
    p.RyoikiCount = regions;
    p.Ryoiki = QList<TypRyoiki>(regions);
    for (int32_t i = 0; i < regions; ++i) {
      TypRyoiki &r = p.Ryoiki[i];
      if (shape == Shape::Stacked) {
        r.X1 = 20 + float(i % 10) * 17;
        r.Y1 = 15 + float(i / 10) * 26;
        r.X2 = r.X1 + 16;
        r.Y2 = r.Y1 + 25;
      } else {
        // Rows of 400 small regions down the printable area.
        const int32_t rows = (regions + 399) / 400;
        r.X1 = 20 + float(i % 400) * 0.4f;
        r.Y1 = 15 + float(i / 400) * 260 / float(rows);
        r.X2 = r.X1 + 10;
        r.Y2 = r.Y1 + 5;
      }
      r.BunkatsuH = 1;
      r.BunkatsuV = 2;
    }
    for (int32_t k = 0; k < counts[page]; ++k) {
      TypRyoiki &r = p.Ryoiki[k % regions];
      TypHaichi h;
      h.Kind = kinds[k % 3];
      h.ShumokuIndex = (k / 3) % 20;
      h.TopNMinus1 = 7;
      r.Haichi.append(h);
      r.HaichiCount = int32_t(r.Haichi.size());
    }
  }
}

// One shape's two pages, each open in an editor of its own, and the redraws timed so far.
struct ShapeRun {
  TypInsatsuSeigyo layout; // put in place while this shape's pages are drawn
  std::unique_ptr<FrmLayout> editors[2];
  double open[2] = {0, 0};
  long peakKb[2] = {-1, -1};
  std::vector<double> redraw[2], ratio;
  bench::Outcome outcome;
};

// The small page and the large one redrawn in pairs (the drawing and the paint it asks for), the
// order turned every pair, a batch at a time.
void TakeBatch(ShapeRun &run, int batch) {
  std::swap(InsatsuSeigyo, run.layout);
  for (int i = 0; i < batch; ++i) {
    double ms[2] = {0, 0};
    const auto timed = [&](int page) {
      return [&, page] {
        CurPage = page;
        ms[page] = bench::Milliseconds([&] {
          run.editors[page]->DrawLayoutPage();
          QApplication::processEvents();
        });
      };
    };
    bench::InTurn(run.ratio.size(), {timed(0), timed(1)});
    run.redraw[0].push_back(ms[0]);
    run.redraw[1].push_back(ms[1]);
    run.ratio.push_back(ms[1] / ms[0]);
  }
  std::swap(InsatsuSeigyo, run.layout);
}

// Both shapes open at once and timed in alternate batches until both settle: a shape timed alone
// in half a minute met one phase of a busy machine's load, which moved the stacked ratio from 1.27
// in one run to 1.36 in the next.
ShapeRun gRuns[2];

void TimeBothShapes() {
  const int32_t counts[2] = {kSmall, kLarge};
  std::vector<bench::BatchedJob> jobs;
  for (const Shape shape : {Shape::Stacked, Shape::Spread}) {
    ShapeRun &run = gRuns[int(shape)];
    MakeLayout(counts, shape);
    for (int page = 0; page < 2; ++page) {
      const long before = resident_memory::RestartPeakKb();
      const bool measured = before >= 0;
      // The editor opens on the first page: the page to measure is put there while it opens.
      std::swap(InsatsuSeigyo.Pages[0], InsatsuSeigyo.Pages[page]);
      run.open[page] = bench::Milliseconds([&] {
        run.editors[page] = std::make_unique<FrmLayout>();
        run.editors[page]->show();
        QApplication::processEvents();
      });
      std::swap(InsatsuSeigyo.Pages[0], InsatsuSeigyo.Pages[page]);
      if (measured)
        run.peakKb[page] = PeakKb() - before;
    }
    std::swap(InsatsuSeigyo, run.layout);
    jobs.push_back({gPairs[int(shape)], [&run] { return run.ratio; },
                    [&run](int n) {
                      TakeBatch(run, n);
                      return true;
                    },
                    &run.outcome});
  }
  bench::InAlternateBatches(jobs);
}

// The figures of one shape; the first to run times both.
void BM_LayoutEditorRedraw(benchmark::State &state, Shape shape) {
  ShapeRun &run = gRuns[int(shape)];
  for (auto _ : state) {
    if (run.ratio.empty())
      TimeBothShapes();
    state.SetIterationTime(bench::Quantile(run.redraw[1], 0.5) / 1000.0);
  }
  state.counters["small"] = kSmall;
  state.counters["large"] = kLarge;
  state.counters["pairs"] = double(run.ratio.size());
  bench::SetMedian(state, "small_ms", run.redraw[0]);
  bench::SetMedian(state, "large_ms", run.redraw[1]);
  bench::SetMedianQuartiles(state, "large_per_small", run.ratio);
  bench::SetOutcome(state, gPairs[int(shape)], run.ratio, run.outcome);
  state.counters["small_open_ms"] = run.open[0];
  state.counters["large_open_ms"] = run.open[1];
  state.counters["small_open_peak_MB"] = double(run.peakKb[0]) / 1024.0;
  state.counters["large_open_peak_MB"] = double(run.peakKb[1]) / 1024.0;
  state.counters["labels_small"] = double(run.editors[0]->LblHaichi.size());
  state.counters["labels_large"] = double(run.editors[1]->LblHaichi.size());
  if (shape == Shape::Spread) {
    for (ShapeRun &r : gRuns)
      for (auto &editor : r.editors)
        editor.reset();
    ResetAllModuleState();
  }
}
BENCHMARK_CAPTURE(BM_LayoutEditorRedraw, stacked, Shape::Stacked)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_LayoutEditorRedraw, spread, Shape::Spread)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (bench::QuickRun(argc, argv))
    gPairs[0] = gPairs[1] = {3, 3, 1};
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
