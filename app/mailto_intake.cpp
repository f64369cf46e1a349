// A mailto: URL from the desktop: the message a link asks for, shown as if
// typed, its addresses as a chosen recipient or a list of recipients.
#include "app/FormMail.h"
#include "lists/Form_Memo.h"
#include "platform/mailto_url_reader.h"

namespace pelmo {

using namespace main_window;

void TMorvMail::TakeMailtoUrl() {
  // Only a plain start: files or a job handed over are not a link's message.
  if (job_.mode != ModeTyped || arguments_.size() != 1 || !arguments_.front()) return;
  const std::optional<MailtoRequest> request = ReadMailtoUrl(*arguments_.front());
  if (!request) return;
  Control(kLePredmet).text = request->subject;
  Control(kMemoZprava).text = request->body;
  memoZpravaChange();
  if (request->recipients.empty()) return;
  // As a group chosen in the menu: the list browser shows the addresses,
  // the runs serve them.
  job_.recipients = request->recipients;
  job_.jobLines = request->recipients;
  formMemo_.recipientsText().clear();
  for (const std::string& address : request->recipients) formMemo_.recipientsText() += address + "\r\n";
  job_.currentAddress = request->recipients.back();
  job_.groupAddressCount = static_cast<int>(request->recipients.size());
  CloseRecipientChoice();
}

}  // namespace pelmo
