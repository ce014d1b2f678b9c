// Ratios timed in pairs: a job and its baseline back to back, which one goes first turned every
// pair, so that the machine's other work weighs alike on both. A ratio is the median of the
// pairs' own ratios, reported with its quartiles: the fastest of a few runs swings with the
// machine's load, the median of enough pairs holds. Each step is timed in the processor time of
// the process: on a busy machine the wall clock also counts the other programs' time slices,
// which fall on a job and its baseline unevenly and swung the ratios from run to run.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace bench {

// The value below which the fraction p of the samples lie, between neighbours.
inline double Quantile(std::vector<double> v, double p) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  const double at = p * double(v.size() - 1);
  const size_t i = size_t(at);
  return i + 1 < v.size() ? v[i] + (at - double(i)) * (v[i + 1] - v[i]) : v[i];
}

// How many samples a ratio is timed from: at least `least`, then until the median is known to
// within kSettled, at most `most`, and no longer than its time budget. A busy machine's load comes
// and goes over seconds, so neighbouring samples share it and the samples' own spread says little
// of how far the median would move in another run. The samples are taken in consecutive batches of
// `batch`, each a stretch of a second or more, and the error is judged from how the batches'
// medians spread (the method of batch means). A quiet machine stops after the least, a busy one
// times more, until its budget is spent: on a machine loaded three or four times over, every
// ratio went on to its most and the run took more than half an hour. The budget is wall-clock
// time, what the run's length is made of; the samples stay in processor time. Seven ratios of
// 50 s (five in one program, two in the other) leave the whole run, with its set-up and the
// benchmarks timed alone, within ten minutes however loaded the machine.
constexpr double kSettled = 0.01;
constexpr double kBudgetSeconds = 50;

struct Sampling {
  int least;
  int most;
  int batch;
  double budgetSeconds = kBudgetSeconds;

  // The standard error of the median, from the medians of the whole batches; negative below four
  // batches.
  double StandardError(const std::vector<double> &samples) const {
    const size_t batches = samples.size() / size_t(batch);
    if (batches < 4)
      return -1;
    std::vector<double> medians;
    for (size_t b = 0; b < batches; ++b)
      medians.push_back(Quantile({samples.begin() + std::ptrdiff_t(b * size_t(batch)),
                                  samples.begin() + std::ptrdiff_t((b + 1) * size_t(batch))},
                                 0.5));
    double mean = 0;
    for (const double m : medians)
      mean += m;
    mean /= double(batches);
    double squares = 0;
    for (const double m : medians)
      squares += (m - mean) * (m - mean);
    const double k = double(batches);
    return std::sqrt(squares / (k - 1) / k);
  }

  bool Settled(const std::vector<double> &samples) const {
    if (samples.size() < size_t(least))
      return false;
    const double error = StandardError(samples);
    return error >= 0 && error <= kSettled;
  }

  bool Full(const std::vector<double> &samples) const { return samples.size() >= size_t(most); }
};

// How a ratio's sampling ended, and the wall-clock seconds its batches took.
enum class Ended { kSettled = 1, kMost = 2, kBudget = 3, kFailed = 4 };
struct Outcome {
  Ended ended = Ended::kFailed;
  double seconds = 0;
};

// A job timed in batches: how many samples it takes, the ratios of its samples so far, one batch
// of n samples taken (false when the job failed), and where its outcome goes.
struct BatchedJob {
  Sampling sampling;
  std::function<std::vector<double>()> ratios;
  std::function<bool(int n)> take;
  Outcome *outcome = nullptr;
};

// The counters of a ratio's sampling: "se", the standard error its samples reached (negative
// when there were too few batches to tell), "ended" (an Ended) and "seconds", the wall-clock time
// its batches took; with the target and the budget it was sampled to.
inline void SetOutcome(benchmark::State &state, const Sampling &sampling,
                       const std::vector<double> &ratios, const Outcome &outcome) {
  state.counters["se"] = sampling.StandardError(ratios);
  state.counters["ended"] = double(int(outcome.ended));
  state.counters["seconds"] = outcome.seconds;
  state.counters["se_target"] = kSettled;
  state.counters["budget"] = sampling.budgetSeconds;
}

// The jobs timed in alternate batches until every one settles or has no room left: its most
// reached, or its budget spent. A busy machine's load changes over minutes (a neighbour's build
// compiles, then links), and a job timed alone in a minute or two met one phase of it: its ratio
// moved by more than a twentieth from one run to the next. Taken in turn, every job spans the
// whole run. A job settled early goes on while the others run, up to its most or its budget. A
// batch is begun only when one as long as its longest so far still fits in the budget, so that a
// job ends within it (but for a first batch longer than the whole budget). The jobs stop at the
// first batch that fails.
inline void InAlternateBatches(const std::vector<BatchedJob> &jobs) {
  using Clock = std::chrono::steady_clock;
  struct Spent {
    double seconds = 0, longest = 0;
  };
  std::vector<Spent> spent(jobs.size());
  const auto room = [&](size_t i) {
    const BatchedJob &j = jobs[i];
    return !j.sampling.Full(j.ratios()) &&
           spent[i].seconds + spent[i].longest <= j.sampling.budgetSeconds;
  };
  const auto open = [&](size_t i) {
    return room(i) && !jobs[i].sampling.Settled(jobs[i].ratios());
  };
  const auto anyOpen = [&] {
    for (size_t i = 0; i < jobs.size(); ++i)
      if (open(i))
        return true;
    return false;
  };
  size_t failed = jobs.size(); // none
  while (failed == jobs.size() && anyOpen())
    for (size_t i = 0; i < jobs.size() && failed == jobs.size(); ++i) {
      if (!room(i))
        continue;
      const Clock::time_point start = Clock::now();
      if (!jobs[i].take(jobs[i].sampling.batch))
        failed = i;
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      spent[i].seconds += seconds;
      spent[i].longest = std::max(spent[i].longest, seconds);
    }
  for (size_t i = 0; i < jobs.size(); ++i) {
    const BatchedJob &j = jobs[i];
    if (!j.outcome)
      continue;
    j.outcome->seconds = spent[i].seconds;
    j.outcome->ended = i == failed                      ? Ended::kFailed
                       : j.sampling.Settled(j.ratios()) ? Ended::kSettled
                       : j.sampling.Full(j.ratios())    ? Ended::kMost
                                                        : Ended::kBudget;
  }
}

// A quick run (--benchmark_min_time below its default of half a second) only shows that every
// job still runs: a few pairs, however they spread.
inline bool QuickRun(int argc, char **argv) {
  constexpr char kFlag[] = "--benchmark_min_time=";
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], kFlag, sizeof kFlag - 1) == 0 &&
        std::atof(argv[i] + sizeof kFlag - 1) < 0.5)
      return true;
  return false;
}

// The steps in the order given on even rounds and in reverse on odd ones, so that none always
// runs first or always after the same other.
inline void InTurn(size_t round, std::initializer_list<std::function<void()>> steps) {
  if (round % 2 == 0) {
    for (const auto &step : steps)
      step();
  } else {
    for (auto it = std::rbegin(steps); it != std::rend(steps); ++it)
      (*it)();
  }
}

// The processor time the process spends in f, in milliseconds.
template <typename F> double Milliseconds(F &&f) {
  timespec start{}, end{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
  f();
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
  return double(end.tv_sec - start.tv_sec) * 1e3 + double(end.tv_nsec - start.tv_nsec) * 1e-6;
}

// The median of the samples as the counter `name`.
inline void SetMedian(benchmark::State &state, const std::string &name,
                      const std::vector<double> &v) {
  state.counters[name] = Quantile(v, 0.5);
}

// The median as `name`, the quartiles as `name_q1` and `name_q3`.
inline void SetMedianQuartiles(benchmark::State &state, const std::string &name,
                               const std::vector<double> &v) {
  SetMedian(state, name, v);
  state.counters[name + "_q1"] = Quantile(v, 0.25);
  state.counters[name + "_q3"] = Quantile(v, 0.75);
}

} // namespace bench
