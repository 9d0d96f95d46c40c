// How every benchmark reports a figure: one line with the measured value, its goal
// and their ratio, in a form the bench target's summary collects ("FIGURE" lines).
// Also a Google Benchmark reporter that keeps the mean time of each benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// `value` against an upper bound `goal`; both in `unit`.
inline void PrintFigure(const std::string& name, double value, const std::string& unit,
                        double goal) {
  std::printf("FIGURE %s: %.3f %s (goal < %.3f %s; %.2fx of the goal) %s\n", name.c_str(), value,
              unit.c_str(), goal, unit.c_str(), value / goal, value < goal ? "MET" : "MISSED");
  std::fflush(stdout);
}

// Prints as the console reporter does and remembers each run's wall and CPU time per
// iteration, in nanoseconds, by run name (the mean when repetitions are aggregated).
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
      const double toNs = benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                          benchmark::GetTimeUnitMultiplier(run.time_unit);
      // A mean, reported after the single runs, wins.
      nanoseconds[run.run_name.str()] = run.GetAdjustedRealTime() * toNs;
      cpuNanoseconds[run.run_name.str()] = run.GetAdjustedCPUTime() * toNs;
    }
  }
  std::map<std::string, double> nanoseconds;     // wall time
  std::map<std::string, double> cpuNanoseconds;  // process CPU time
};
