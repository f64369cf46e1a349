// Run 2: a recipient list with attachments, one message per recipient.
#include "app/FormMail.h"
#include "app/job_text.h"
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
  if (!BeginRun()) return;
  if (job_.recipients.empty()) job_.recipients = {Control(main_window::kLePrijemce).text};
  const std::string subject = Subject();
  const std::string body = MessageText();
  BusyCursor busy;
  const auto start = clock_();
  gauge_.position = 0;
  gauge_.maximum = static_cast<int>(job_.recipients.size());
  Control(main_window::kGauge1).visible = true;
  Repaint(main_window::kGauge1);
  Control(main_window::kLabelProblem).caption.clear();
  Control(main_window::kLabelDel).visible = true;

  int toServe = 0;
  for (std::size_t i = 0; i < job_.recipients.size(); ++i) {
    gauge_.position = static_cast<int>(i) + 1;
    Repaint(main_window::kGauge1);
    if (!job_.recipients[i].empty() && !IsSenderLine(job_.recipients[i])) ++toServe;
  }
  // A resumed run counts only those it still has to serve.
  const int left = toServe - static_cast<int>(job_.recipients.size() - UnsentEntries(job_.recipients).size());
  ObserveStart(left);
  gauge_.position = 0;
  gauge_.maximum = left;
  StartFailedList();

  int sent = 0;
  int notSent = 0;  // deliveries that failed and entries without "@"
  int failed = 0;   // deliveries that failed
  for (const std::string& entry : job_.recipients) {
    if (entry.empty() || IsSenderLine(entry)) continue;
    const std::string address = AddressOfEntry(entry);
    if (AlreadySent(address)) continue;
    if (!Holds(address, "@")) {
      ++notSent;
      RecordFailed(address, FailReason::BadAddress);
      NotServed(address, "", std::string(kNoAtSign));
      ++gauge_.position;
      continue;
    }
    if (DeleteStopsRun(sent)) break;
    ++gauge_.position;
    Repaint(main_window::kGauge1);
    Control(main_window::kLabelProblem).caption = "Odesláno na:  "_cp + address;
    Repaint(main_window::kLabelProblem);
    const Served served = DeliverTo(address, "", [&] {
      return SendMail(false, false, TheSettings().deliveryRoute, address, "", subject, body, job_.attachments);
    });
    if (served == Served::Stopped) break;
    if (served == Served::Sent) {
      ++sent;
    } else {
      ++notSent;
      ++failed;
      RecordFailed(address, FailReason::DeliveryFailed);
    }
    ShowCounts(sent, notSent);
    Repaint(main_window::kLabelOdeslano);
    ShowTimes(start, toServe, sent + notSent);
    RepaintWindow();
  }

  EndRun();
  const SummaryTexts summary = SummaryOfRoute(TheSettings().deliveryRoute, sent, failed);
  if (sent > 0) {
    Screen().ShowMessage(summary.success + "\r\r" + "Gratuluji...", "Všechno OK"_cp, MsgButtons::Ok,
                         MsgIcon::Information);
  }
  if (failed > 0) {
    Screen().ShowMessage(summary.failure + "\r\r" + "Je to špatné..."_cp, "Nedoručené maily"_cp,
                         MsgButtons::Ok, MsgIcon::Information);
  }
  Control(main_window::kSbError).visible = !job_.failedAddresses.empty();
}

}  // namespace pelmo
