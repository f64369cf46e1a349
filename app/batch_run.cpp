// Run 3: a group without attachments, sent in batches of addresses, one SMTP
// transaction each, straight to the SMTP server of the settings whatever the
// delivery route. Only a refused batch is tried again, address by address.
#include <ctime>

#include "app/FormMail.h"
#include "app/batch_message.h"
#include "app/batch_plan.h"
#include "delivery/U_mail.h"
#include "net/server_text.h"
#include "net/smtp_delivery.h"
#include "net/text_codec.h"
#include "platform/cp_text.h"
#include "platform/window_system.h"
#include "settings/settings_values.h"

namespace pelmo {

using namespace main_window;

namespace {

struct Login {
  std::string userName;
  std::string password;
};

Login BatchLogin() {
  if (!ReadSetting(kAuthentication)) return {};
  return {TheSettings().accountName, TheSettings().password};
}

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

// What every delivery of one run 3 shares, and its counts.
struct TMorvMail::BatchRun {
  std::string senderAddress;
  std::string senderName;
  std::string subject;
  std::string server;
  Lines messageLines;
  Login login;
  int sent = 0;
  int notSent = 0;
  bool stopped = false;  // while waiting to try again or for the pace
};

bool TMorvMail::DeliverInRun(const BatchRun& run, const std::string& recipient, const std::string& further) {
  return DeliverWithUtf8Headers(run.senderAddress, run.senderName, recipient, further, run.subject, run.server,
                                run.messageLines, run.login.userName, run.login.password);
}

void TMorvMail::RunBatches() {
  if (!BeginRun()) return;
  BusyCursor busy;
  const auto start = clock_();
  const Settings& settings = TheSettings();
  BatchRun run{settings.senderAddress, settings.senderName, Subject(), SmtpServerText(settings.smtpHost, settings.port),
               SplitLines(MessageText()), {}};
  const Lines entries = UnsentEntries(job_.recipients);
  gauge_ = {0, static_cast<int>(entries.size())};
  Control(kGauge1).visible = true;
  Repaint(kGauge1);
  Control(kLabelProblem).caption.clear();
  Control(kLabelDel).visible = true;
  StartFailedList();
  run.login = BatchLogin();

  const BatchPlan plan = PlanBatches(entries);
  ObserveStart(plan.toServe + static_cast<int>(plan.badAddresses.size()));
  for (const auto& address : plan.badAddresses) {
    ++run.notSent;
    RecordFailed(address, FailReason::BadAddress);
    NotServed(address, "", std::string(kNoAtSign));
  }
  for (const auto& batch : plan.batches) {
    gauge_.position = run.sent + run.notSent;
    Repaint(kGauge1);
    if (DeleteStopsRun(run.sent)) break;
    DeliverBatch(batch, run);
    ShowCounts(run.sent, run.notSent);
    Repaint(kLabelOdeslano);
    ShowTimes(start, plan.toServe, run.sent + run.notSent);
    RepaintWindow();
    if (run.stopped) break;
  }
  EndRun();
  Control(kGauge1).visible = false;
  Control(kLabelDel).visible = false;
  Control(kLabelProblem).caption.clear();
  Control(kSbError).visible = run.notSent > 0;
  if (run.notSent > 0) {
    Screen().ShowMessage(BatchSummary(run.subject, run.sent, run.notSent, job_.recipients), "Odeslání e-mailu"_cp,
                         MsgButtons::Ok, MsgIcon::None);
  }
}

// One transaction for the whole batch; the first address goes first, the
// others after it.
void TMorvMail::DeliverBatch(const std::string& batch, BatchRun& run) {
  job_.currentAddress = SplitBefore(batch, ",");
  job_.remainingAddresses = SplitAfter(batch, ",");
  const std::vector<std::string> further = AddressesOf(job_.remainingAddresses);
  const int n = static_cast<int>(further.size());
  run.sent += 1 + n;
  Control(kLabelProblem).caption =
      "Odeslání na:  "_cp + (n > 0 ? further.back() + "  + " + std::to_string(n) + " mailů"_cp : job_.currentAddress);
  Repaint(kLabelProblem);
  const Served served = DeliverToAll(AddressesOf(batch), [&] {
    return DeliverInRun(run, job_.currentAddress, job_.remainingAddresses);
  });
  if (served == Served::Sent) return;
  run.sent -= 1 + n;
  run.stopped = served == Served::Stopped;
  if (!run.stopped) DeliverAddressByAddress(batch, run);
}

// A refused batch: each of its addresses gets exactly one attempt of its own.
void TMorvMail::DeliverAddressByAddress(const std::string& batch, BatchRun& run) {
  for (const auto& address : AddressesOf(batch)) {
    gauge_.position = run.sent + run.notSent;
    Control(kLabelProblem).caption = "Odeslání na:  "_cp + address;
    ShowCounts(run.sent, run.notSent);
    Repaint(kGauge1);
    Repaint(kLabelProblem);
    Repaint(kLabelOdeslano);
    const Served served = DeliverTo(address, "", [&] { return DeliverInRun(run, address, ""); });
    run.stopped = served == Served::Stopped;
    if (run.stopped) return;
    if (served == Served::Sent) {
      ++run.sent;
    } else {
      ++run.notSent;
      RecordFailed(address, FailReason::DeliveryFailed);
    }
  }
}

}  // namespace pelmo
