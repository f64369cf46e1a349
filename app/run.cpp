#include "app/run.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/FormMail.h"
#include "app/job_text.h"
#include "app/run_observer.h"
#include "delivery/U_mail.h"
#include "lists/group_list.h"
#include "lists/list_files.h"
#include "platform/cp_text.h"
#include "platform/file_system.h"
#include "platform/program_folder.h"
#include "platform/window_system.h"
#include "settings/settings_values.h"

namespace pelmo {

using namespace main_window;
namespace {

constexpr auto kWaitStep = std::chrono::milliseconds(200);
// Well within the idle time a server grants a session between commands.
constexpr auto kLongestIdleSession = std::chrono::seconds(30);

std::chrono::seconds WholeSecondsLeft(TRun::Clock::duration left) {
  return std::chrono::ceil<std::chrono::seconds>(left);
}

// The line of an address of a batch that is tried again on its own.
constexpr std::string_view kTriedAlone = " (each address is tried alone)";

constexpr std::string_view kRecordCaption = "Záznam o odesílání"_cpv;

std::string ResumeQuestion(const std::string& path, const RecordedRecipients& recorded, bool resendUnknown) {
  std::string text = "Tato úloha už byla odesílána.\r\nPodle záznamu \""_cp + path +
                     "\" byla zpráva odeslána na "_cp +
                     TMorvMail::AddressCountAccusative(static_cast<int>(recorded.sent.size())) + ".\r\n";
  if (!recorded.unknown.empty() && !resendUnknown) {
    text += "U "_cp + std::to_string(recorded.unknown.size()) +
            " z nich se spojení přerušilo po předání zprávy; těm se znovu neposílá.\r\n"_cp;
  }
  return text + "\r\n" + "Poslat jen těm, kterým zatím odeslána nebyla (stisk Ano)\r\n"_cp +
         "Poslat znovu všem (stisk Ne)\r\n"_cp + "Neposílat nic (stisk Storno)"_cp;
}

std::string CannotKeepRecord(const std::string& path, const std::string& why) {
  return "Záznam o odesílání nelze vést v souboru \""_cp + path + "\" (" + why + ").\r\n" +
         "Nic nebylo odesláno."_cp;
}

std::string Busy(const std::string& path) {
  return "Tato úloha se právě odesílá jinde (záznam \""_cp + path + "\" drží jiné spuštění programu).\r\n"_cp +
         "Nic nebylo odesláno."_cp;
}

std::string CannotRead(const std::string& path, const std::string& why) {
  return "Záznam \""_cp + path + "\" o dřívějším odesílání nelze přečíst ("_cp + why + ").\r\n" +
         "Nevím, komu už zpráva odešla, a proto nic neposílám."_cp;
}

std::string RecordLost(const std::string& path, const std::string& address, const std::string& why) {
  return "Výsledek odeslání na adresu \""_cp + address + "\" nelze zapsat do záznamu \""_cp + path + "\" (" +
         why + ").\r\n" + "Odesílání bylo přerušeno. Tato adresa v záznamu chybí."_cp;
}

std::string FailedViewSuffix(FailReason reason) {
  switch (reason) {
    case FailReason::BadAddress:
      return " <<< CHYBNÁ adresa"_cp;
    case FailReason::Uncertain:
      return " <<< nejisté, zda zpráva došla"_cp;
    default:
      return " <<< chyba spojení"_cp;
  }
}

std::string WithoutSession(int route, bool delivered) {
  if (route == kRouteDirect) return "the message could not be put together";
  return delivered ? "handed to the mail program" : "the mail program refused the message";
}

}  // namespace

std::unique_ptr<TRun> TRun::Begin(const std::string& jobResultFile, RunDisplay display, bool resendUnknown) {
  // A run of its own needs no resuming.
  std::string path = jobResultFile;
  const bool before = !path.empty() && FileExists(path);
  if (path.empty()) {
    CreateDataDirectory();
    path = ResultFileOfRun(DataDirectory(), std::time(nullptr));
  }
  auto file = std::make_unique<TResultFile>(path);
  switch (file->Open()) {
    case TResultFile::Opening::Busy:
      Refuse(Busy(path), display);
      return nullptr;
    case TResultFile::Opening::Failed:
      Refuse(CannotKeepRecord(path, file->Why()), display);
      return nullptr;
    case TResultFile::Opening::Ready:
      break;
  }
  std::set<std::string> served;
  if (before) {
    std::string why;
    std::optional<RecordedRecipients> recorded = ReadRecipients(path, why);
    if (!recorded) {
      Refuse(CannotRead(path, why), display);
      return nullptr;
    }
    switch (Screen().ShowMessage(ResumeQuestion(path, *recorded, resendUnknown), std::string(kResumeCaption),
                                 MsgButtons::YesNoCancel, MsgIcon::Exclamation)) {
      case MsgResult::Yes:
        served = std::move(recorded->sent);
        if (!resendUnknown) served.merge(recorded->unknown);
        break;
      case MsgResult::No:
        break;
      default:
        return nullptr;
    }
  }
  return std::unique_ptr<TRun>(new TRun(std::move(file), std::move(served), std::move(display)));
}

void TRun::Refuse(const std::string& text, const RunDisplay& display) {
  Screen().ShowMessage(text, std::string(kRecordCaption), MsgButtons::Ok, MsgIcon::Exclamation);
  if (display.observer != nullptr) display.observer->RunRefused();
}

TRun::TRun(std::unique_ptr<TResultFile> file, std::set<std::string> served, RunDisplay display)
    : display_(std::move(display)),
      file_(std::move(file)),
      alreadySent_(std::move(served)),
      retry_(TheSettings().retryCount, std::chrono::seconds(TheSettings().retryPause)),
      pace_(TheSettings().maxPerHour),
      start_(display_.clock()) {}

bool TRun::AlreadySent(const std::string& address, const std::string& file) const {
  return alreadySent_.contains(RecipientKey(address, file));
}

Lines TRun::UnsentEntries(const Lines& entries) const {
  Lines unsent;
  std::copy_if(entries.begin(), entries.end(), std::back_inserter(unsent),
               [this](const std::string& entry) { return !AlreadySent(AddressOfEntry(entry)); });
  return unsent;
}

void TRun::Started(int toServe) {
  if (display_.observer != nullptr) display_.observer->RunStarted(toServe, file_->Path());
}

Served TRun::DeliverTo(const std::string& address, const std::string& file, const std::function<bool()>& attempt) {
  if (!Holds(address, "@")) return NotServed(address, file, std::string(kNoAtSign));
  std::vector<MissedAddress> none;
  return Deliver({address}, file, [&](std::vector<MissedAddress>&) { return attempt(); }, false, none);
}

Served TRun::DeliverToAll(const std::vector<std::string>& addresses, const BatchAttempt& attempt,
                          std::vector<MissedAddress>& missed) {
  return Deliver(addresses, {}, attempt, true, missed);
}

// Every try gets its lines, a batch's for each of its addresses.
Served TRun::Deliver(const std::vector<std::string>& addresses, const std::string& file, const BatchAttempt& attempt,
                     bool batch, std::vector<MissedAddress>& missed) {
  const std::string& first = addresses.front();
  const auto wait = pace_.WaitAt(display_.waits.now());
  if (wait > Clock::duration::zero() && !WaitFor(wait, "Čekám, aby nebyl překročen počet e-mailů za hodinu: "_cp)) {
    return Served::Stopped;
  }
  pace_.Started(display_.waits.now(), static_cast<int>(addresses.size()));
  if (display_.observer != nullptr) display_.observer->Serving(first);
  for (int tries = 1;; ++tries) {
    missed.clear();
    const TryResult result = TryOnce([&] { return attempt(missed); });
    if (result.delivered && !missed.empty()) return SettleInPart(addresses, missed, result.reply);
    const Outcome outcome = result.delivered ? Outcome::Sent : result.uncertain ? Outcome::Unknown : Outcome::Failed;
    if (!retry_.TryAgain(result, tries)) {
      if (!batch || outcome != Outcome::Failed) return Settle(addresses, outcome, result.reply, file);
      // A refused batch is tried address by address next.
      return Record(addresses, outcome, result.reply + std::string(kTriedAlone), file) ? Served::NotSent
                                                                                             : Served::Stopped;
    }
    if (!Record(addresses, outcome, result.reply + " (will try again)", file)) return Served::Stopped;
    if (!WaitFor(retry_.Pause(), "Opakuji odeslání na "_cp + first + ": ")) {
      if (!batch) {
        ++failed_;
        ReportServed(first, outcome, result.reply);
      }
      return Served::Stopped;
    }
  }
}

TryResult TRun::TryOnce(const std::function<bool()>& attempt) {
  SmtpOutcomeRecorder outcome;
  const bool delivered = attempt();
  return JudgeTry(delivered, outcome.Last(), WithoutSession(TheSettings().deliveryRoute, delivered));
}

Served TRun::Settle(const std::vector<std::string>& addresses, Outcome outcome, const std::string& reply,
                    const std::string& file, std::vector<TResultLine> lines) {
  (outcome == Outcome::Sent ? sent_ : failed_) += static_cast<int>(addresses.size());
  for (const std::string& address : addresses) lines.push_back({address, outcome, reply, file});
  const bool recorded = Record(lines);
  ReportServed(addresses.front(), outcome, reply);
  if (!recorded) return Served::Stopped;
  switch (outcome) {
    case Outcome::Sent:
      return Served::Sent;
    case Outcome::Unknown:
      return Served::Unknown;
    default:
      return Served::NotSent;
  }
}

Served TRun::SettleInPart(const std::vector<std::string>& addresses, const std::vector<MissedAddress>& missed,
                         const std::string& reply) {
  std::vector<std::string> reached;
  std::copy_if(addresses.begin(), addresses.end(), std::back_inserter(reached), [&](const std::string& address) {
    return std::none_of(missed.begin(), missed.end(), [&](const MissedAddress& m) { return m.address == address; });
  });
  // The transaction's lines go together: the missed ones with the others.
  std::vector<TResultLine> lines;
  for (const MissedAddress& m : missed) {
    lines.push_back({m.address, Outcome::Failed, m.reason + std::string(kTriedAlone), {}});
  }
  if (reached.empty()) return Record(lines) ? Served::NotSent : Served::Stopped;
  return Settle(reached, Outcome::Sent, reply, {}, std::move(lines));
}

bool TRun::Record(const std::vector<std::string>& addresses, Outcome outcome, const std::string& reason,
                  const std::string& file) {
  std::vector<TResultLine> lines;
  for (const std::string& address : addresses) lines.push_back({address, outcome, reason, file});
  return Record(lines);
}

// A transaction's lines that cannot be written all say so through the first.
bool TRun::Record(const std::vector<TResultLine>& lines) {
  if (lines.empty() || file_->Record(lines)) return true;
  const std::string& address = lines.front().address;
  Screen().ShowMessage(RecordLost(file_->Path(), address, file_->Why()), std::string(kRecordCaption),
                       MsgButtons::Ok, MsgIcon::Exclamation);
  if (display_.observer != nullptr) display_.observer->RecordLost(address);
  return false;
}

Served TRun::NotServed(const std::string& address, const std::string& file, const std::string& reason) {
  ++notTried_;
  if (!Record({address}, Outcome::Failed, reason, file)) return Served::Stopped;
  ReportServed(address, Outcome::Failed, reason);
  return Served::NotSent;
}

void TRun::ReportServed(const std::string& address, Outcome outcome, const std::string& reason) {
  if (display_.observer != nullptr) display_.observer->Served(address, outcome, reason, Sent(), NotSent());
}

bool TRun::PaceLetsNextGo() const { return pace_.WaitAt(display_.waits.now()) == Clock::duration::zero(); }

bool TRun::SendOne(const TRunMessage& message, const TRunMessage* next) {
  return mail_.Send(TheSettings().deliveryRoute, message, PaceLetsNextGo() ? next : nullptr);
}

TTransactionOutcome TRun::SendLines(const TRunLines& message, const TRunLines* next) {
  return mail_.SendLines(message, PaceLetsNextGo() ? next : nullptr);
}

void TRun::End() {
  mail_.Close();
  if (display_.observer != nullptr) display_.observer->RunEnded(Sent(), NotSent());
}

// Nothing sent ahead waits on the server with the run.
bool TRun::WaitFor(Clock::duration wait, const std::string& what) {
  if (wait > kLongestIdleSession) {
    mail_.Close();
  } else {
    mail_.Withdraw();
  }
  ControlState& problem = Control(kLabelProblem);
  const std::string shown = problem.caption;
  const auto until = display_.waits.now() + wait;
  bool stopped = false;
  for (auto now = display_.waits.now(); now < until && !stopped; now = display_.waits.now()) {
    const std::chrono::seconds left = WholeSecondsLeft(until - now);
    problem.caption = what + std::to_string(left.count()) + " s";
    Repaint(kLabelProblem);
    if (display_.observer != nullptr) display_.observer->Waiting(what, left);
    stopped = DeleteStopsRun();
    if (!stopped) display_.waits.sleep(std::min<Clock::duration>(kWaitStep, until - now));
  }
  problem.caption = shown;
  Repaint(kLabelProblem);
  return !stopped;
}

bool TRun::DeleteStopsRun() {
  if (!Screen().IsKeyDown(Key::Delete)) return false;
  // Nobody knows how long the question stays open.
  mail_.Withdraw();
  const std::string question = "Došlo k přerušení odesílání e-mailů.\r\nZatím byla zpráva odeslána na "_cp +
                               TMorvMail::AddressCountAccusative(sent_) + ".\r\n\r\n" + "Mám přerušit zasílání ?"_cp;
  return Screen().ShowMessage(question, "Přerušit zasílání ?"_cp, MsgButtons::YesNoCancel, MsgIcon::Exclamation) ==
         MsgResult::Yes;
}

void TRun::StartFailedList() {
  Control(kSbError).visible = false;
  display_.failedAddresses.clear();
  display_.failedView.clear();
}

void TRun::RecordFailed(const std::string& address, FailReason reason) {
  display_.failedAddresses.push_back(address);
  display_.failedView +=
      address + FailedViewSuffix(reason) + "\r\n";
}

void TRun::ShowCounts() {
  Control(kLabelOdeslano).caption =
      "Úspěšně odesláno: "_cp + std::to_string(Sent()) + ",  neodesláno: "_cp + std::to_string(NotSent());
}

void TRun::ShowTimes(int toServe) {
  const int served = Sent() + NotSent();
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(display_.clock() - start_);
  const auto estimate = served < 1 ? std::chrono::seconds(0) : elapsed * toServe / served;
  Control(kLabelTime).caption = FormatRunTime(elapsed) + " / " + FormatRunTime(estimate);
}

void TRun::ShowProblem(const std::string& text) {
  Control(kLabelProblem).caption = text;
  Repaint(kLabelProblem);
}

ControlState& TRun::Control(const ControlSpec& control) { return display_.controls[control]; }

void TRun::Repaint(const ControlSpec& control) {
  Screen().RepaintControl(std::string(kMainWindow), std::string(control.name));
}

void TRun::RepaintWindow() { Screen().RepaintWindow(std::string(kMainWindow)); }

std::string FormatRunTime(std::chrono::seconds time) {
  const long long total = time.count() < 0 ? 0 : time.count();
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

}  // namespace pelmo
