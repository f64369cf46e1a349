// Run 2: a recipient list with attachments, one message per recipient.
#include "app/FormMail.h"
#include "app/job_text.h"
#include "app/run.h"
#include "delivery/U_mail.h"
#include "lists/group_list.h"
#include "platform/cp_text.h"
#include "platform/window_system.h"
#include "settings/settings_values.h"

namespace pelmo {
namespace {

struct SummaryTexts {
  std::string success;
  std::string failure;
};

SummaryTexts SummaryOfRoute(int route, int delivered, int failed) {
  if (route == kRouteDirect) {
    return {"E-Mail byl odeslán na "_cp + TMorvMail::AddressCountAccusative(delivered) + ".",
            "E-Mail nešel doručit na "_cp + TMorvMail::AddressCountAccusative(failed) + "."};
  }
  if (route == kRouteOutlookExpress) {
    return {"E-Mail byl přeposlán do Outlook Express"_cp, "E-Mail nešlo předat do Outlook Express"_cp};
  }
  return {"E-Mail byl přeposlán do Outlook"_cp, "E-Mail nešlo předat do Outlook"_cp};
}

}  // namespace

void TMorvMail::RunPerRecipient() {
  const std::unique_ptr<TRun> run = BeginRun();
  if (!run) return;
  if (job_.recipients.empty()) job_.recipients = {Control(main_window::kLePrijemce).text};
  const std::string subject = Subject();
  const std::string body = MessageText();
  BusyCursor busy;
  gauge_.position = 0;
  gauge_.maximum = static_cast<int>(job_.recipients.size());
  Control(main_window::kGauge1).visible = true;
  run->Repaint(main_window::kGauge1);
  Control(main_window::kLabelProblem).caption.clear();
  Control(main_window::kLabelDel).visible = true;

  int toServe = 0;
  for (std::size_t i = 0; i < job_.recipients.size(); ++i) {
    gauge_.position = static_cast<int>(i) + 1;
    run->Repaint(main_window::kGauge1);
    if (!job_.recipients[i].empty() && !IsSenderLine(job_.recipients[i])) ++toServe;
  }
  // A resumed run counts only those it still has to serve.
  const int left = toServe - static_cast<int>(job_.recipients.size() - run->UnsentEntries(job_.recipients).size());
  run->Started(left);
  gauge_.position = 0;
  gauge_.maximum = left;
  run->StartFailedList();

  // The address of an entry the sending pass delivers to; empty otherwise.
  const auto deliveredTo = [&](const std::string& entry) {
    if (entry.empty() || IsSenderLine(entry)) return std::string();
    std::string address = AddressOfEntry(entry);
    return run->AlreadySent(address) || !Holds(address, "@") ? std::string() : address;
  };
  for (std::size_t i = 0; i < job_.recipients.size(); ++i) {
    const std::string& entry = job_.recipients[i];
    if (entry.empty() || IsSenderLine(entry)) continue;
    const std::string address = AddressOfEntry(entry);
    if (run->AlreadySent(address)) continue;
    if (!Holds(address, "@")) {
      run->RecordFailed(address, FailReason::BadAddress);
      if (run->NotServed(address, "", std::string(kNoAtSign)) == Served::Stopped) break;
      ++gauge_.position;
      continue;
    }
    if (run->DeleteStopsRun()) break;
    ++gauge_.position;
    run->Repaint(main_window::kGauge1);
    run->ShowProblem("Odesláno na:  "_cp + address);
    std::optional<TRunMessage> next;
    for (std::size_t j = i + 1; j < job_.recipients.size() && !next; ++j) {
      const std::string following = deliveredTo(job_.recipients[j]);
      if (!following.empty()) next = TRunMessage{following, subject, body, job_.attachments};
    }
    const Served served = run->DeliverTo(address, "", [&] {
      return run->SendOne({address, subject, body, job_.attachments}, next ? &*next : nullptr);
    });
    if (served == Served::Stopped) break;
    if (served == Served::NotSent) run->RecordFailed(address, FailReason::DeliveryFailed);
    if (served == Served::Unknown) run->RecordFailed(address, FailReason::Uncertain);
    run->ShowCounts();
    run->Repaint(main_window::kLabelOdeslano);
    run->ShowTimes(toServe);
    run->RepaintWindow();
  }

  run->End();
  const SummaryTexts summary = SummaryOfRoute(TheSettings().deliveryRoute, run->Sent(), run->Failed());
  if (run->Sent() > 0) {
    Screen().ShowMessage(summary.success + "\r\r" + "Gratuluji...", "Všechno OK"_cp, MsgButtons::Ok,
                         MsgIcon::Information);
  }
  if (run->Failed() > 0) {
    Screen().ShowMessage(summary.failure + "\r\r" + "Je to špatné..."_cp, "Nedoručené maily"_cp,
                         MsgButtons::Ok, MsgIcon::Information);
  }
  Control(main_window::kSbError).visible = !job_.failedAddresses.empty();
}

}  // namespace pelmo
