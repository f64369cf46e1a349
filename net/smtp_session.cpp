// The dialogue of one delivery: connect, sign on, sender, recipients, data
// and sign off.
#include <algorithm>

#include "net/smtp_client.h"
#include "net/smtp_data.h"
#include "net/smtp_reply_framing.h"
#include "platform/decimal_text.h"
#include "platform/text_case.h"

namespace pelmo {
namespace {

// CR and LF would smuggle further commands in; NUL and the other controls
// have no place in a command either.
bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 32; });
}

bool IsPositive(int code) { return code >= 200 && code <= 299; }

bool IsHelloAccepted(int code) { return code >= 250 && code <= 259; }

}  // namespace

TSmtpClient::TSmtpClient() {
  sock_.SetSecureLayer(NewSecureLayer(sock_));
  sock_.Owner = this;
  sock_.ConvertLineEnd = true;
  sock_.MaxLineLength = kMaxReplyLineLength;
  Timeout = 60000;
  TargetPort = "25";
  SystemName = TBlockingSocket::LocalHostName();
}

int TSmtpClient::Command(std::string_view text) {
  if (HasControlCharacter(text)) {
    fullResult_.clear();
    resultString_.clear();
    resultCode_ = 0;
    ParseEnhancedStatus({});
    return 0;
  }
  std::string line(text);
  line += "\r\n";
  sock_.SendText(line);
  return ReadReply();
}

bool TSmtpClient::OpenConnection() {
  sock_.Close();
  sock_.BindTo(IPInterface, "0");
  if (sock_.LastErrorCode() == 0) sock_.ConnectTo(TargetHost, TargetPort);
  if (sock_.LastErrorCode() == 0 && FullSSL) StartTls();
  return sock_.LastErrorCode() == 0;
}

bool TSmtpClient::SendExtendedHello() { return IsHelloAccepted(Command("EHLO " + SystemName)); }

bool TSmtpClient::SendHello() { return IsHelloAccepted(Command("HELO " + SystemName)); }

// The first line of the EHLO reply names the server; the others are the
// capabilities.
void TSmtpClient::TakeCapabilities() {
  esmtpCap_.clear();
  for (std::size_t i = 1; i < fullResult_.size(); ++i)
    esmtpCap_.push_back(fullResult_[i].size() > 4 ? fullResult_[i].substr(4) : std::string());
}

std::string TSmtpClient::FindCapability(std::string_view word) const {
  const std::string wanted = text_case::Upper(word);
  for (const auto& capability : esmtpCap_) {
    if (text_case::StartsWithUpper(capability, wanted)) return capability;
  }
  return {};
}

void TSmtpClient::TakeSize() {
  const std::string size = FindCapability("SIZE");
  if (size.empty()) return;
  esmtpSize_ = true;
  const std::string digits = size.size() > 5 ? size.substr(5) : std::string();
  maxSize_ = IsDecimalDigits(digits) && digits.size() < 19 ? std::stoll(digits) : 0;
}

bool TSmtpClient::SignOn() {
  esmtp_ = true;
  authDone_ = false;
  esmtpCap_.clear();
  esmtpSize_ = false;
  dataUnanswered_ = false;
  maxSize_ = 0;
  if (!OpenConnection() || ReadReply() != 220) return false;
  if (!SendExtendedHello()) {
    esmtp_ = false;
    if (!SendHello()) return false;
  }
  if (!esmtp_) return SecureTheSession();
  TakeCapabilities();
  if (!SecureTheSession()) return false;
  if (!UserName.empty() || !Password.empty()) Authenticate();
  TakeSize();
  return true;
}

bool TSmtpClient::AnnounceSender(const std::string& address, std::int64_t size) {
  std::string command = "MAIL FROM:<" + address + ">";
  if (esmtpSize_ && size > 0) command += " SIZE=" + std::to_string(size);
  return IsPositive(Command(command));
}

bool TSmtpClient::AddRecipient(const std::string& address) {
  return IsPositive(Command("RCPT TO:<" + address + ">"));
}

bool TSmtpClient::TransferMessage(const std::vector<std::string>& lines) {
  if (Command("DATA") != 354) return false;
  bool allSent = true;
  FrameMessageData(lines, [&](std::string_view block) {
    sock_.SendText(block);
    allSent = sock_.LastErrorCode() == 0;
    return allSent;
  });
  const int code = ReadReply();
  dataUnanswered_ = allSent && code == 0;
  return IsPositive(code);
}

bool TSmtpClient::SignOff() {
  const int code = Command("QUIT");
  sock_.Close();
  return code == 221;
}

}  // namespace pelmo

