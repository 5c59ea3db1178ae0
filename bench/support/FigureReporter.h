#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/diagnostics/Log.h"

// Shows Google Benchmark's usual table and keeps each run's time (in the unit the benchmark reports) and
// counters, so a program can print its figures as ratios to the references measured in the same run.
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  // With --benchmark_repetitions a benchmark's figure is the median of its repetitions (reported after them,
  // so it replaces the last one's); its other aggregates are only shown.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const std::string name = run.run_name.str();
      _times[name] = run.GetAdjustedRealTime();
      for (const auto& [counter, value] : run.counters) _counters[name][counter] = value.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  double Time(const std::string& benchmark) const { return _times.at(benchmark); }
  double Counter(const std::string& benchmark, const std::string& counter) const {
    return _counters.at(benchmark).at(counter);
  }
  bool Has(const std::string& benchmark) const { return _times.contains(benchmark); }
  bool HasAll(std::initializer_list<const char*> benchmarks) const {
    return std::all_of(benchmarks.begin(), benchmarks.end(), [&](const char* name) { return Has(name); });
  }

 private:
  std::map<std::string, double> _times;
  std::map<std::string, std::map<std::string, double>> _counters;
};

// The whole main() of a benchmark program: quiet log, every registered benchmark, then the figures.
inline int RunBenchmarks(int argc, char** argv, const std::function<void(const FigureReporter&)>& printFigures) {
  engine::Log::SetConsoleLevel(std::nullopt);
  benchmark::Initialize(&argc, argv);
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printFigures(reporter);
  benchmark::Shutdown();
  return 0;
}
