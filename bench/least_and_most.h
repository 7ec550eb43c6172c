// Adds the least and the most of the runs to a benchmark's aggregates, so
// --benchmark_repetitions=3 prints min, median and max of 3 (times and counters).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bench {

inline double least(const std::vector<double>& runs) {
  return *std::min_element(runs.begin(), runs.end());
}
inline double most(const std::vector<double>& runs) {
  return *std::max_element(runs.begin(), runs.end());
}

// For Benchmark::Apply.
inline void addLeastAndMost(benchmark::internal::Benchmark* b) {
  b->ComputeStatistics("min", least);
  b->ComputeStatistics("max", most);
}

}  // namespace bench
