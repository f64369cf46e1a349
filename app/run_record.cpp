// The runs' result file, resuming a job, retries of failures that may pass,
// the pace of the deliveries, and the look at a PDF job's files before run 1.
#include "app/run_record.h"

#include <algorithm>
#include <thread>

#include "app/FormMail.h"
#include "app/job_text.h"
#include "app/pdf_job_line.h"
#include "app/run_observer.h"
#include "delivery/U_mail.h"
#include "lists/group_list.h"
#include "lists/list_files.h"
#include "platform/cp1250_case.h"
#include "platform/cp_text.h"
#include "platform/file_system.h"
#include "platform/program_folder.h"
#include "platform/window_system.h"
#include "settings/settings_values.h"

namespace pelmo {

using namespace main_window;
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr std::size_t kMissingFilesListed = 20;
constexpr auto kWaitStep = std::chrono::milliseconds(200);

std::chrono::seconds WholeSecondsLeft(SteadyClock::duration left) {
  return std::chrono::ceil<std::chrono::seconds>(left);
}

std::string ResumeQuestion(const std::string& path, std::size_t served) {
  return "Tato úloha už byla odesílána.\r\nPodle záznamu \""_cp + path + "\" byla zpráva odeslána na "_cp +
         TMorvMail::AddressCountAccusative(static_cast<int>(served)) + ".\r\n\r\n" +
         "Poslat jen těm, kterým zatím odeslána nebyla (stisk Ano)\r\n"_cp +
         "Poslat znovu všem (stisk Ne)\r\n"_cp + "Neposílat nic (stisk Storno)"_cp;
}

std::string MissingFilesQuestion(const std::vector<std::string>& missing) {
  std::string text = "Tyto soubory úlohy nebyly nalezeny:\r\n"_cp;
  for (std::size_t i = 0; i < missing.size() && i < kMissingFilesListed; ++i) text += missing[i] + "\r\n";
  if (missing.size() > kMissingFilesListed) {
    text += "(a dalších: "_cp + std::to_string(missing.size() - kMissingFilesListed) + ")\r\n";
  }
  return text + "\r\nOdeslat ostatní soubory (stisk Ano)\r\n"_cp + "Neodeslat nic (stisk Ne)"_cp;
}

std::string WithoutSession(int route, bool delivered) {
  if (route == kRouteDirect) return "the message could not be put together";
  return delivered ? "handed to the mail program" : "the mail program refused the message";
}

}  // namespace

std::string TMorvMail::JobResultFile() const {
  const std::string marker = AnsiLowerCase(Argument(2));
  if (marker != "<pdftomail>" && marker != "<mailto>") return {};
  return ResultFileOfJob(AttachmentPath(Argument(1)));
}

bool TMorvMail::BeginRun() {
  record_.reset();
  std::string path = JobResultFile();
  std::set<std::string> served;
  if (path.empty()) {
    CreateDataDirectory();
    path = ResultFileOfRun(DataDirectory(), std::time(nullptr));
  } else if (FileExists(path)) {
    std::set<std::string> recorded = SentRecipients(path);
    switch (Screen().ShowMessage(ResumeQuestion(path, recorded.size()), std::string(kResumeCaption), MsgButtons::YesNoCancel,
                                 MsgIcon::Exclamation)) {
      case MsgResult::Yes:
        served = std::move(recorded);
        break;
      case MsgResult::No:
        break;
      default:
        return false;
    }
  }
  const Settings& settings = TheSettings();
  record_ = std::make_unique<TRunRecord>(path, std::move(served),
                                         TRetryPolicy(settings.retryCount, std::chrono::seconds(settings.retryPause)),
                                         TPace(settings.maxPerHour));
  return true;
}

void TMorvMail::ObserveStart(int toServe) {
  if (observer_ != nullptr) observer_->RunStarted(toServe, record_->file.Path());
}

bool TMorvMail::AlreadySent(const std::string& address, const std::string& file) const {
  return record_ != nullptr && record_->alreadySent.contains(RecipientKey(address, file));
}

Lines TMorvMail::UnsentEntries(const Lines& entries) const {
  Lines unsent;
  std::copy_if(entries.begin(), entries.end(), std::back_inserter(unsent),
               [this](const std::string& entry) { return !AlreadySent(AddressOfEntry(entry)); });
  return unsent;
}

Served TMorvMail::DeliverTo(const std::string& address, const std::string& file,
                            const std::function<bool()>& attempt) {
  if (!Holds(address, "@")) {
    NotServed(address, file, std::string(kNoAtSign));
    return Served::NotSent;
  }
  return Deliver({address}, file, attempt, false);
}

Served TMorvMail::DeliverToAll(const std::vector<std::string>& addresses, const std::function<bool()>& attempt) {
  return Deliver(addresses, {}, attempt, true);
}

Served TMorvMail::Deliver(const std::vector<std::string>& addresses, const std::string& file,
                          const std::function<bool()>& attempt, bool batch) {
  TRunRecord& run = *record_;
  const std::string& first = addresses.front();
  const auto wait = run.pace.WaitAt(SteadyClock::now());
  if (wait > SteadyClock::duration::zero() &&
      !WaitFor(wait, "Čekám, aby nebyl překročen počet e-mailů za hodinu: "_cp)) {
    return Served::Stopped;
  }
  run.pace.Started(SteadyClock::now(), static_cast<int>(addresses.size()));
  if (observer_ != nullptr) observer_->Serving(first);
  for (int tries = 1;; ++tries) {
    TryResult result;
    {
      SmtpOutcomeRecorder outcome;
      const bool delivered = attempt();
      result = JudgeTry(delivered, outcome.Last(), WithoutSession(TheSettings().deliveryRoute, delivered));
    }
    const bool again = run.retry.TryAgain(result, tries);
    if (result.delivered || !batch) {
      const std::string reason = again ? result.reply + " (will try again)" : result.reply;
      for (const std::string& address : addresses) run.file.Record(address, result.delivered, reason, file);
    }
    if (result.delivered) {
      run.sent += static_cast<int>(addresses.size());
      if (observer_ != nullptr) observer_->Served(first, true, result.reply, run.sent, run.notSent);
      return Served::Sent;
    }
    if (!again || !WaitFor(run.retry.Pause(), "Opakuji odeslání na "_cp + first + ": ")) {
      if (!batch) {
        ++run.notSent;
        if (observer_ != nullptr) observer_->Served(first, false, result.reply, run.sent, run.notSent);
      }
      return again ? Served::Stopped : Served::NotSent;
    }
  }
}

void TMorvMail::NotServed(const std::string& address, const std::string& file, const std::string& reason) {
  TRunRecord& run = *record_;
  run.file.Record(address, false, reason, file);
  ++run.notSent;
  if (observer_ != nullptr) observer_->Served(address, false, reason, run.sent, run.notSent);
}

void TMorvMail::EndRun() {
  if (observer_ != nullptr && record_ != nullptr) observer_->RunEnded(record_->sent, record_->notSent);
}

bool TMorvMail::WaitFor(SteadyClock::duration wait, const std::string& what) {
  ControlState& problem = Control(kLabelProblem);
  const std::string shown = problem.caption;
  const auto until = SteadyClock::now() + wait;
  bool stopped = false;
  for (auto now = SteadyClock::now(); now < until && !stopped; now = SteadyClock::now()) {
    const std::chrono::seconds left = WholeSecondsLeft(until - now);
    problem.caption = what + std::to_string(left.count()) + " s";
    Repaint(kLabelProblem);
    if (observer_ != nullptr) observer_->Waiting(what, left);
    stopped = DeleteStopsRun(record_->sent);
    if (!stopped) std::this_thread::sleep_for(std::min<SteadyClock::duration>(kWaitStep, until - now));
  }
  problem.caption = shown;
  Repaint(kLabelProblem);
  return !stopped;
}

bool TMorvMail::CheckPdfFiles(const std::string& folder, std::set<std::string>& missing) {
  std::vector<std::string> listed;
  for (const auto& line : PdfJobRecipients(job_.jobLines)) {
    if (!line || !line->refusal.empty()) continue;
    const std::string& fileName = line->fileName;
    if (AlreadySent(line->recipient, fileName) || missing.contains(fileName)) continue;
    const std::string path = AttachmentPath(folder + fileName);
    if (FileExists(path)) continue;
    missing.insert(fileName);
    listed.push_back(path);
  }
  if (listed.empty()) return true;
  return Screen().ShowMessage(MissingFilesQuestion(listed), std::string(kMissingFilesCaption), MsgButtons::YesNoCancel,
                              MsgIcon::Exclamation) == MsgResult::Yes;
}

}  // namespace pelmo
