#include "delivery/U_mail.h"
#include "delivery/smtp_settings.h"
#include "mime/mime_message.h"
#include "net/server_text.h"
#include "platform/cp_text.h"
#include "platform/window_system.h"
#include "settings/settings_values.h"

namespace pelmo {
namespace {

void ShowProgramMissing(const std::string& programName) {
  Screen().ShowMessage("Program Pelmo nenašel zvolený program \""_cp + programName +
                           "\"\rpro zaslání pošty.\r\rProgram Pelmo komunikuje pouze\r"
                           "s programem \"Outlook Express\" nebo s programem \"Outlook\"."_cp,
                       "Chyba"_cp, MsgButtons::Ok, MsgIcon::Error);
}

void ShowUnreadableAttachment(const std::string& path) {
  Screen().ShowMessage("Přílohu \""_cp + path + "\" nelze přečíst.\r\rE-mail nebyl odeslán."_cp, "Chyba"_cp,
                       MsgButtons::Ok, MsgIcon::Error);
}

void ShowDirectRouteBroke() {
  Screen().ShowMessage("E-mail se nepodařilo připravit k odeslání."_cp, "Chyba"_cp, MsgButtons::Ok,
                       MsgIcon::Error);
}

}  // namespace

void ShowRouteBroke(int route, const std::exception& error) {
  if (route != kRouteDirect) return ShowProgramMissing(route == kRouteOutlookExpress ? "Outlook Express" : "Outlook");
  if (const auto* unreadable = dynamic_cast<const FileReadError*>(&error)) {
    return ShowUnreadableAttachment(unreadable->path());
  }
  ShowDirectRouteBroke();
}

// Read from the store at every call: the settings dialog may have changed
// them since the record was loaded.
SmtpSettings ReadSmtpSettings() {
  SmtpSettings s{ReadSetting(kSenderAddress), ReadSetting(kSenderName),
                 SmtpServerText(ReadSetting(kSmtpHost), ReadSetting(kPort)), {}, {}, StoredSecureConnection()};
  if (ReadSetting(kAuthentication)) {
    s.userName = ReadSetting(kAccountName);
    s.password = ReadSetting(kPassword);
  }
  return s;
}

TSecureConnection StoredSecureConnection() {
  return {ReadSetting(kSecureConnection), ReadSetting(kTlsCaFile)};
}

bool SendMail(bool showSuccess, bool showFailure, int route, const std::string& recipients,
              const std::string& blindCopy, const std::string& subject, const std::string& body,
              const std::vector<std::string>& attachments) {
  try {
    const SmtpSettings smtp = ReadSmtpSettings();
    switch (route) {
      case kRouteDirect:
        return SendMailDirect(showSuccess, showFailure, recipients, subject, body, smtp.senderAddress,
                              smtp.senderName, smtp.server, smtp.userName, smtp.password, attachments,
                              smtp.security);
      case kRouteOutlookExpress:
        return SendMailMapi(recipients, blindCopy, subject, body, attachments);
      case kRouteOutlook2000:
      case kRouteOutlook2003:
        return SendMailOutlook(recipients, blindCopy, subject, body, attachments);
      default:
        return false;
    }
  } catch (const std::exception& error) {
    ShowRouteBroke(route, error);
  }
  return false;
}

}  // namespace pelmo
