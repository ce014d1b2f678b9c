// Ratios timed in pairs: a job and its baseline back to back, which one goes first turned every
// pair, so that the machine's other work weighs alike on both. A ratio is the median of the
// pairs' own ratios, reported with its quartiles: the fastest of a few runs swings with the
// machine's load, the median of enough pairs holds.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// How many pairs a ratio is timed from: at least `least`, then until the median of their ratios
// is known to within kSettled (its standard error, from the interquartile range as for a normal
// spread), at most `most`. A quiet machine stops early, a busy one times more pairs; three runs
// then agree within a few hundredths.
constexpr double kSettled = 0.015;

struct Sampling {
  int least;
  int most;

  bool Settled(const std::vector<double> &ratios) const {
    const double n = double(ratios.size());
    if (n < least)
      return false;
    if (n >= most)
      return true;
    const double iqr = Quantile(ratios, 0.75) - Quantile(ratios, 0.25);
    return 0.93 * iqr / std::sqrt(n) <= kSettled;
  }
};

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
