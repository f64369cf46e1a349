#include "delivery/U_mail.h"
#include "platform/windows/automation.h"

namespace pelmo {

// Outlook sends the message itself: a mail item made through its
// automation object, filled and sent without a window. A running Outlook
// is used as it is and keeps running.
bool SendMailOutlook(const std::string& recipients, const std::string& blindCopy, const std::string& subject,
                     const std::string& body, const std::vector<std::string>& attachments) {
  // Declared first, so that it ends after every reference is released.
  const ComApartment apartment;
  const AutomationObject outlook = AutomationObject::RunningOrNew(L"Outlook.Application");
  constexpr int kMailItem = 0;
  const AutomationObject item = outlook.CallForObject(L"CreateItem", {kMailItem});
  item.Get(L"Recipients").Call(L"Add", {recipients});
  item.Put(L"Subject", subject);
  item.Put(L"Body", body);
  if (!blindCopy.empty()) item.Get(L"ToBlindCarbonCopy").Put(L"Text", blindCopy);
  for (const auto& attachment : attachments) item.Get(L"Attachments").Call(L"Add", {AttachmentPath(attachment)});
  item.Call(L"Send");
  return true;
}

}  // namespace pelmo
