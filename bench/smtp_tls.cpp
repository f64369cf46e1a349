// SMTP over STARTTLS to aiosmtpd on loopback, in the same run:
//   (a) one message of 20 MiB, ours (DeliverLines) against curl --ssl-reqd
//       trusting the same test CA;
//   (b) the handshake cost per delivery: one small message over STARTTLS
//       against the same message in plain text to an aiosmtpd without TLS.
// After the run a table gives the times, the ratio ours/curl and the cost of
// the handshake in milliseconds per delivery.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/recorded_times.h"
#include "net/smtp_client.h"
#include "platform/process.h"
#include "tests/support/aiosmtpd_server.h"
#include "tests/support/test_certificates.h"

namespace {

namespace fs = std::filesystem;
using pelmo::testing::AiosmtpdServer;

constexpr std::size_t kMessageBytes = std::size_t{20} << 20;
const char* const kSender = "sender@example.test";
const char* const kRecipient = "rcpt@example.test";

struct Servers {
  const pelmo::testing::TestCertificates* certificates;
  AiosmtpdServer* secure;
  AiosmtpdServer* plain;
};
Servers servers;

std::vector<std::string> MakeLines(std::size_t bytes) {
  std::vector<std::string> lines = {"From: " + std::string(kSender), "Subject: benchmark", ""};
  const std::string body = "The quick brown fox jumps over the lazy dog, again and again and again.";
  for (std::size_t size = 0; size < bytes; size += body.size() + 2) lines.push_back(body);
  return lines;
}

const std::vector<std::string>& LargeLines() {
  static const std::vector<std::string> lines = MakeLines(kMessageBytes);
  return lines;
}

const std::vector<std::string>& SmallLines() {
  static const std::vector<std::string> lines = MakeLines(200);
  return lines;
}

fs::path LargeFile() {
  static const fs::path file = [] {
    const fs::path path = fs::temp_directory_path() / ("pelmo-bench-tls-" + std::to_string(getpid()));
    std::ofstream out(path, std::ios::binary);
    for (const auto& line : LargeLines()) out << line << "\r\n";
    return path;
  }();
  return file;
}

pelmo::TSecureConnection TrustingTheTestCa() { return {true, servers.certificates->caFile().string()}; }

void Deliver(benchmark::State& state, const AiosmtpdServer& server, const std::vector<std::string>& lines,
             const pelmo::TSecureConnection& security) {
  for (auto _ : state) {
    if (!pelmo::DeliverLines(kSender, kRecipient, server.serverText(), lines, "", "", security)) {
      state.SkipWithError("DeliverLines failed");
      return;
    }
  }
}

void OursLarge(benchmark::State& state) { Deliver(state, *servers.secure, LargeLines(), TrustingTheTestCa()); }

void CurlLarge(benchmark::State& state) {
  const std::vector<std::string> arguments = {
      "curl", "--silent", "--show-error", "--ssl-reqd", "--cacert", servers.certificates->caFile().string(),
      "--url", "smtp://" + servers.secure->serverText(), "--mail-from", kSender, "--mail-rcpt", kRecipient,
      "--upload-file", LargeFile().string()};
  for (auto _ : state) {
    const auto result = pelmo::RunProgram(arguments);
    if (result.exitCode != 0) {
      state.SkipWithError(("curl failed: " + result.errors).c_str());
      return;
    }
  }
}

void OursSmallTls(benchmark::State& state) { Deliver(state, *servers.secure, SmallLines(), TrustingTheTestCa()); }

void OursSmallPlain(benchmark::State& state) { Deliver(state, *servers.plain, SmallLines(), {}); }

void PrintSummary(const pelmo::bench::RecordingReporter& reporter) {
  const double ours = reporter.Milliseconds("ours/starttls_20MiB");
  const double curl = reporter.Milliseconds("curl/starttls_20MiB");
  std::printf("\n%-20s %10s %10s %10s\n", "transfer", "ours ms", "curl ms", "ours/curl");
  std::printf("%-20s %10.1f %10.1f %10.2f\n", "starttls_20MiB", ours, curl, pelmo::bench::Ratio(ours, curl));
  const double tls = reporter.Milliseconds("ours/small_starttls");
  const double plain = reporter.Milliseconds("ours/small_plain");
  std::printf("%-20s %10.2f ms over STARTTLS, %.2f ms in plain text: the handshake costs %.2f ms a delivery\n",
              "small message", tls, plain, tls - plain);
  std::printf("target: ours/curl <= 1.0 (curl's time includes starting the process)\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const pelmo::testing::TestCertificates certificates;
  if (!certificates.made()) {
    std::fprintf(stderr, "cannot make the test certificates: %s\n", certificates.error().c_str());
    return 1;
  }
  AiosmtpdServer::Options secureOptions;
  secureOptions.tls = AiosmtpdServer::Options::Tls::StartTls;
  secureOptions.certificate = certificates.good();
  secureOptions.requireStartTls = true;
  AiosmtpdServer secure(secureOptions);
  AiosmtpdServer plain;
  if (!secure.started() || !plain.started()) {
    std::fprintf(stderr, "aiosmtpd did not start: %s%s\n", secure.error().c_str(), plain.error().c_str());
    return 1;
  }
  servers = {&certificates, &secure, &plain};
  benchmark::RegisterBenchmark("ours/starttls_20MiB", OursLarge)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
  benchmark::RegisterBenchmark("curl/starttls_20MiB", CurlLarge)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
  benchmark::RegisterBenchmark("ours/small_starttls", OursSmallTls)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
  benchmark::RegisterBenchmark("ours/small_plain", OursSmallPlain)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
  pelmo::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter);
  fs::remove(LargeFile());
  benchmark::Shutdown();
  return 0;
}
