// SMTP transfer against Postfix's smtp-sink on loopback, ours (DeliverLines)
// against curl with the same envelope in the same run:
//   (a) one message of 20 MiB (curl --upload-file),
//   (b) one small message to 1,000 recipients in one transaction (curl with
//       1,000 --mail-rcpt).
// Ours and curl take turns over 15 rounds; after the run a table gives the
// median times, the median ratio ours/curl and the range of the rounds'
// ratios. Target: ratio <= 1.0 for both.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
constexpr int kRounds = 15;
const char* const kSender = "sender@example.test";

using pelmo::bench::SmtpSink;

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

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

bool Ours(const Message& message) {
  return pelmo::DeliverLines(kSender, message.recipients, sink->server(), message.lines, "", "");
}

bool Curl(const Message& message) {
  std::vector<std::string> arguments = {"curl", "--silent", "--show-error", "--url", sink->url(),
                                        "--mail-from", kSender};
  arguments.insert(arguments.end(), message.curlRecipients.begin(), message.curlRecipients.end());
  arguments.insert(arguments.end(), {"--upload-file", message.file.string()});
  const auto result = pelmo::RunProgram(arguments);
  if (result.exitCode != 0) std::fprintf(stderr, "curl failed: %s\n", result.errors.c_str());
  return result.exitCode == 0;
}

double Milliseconds(const std::function<bool()>& transfer, bool& failed) {
  const auto start = std::chrono::steady_clock::now();
  failed = !transfer() || failed;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Contest {
  std::string name;
  Message message;
  std::vector<double> ours, curl;  // ms, one of each a round
  bool failed = false;
};

std::vector<Contest>& Contests() {
  static std::vector<Contest> contests;
  return contests;
}

// Ours and curl take turns, the order changing each round, so that a
// machine whose load comes and goes weighs on both alike.
void Rounds(benchmark::State& state, Contest& contest) {
  for (auto _ : state) {
    const bool oursFirst = contest.ours.size() % 2 == 0;
    const auto ours = [&] { contest.ours.push_back(Milliseconds([&] { return Ours(contest.message); }, contest.failed)); };
    const auto curl = [&] { contest.curl.push_back(Milliseconds([&] { return Curl(contest.message); }, contest.failed)); };
    if (oursFirst) {
      ours();
      curl();
    } else {
      curl();
      ours();
    }
    if (contest.failed) {
      state.SkipWithError("a transfer failed");
      return;
    }
  }
  state.counters["ours_ms"] = Median(contest.ours);
  state.counters["curl_ms"] = Median(contest.curl);
}

void RegisterAll() {
  Contests().push_back({"message_20MiB", MakeMessage("large", kMessageBytes, 1), {}, {}});
  Contests().push_back({"recipients_1000", MakeMessage("rcpts", 200, kRecipients), {}, {}});
  for (auto& contest : Contests()) {
    Contest* at = &contest;
    benchmark::RegisterBenchmark(("ours_and_curl/" + contest.name).c_str(),
                                 [at](benchmark::State& s) { Rounds(s, *at); })
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRounds);
  }
}

void PrintSummary() {
  std::printf("\n%-18s %10s %10s %10s %18s\n", "transfer", "ours ms", "curl ms", "ours/curl", "round ratios");
  for (const auto& contest : Contests()) {
    if (contest.ours.empty()) continue;
    std::vector<double> ratios;
    for (std::size_t i = 0; i < contest.ours.size() && i < contest.curl.size(); ++i)
      ratios.push_back(pelmo::bench::Ratio(contest.ours[i], contest.curl[i]));
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("%-18s %10.1f %10.1f %10.2f %8.2f to %5.2f\n", contest.name.c_str(), Median(contest.ours),
                Median(contest.curl), Median(ratios), *low, *high);
  }
  std::printf("medians of %d rounds; target: ours/curl <= 1.0 (curl's time includes starting the process)\n",
              kRounds);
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
  benchmark::RunSpecifiedBenchmarks();
  PrintSummary();
  for (const auto& contest : Contests()) fs::remove(contest.message.file);
  benchmark::Shutdown();
  return 0;
}
