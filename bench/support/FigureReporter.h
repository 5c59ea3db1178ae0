#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/diagnostics/Log.h"

// Shows Google Benchmark's usual table and keeps each run's time (in the unit the benchmark reports) and
// counters, so a program can print its figures as ratios to the references measured in the same run.
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      _times[run.benchmark_name()] = run.GetAdjustedRealTime();
      for (const auto& [name, counter] : run.counters) _counters[run.benchmark_name()][name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  double Time(const std::string& benchmark) const { return _times.at(benchmark); }
  double Counter(const std::string& benchmark, const std::string& counter) const {
    return _counters.at(benchmark).at(counter);
  }
  bool Has(const std::string& benchmark) const { return _times.contains(benchmark); }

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
