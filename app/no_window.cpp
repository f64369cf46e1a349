#include "app/no_window.h"

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/FormMail.h"
#include "app/run.h"
#include "app/stop_signals.h"
#include "app/terminal_progress.h"
#include "app/terminal_window_system.h"
#include "lists/Form_Memo.h"
#include "platform/command_line.h"
#include "platform/cp_text.h"
#include "platform/decimal_text.h"
#include "platform/file_system.h"
#include "platform/starting_console.h"
#include "platform/utf8_edge.h"
#include "settings/Form_Set.h"
#include "settings/settings_values.h"

namespace pelmo {
namespace {

constexpr std::string_view kNoWindow = "--no-window";

struct Options {
  bool yes = false;
  bool resume = false;
  bool restart = false;
  bool resendUnknown = false;
  std::optional<int> maxPerHour;
  std::vector<const char*> arguments;  // the program's name and ARGS
  std::string error;                   // a usage error, UTF-8
};

Options ReadOptions(int argc, const char* const* argv) {
  Options options;
  options.arguments.push_back(argc > 0 ? argv[0] : "pelmo");
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == kNoWindow) continue;
    if (argument == "--yes") {
      options.yes = true;
    } else if (argument == "--resume") {
      options.resume = true;
    } else if (argument == "--restart") {
      options.restart = true;
    } else if (argument == "--resend-unknown") {
      options.resendUnknown = true;
    } else if (argument == "--max-per-hour") {
      const std::optional<int> value = i + 1 < argc ? SignedDecimal(argv[i + 1]) : std::nullopt;
      if (value && *value >= 0) {
        options.maxPerHour = *value;
        ++i;
      } else {
        options.error = "--max-per-hour needs a whole number of 0 or more";
      }
    } else if (argument.starts_with("--")) {
      options.error = "unknown option " + std::string(argument);
    } else {
      options.arguments.push_back(argv[i]);
    }
  }
  if (options.resume && options.restart) options.error = "--resume and --restart exclude each other";
  if (options.resendUnknown && options.restart) options.error = "--resend-unknown and --restart exclude each other";
  // Sending again where the outcome is unknown is a way of resuming.
  options.resume = options.resume || options.resendUnknown;
  return options;
}

constexpr std::string_view kUsage =
    "usage: pelmo --no-window [--yes] [--resume|--resend-unknown|--restart] [--max-per-hour N] ARGS...\n";

// The answer of each question that can come up without a window.
TerminalWindowSystem::Answer AnswersOf(const Options& options) {
  return [&options](const std::string&, const std::string& caption, MsgButtons buttons) {
    if (caption == "Co vlastně chceš odeslat ?"_cp || caption == kMissingFilesCaption) {
      return options.yes ? MsgResult::Yes : MsgResult::No;
    }
    if (caption == kResumeCaption) {
      return options.resume ? MsgResult::Yes : options.restart ? MsgResult::No : MsgResult::Cancel;
    }
    // Only a Ctrl-C asks whether to stop.
    if (caption == "Přerušit zasílání ?"_cp) return MsgResult::Yes;
    return buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
  };
}

bool NothingToSend(TMorvMail& window) {
  const TSendJob& job = window.Job();
  if (job.mode == ModeNone) return true;
  if (job.mode == ModePdfJob || job.mode == ModeMailtoJob) return job.jobRecipientCount == 0;
  return window.Control(main_window::kLePrijemce).text.empty() && job.recipients.empty();
}

void Say(const std::string& utf8Text) {
  std::fputs(("pelmo: " + utf8Text + "\n").c_str(), stderr);
  std::fflush(stderr);
}

// A run stopped with Ctrl-C leaves recipients that were never tried. A
// delivery whose outcome is unknown may have been sent.
int ExitStatus(const TerminalProgress& progress) {
  if (!progress.LostRecord().empty()) return kExitSomeNotServed;
  if (progress.Sent() >= progress.ToServe()) return kExitAllServed;
  return progress.Sent() == 0 && progress.Unknown() == 0 ? kExitNothingSent : kExitSomeNotServed;
}

void PrintSummary(int sent, int notSent, const std::string& resultFile, const std::string& lostRecord = {}) {
  std::string line = "Úspěšně odesláno: "_cp + std::to_string(sent) + ",  neodesláno: "_cp + std::to_string(notSent);
  if (!resultFile.empty()) line += "  " + resultFile;
  if (!lostRecord.empty()) line += "\nVýsledek nezapsán do záznamu: "_cp + lostRecord;
  std::printf("%s\n", Cp1250ToUtf8(line).c_str());
  std::fflush(stdout);
}

int RunJob(const Options& options) {
  TerminalWindowSystem screen(stderr, AnswersOf(options));
  InstalledWindowSystem installed(screen);
  CatchStopSignals();
  TFormMemo formMemo(50, 50, main_window::kMainWindowClientWidth, main_window::kMainWindowClientHeight);
  TMorvMail window(ProgramArguments(static_cast<int>(options.arguments.size()), options.arguments.data()),
                   formMemo);
  window.FormCreate();
  TFormSet formSet;
  window.UseSettingsDialog(formSet);
  window.FormActivate();
  if (options.maxPerHour) TheSettings().maxPerHour = *options.maxPerHour;
  window.Job().resendUnknown = options.resendUnknown;

  if (NothingToSend(window)) {
    Say("nothing to send: neither a job nor a recipient");
    return kExitNothingSent;
  }
  const std::string resultFile = window.JobResultFile();
  if (!resultFile.empty() && FileExists(resultFile) && !options.resume && !options.restart) {
    Say("this job has been sent before (" + Cp1250ToUtf8(resultFile) +
        "): pass --resume to send only to the recipients not yet served, or --restart to send to everyone again");
    return kExitNothingSent;
  }
  TerminalProgress progress(stderr, ::isatty(::fileno(stderr)) != 0);
  window.ObserveRuns(&progress);
  const bool singleSent = window.PressSend();
  window.ObserveRuns(nullptr);
  window.FormDestroy();

  if (progress.Refused()) return kExitNothingSent;
  if (!progress.RunStartedAtAll()) {
    // The single send to one typed recipient is no run.
    PrintSummary(singleSent ? 1 : 0, 0, {});
    return singleSent ? kExitAllServed : kExitNothingSent;
  }
  PrintSummary(progress.Sent(), progress.NotSent(), progress.ResultFile(), progress.LostRecord());
  return ExitStatus(progress);
}

}  // namespace

bool WantsNoWindow(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == kNoWindow) return true;
  }
  return false;
}

int RunWithoutWindow(int argc, const char* const* argv) {
  UseStartingConsole();
  const Options options = ReadOptions(argc, argv);
  if (!options.error.empty()) {
    Say(options.error);
    std::fputs(std::string(kUsage).c_str(), stderr);
    return kExitNothingSent;
  }
  return RunJob(options);
}

}  // namespace pelmo
