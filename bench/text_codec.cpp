// Throughput of our base64, quoted-printable and MD5 against OpenSSL's on the
// same random bytes, at 1 MiB and 64 MiB. After the run a table gives the
// ratio ours/OpenSSL and how the cost per byte changes from 1 MiB to 64 MiB.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <openssl/evp.h>

#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/recorded_times.h"
#include "net/text_codec.h"

namespace {

constexpr std::size_t kSmall = std::size_t{1} << 20;
constexpr std::size_t kLarge = std::size_t{64} << 20;
constexpr std::size_t kSizes[] = {kSmall, kLarge};

const std::string& RandomBytes(std::size_t size) {
  static std::map<std::size_t, std::string> cache;
  auto& bytes = cache[size];
  if (bytes.empty()) {
    std::mt19937_64 random(20261206);
    bytes.resize(size);
    for (char& c : bytes) c = static_cast<char>(random());
  }
  return bytes;
}

const std::string& Base64Text(std::size_t size) {
  static std::map<std::size_t, std::string> cache;
  auto& text = cache[size];
  if (text.empty()) text = pelmo::Base64Encode(RandomBytes(size));
  return text;
}

const auto* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Each measured call produces its result; the reference writes into a buffer
// it keeps between calls, so it never pays for fresh memory.
using Operation = std::function<std::size_t(std::size_t size)>;

std::size_t OursEncode(std::size_t size) { return pelmo::Base64Encode(RandomBytes(size)).size(); }

std::size_t OursDecode(std::size_t size) { return pelmo::Base64Decode(Base64Text(size)).size(); }

std::size_t OursQuotedPrintable(std::size_t size) {
  return pelmo::QuotedPrintableEncode(RandomBytes(size)).size();
}

std::size_t OursMd5(std::size_t size) { return pelmo::Md5Digest(RandomBytes(size)).size(); }

std::vector<unsigned char>& ReferenceBuffer(std::size_t size) {
  static std::vector<unsigned char> buffer;
  if (buffer.size() < size) buffer.resize(size);
  return buffer;
}

std::size_t OpenSslEncode(std::size_t size) {
  const auto& in = RandomBytes(size);
  auto& out = ReferenceBuffer(in.size() / 3 * 4 + 5);
  return static_cast<std::size_t>(EVP_EncodeBlock(out.data(), Bytes(in), static_cast<int>(in.size())));
}

std::size_t OpenSslDecode(std::size_t size) {
  const auto& in = Base64Text(size);
  auto& out = ReferenceBuffer(in.size() / 4 * 3 + 3);
  return static_cast<std::size_t>(EVP_DecodeBlock(out.data(), Bytes(in), static_cast<int>(in.size())));
}

std::size_t OpenSslMd5(std::size_t size) {
  const auto& in = RandomBytes(size);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(in.data(), in.size(), digest, &length, EVP_md5(), nullptr);
  return length;
}

struct Contest {
  const char* name;
  Operation ours;
  const char* referenceName;  // nullptr when OpenSSL has no counterpart
  Operation reference;
};

const std::vector<Contest>& Contests() {
  static const std::vector<Contest> contests = {
      {"Base64Encode", OursEncode, "EVP_EncodeBlock", OpenSslEncode},
      {"Base64Decode", OursDecode, "EVP_DecodeBlock", OpenSslDecode},
      {"QuotedPrintableEncode", OursQuotedPrintable, nullptr, nullptr},
      {"Md5Digest", OursMd5, "MD5", OpenSslMd5},
  };
  return contests;
}

// Throughput is counted on the raw bytes in every case, so that encoder,
// decoder and digest figures compare directly.
void Measure(benchmark::State& state, const Operation& operation) {
  const auto size = static_cast<std::size_t>(state.range(0));
  benchmark::DoNotOptimize(operation(size));  // builds the inputs outside the timing
  for (auto _ : state) benchmark::DoNotOptimize(operation(size));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

std::string BenchmarkName(const char* side, const char* name) { return std::string(side) + "/" + name; }

void RegisterAll() {
  for (const auto& contest : Contests()) {
    const auto add = [](const std::string& name, const Operation& operation) {
      auto* b = benchmark::RegisterBenchmark(name.c_str(), [operation](benchmark::State& state) {
        Measure(state, operation);
      });
      for (std::size_t size : kSizes) b->Arg(static_cast<std::int64_t>(size));
      b->Unit(benchmark::kMillisecond)->MinTime(1.0);
    };
    add(BenchmarkName("ours", contest.name), contest.ours);
    if (contest.reference) add(BenchmarkName("openssl", contest.referenceName), contest.reference);
  }
}

using pelmo::bench::RecordingReporter;
using pelmo::bench::Ratio;

// Bytes per second, 0 when the benchmark did not run (filtered out).
double Rate(const RecordingReporter& reporter, const std::string& name, std::size_t size) {
  const double seconds = reporter.Seconds(name, static_cast<std::int64_t>(size));
  return seconds > 0 ? static_cast<double>(size) / seconds : 0.0;
}

// A figure for the table, "-" where there is nothing to show.
std::string Cell(double value, int decimals) {
  if (value <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

void PrintSummary(const RecordingReporter& reporter) {
  std::printf("\n%-22s %9s %9s %9s %9s %7s %7s %10s\n", "operation", "ours 1M", "ref 1M",
              "ours 64M", "ref 64M", "x 1M", "x 64M", "cost 64/1M");
  for (const auto& contest : Contests()) {
    const std::string ours = BenchmarkName("ours", contest.name);
    const std::string ref = contest.reference ? BenchmarkName("openssl", contest.referenceName) : "";
    double mbps[2][2] = {};  // [ours, reference][small, large] in MB/s
    for (int s = 0; s < 2; ++s) {
      mbps[0][s] = Rate(reporter, ours, kSizes[s]) / 1e6;
      if (contest.reference) mbps[1][s] = Rate(reporter, ref, kSizes[s]) / 1e6;
    }
    // Cost per byte is the inverse of throughput: 64 MiB cost / 1 MiB cost.
    std::printf("%-22s %9s %9s %9s %9s %7s %7s %10s\n", contest.name, Cell(mbps[0][0], 0).c_str(),
                Cell(mbps[1][0], 0).c_str(), Cell(mbps[0][1], 0).c_str(), Cell(mbps[1][1], 0).c_str(),
                Cell(Ratio(mbps[0][0], mbps[1][0]), 2).c_str(),
                Cell(Ratio(mbps[0][1], mbps[1][1]), 2).c_str(),
                Cell(Ratio(mbps[0][0], mbps[0][1]), 2).c_str());
  }
  std::printf("MB/s of raw bytes; x = ours/OpenSSL (>= 1 is faster); "
              "cost 64/1M = our cost per byte at 64 MiB over that at 1 MiB\n");
}

}  // namespace

// Our results are fresh strings, while the reference keeps one buffer. Freed
// memory stays with the allocator, so that neither side pays the kernel for
// new pages on every call and the figures compare the codecs themselves.
void KeepFreedMemory() {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
}

int main(int argc, char** argv) {
  KeepFreedMemory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterAll();
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter);
  benchmark::Shutdown();
  return 0;
}
