#include "delivery/U_mail.h"
#include "delivery/compose_message.h"
#include "net/smtp_client.h"
#include "net/text_codec.h"
#include "platform/cp_text.h"
#include "platform/window_system.h"

namespace pelmo {
namespace {

std::string SenderText(const std::string& senderAddress, const std::string& senderName) {
  const std::string name = senderName.empty() ? std::string() : " \"" + senderName + "\" ";
  return name + "<" + senderAddress + ">";
}

std::size_t MessageSize(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  return size;
}

void ChoosePort(TSmtpClient& smtp, const std::string& server) {
  const ServerAddress address = SplitServerText(server);
  smtp.TargetHost = address.host;
  smtp.TargetPort = address.port;
  smtp.AutoTLS = smtp.TargetPort == "587";
  smtp.FullSSL = smtp.TargetPort == "465" || smtp.TargetPort == "993";
}

// Recipients are walked field by field; a comma inside quotes does not
// separate. An empty field keeps the result as it was, so an empty first
// field ends the walk with nothing accepted.
bool AddRecipients(TSmtpClient& smtp, std::string recipients) {
  bool accepted = false;
  do {
    const std::string address = ExtractAddress(TakeQuotedField(recipients, ",", '"'));
    if (!address.empty()) accepted = smtp.AddRecipient(address);
  } while (accepted && !recipients.empty());
  return accepted;
}

void ShowOutcome(bool delivered, bool showSuccess, bool showFailure, const std::string& recipients,
                 const std::string& senderAddress) {
  if (delivered && showSuccess) {
    Screen().ShowMessage("E-mail pro \""_cp + recipients + "\" byl úspěšně odeslán\r\rGratuluji..."_cp,
                         "Všechno OK"_cp, MsgButtons::Ok, MsgIcon::Information);
  } else if (!delivered && showFailure) {
    Screen().ShowMessage("E-mail z \""_cp + senderAddress +
                             "\" se nepodařilo odeslat.\r\rKontaktujte odborníka na nastavení internetového spojeni."_cp,
                         "Chyba"_cp, MsgButtons::Ok, MsgIcon::Error);
  }
}

}  // namespace

bool DeliverMessageLines(const std::string& senderAddress, const std::string& recipients,
                         const std::string& server, const std::string& userName, const std::string& password,
                         const std::vector<std::string>& messageLines) {
  TSmtpClient smtp;
  ChoosePort(smtp, server);
  smtp.UserName = userName;
  smtp.Password = password;
  if (!smtp.SignOn()) return false;
  bool delivered = smtp.AnnounceSender(ExtractAddress(senderAddress),
                                       static_cast<std::int64_t>(MessageSize(messageLines))) &&
                   AddRecipients(smtp, recipients) && smtp.TransferMessage(messageLines);
  smtp.SignOff();
  return delivered;
}

bool SendMailDirect(bool showSuccess, bool showFailure, const std::string& recipients,
                    const std::string& subject, const std::string& body, const std::string& senderAddress,
                    const std::string& senderName, const std::string& server, const std::string& userName,
                    const std::string& password, const std::vector<std::string>& attachments) {
  TMailMessage message;
  ComposeMessage(message, SenderText(senderAddress, senderName), recipients, subject, body, attachments);
  BusyCursor busy;
  const bool delivered = DeliverMessageLines(senderAddress, recipients, server, userName, password, message.Lines);
  ShowOutcome(delivered, showSuccess, showFailure, recipients, senderAddress);
  return delivered;
}

}  // namespace pelmo
