// A run's messages over a slow link: a delay proxy of our own (25 ms each
// way) in front of Postfix's smtp-sink. 200 messages of a PDF each, sent
// through one shared session with pipelining, against one connection per
// message (the one-call delivery), against Python's smtplib with one reused
// connection; and the shared session once more through the same delay in
// front of a sink of our own that offers CHUNKING, which smtp-sink lacks.
// The proxy counts each client's waits for the server; after the run a
// table gives seconds, waits and connections per message and the ratios
// against the references.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/chunking_sink.h"
#include "bench/delay_proxy.h"
#include "bench/recorded_times.h"
#include "bench/smtp_sink.h"
#include "delivery/compose_message.h"
#include "delivery/composed_message.h"
#include "net/smtp_client.h"
#include "net/smtp_delivery.h"
#include "net/smtp_run_session.h"
#include "platform/process.h"
#include "settings/settings_values.h"


namespace {

namespace fs = std::filesystem;
using namespace pelmo;

constexpr int kMessages = 200;
constexpr auto kDelay = std::chrono::milliseconds(25);
constexpr std::size_t kPdfBytes = 40 * 1024;
const std::string kSender = "odesilatel@example.test";

std::string Recipient(int i) { return "prijemce" + std::to_string(i) + "@example.test"; }

struct Figures {
  double seconds = 0;
  long waits = 0;
  long connections = 0;
  bool failed = false;
};

struct Bench {
  bench::DelayProxy* proxy = nullptr;
  bench::DelayProxy* chunkingProxy = nullptr;  // in front of the sink with CHUNKING
  fs::path folder;
  std::string pdf;  // the attachment's path
  Figures shared, perMessage, python, chunking;
};

Bench state_;

// Each message composed as the direct route composes it, the PDF streamed.
struct Composed {
  explicit Composed(int i) {
    ComposeMessage(message, "<" + kSender + ">", Recipient(i), "Faktura " + std::to_string(i), "Dobry den",
                   {state_.pdf}, TAttachmentBodies::Streamed);
  }
  TMailMessage message;
};

template <typename Body>
void Measure(benchmark::State& state, Figures& figures, Body body, bench::DelayProxy* proxy = state_.proxy) {
  for (auto _ : state) {
    const long waits = proxy->Waits();
    const long connections = proxy->Connections();
    const auto start = std::chrono::steady_clock::now();
    figures.failed = !body();
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.waits = proxy->Waits() - waits;
    figures.connections = proxy->Connections() - connections;
    if (figures.failed) state.SkipWithError("a delivery failed");
  }
  state.counters["waits_per_message"] = static_cast<double>(figures.waits) / kMessages;
  state.counters["ms_per_message"] = 1000 * figures.seconds / kMessages;
}

bool SendThroughOneSession(const bench::DelayProxy& proxy) {
  TSmtpClient client;
  SetTarget(client, proxy.server(), "", "", {});
  TSmtpRunSession session(client, kMaxPerSession.fallback);
  bool all = true;
  // As a run does: the next message is composed before this one goes,
  // so that its commands can follow this one's data.
  auto composed = std::make_unique<Composed>(0);
  for (int i = 0; i < kMessages; ++i) {
    auto following = i + 1 < kMessages ? std::make_unique<Composed>(i + 1) : nullptr;
    TComposedMessage source(composed->message);
    const std::vector<std::string> nextRecipients = {Recipient(i + 1)};
    std::optional<TNextTransaction> next;
    if (following) next.emplace(TNextTransaction{kSender, nextRecipients, TComposedMessage(following->message).Size()});
    all = session.Send(kSender, {Recipient(i)}, source, next ? &*next : nullptr).message.delivered && all;
    composed = std::move(following);
  }
  session.Close();
  return all;
}

void SharedSession(benchmark::State& state) {
  Measure(state, state_.shared, [] { return SendThroughOneSession(*state_.proxy); });
}

void SharedSessionWithChunking(benchmark::State& state) {
  Measure(
      state, state_.chunking, [] { return SendThroughOneSession(*state_.chunkingProxy); }, state_.chunkingProxy);
}

void OneConnectionPerMessage(benchmark::State& state) {
  Measure(state, state_.perMessage, [] {
    bool all = true;
    for (int i = 0; i < kMessages; ++i) {
      Composed composed(i);
      TComposedMessage source(composed.message);
      all = DeliverMessage(kSender, Recipient(i), state_.proxy->server(), source, "", "") && all;
    }
    return all;
  });
}

// The same message bytes, sent by smtplib over one connection.
constexpr const char* kPythonSender = R"(
import smtplib, sys
host, port, count, path = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
data = open(path, "rb").read()
with smtplib.SMTP(host, port) as smtp:
    for i in range(count):
        smtp.sendmail("odesilatel@example.test", ["prijemce%d@example.test" % i], data)
)";

bool RunPython() {
  const fs::path script = state_.folder / "send.py";
  const fs::path message = state_.folder / "message.eml";
  std::ofstream(script) << kPythonSender;
  {
    Composed composed(0);
    TComposedMessage source(composed.message);
    std::ofstream out(message, std::ios::binary);
    source.ForEachLine([&](std::string_view line) {
      out << line << "\r\n";
      return true;
    });
  }
  return RunProgram({"/usr/bin/python3", script.string(), "127.0.0.1", std::to_string(state_.proxy->port()),
                     std::to_string(kMessages), message.string()},
                    {}, std::chrono::hours(1))
             .exitCode == 0;
}

void PythonReusedConnection(benchmark::State& state) { Measure(state, state_.python, RunPython); }

double WaitsPerMessage(const Figures& f) { return static_cast<double>(f.waits) / kMessages; }

// Each session waits for its greeting, EHLO and QUIT; the rest is the
// messages' own.
double TransactionWaitsPerMessage(const Figures& f) {
  return static_cast<double>(f.waits - 3 * f.connections) / kMessages;
}

void PrintRow(const char* name, const Figures& f) {
  std::printf("%-36s %9.2f %12.2f %12.3f %8ld\n", name, f.seconds, 1000 * f.seconds / kMessages,
              WaitsPerMessage(f), f.connections);
}

void PrintSummary() {
  std::printf("\n%d messages of a %zu KiB PDF, %lld ms each way\n", kMessages, kPdfBytes / 1024,
              static_cast<long long>(kDelay.count()));
  std::printf("%-36s %9s %12s %12s %8s\n", "", "seconds", "ms/message", "waits/msg", "conns");
  PrintRow("shared session, pipelining", state_.shared);
  PrintRow("one connection per message", state_.perMessage);
  PrintRow("Python smtplib, reused connection", state_.python);
  PrintRow("shared session, CHUNKING (own sink)", state_.chunking);
  std::printf("ratio shared / one connection per message: %.3f (goal at most 0.30)\n",
              bench::Ratio(state_.shared.seconds, state_.perMessage.seconds));
  std::printf("ratio shared / Python reused connection:   %.3f (goal at most 0.55)\n",
              bench::Ratio(state_.shared.seconds, state_.python.seconds));
  std::printf("waits per message of the shared session:   %.3f, %.3f beside the sessions' own (goal at most 2)\n",
              WaitsPerMessage(state_.shared), TransactionWaitsPerMessage(state_.shared));
  std::printf("waits per message with CHUNKING:           %.3f, %.3f beside the sessions' own (goal at most 1)\n",
              WaitsPerMessage(state_.chunking), TransactionWaitsPerMessage(state_.chunking));
  std::printf("ratio CHUNKING / one connection per message: %.3f\n",
              bench::Ratio(state_.chunking.seconds, state_.perMessage.seconds));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  state_.folder = fs::temp_directory_path() / ("pelmo-bench-latency-" + std::to_string(getpid()));
  fs::create_directories(state_.folder);
  bench::SmtpSink sink;
  if (!sink.running()) {
    std::fprintf(stderr, "smtp-sink did not start (is postfix installed?)\n");
    return 1;
  }
  bench::DelayProxy proxy(sink.port(), kDelay);
  if (proxy.port() == 0) {
    std::fprintf(stderr, "the delay proxy did not start\n");
    return 1;
  }
  state_.proxy = &proxy;
  bench::ChunkingSink chunkingSink;
  bench::DelayProxy chunkingProxy(chunkingSink.port(), kDelay);
  if (chunkingSink.port() == 0 || chunkingProxy.port() == 0) {
    std::fprintf(stderr, "the sink with CHUNKING did not start\n");
    return 1;
  }
  state_.chunkingProxy = &chunkingProxy;
  const fs::path pdf = state_.folder / "faktura.pdf";
  {
    std::ofstream out(pdf, std::ios::binary);
    out << "%PDF-1.4\n";
    for (std::size_t i = 9; i < kPdfBytes; ++i) out.put(static_cast<char>(i * 131 % 256));
  }
  state_.pdf = pdf.string();

  using Function = void (*)(benchmark::State&);
  const std::pair<const char*, Function> runs[] = {{"shared_session/200", SharedSession},
                                                   {"one_connection_per_message/200", OneConnectionPerMessage},
                                                   {"python_reused_connection/200", PythonReusedConnection},
                                                   {"shared_session_chunking/200", SharedSessionWithChunking}};
  for (const auto& [name, function] : runs)
    benchmark::RegisterBenchmark(name, function)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  PrintSummary();
  benchmark::Shutdown();
  fs::remove_all(state_.folder);
  const bool allTaken = chunkingSink.Messages() == kMessages;
  if (!allTaken) std::fprintf(stderr, "the sink with CHUNKING took %ld messages\n", chunkingSink.Messages());
  return state_.shared.failed || state_.perMessage.failed || state_.python.failed || state_.chunking.failed ||
                 !allTaken
             ? 1
             : 0;
}
