// Taking a recipient list apart with TakeQuotedField, against a plain split
// at every comma that ignores quotes (the least any splitter must do), for
// lists of 10,000 and 80,000 addresses. After the run a table gives the
// ratio ours/plain and how the cost per address changes with the list's
// length: about 1 for a single walk, about 8 for a walk per field.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "bench/recorded_times.h"
#include "net/text_codec.h"

namespace {

constexpr std::int64_t kShort = 10000;
constexpr std::int64_t kLong = 80000;

const std::string& AddressList(std::int64_t count) {
  static std::map<std::int64_t, std::string> cache;
  std::string& list = cache[count];
  if (list.empty()) {
    for (std::int64_t i = 0; i < count; ++i) {
      list += (i ? "," : "") + std::string("\"Novak, Jan\" <jan") + std::to_string(i) + "@example.cz>";
    }
  }
  return list;
}

std::size_t Ours(std::int64_t count) {
  std::size_t total = 0;
  for (std::string_view rest = AddressList(count); !rest.empty();) {
    total += pelmo::TakeQuotedField(rest, ",", '"').size();
  }
  return total;
}

std::size_t Plain(std::int64_t count) {
  std::size_t total = 0;
  const std::string_view list = AddressList(count);
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t comma = std::min(list.find(',', at), list.size());
    total += std::string(list.substr(at, comma - at)).size();
    at = comma + 1;
  }
  return total;
}

void Measure(benchmark::State& state, std::size_t (*split)(std::int64_t)) {
  const std::int64_t count = state.range(0);
  benchmark::DoNotOptimize(split(count));  // builds the list outside the timing
  for (auto _ : state) benchmark::DoNotOptimize(split(count));
  state.SetItemsProcessed(state.iterations() * count);
}

using pelmo::bench::RecordingReporter;
using pelmo::bench::Ratio;

// Seconds per address of one list's split; 0 where it did not run.
double Cost(const RecordingReporter& reporter, const std::string& name, std::int64_t count) {
  return reporter.Seconds(name, count) / static_cast<double>(count);
}

void PrintSummary(const RecordingReporter& reporter) {
  std::printf("\n%-16s %10s %10s %10s %10s\n", "splitter", "ns 10k", "ns 80k", "x plain", "cost 80/10k");
  for (const char* name : {"TakeQuotedField", "plain"}) {
    const double small = Cost(reporter, name, kShort) * 1e9;
    const double large = Cost(reporter, name, kLong) * 1e9;
    std::printf("%-16s %10.1f %10.1f %10.2f %10.2f\n", name, small, large,
                Ratio(large, Cost(reporter, "plain", kLong) * 1e9), Ratio(large, small));
  }
  std::printf("ns per address; x plain = our cost over the plain split's at 80k; "
              "cost 80/10k = cost per address at 80,000 over that at 10,000\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RegisterBenchmark("TakeQuotedField", [](benchmark::State& s) { Measure(s, Ours); })
      ->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("plain", [](benchmark::State& s) { Measure(s, Plain); })
      ->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMillisecond);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter);
  benchmark::Shutdown();
  return 0;
}
