// The batch run to a group against Postfix's smtp-sink on loopback, like for
// like: every Pelmo client below goes through a run (TRun), so each records
// its outcomes in a result file of its own as the run does, and Python
// keeps the same record (a line per address, on the disk once per
// transaction, as the run promises). The clients:
//   - RunBatches in one session (MaxPerSession set to the number of
//     batches), RCPTs pipelined;
//   - the same batches with one connection each (the one-call delivery);
//   - the same batches from Python's smtplib over one reused connection;
//   - on the direct link only, one connection per address.
// Each goes once over loopback with 10,000 addresses, and once through the
// delay proxy of the benchmarks (25 ms each way; 1,000 addresses unless
// --proxied-addresses=N says otherwise, as 10,000 take about half an hour
// there). The sink counts connections, the proxy the waits. After the runs a
// table gives each figure against its references.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FormMail.h"
#include "app/batch_message.h"
#include "app/batch_plan.h"
#include "app/run.h"
#include "app/run_waits.h"
#include "bench/delay_proxy.h"
#include "bench/recorded_times.h"
#include "bench/smtp_sink.h"
#include "lists/Form_Memo.h"
#include "net/smtp_delivery.h"
#include "net/text_codec.h"
#include "platform/process.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"


namespace {

namespace fs = std::filesystem;
using namespace pelmo;

constexpr int kAddresses = 10000;
constexpr int kProxiedAddresses = 1000;
constexpr auto kDelay = std::chrono::milliseconds(25);
const std::string kSender = "odesilatel@example.test";
const std::string kSubject = "Pozvanka";
const Lines kBody = {"Dobry den"};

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

struct Figures {
  double seconds = 0;
  long connections = 0;
  long waits = 0;
  bool ran = false;
  bool failed = false;
};

// One link the clients go over: the sink itself, or the delay proxy in front.
struct Link {
  std::string name;
  int port = 0;
  bench::DelayProxy* proxy = nullptr;
  Lines addresses;
  std::map<std::string, Figures> figures;  // by client
};

struct Bench {
  bench::SmtpSink* sink = nullptr;
  TMorvMail* window = nullptr;
  QuietScreen* screen = nullptr;
  fs::path folder;
};

Bench state_;

const char* const kShared = "one session";
const char* const kPerBatch = "one connection per batch";
const char* const kPython = "Python, one reused connection";
const char* const kPerAddress = "one connection per address";

Lines MakeAddresses(int count) {
  Lines addresses;
  for (int i = 0; i < count; ++i) addresses.push_back("prijemce" + std::to_string(i) + "@example.test");
  return addresses;
}

std::string Server(const Link& link) { return "127.0.0.1:" + std::to_string(link.port); }

// The run's settings: the link's port, and as many batches a session as the
// run has, so that one session serves the whole group.
void PointSettingsAt(const Link& link) {
  TheSettings().port = std::to_string(link.port);
  WriteSetting(kPort, TheSettings().port);
  WriteSetting(kMaxPerSession, static_cast<int>(PlanBatches(link.addresses).batches.size()));
}

template <typename Body>
void Measure(benchmark::State& state, Link& link, const char* client, Body body) {
  Figures& figures = link.figures[client];
  for (auto _ : state) {
    const long sessions = state_.sink->SettledSessions();
    const long waits = link.proxy ? link.proxy->Waits() : 0;
    const auto start = std::chrono::steady_clock::now();
    figures.failed = !body();
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.connections = state_.sink->SettledSessions() - sessions;
    figures.waits = link.proxy ? link.proxy->Waits() - waits : 0;
    figures.ran = true;
    if (figures.failed) state.SkipWithError("a delivery failed");
  }
  state.counters["connections"] = static_cast<double>(figures.connections);
  state.counters["us_per_address"] = 1e6 * figures.seconds / static_cast<double>(link.addresses.size());
}

// A run of the main window's own, as the send button begins one: its result
// file in the data directory.
struct OwnRun {
  OwnRun() : controls(main_window::kMorvMailControls) {
    run = TRun::Begin(
        "", {controls, gauge, failed, failedView, [] { return std::chrono::steady_clock::now(); }, SystemRunWaits()},
        false);
  }
  ControlStates controls;
  TGaugeState gauge;
  Lines failed;
  std::string failedView;
  std::unique_ptr<TRun> run;
};

bool SharedSession(const Link& link) {
  PointSettingsAt(link);
  state_.window->Job().recipients = link.addresses;
  state_.window->Job().mode = ModeGroup;
  const int boxesBefore = state_.screen->boxes;
  state_.window->RunBatches();
  return state_.screen->boxes == boxesBefore;  // a summary box means something was not sent
}

bool DeliverOneCall(const Link& link, const std::string& first, const std::string& others) {
  return state_.window->DeliverWithUtf8Headers(kSender, "", first, others, kSubject, Server(link), kBody, "", "");
}

bool ConnectionPerBatch(const Link& link) {
  OwnRun own;
  if (!own.run) return false;
  for (const std::string& batch : PlanBatches(link.addresses).batches) {
    const std::string first = SplitBefore(batch, ",");
    const std::string others = SplitAfter(batch, ",");
    std::vector<std::string> addresses;
    for (auto& address : SplitRecipients(batch)) {
      if (!address.empty()) addresses.push_back(std::move(address));
    }
    std::vector<MissedAddress> missed;
    const auto attempt = [&](std::vector<MissedAddress>&) { return DeliverOneCall(link, first, others); };
    if (own.run->DeliverToAll(addresses, attempt, missed) != Served::Sent) return false;
  }
  own.run->End();
  return true;
}

bool ConnectionPerAddress(const Link& link) {
  OwnRun own;
  if (!own.run) return false;
  for (const auto& address : link.addresses) {
    const auto attempt = [&] { return DeliverOneCall(link, address, ""); };
    if (own.run->DeliverTo(address, "", attempt) != Served::Sent) return false;
  }
  own.run->End();
  return true;
}

// The same batches and message bytes; smtplib waits for each RCPT's reply.
constexpr const char* kPythonBatches = R"(
import os, smtplib, sys, time
host, port, batches, message, record = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
data = open(message, "rb").read()
with open(record, "ab") as out, smtplib.SMTP(host, port) as smtp:
    for line in open(batches):
        addresses = [a for a in line.strip().split(",") if a]
        smtp.sendmail("odesilatel@example.test", addresses, data)
        stamp = time.strftime("%Y-%m-%d %H:%M:%S")
        for a in addresses:
            out.write(("%s\t%s\tsent\t250 2.0.0 Ok\r\n" % (stamp, a)).encode())
        out.flush()
        os.fsync(out.fileno())
)";

bool PythonBatches(const Link& link) {
  const fs::path script = state_.folder / "batches.py";
  const fs::path batches = state_.folder / ("batches-" + link.name + ".txt");
  const fs::path message = state_.folder / "message.eml";
  std::ofstream(script) << kPythonBatches;
  {
    std::ofstream out(batches);
    for (const auto& batch : PlanBatches(link.addresses).batches) out << batch << "\n";
  }
  {
    // A batch's message: no To line.
    std::ofstream out(message, std::ios::binary);
    for (const auto& line : BatchMessageLines(kSender, "", link.addresses[0], link.addresses[1] + ",", kSubject,
                                              kBody, std::time(nullptr)))
      out << line << "\r\n";
  }
  const fs::path record = state_.folder / ("python-" + link.name + ".result");
  return RunProgram({"/usr/bin/python3", script.string(), "127.0.0.1", std::to_string(link.port), batches.string(),
                     message.string(), record.string()},
                    {}, std::chrono::hours(2))
             .exitCode == 0;
}

std::vector<std::unique_ptr<Link>> links_;

void Register(Link& link, const char* client, bool (*body)(const Link&)) {
  Link* at = &link;
  const std::string name = std::string(client) + " / " + link.name;
  benchmark::RegisterBenchmark(name.c_str(), [at, client, body](benchmark::State& state) {
    Measure(state, *at, client, [&] { return body(*at); });
  })->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

// Zero figures for a client that did not run (filtered out).
Figures FiguresOf(const Link& link, const char* client) {
  const auto found = link.figures.find(client);
  return found == link.figures.end() ? Figures{} : found->second;
}

void PrintLink(const Link& link) {
  const double count = static_cast<double>(link.addresses.size());
  const long batches = static_cast<long>(PlanBatches(link.addresses).batches.size());
  std::printf("\n%s: %zu addresses in %ld batches\n", link.name.c_str(), link.addresses.size(), batches);
  std::printf("%-32s %9s %9s %7s %11s %14s %11s\n", "", "seconds", "us/addr", "conns", "waits/batch",
              "/ per batch", "/ Python");
  const Figures perBatch = FiguresOf(link, kPerBatch);
  const Figures python = FiguresOf(link, kPython);
  for (const char* client : {kShared, kPerBatch, kPython, kPerAddress}) {
    const Figures f = FiguresOf(link, client);
    if (!f.ran) continue;
    char waits[16] = "-";
    if (link.proxy) std::snprintf(waits, sizeof waits, "%.2f", static_cast<double>(f.waits) / batches);
    std::printf("%-32s %9.2f %9.1f %7ld %11s %14.3f %11.3f%s\n", client, f.seconds, 1e6 * f.seconds / count,
                f.connections, waits, bench::Ratio(f.seconds, perBatch.seconds),
                bench::Ratio(f.seconds, python.seconds), f.failed ? "  (FAILED)" : "");
  }
  const Figures shared = FiguresOf(link, kShared);
  if (shared.ran) {
    std::printf("one session %s one connection for the whole group (%ld)\n",
                shared.connections == 1 ? "makes" : "DOES NOT MAKE", shared.connections);
  }
}

bool AllWell() {
  for (const auto& link : links_) {
    for (const auto& [client, f] : link->figures) {
      if (f.failed) return false;
    }
    const Figures shared = FiguresOf(*link, kShared);
    if (shared.ran && shared.connections != 1) return false;
  }
  return true;
}

// --proxied-addresses=N, taken out of the arguments before the library's.
int TakeProxiedAddresses(int& argc, char** argv) {
  const char* const flag = "--proxied-addresses=";
  int count = kProxiedAddresses;
  int kept = 0;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) {
      count = std::max(2, std::atoi(argv[i] + std::strlen(flag)));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  const int proxied = TakeProxiedAddresses(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  char pattern[] = "/tmp/pelmo-bench-batch-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  state_.folder = pattern;
  setenv("PELMO_HOME", state_.folder.c_str(), 1);
  int status = 1;
  {
    bench::SmtpSink sink;
    bench::DelayProxy proxy(sink.port(), kDelay);
    if (!sink.running() || proxy.port() == 0) {
      std::fprintf(stderr, "smtp-sink or the delay proxy did not start (is postfix installed?)\n");
    } else {
      QuietScreen screen;
      InstalledWindowSystem installed(screen);
      SetSettingsApplicationPath(kPelmoApplicationPath);
      OpenSettingsStore();
      SetSettingsSection(kMainSection);
      // The record for the run's texts, the store for its SMTP session.
      TheSettings().smtpHost = "127.0.0.1";
      TheSettings().senderAddress = kSender;
      WriteSetting(kSmtpHost, TheSettings().smtpHost);
      WriteSetting(kSenderAddress, kSender);
      TFormMemo formMemo(50, 50, 392, 491);
      TMorvMail window({}, formMemo);
      window.Control(main_window::kLePredmet).text = kSubject;
      window.Control(main_window::kMemoZprava).text = kBody.front();
      state_.sink = &sink;
      state_.window = &window;
      state_.screen = &screen;

      links_.push_back(std::make_unique<Link>(Link{"loopback", sink.port(), nullptr, MakeAddresses(kAddresses), {}}));
      links_.push_back(std::make_unique<Link>(Link{"delay proxy, 25 ms each way", proxy.port(), &proxy,
                                                   MakeAddresses(proxied), {}}));
      for (const auto& link : links_) {
        Register(*link, kShared, SharedSession);
        Register(*link, kPerBatch, ConnectionPerBatch);
        Register(*link, kPython, PythonBatches);
      }
      Register(*links_.front(), kPerAddress, ConnectionPerAddress);
      benchmark::RunSpecifiedBenchmarks();
      for (const auto& link : links_) PrintLink(*link);
      std::printf("every client records a line per address in a result file of its own\n");
      status = AllWell() ? 0 : 1;
    }
  }
  benchmark::Shutdown();
  fs::remove_all(state_.folder);
  return status;
}
