// The layout editor's redraw of a page crowded with placements: 10,000 and 100,000 placements
// on one page, each redraw timed with the paint that follows it, in two shapes: shared by a
// hundred regions (most labels below the picture) and each in a region of its own (every label
// in view). Run through scripts/bench.sh, which prints the figures and their ratios.
#include "Pairs.h"
#include "common/ResidentMemory.h"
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
bench::Sampling gPairs[2] = {{128, 1600, 32}, {24, 400, 4}};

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

// One editor per page size, both open; the small page and the large one are redrawn in pairs (the
// drawing and the paint it asks for), the order turned every pair, until the ratio settles.
void BM_LayoutEditorRedraw(benchmark::State &state, Shape shape) {
  const int32_t counts[2] = {kSmall, kLarge};
  MakeLayout(counts, shape);
  double open[2] = {0, 0};
  long peakKb[2] = {-1, -1};
  std::unique_ptr<FrmLayout> editors[2];
  for (int page = 0; page < 2; ++page) {
    const long before = resident_memory::RestartPeakKb();
    const bool measured = before >= 0;
    // The editor opens on the first page: the page to measure is put there while it opens.
    std::swap(InsatsuSeigyo.Pages[0], InsatsuSeigyo.Pages[page]);
    open[page] = bench::Milliseconds([&] {
      editors[page] = std::make_unique<FrmLayout>();
      editors[page]->show();
      QApplication::processEvents();
    });
    std::swap(InsatsuSeigyo.Pages[0], InsatsuSeigyo.Pages[page]);
    if (measured)
      peakKb[page] = PeakKb() - before;
  }
  std::vector<double> redraw[2], ratio;
  for (auto _ : state) {
    while (!gPairs[int(shape)].Settled(ratio)) {
      double ms[2] = {0, 0};
      const auto timed = [&](int page) {
        return [&, page] {
          CurPage = page;
          ms[page] = bench::Milliseconds([&] {
            editors[page]->DrawLayoutPage();
            QApplication::processEvents();
          });
        };
      };
      bench::InTurn(ratio.size(), {timed(0), timed(1)});
      redraw[0].push_back(ms[0]);
      redraw[1].push_back(ms[1]);
      ratio.push_back(ms[1] / ms[0]);
    }
    state.SetIterationTime(bench::Quantile(redraw[1], 0.5) / 1000.0);
  }
  state.counters["small"] = kSmall;
  state.counters["large"] = kLarge;
  state.counters["pairs"] = double(ratio.size());
  bench::SetMedian(state, "small_ms", redraw[0]);
  bench::SetMedian(state, "large_ms", redraw[1]);
  bench::SetMedianQuartiles(state, "large_per_small", ratio);
  state.counters["small_open_ms"] = open[0];
  state.counters["large_open_ms"] = open[1];
  state.counters["small_open_peak_MB"] = double(peakKb[0]) / 1024.0;
  state.counters["large_open_peak_MB"] = double(peakKb[1]) / 1024.0;
  state.counters["labels_small"] = double(editors[0]->LblHaichi.size());
  state.counters["labels_large"] = double(editors[1]->LblHaichi.size());
  editors[0].reset();
  editors[1].reset();
  ResetAllModuleState();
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
