// Run 3: a group without attachments, sent in batches of addresses, one SMTP
// transaction each in the run's session, straight to the SMTP server of the
// settings whatever the delivery route. Only a refused batch is tried again,
// address by address, and an address refused in a batch that reached others.
#include <ctime>
#include <optional>

#include "app/FormMail.h"
#include "app/batch_message.h"
#include "app/batch_plan.h"
#include "app/run.h"
#include "delivery/U_mail.h"
#include "net/smtp_delivery.h"
#include "net/text_codec.h"
#include "platform/cp_text.h"
#include "platform/window_system.h"
#include "settings/settings_values.h"

namespace pelmo {

using namespace main_window;

namespace {

// The non-empty addresses of a batch text, cut at commas outside quotes.
std::vector<std::string> AddressesOf(const std::string& batch) {
  std::vector<std::string> addresses;
  for (auto& address : SplitRecipients(batch)) {
    if (!address.empty()) addresses.push_back(std::move(address));
  }
  return addresses;
}

// Lone LF line breaks, as this box has always had them.
std::string BatchSummary(const std::string& subject, int sent, int notSent, const Lines& recipients) {
  std::string text = "Zpráva \""_cp + subject + "\"";
  if (sent > 0) {
    text += "\nbyla úspěšně odeslána na "_cp + TMorvMail::AddressCountAccusative(sent) + ".";
    if (notSent > 0) text += "\n" + TMorvMail::AddressCountNominative(notSent) + " tuto zprávu nepřijalo."_cp;
    return text;
  }
  text += " nešla odeslat.\n\nPravděpodobně nejste připojení k internetu, nebo je chyba v nastavení.\n\n"
          "V \"nastavení\" překontrolujte \"Odchozí pošta (SMTP)\" nebo\n"
          "\"Server odchozí pošty\", kde Server požaduje ověření."_cp;
  if (recipients.size() == 1 && recipients.front().find('@') == std::string::npos) {
    text += "\n\nV adrese příjemce \""_cp + recipients.front() + "\" je chyba.";
  }
  return text;
}

// What every message of one run 3 shares; the server, its login and
// encryption are the direct route's, read by the run's session.
struct BatchRun {
  std::string senderAddress;
  std::string senderName;
  std::string subject;
  Lines messageLines;
};

// The message of one transaction: its envelope and its lines.
TRunLines BatchLines(const BatchRun& batchRun, const std::string& recipient, const std::string& further) {
  return {BatchEnvelope(recipient, further),
          BatchMessageLines(batchRun.senderAddress, batchRun.senderName, recipient, further, batchRun.subject,
                            batchRun.messageLines, std::time(nullptr))};
}

// One transaction in the run's session; missed: the addresses it did not
// reach while it reached others. next: the batch that follows.
bool DeliverInRun(const BatchRun& batchRun, TRun& run, const std::string& recipient, const std::string& further,
                  const TRunLines* next, std::vector<MissedAddress>& missed) {
  const TRunLines message = BatchLines(batchRun, recipient, further);
  const TTransactionOutcome outcome = run.SendLines(message, next);
  if (!outcome.message.delivered) return false;
  const std::vector<std::string> addresses = SplitRecipients(message.recipients);
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    const SmtpOutcome& reached = outcome.recipients[i];
    if (!reached.delivered && !addresses[i].empty()) missed.push_back({addresses[i], reached.reply});
  }
  return true;
}

// A refused batch: each of its addresses gets exactly one attempt of its own.
Served DeliverAddressByAddress(const std::vector<std::string>& addresses, const BatchRun& batchRun, TRun& run) {
  for (const auto& address : addresses) {
    run.Gauge().position = run.Sent() + run.NotSent();
    run.Control(kLabelProblem).caption = "Odeslání na:  "_cp + address;
    run.ShowCounts();
    run.Repaint(kGauge1);
    run.Repaint(kLabelProblem);
    run.Repaint(kLabelOdeslano);
    const Served served = run.DeliverTo(address, "", [&] {
      std::vector<MissedAddress> none;
      return DeliverInRun(batchRun, run, address, "", nullptr, none);
    });
    if (served == Served::Stopped) return served;
    if (served == Served::NotSent) run.RecordFailed(address, FailReason::DeliveryFailed);
    if (served == Served::Unknown) run.RecordFailed(address, FailReason::Uncertain);
  }
  return Served::NotSent;
}

// One transaction for the whole batch; the first address goes first, the
// others after it. Only a refused batch is tried address by address: one
// whose outcome is unknown may have reached them all. Stopped when the run
// is to stop. nextBatch: the batch that follows, if any.
Served DeliverBatch(const std::string& batch, const std::string* nextBatch, const BatchRun& batchRun, TRun& run) {
  const std::string first = SplitBefore(batch, ",");
  const std::string others = SplitAfter(batch, ",");
  const std::vector<std::string> further = AddressesOf(others);
  const int n = static_cast<int>(further.size());
  run.ShowProblem("Odeslání na:  "_cp + (n > 0 ? further.back() + "  + " + std::to_string(n) + " mailů"_cp : first));
  const std::vector<std::string> addresses = AddressesOf(batch);
  std::vector<MissedAddress> missed;
  std::optional<TRunLines> next;
  if (nextBatch != nullptr) next = BatchLines(batchRun, SplitBefore(*nextBatch, ","), SplitAfter(*nextBatch, ","));
  const auto attempt = [&](std::vector<MissedAddress>& notReached) {
    return DeliverInRun(batchRun, run, first, others, next ? &*next : nullptr, notReached);
  };
  const Served served = run.DeliverToAll(addresses, attempt, missed);
  if (served == Served::Unknown) {
    for (const auto& address : addresses) run.RecordFailed(address, FailReason::Uncertain);
  }
  if (!missed.empty() && served != Served::Stopped) {
    std::vector<std::string> alone;
    for (const MissedAddress& m : missed) alone.push_back(m.address);
    return DeliverAddressByAddress(alone, batchRun, run);
  }
  if (served != Served::NotSent) return served;
  return DeliverAddressByAddress(addresses, batchRun, run);
}

}  // namespace

bool TMorvMail::DeliverWithUtf8Headers(const std::string& senderAddress, const std::string& senderName,
                                       const std::string& recipient, const std::string& furtherRecipients,
                                       const std::string& subject, const std::string& server,
                                       const Lines& bodyLines, const std::string& userName,
                                       const std::string& password) {
  const Lines lines = BatchMessageLines(senderAddress, senderName, recipient, furtherRecipients, subject, bodyLines,
                                        std::time(nullptr));
  // The direct route's server, port and secure-connection rules.
  return DeliverLines(senderAddress, BatchEnvelope(recipient, furtherRecipients), server, lines, userName, password,
                      StoredSecureConnection());
}

void TMorvMail::RunBatches() {
  const std::unique_ptr<TRun> run = BeginRun();
  if (!run) return;
  BusyCursor busy;
  const Settings& settings = TheSettings();
  const BatchRun batchRun{settings.senderAddress, settings.senderName, Subject(), SplitLines(MessageText())};
  const Lines entries = run->UnsentEntries(job_.recipients);
  gauge_ = {0, static_cast<int>(entries.size())};
  Control(kGauge1).visible = true;
  run->Repaint(kGauge1);
  Control(kLabelProblem).caption.clear();
  Control(kLabelDel).visible = true;
  run->StartFailedList();

  const BatchPlan plan = PlanBatches(entries);
  run->Started(plan.toServe + static_cast<int>(plan.badAddresses.size()));
  bool stopped = false;
  for (const auto& address : plan.badAddresses) {
    run->RecordFailed(address, FailReason::BadAddress);
    stopped = run->NotServed(address, "", std::string(kNoAtSign)) == Served::Stopped;
    if (stopped) break;
  }
  for (std::size_t i = 0; i < plan.batches.size(); ++i) {
    if (stopped) break;
    gauge_.position = run->Sent() + run->NotSent();
    run->Repaint(kGauge1);
    if (run->DeleteStopsRun()) break;
    const std::string* nextBatch = i + 1 < plan.batches.size() ? &plan.batches[i + 1] : nullptr;
    const Served served = DeliverBatch(plan.batches[i], nextBatch, batchRun, *run);
    run->ShowCounts();
    run->Repaint(kLabelOdeslano);
    run->ShowTimes(plan.toServe);
    run->RepaintWindow();
    stopped = served == Served::Stopped;
  }
  run->End();
  Control(kGauge1).visible = false;
  Control(kLabelDel).visible = false;
  Control(kLabelProblem).caption.clear();
  Control(kSbError).visible = run->NotSent() > 0;
  if (run->NotSent() > 0) {
    Screen().ShowMessage(BatchSummary(batchRun.subject, run->Sent(), run->NotSent(), job_.recipients),
                         "Odeslání e-mailu"_cp, MsgButtons::Ok, MsgIcon::None);
  }
}

}  // namespace pelmo
