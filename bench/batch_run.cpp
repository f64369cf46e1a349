// The batch run to a group against Postfix's smtp-sink on loopback: 10,000
// addresses sent by RunBatches (batches of about 200 characters of
// addresses, one transaction each, in one session per MaxPerSession
// batches), against the same addresses sent by the same client one
// connection per address. The sink counts the connections of each; the
// batch run must open exactly one per MaxPerSession batches. After the run a
// table gives the time per address of both and the ratio.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/FormMail.h"
#include "app/batch_plan.h"
#include "bench/recorded_times.h"
#include "bench/smtp_sink.h"
#include "lists/Form_Memo.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace {

namespace fs = std::filesystem;
using namespace pelmo;

constexpr int kAddresses = 10000;
const std::string kSender = "odesilatel@example.test";

// A screen nobody looks at: every box is answered with OK, Delete is never
// held, nothing is drawn.
class QuietScreen : public WindowSystem {
 public:
  MsgResult ShowMessage(const std::string&, const std::string&, MsgButtons, MsgIcon) override {
    ++boxes;
    return MsgResult::Ok;
  }
  ModalResult ShowModal(WindowLogic&) override { return ModalResult::Cancel; }
  OpenFilesAnswer OpenFiles(const OpenFilesRequest&) override { return {}; }
  void SetBusyCursor(bool) override {}
  bool IsKeyDown(Key) override { return false; }
  void RepaintControl(const std::string&, const std::string&) override {}
  void RepaintWindow(const std::string&) override {}
  int TextWidth(std::string_view text, const TextFont&) override { return static_cast<int>(text.size()) * 6; }
  ScreenRect WorkArea() override { return {0, 0, 1280, 984}; }
  int CaptionHeight() override { return 23; }
  int ScreenDpi() override { return 96; }
  OsVersion OperatingSystemVersion() override { return {10, 0}; }
  TooltipTiming GetTooltipTiming() override { return {}; }
  void SetTooltipTiming(const TooltipTiming&) override {}
  void MakeTopmost(std::string_view) override {}

  int boxes = 0;
};

struct Run {
  double seconds = 0;
  long connections = 0;
  bool failed = false;
};

struct Bench {
  bench::SmtpSink* sink = nullptr;
  TMorvMail* window = nullptr;
  QuietScreen* screen = nullptr;
  Lines addresses;
  Run batches;
  Run oneByOne;
};

Bench state_;

Lines MakeAddresses() {
  Lines addresses;
  for (int i = 0; i < kAddresses; ++i) addresses.push_back("prijemce" + std::to_string(i) + "@example.test");
  return addresses;
}

template <typename Body>
void Measure(benchmark::State& state, Run& run, Body body) {
  for (auto _ : state) {
    const long before = state_.sink->SettledSessions();
    const auto start = std::chrono::steady_clock::now();
    run.failed = !body();
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.connections = state_.sink->SettledSessions() - before;
    if (run.failed) state.SkipWithError("a delivery failed");
  }
  state.counters["connections"] = static_cast<double>(run.connections);
  state.counters["us_per_address"] = 1e6 * run.seconds / kAddresses;
}

void BatchRun(benchmark::State& state) {
  Measure(state, state_.batches, [] {
    state_.window->Job().recipients = state_.addresses;
    state_.window->Job().mode = ModeGroup;
    const int boxesBefore = state_.screen->boxes;
    state_.window->RunBatches();
    return state_.screen->boxes == boxesBefore;  // a summary box means something was not sent
  });
}

void OneConnectionPerAddress(benchmark::State& state) {
  Measure(state, state_.oneByOne, [] {
    const std::string server = state_.sink->server();
    for (const auto& address : state_.addresses) {
      if (!state_.window->DeliverWithUtf8Headers(kSender, "", address, "", "Pozvanka", server, {"Dobry den"}, "", "")) {
        return false;
      }
    }
    return true;
  });
}

// The settings of the bench leave MaxPerSession at its default.
bool ConnectionsMatch() {
  const long batches = static_cast<long>(PlanBatches(state_.addresses).batches.size());
  const long sessions = (batches + kMaxPerSession.fallback - 1) / kMaxPerSession.fallback;
  return state_.batches.connections == sessions;
}

void PrintSummary() {
  const std::size_t planned = PlanBatches(state_.addresses).batches.size();
  const double batchUs = 1e6 * state_.batches.seconds / kAddresses;
  const double singleUs = 1e6 * state_.oneByOne.seconds / kAddresses;
  std::printf("\n%-26s %12s %14s\n", "10,000 addresses", "connections", "us per address");
  std::printf("%-26s %12ld %14.1f\n", "batch run", state_.batches.connections, batchUs);
  std::printf("%-26s %12ld %14.1f\n", "one connection per address", state_.oneByOne.connections, singleUs);
  std::printf("batches planned: %zu; connections of the batch run %s one per %d batches\n", planned,
              ConnectionsMatch() ? "are" : "ARE NOT", kMaxPerSession.fallback);
  std::printf("ratio batch run / one connection per address: %.3f\n", pelmo::bench::Ratio(batchUs, singleUs));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const fs::path home = fs::temp_directory_path() / ("pelmo-bench-home-" + std::to_string(getpid()));
  fs::create_directories(home);
  setenv("PELMO_HOME", home.c_str(), 1);
  bench::SmtpSink sink;
  if (!sink.running()) {
    std::fprintf(stderr, "smtp-sink did not start (is postfix installed?)\n");
    return 1;
  }
  QuietScreen screen;
  InstalledWindowSystem installed(screen);
  SetSettingsApplicationPath(kPelmoApplicationPath);
  OpenSettingsStore();
  SetSettingsSection(kMainSection);
  // The record for the run's texts, the store for its SMTP session.
  TheSettings().smtpHost = "127.0.0.1";
  TheSettings().port = std::to_string(sink.port());
  TheSettings().senderAddress = kSender;
  WriteSetting(kSmtpHost, TheSettings().smtpHost);
  WriteSetting(kPort, TheSettings().port);
  WriteSetting(kSenderAddress, kSender);
  TFormMemo formMemo(50, 50, 392, 491);
  TMorvMail window({}, formMemo);
  window.Control(main_window::kLePredmet).text = "Pozvanka";
  window.Control(main_window::kMemoZprava).text = "Dobry den";
  state_ = {&sink, &window, &screen, MakeAddresses(), {}, {}};

  benchmark::RegisterBenchmark("batch_run/10000", BatchRun)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("one_connection_per_address/10000", OneConnectionPerAddress)
      ->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  PrintSummary();
  benchmark::Shutdown();
  fs::remove_all(home);
  return ConnectionsMatch() && !state_.batches.failed && !state_.oneByOne.failed ? 0 : 1;
}
