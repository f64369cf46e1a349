#include "delivery/U_mail.h"
#include "delivery/compose_message.h"
#include "delivery/composed_message.h"
#include "net/smtp_delivery.h"
#include "net/text_codec.h"
#include "platform/cp_text.h"
#include "platform/window_system.h"

namespace pelmo {
namespace {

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
                         const std::vector<std::string>& messageLines, const TSecureConnection& security) {
  return DeliverLines(senderAddress, recipients, server, messageLines, userName, password, security);
}

bool SendMailDirect(bool showSuccess, bool showFailure, const std::string& recipients,
                    const std::string& subject, const std::string& body, const std::string& senderAddress,
                    const std::string& senderName, const std::string& server, const std::string& userName,
                    const std::string& password, const std::vector<std::string>& attachments,
                    const TSecureConnection& security) {
  TMailMessage message;
  ComposeMessage(message, SenderText(senderAddress, senderName), recipients, subject, body, attachments,
                 TAttachmentBodies::Streamed);
  BusyCursor busy;
  TComposedMessage source(message);
  const bool delivered = DeliverMessage(senderAddress, recipients, server, source, userName, password, security);
  ShowOutcome(delivered, showSuccess, showFailure, recipients, senderAddress);
  return delivered;
}

}  // namespace pelmo
