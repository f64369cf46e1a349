#include "net/smtp_delivery.h"

#include <ctime>

#include "net/smtp_client.h"
#include "net/smtp_data.h"
#include "net/smtp_outcome.h"
#include "net/text_codec.h"

namespace pelmo {
namespace {

// The recipients one by one; an entry without an address is passed over,
// except the first, which ends the loop (nothing accepted yet).
bool AddRecipients(TSmtpClient& client, const std::string& recipients) {
  bool accepted = false;
  for (const auto& address : SplitRecipients(recipients)) {
    if (!address.empty()) accepted = client.AddRecipient(address);
    if (!accepted) break;
  }
  return accepted;
}

// Before the sign-off, whose reply says nothing about the message.
void NoteOutcome(TSmtpClient& client, bool delivered) {
  const std::string& reply = client.Refusal().empty() ? client.ResultString() : client.Refusal();
  SmtpOutcomeRecorder::Note({delivered, client.ResultCode(), reply, client.Sock().LastErrorCode(),
                             client.Sock().LastErrorText(), client.Uncertain()});
}

}  // namespace

std::vector<std::string> SplitRecipients(const std::string& recipients) {
  std::vector<std::string> addresses;
  std::string_view rest = recipients;
  do {
    addresses.push_back(ExtractAddress(Trimmed(TakeQuotedField(rest, ",", '"'))));
  } while (!rest.empty());
  return addresses;
}

void SetTarget(TSmtpClient& client, const std::string& server, const std::string& userName,
               const std::string& password, const TSecureConnection& security) {
  const ServerAddress address = SplitServerText(server);
  client.TargetHost = address.host;
  client.TargetPort = address.port;
  client.UserName = userName;
  client.Password = password;
  ApplySecureConnection(client, security);
}

bool DeliverLines(const std::string& sender, const std::string& recipients, const std::string& server,
                  const std::vector<std::string>& lines, const std::string& userName,
                  const std::string& password, const TSecureConnection& security) {
  TSmtpClient client;
  SetTarget(client, server, userName, password, security);
  return DeliverThrough(client, sender, recipients, lines);
}

bool DeliverMessage(const std::string& sender, const std::string& recipients, const std::string& server,
                    TMessageSource& message, const std::string& userName, const std::string& password,
                    const TSecureConnection& security) {
  TSmtpClient client;
  SetTarget(client, server, userName, password, security);
  return DeliverThrough(client, sender, recipients, message);
}

bool DeliverThrough(TSmtpClient& client, const std::string& sender, const std::string& recipients,
                    const std::vector<std::string>& lines) {
  TLinesSource message(lines);
  return DeliverThrough(client, sender, recipients, message);
}

bool DeliverThrough(TSmtpClient& client, const std::string& sender, const std::string& recipients,
                    TMessageSource& message) {
  if (!client.SignOn()) {
    NoteOutcome(client, false);
    return false;
  }
  bool delivered = client.AnnounceSender(ExtractAddress(sender), message.Size()) &&
                   AddRecipients(client, recipients) && client.TransferMessage(message);
  NoteOutcome(client, delivered);
  client.SignOff();
  return delivered;
}

bool DeliverWithHeaders(const std::string& sender, const std::string& recipients,
                        const std::string& subject, const std::string& server,
                        const std::vector<std::string>& bodyLines, const std::string& userName,
                        const std::string& password, const TSecureConnection& security) {
  // A line break in a value would start a header line of its own (a Bcc).
  std::vector<std::string> lines = {
      "From: " + OnOneLine(sender),
      "To: " + OnOneLine(recipients),
      "Date: " + FormatMailDate(std::time(nullptr)),
      "Subject: " + OnOneLine(subject),
      "X-mailer: Pelmo - SMTP client",
      "",
  };
  lines.insert(lines.end(), bodyLines.begin(), bodyLines.end());
  return DeliverLines(sender, recipients, server, lines, userName, password, security);
}

bool DeliverSimple(const std::string& sender, const std::string& recipients, const std::string& subject,
                   const std::string& server, const std::vector<std::string>& bodyLines,
                   const TSecureConnection& security) {
  return DeliverWithHeaders(sender, recipients, subject, server, bodyLines, "", "", security);
}

}  // namespace pelmo
