// What the summary tables after a benchmark run are made of: a reporter that
// keeps the console output and remembers the real time per iteration of each
// benchmark, and the ratio of two figures.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pelmo::bench {

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.error_occurred || run.iterations == 0 || run.run_type != Run::RT_Iteration) continue;
      const std::string& args = run.run_name.args;
      const std::string name = args.empty() ? run.run_name.function_name : run.run_name.function_name + "/" + args;
      seconds_[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
      cpuSeconds_[name] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
    }
  }

  // Seconds per iteration of the benchmark of that name; 0 when it did not
  // run (filtered out or failed).
  double Seconds(const std::string& name) const {
    const auto found = seconds_.find(name);
    return found == seconds_.end() ? 0.0 : found->second;
  }
  // The same for the run of a benchmark with that argument.
  double Seconds(const std::string& name, std::int64_t arg) const {
    return Seconds(name + "/" + std::to_string(arg));
  }
  double Milliseconds(const std::string& name) const { return 1000.0 * Seconds(name); }
  // The process's processor seconds per iteration, where the real time also
  // counts waiting (for an X server's frames); 0 when it did not run.
  double CpuSeconds(const std::string& name) const {
    const auto found = cpuSeconds_.find(name);
    return found == cpuSeconds_.end() ? 0.0 : found->second;
  }

 private:
  std::map<std::string, double> seconds_;
  std::map<std::string, double> cpuSeconds_;
};

// a / b, 0 where either figure is missing.
inline double Ratio(double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; }

}  // namespace pelmo::bench
