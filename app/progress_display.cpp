// The progress display and the failed-address list that every run shares.
#include <cstdio>

#include "app/FormMail.h"
#include "lists/Form_Memo.h"
#include "platform/cp_text.h"
#include "platform/window_system.h"

namespace pelmo {

void TMorvMail::StartFailedList() {
  Control(main_window::kSbError).visible = false;
  job_.failedAddresses.clear();
  formMemo_.failedAddressesText().clear();
}

void TMorvMail::RecordFailed(const std::string& address, FailReason reason) {
  job_.failedAddresses.push_back(address);
  formMemo_.failedAddressesText() +=
      address + (reason == FailReason::BadAddress ? " <<< CHYBNÁ adresa"_cp : " <<< chyba spojení"_cp) +
      "\r\n";
}

void TMorvMail::ShowCounts(int sent, int notSent) {
  Control(main_window::kLabelOdeslano).caption =
      "Úspěšně odesláno: "_cp + std::to_string(sent) + ",  neodesláno: "_cp + std::to_string(notSent);
}

void TMorvMail::ShowTimes(std::chrono::steady_clock::time_point start, int toServe, int served) {
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(clock_() - start);
  const auto estimate = served < 1 ? std::chrono::seconds(0) : elapsed * toServe / served;
  Control(main_window::kLabelTime).caption = FormatRunTime(elapsed) + " / " + FormatRunTime(estimate);
}

std::string TMorvMail::FormatRunTime(std::chrono::seconds time) {
  const long long total = time.count() < 0 ? 0 : time.count();
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

// The list browser shows the failed view the runs have filled.
void TMorvMail::sbErrorClick() { formMemo_.ShowFailedAddresses(); }

bool TMorvMail::DeleteStopsRun(int sent) {
  if (!Screen().IsKeyDown(Key::Delete)) return false;
  const std::string question = "Došlo k přerušení odesílání e-mailů.\r\nZatím byla zpráva odeslána na "_cp +
                               AddressCountAccusative(sent) + ".\r\n\r\n" + "Mám přerušit zasílání ?"_cp;
  return Screen().ShowMessage(question, "Přerušit zasílání ?"_cp, MsgButtons::YesNoCancel,
                              MsgIcon::Exclamation) == MsgResult::Yes;
}

}  // namespace pelmo
