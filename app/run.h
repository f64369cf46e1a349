// One run over recipients (a PDF job, a list with attachments, a group in
// batches): its result file, the recipients a resumed job has already
// served, the retries and the pace, its counts, the progress it shows in the
// main window and the question whether to stop. The main window creates one
// for each press of the send button and lets it go when the run ends.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/delivery_policy.h"
#include "app/result_file.h"
#include "app/run_waits.h"
#include "delivery/run_mail.h"
#include "platform/control_table.h"
#include "platform/cp_text.h"
#include "platform/text_file.h"

namespace pelmo {

class RunObserver;
struct TGaugeState;

// Captions of the two questions before a run.
inline constexpr std::string_view kResumeCaption = "Pokračovat v odesílání ?"_cpv;
inline constexpr std::string_view kMissingFilesCaption = "Chybějící soubory"_cpv;

// Why a recipient was not tried, as its result line says.
inline constexpr std::string_view kNoAtSign = "no \"@\" in the address";
inline constexpr std::string_view kFileMissing = "file missing";

// How a delivery of a run ended. Unknown: the connection was lost after the
// message was handed over; it is recorded so and not sent again on its own.
// Stopped: the user stopped the run, or its record could not be written.
enum class Served { Sent, NotSent, Unknown, Stopped };

// Why an address of a run was not served, as its failed-view line says.
enum class FailReason { BadAddress, DeliveryFailed, Uncertain };

// An address a batch's transaction did not reach while it reached others,
// and the server's reply that refused it.
struct MissedAddress {
  std::string address;
  std::string reason;
};

// The parts of the main window a run shows its progress in.
struct RunDisplay {
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  ControlStates& controls;
  TGaugeState& gauge;
  Lines& failedAddresses;   // what the run could not serve
  std::string& failedView;  // the list browser's text of them
  Clock clock;
  RunWaits waits;
  RunObserver* observer = nullptr;
};

class TRun {
 public:
  using Clock = std::chrono::steady_clock;

  // jobResultFile: beside the handed-over job, or "" for a result file of
  // its own in the data directory. Takes the result file for this run
  // alone and asks whether to resume a job sent before. Nothing when the
  // user chose to send nothing, or a box said why the run cannot start.
  // resendUnknown: a resumed run sends again to those whose delivery is
  // recorded as unknown.
  static std::unique_ptr<TRun> Begin(const std::string& jobResultFile, RunDisplay display, bool resendUnknown);
  TRun(const TRun&) = delete;
  TRun& operator=(const TRun&) = delete;

  bool AlreadySent(const std::string& address, const std::string& file = {}) const;
  // The entries a resumed run still has to serve.
  Lines UnsentEntries(const Lines& entries) const;
  // toServe: the recipients this run will try.
  void Started(int toServe);
  // One recipient: waits for the pace, tries again while the failure may pass.
  Served DeliverTo(const std::string& address, const std::string& file, const std::function<bool()>& attempt);
  // Several recipients in one transaction; a refused batch's lines say that
  // its addresses are tried one by one next. The attempt names the addresses
  // a transaction that went did not reach; those are handed back in
  // `missed`, to be tried one by one too, and the others are served.
  using BatchAttempt = std::function<bool(std::vector<MissedAddress>& missed)>;
  Served DeliverToAll(const std::vector<std::string>& addresses, const BatchAttempt& attempt,
                      std::vector<MissedAddress>& missed);
  // One message of this run by the delivery route of the settings; the
  // direct route keeps one SMTP session for the whole run. next: the
  // message the run sends after this one, if it knows it; its commands go
  // ahead unless the pace holds it back.
  bool SendOne(const TRunMessage& message, const TRunMessage* next = nullptr);
  // Message lines made elsewhere, over SMTP in the run's session.
  TTransactionOutcome SendLines(const TRunLines& message, const TRunLines* next = nullptr);
  // A recipient not tried at all: NotSent, or Stopped when its line could
  // not be written.
  Served NotServed(const std::string& address, const std::string& file, const std::string& reason);
  void End();

  int Sent() const { return sent_; }
  // Deliveries that failed, and recipients not tried.
  int NotSent() const { return failed_ + notTried_; }
  int Failed() const { return failed_; }

  // Asked before each delivery: when the Delete key is down, the user says
  // whether the run ends here.
  bool DeleteStopsRun();
  // The progress display.
  void StartFailedList();  // empties the failed list and its view, hides sbError
  void RecordFailed(const std::string& address, FailReason reason);
  void ShowCounts();
  void ShowTimes(int toServe);
  void ShowProblem(const std::string& text);  // LabelProblem, repainted
  TGaugeState& Gauge() { return display_.gauge; }
  ControlState& Control(const ControlSpec& control);
  void Repaint(const ControlSpec& control);
  void RepaintWindow();

 private:
  TRun(std::unique_ptr<TResultFile> file, std::set<std::string> served, RunDisplay display);
  static void Refuse(const std::string& text, const RunDisplay& display);
  // False when a line could not be written: the run then stops at once.
  bool Record(const std::vector<std::string>& addresses, Outcome outcome, const std::string& reason,
              const std::string& file);
  // The lines of one transaction, written and synced together.
  bool Record(const std::vector<TResultLine>& lines);
  Served Deliver(const std::vector<std::string>& addresses, const std::string& file, const BatchAttempt& attempt,
                 bool batch, std::vector<MissedAddress>& missed);
  // A batch that reached some of its addresses: those are served, the
  // others recorded as missed.
  Served SettleInPart(const std::vector<std::string>& addresses, const std::vector<MissedAddress>& missed,
                      const std::string& reply);
  static TryResult TryOnce(const std::function<bool()>& attempt);
  // The last try: counted, recorded (after the transaction's lines given)
  // and reported.
  Served Settle(const std::vector<std::string>& addresses, Outcome outcome, const std::string& reply,
                const std::string& file, std::vector<TResultLine> lines = {});
  void ReportServed(const std::string& address, Outcome outcome, const std::string& reason);
  // False when the user stopped the run while it waited. A wait longer than
  // a server keeps an idle session ends the run's session first.
  bool WaitFor(Clock::duration wait, const std::string& what);
  // Whether the next delivery may start at once, as far as the pace goes.
  bool PaceLetsNextGo() const;

  RunDisplay display_;
  std::unique_ptr<TResultFile> file_;
  TRunMail mail_;
  std::set<std::string> alreadySent_;  // RecipientKey of each
  TRetryPolicy retry_;
  TPace pace_;
  Clock::time_point start_;
  int sent_ = 0;
  int failed_ = 0;
  int notTried_ = 0;
};

// "h:mm:ss".
std::string FormatRunTime(std::chrono::seconds time);

}  // namespace pelmo
