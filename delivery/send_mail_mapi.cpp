#include "delivery/U_mail.h"
#include "platform/cp_text.h"
#include "platform/registry.h"
#include "platform/simple_mapi.h"
#include "platform/window_system.h"

namespace pelmo {
namespace {

// Simple MAPI is loaded only where the system marks it as present; the mark
// is set before every hand-over. A key that cannot be opened is skipped.
void MarkMapiPresent() {
  SystemRegistry().WriteString(RegistryRoot::LocalMachine, RegistryView::Program, std::string(kMapiMarkKey),
                               std::string(kMapiMarkValue), "1");
}

void ShowMapiFailure() {
  Screen().ShowMessage(
      "   Nepodařilo se poslat zprávu elektronickou poštou.\r\r"
      "     Zkontrolujte, zda je vyplněna e-mailova adresa,\r"
      "popřípadě pokud používate Outlook expres zkontrolujte,\r"
      "          zda je nastaven jako vychozi klient MAPI."_cp,
      "Chyba"_cp, MsgButtons::Ok, MsgIcon::Error);
}

}  // namespace

bool SendMailMapi(const std::string& recipients, const std::string& /*blindCopy*/, const std::string& subject,
                  const std::string& body, const std::vector<std::string>& attachments) {
  MarkMapiPresent();

  std::vector<std::string> paths;
  paths.reserve(attachments.size());
  for (const auto& a : attachments) paths.push_back(AttachmentPath(a));
  std::vector<MapiFileDesc> files;
  for (const auto& p : paths) files.push_back({0, 0, kMapiNoPosition, p.c_str(), nullptr, nullptr});

  MapiRecipDesc to{0, kMapiTo, recipients.c_str(), nullptr, 0, nullptr};
  MapiMessage message;
  message.subject = subject.c_str();
  message.noteText = body.c_str();
  message.recipCount = 1;
  message.recips = &to;
  message.fileCount = static_cast<MapiUlong>(files.size());
  message.files = files.empty() ? nullptr : files.data();

  const MapiUlong result =
      MapiSendMail(Screen().MainWindowHandle(), message, kMapiLogonUi | kMapiNewSession | kMapiDialog);
  if (result == kMapiSuccess) return true;
  if (result != kMapiUserAbort) ShowMapiFailure();
  return false;
}

}  // namespace pelmo
