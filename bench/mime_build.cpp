// Building the direct route's message with one attachment of 1, 10 and
// 100 MiB: our time and peak memory, against Python's email package
// (EmailMessage, add_attachment, as_bytes) building the same message in the
// same run. Then the direct route's send with the attachment streamed from
// its file, 100 and 300 MiB, to Postfix's smtp-sink: the peak resident
// memory of a process of ours that composes and sends it, above the same
// process sending a 1 KiB attachment (the program at rest), against
// Python's email and smtplib composing and sending the same message.
//
// Targets: our time at most a quarter of Python's; the cost per MiB at
// 100 MiB within 25 % of that at 1 MiB; peak memory growth at most three
// times the attachment; a streamed 300 MiB attachment at most 64 MiB above
// the program at rest.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/smtp_sink.h"
#include "delivery/compose_message.h"
#include "delivery/composed_message.h"
#include "mime/mime_message.h"
#include "net/smtp_delivery.h"
#include "platform/cp_text.h"
#include "platform/process.h"

namespace {

using namespace pelmo;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr long kMiB = 1 << 20;
const std::vector<int> kSizesMiB = {1, 10, 100};
const std::vector<int> kStreamedMiB = {100, 300};
constexpr long kStreamedGoalMiB = 64;
const char* const kMeasurePeak = "--measure-peak";
const char* const kSendStreamed = "--send-streamed";

// Python's build of the same message, file read included; the best of a few
// runs per file, printed as "seconds" lines in argument order.
constexpr const char* kPythonBuild = R"(
import sys, time
from email.message import EmailMessage

def build(path):
    with open(path, "rb") as f:
        data = f.read()
    msg = EmailMessage()
    msg["From"] = "Jan Novák <jan@example.cz>"
    msg["To"] = "petr@example.cz"
    msg["Subject"] = "Faktura č. 5"
    msg.set_content("Dobrý den,\nv příloze posílám fakturu.\n\nS pozdravem\n")
    msg.add_attachment(data, maintype="application", subtype="pdf", filename="faktura.pdf")
    return msg.as_bytes()

for arg in sys.argv[1:]:
    path, runs = arg.rsplit("=", 1)
    best = None
    for _ in range(int(runs)):
        start = time.perf_counter()
        build(path)
        took = time.perf_counter() - start
        best = took if best is None else min(best, took)
    print(best, flush=True)
)";

// Python composing and sending the same message: host, port, file.
constexpr const char* kPythonSend = R"(
import smtplib, sys
from email.message import EmailMessage
host, port, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
with open(path, "rb") as f:
    data = f.read()
msg = EmailMessage()
msg["From"] = "Jan Novák <jan@example.cz>"
msg["To"] = "petr@example.cz"
msg["Subject"] = "Faktura č. 5"
msg.set_content("Dobrý den,\nv příloze posílám fakturu.\n\nS pozdravem\n")
msg.add_attachment(data, maintype="application", subtype="pdf", filename="faktura.pdf")
with smtplib.SMTP(host, port) as smtp:
    smtp.send_message(msg)
)";

// Peak resident memory in KiB of one process each, a send at rest first.
struct StreamedPeaks {
  long oursRestKiB = 0;
  long pythonRestKiB = 0;
  std::map<int, long> oursKiB, pythonKiB;  // by attachment size in MiB
  bool failed = false;
};

StreamedPeaks streamed;

struct Figures {
  double oursMs = 0;
  double pythonMs = 0;
  double peakMiB = 0;
};

std::map<int, Figures> figures;  // by attachment size in MiB
fs::path folder;

fs::path AttachmentPath(int mebibytes) {
  return folder / ("faktura-" + std::to_string(mebibytes) + ".pdf");
}

void WriteAttachment(int mebibytes) {
  std::ofstream out(AttachmentPath(mebibytes), std::ios::binary);
  std::string block(kMiB, '\0');
  std::uint64_t state = 0x9E3779B97F4A7C15ull * mebibytes;
  for (int m = 0; m < mebibytes; ++m) {
    for (std::size_t i = 0; i < block.size(); i += 8) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      for (int k = 0; k < 8; ++k) block[i + k] = static_cast<char>(state >> (8 * k + 3));
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
}

// The message as the direct route has it: root first, then the header in
// UTF-8, the text part and the file part.
std::unique_ptr<TMailMessage> StartMessage() {
  auto message = std::make_unique<TMailMessage>();
  message->NewMultipartPart("mixed");
  message->Header.From = RecodeText(" \"Jan Novák\" <jan@example.cz>"_cp, SystemCharset(), TCharset::UTF_8);
  message->Header.ToList = {"petr@example.cz"};
  message->Header.Subject = RecodeText("Faktura č. 5"_cp, SystemCharset(), TCharset::UTF_8);
  message->Header.CharsetCode = TCharset::UTF_8;
  return message;
}

void FinishMessage(TMailMessage& message, const fs::path& attachment) {
  TBodyPart& root = message.MessagePart;
  message.NewTextPart({"Dobrý den,\r\nv příloze posílám fakturu.\r\n\r\nS pozdravem"_cp}, &root);
  message.NewFilePart(attachment.string(), &root);
  message.BuildMessage();
  benchmark::DoNotOptimize(message.Lines.data());
}

// The root part waits for a fresh millisecond tick for its boundary (about
// 1 ms, whatever the attachment); that wait is left out of the time.
void BM_BuildMessage(benchmark::State& state) {
  const int mebibytes = static_cast<int>(state.range(0));
  double best = 1e30;
  for (auto _ : state) {
    auto message = StartMessage();
    const auto start = Clock::now();
    FinishMessage(*message, AttachmentPath(mebibytes));
    message.reset();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    best = std::min(best, seconds * 1000);
  }
  Figures& f = figures[mebibytes];
  f.oursMs = best;
  state.counters["python_ms"] = f.pythonMs;
  state.counters["ours_per_python"] = f.oursMs / f.pythonMs;
  state.counters["peak_per_attachment"] = f.peakMiB / mebibytes;
}
BENCHMARK(BM_BuildMessage)->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
  }
  return 0;
}

// Runs in a fresh process: how far the resident set grows over its size
// before the message is built (after a small warm-up build).
int MeasurePeak(const fs::path& attachment) {
  const fs::path small = attachment.parent_path() / "warm-up.pdf";
  std::ofstream(small) << "warm-up";
  FinishMessage(*StartMessage(), small);
  auto message = StartMessage();
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  const long before = StatusKiB("VmRSS:");
  FinishMessage(*message, attachment);
  std::printf("%ld\n", StatusKiB("VmHWM:") - before);
  return 0;
}

void MeasurePeaks(const char* self) {
  for (int mebibytes : kSizesMiB) {
    const ProcessResult child = RunProgram({self, kMeasurePeak, AttachmentPath(mebibytes).string()});
    figures[mebibytes].peakMiB = std::atof(child.output.c_str()) / 1024.0;
  }
}

void TimePython() {
  std::vector<std::string> arguments = {"/usr/bin/python3", "-c", kPythonBuild};
  for (int mebibytes : kSizesMiB) {
    const int runs = mebibytes >= 100 ? 2 : 5;
    arguments.push_back(AttachmentPath(mebibytes).string() + "=" + std::to_string(runs));
  }
  const ProcessResult python = RunProgram(arguments);
  if (python.exitCode != 0) std::fprintf(stderr, "Python failed: %s\n", python.errors.c_str());
  std::size_t at = 0;
  for (int mebibytes : kSizesMiB) {
    figures[mebibytes].pythonMs = std::atof(python.output.c_str() + at) * 1000;
    at = python.output.find('\n', at) + 1;
  }
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// Runs in a fresh process: the direct route's compose and send, the
// attachment streamed from its file.
int SendStreamed(const std::string& server, const std::string& attachment) {
  TMailMessage message;
  ComposeMessage(message, "\"Jan Novák\" <jan@example.cz>"_cp, "petr@example.cz", "Faktura č. 5"_cp,
                 "Dobrý den,\r\nv příloze posílám fakturu.\r\n\r\nS pozdravem"_cp, {attachment},
                 TAttachmentBodies::Streamed);
  TComposedMessage source(message);
  return DeliverMessage("jan@example.cz", "petr@example.cz", server, source, "", "") ? 0 : 1;
}

// The child's own peak resident set (its rusage, not the whole family's),
// in KiB; -1 when it failed.
long ChildPeakKiB(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

void MeasureStreamedPeaks(const std::string& self, const bench::SmtpSink& sink) {
  const fs::path rest = folder / "at-rest.pdf";
  std::ofstream(rest, std::ios::binary) << std::string(1024, 'r');
  const std::string port = std::to_string(sink.port());
  const auto ours = [&](const fs::path& file) { return ChildPeakKiB({self, kSendStreamed, sink.server(), file}); };
  const auto python = [&](const fs::path& file) {
    return ChildPeakKiB({"/usr/bin/python3", "-c", kPythonSend, "127.0.0.1", port, file});
  };
  streamed.oursRestKiB = ours(rest);
  streamed.pythonRestKiB = python(rest);
  for (int mebibytes : kStreamedMiB) {
    streamed.oursKiB[mebibytes] = ours(AttachmentPath(mebibytes));
    streamed.pythonKiB[mebibytes] = python(AttachmentPath(mebibytes));
  }
  streamed.failed = streamed.oursRestKiB < 0 || streamed.pythonRestKiB < 0;
  for (int mebibytes : kStreamedMiB) {
    streamed.failed = streamed.failed || streamed.oursKiB[mebibytes] < 0 || streamed.pythonKiB[mebibytes] < 0;
  }
}

void PrintStreamedSummary() {
  const auto mib = [](long kib) { return static_cast<double>(kib) / 1024.0; };
  std::printf("\nsent streamed   ours peak MiB  above rest  python peak MiB  above rest  ours/python above rest\n");
  std::printf("%-15s %14.1f %11s %16.1f %11s\n", "1 KiB (rest)", mib(streamed.oursRestKiB), "",
              mib(streamed.pythonRestKiB), "");
  bool lean = !streamed.failed;
  for (int mebibytes : kStreamedMiB) {
    const long ours = streamed.oursKiB[mebibytes] - streamed.oursRestKiB;
    const long python = streamed.pythonKiB[mebibytes] - streamed.pythonRestKiB;
    std::printf("%6d MiB %20.1f %11.1f %16.1f %11.1f %23.3f\n", mebibytes, mib(streamed.oursKiB[mebibytes]),
                mib(ours), mib(streamed.pythonKiB[mebibytes]), mib(python),
                python > 0 ? static_cast<double>(ours) / static_cast<double>(python) : 0.0);
    if (mebibytes == kStreamedMiB.back()) lean = lean && mib(ours) <= kStreamedGoalMiB;
  }
  std::printf("a streamed %d MiB attachment at most %ld MiB above rest: %s%s\n", kStreamedMiB.back(),
              kStreamedGoalMiB, Verdict(lean), streamed.failed ? " (a send FAILED)" : "");
}

void PrintSummary() {
  std::printf("\nattachment   ours ms  python ms  ours/python  ours ms/MiB  peak MiB  peak/attachment\n");
  for (const auto& [mebibytes, f] : figures) {
    std::printf("%6d MiB %9.1f %10.1f %12.3f %12.2f %9.1f %16.2f\n", mebibytes, f.oursMs,
                f.pythonMs, f.oursMs / f.pythonMs, f.oursMs / mebibytes, f.peakMiB,
                f.peakMiB / mebibytes);
  }
  bool fast = true, lean = true;
  for (const auto& [mebibytes, f] : figures) {
    fast = fast && f.oursMs * 4 <= f.pythonMs;
    lean = lean && f.peakMiB <= 3.0 * mebibytes;
  }
  const double perMiB1 = figures[1].oursMs, perMiB100 = figures[100].oursMs / 100;
  const double drift = std::abs(perMiB100 - perMiB1) / perMiB1;
  std::printf("time at most a quarter of Python's: %s\n", Verdict(fast));
  std::printf("cost per MiB at 100 MiB vs 1 MiB: %+.0f %% (within 25 %%: %s)\n",
              100 * (perMiB100 - perMiB1) / perMiB1, Verdict(drift <= 0.25));
  std::printf("peak memory at most 3 x attachment: %s\n", Verdict(lean));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kMeasurePeak) return MeasurePeak(argv[2]);
  if (argc == 4 && std::string(argv[1]) == kSendStreamed) return SendStreamed(argv[2], argv[3]);
  char pattern[] = "/tmp/pelmo-bench-mime-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  folder = pattern;
  for (int mebibytes : kSizesMiB) WriteAttachment(mebibytes);
  for (int mebibytes : kStreamedMiB) {
    if (!fs::exists(AttachmentPath(mebibytes))) WriteAttachment(mebibytes);
  }
  MeasurePeaks("/proc/self/exe");
  {
    bench::SmtpSink sink;
    if (sink.running()) {
      MeasureStreamedPeaks(fs::read_symlink("/proc/self/exe"), sink);
    } else {
      std::fprintf(stderr, "smtp-sink did not start (is postfix installed?)\n");
      streamed.failed = true;
    }
  }
  TimePython();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  PrintStreamedSummary();
  fs::remove_all(folder);
  return 0;
}
