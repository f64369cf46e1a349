// SMTP transfer against Postfix's smtp-sink on loopback, ours (DeliverLines)
// against curl with the same envelope in the same run:
//   (a) one message of 20 MiB (curl --upload-file),
//   (b) one small message to 1,000 recipients in one transaction (curl with
//       1,000 --mail-rcpt).
// After the run a table gives both times and the ratio ours/curl.
// Target: ratio <= 1.0 for both.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/recorded_times.h"
#include "bench/smtp_sink.h"
#include "net/smtp_client.h"
#include "platform/process.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMessageBytes = std::size_t{20} << 20;
constexpr int kRecipients = 1000;
const char* const kSender = "sender@example.test";

using pelmo::bench::SmtpSink;

SmtpSink* sink = nullptr;

struct Message {
  std::vector<std::string> lines;
  std::string recipients;                  // for DeliverLines
  std::vector<std::string> curlRecipients;  // the same, as --mail-rcpt arguments
  fs::path file;                           // the lines with CR LF, for curl
};

Message MakeMessage(const std::string& name, std::size_t bytes, int recipients) {
  Message message;
  message.lines = {"From: " + std::string(kSender), "Subject: benchmark", ""};
  const std::string body = "The quick brown fox jumps over the lazy dog, again and again and again.";
  for (std::size_t size = 0; size < bytes; size += body.size() + 2) message.lines.push_back(body);
  for (int i = 0; i < recipients; ++i) {
    const std::string address = "rcpt" + std::to_string(i) + "@example.test";
    message.recipients += (i ? "," : "") + address;
    message.curlRecipients.insert(message.curlRecipients.end(), {"--mail-rcpt", address});
  }
  message.file = fs::temp_directory_path() / ("pelmo-bench-" + name + "-" + std::to_string(getpid()));
  std::ofstream out(message.file, std::ios::binary);
  for (const auto& line : message.lines) out << line << "\r\n";
  return message;
}

void Ours(benchmark::State& state, const Message& message) {
  for (auto _ : state) {
    if (!pelmo::DeliverLines(kSender, message.recipients, sink->server(), message.lines, "", "")) {
      state.SkipWithError("DeliverLines failed");
      return;
    }
  }
}

void Curl(benchmark::State& state, const Message& message) {
  std::vector<std::string> arguments = {"curl", "--silent", "--show-error", "--url", sink->url(),
                                        "--mail-from", kSender};
  arguments.insert(arguments.end(), message.curlRecipients.begin(), message.curlRecipients.end());
  arguments.insert(arguments.end(), {"--upload-file", message.file.string()});
  for (auto _ : state) {
    const auto result = pelmo::RunProgram(arguments);
    if (result.exitCode != 0) {
      state.SkipWithError(("curl failed: " + result.errors).c_str());
      return;
    }
  }
}

struct Contest {
  std::string name;
  Message message;
};

std::vector<Contest>& Contests() {
  static std::vector<Contest> contests;
  return contests;
}

void RegisterAll() {
  Contests().push_back({"message_20MiB", MakeMessage("large", kMessageBytes, 1)});
  Contests().push_back({"recipients_1000", MakeMessage("rcpts", 200, kRecipients)});
  for (const auto& contest : Contests()) {
    const Message* message = &contest.message;
    benchmark::RegisterBenchmark(("ours/" + contest.name).c_str(),
                                 [message](benchmark::State& s) { Ours(s, *message); })
        ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
    benchmark::RegisterBenchmark(("curl/" + contest.name).c_str(),
                                 [message](benchmark::State& s) { Curl(s, *message); })
        ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
  }
}

void PrintSummary(const pelmo::bench::RecordingReporter& reporter) {
  std::printf("\n%-18s %10s %10s %10s\n", "transfer", "ours ms", "curl ms", "ours/curl");
  for (const auto& contest : Contests()) {
    const double ours = reporter.Milliseconds("ours/" + contest.name);
    const double curl = reporter.Milliseconds("curl/" + contest.name);
    std::printf("%-18s %10.1f %10.1f %10.2f\n", contest.name.c_str(), ours, curl, pelmo::bench::Ratio(ours, curl));
  }
  std::printf("target: ours/curl <= 1.0 (curl's time includes starting the process)\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SmtpSink smtpSink;
  if (!smtpSink.running()) {
    std::fprintf(stderr, "smtp-sink did not start (is postfix installed?)\n");
    return 1;
  }
  sink = &smtpSink;
  RegisterAll();
  pelmo::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter);
  for (const auto& contest : Contests()) fs::remove(contest.message.file);
  benchmark::Shutdown();
  return 0;
}
