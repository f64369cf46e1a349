// The dialogue of one delivery: connect, sign on, sender, recipients, data
// and sign off.
#include <algorithm>

#include "net/smtp_client.h"
#include "net/smtp_data.h"
#include "net/smtp_reply_framing.h"
#include "net/time_limit.h"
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

constexpr const char* kAddressWithControls = "address not sent: it holds a control character";

}  // namespace

bool TSmtpClient::IsSendable(std::string_view text) { return !HasControlCharacter(text); }

TSmtpClient::TSmtpClient() {
  sock_.SetSecureLayer(NewSecureLayer(sock_));
  sock_.Owner = this;
  sock_.ConvertLineEnd = true;
  sock_.MaxLineLength = kMaxReplyLineLength;
  Timeout = 60000;
  TargetPort = "25";
  SystemName = TBlockingSocket::LocalHostName();
}

void TSmtpClient::ForgetReply() {
  fullResult_.clear();
  resultString_.clear();
  resultCode_ = 0;
  ParseEnhancedStatus({});
}

bool TSmtpClient::Refuse(std::string reason) {
  ForgetReply();
  refusal_ = std::move(reason);
  return false;
}

bool TSmtpClient::Send(std::string_view text, int wholeLimitMs) {
  sock_.NonblockSendTimeout = Timeout;
  sock_.SendText(text, wholeLimitMs);
  if (sock_.LastErrorCode() == 0) return true;
  if (fault_ == TFault::None) fault_ = TFault::Sending;
  return false;
}

bool TSmtpClient::SendCommands(const std::vector<std::string>& commands) {
  std::string group;
  for (const auto& command : commands) {
    if (HasControlCharacter(command)) return Refuse("command not sent: it holds a control character");
    group += command;
    group += "\r\n";
  }
  refusal_.clear();
  return Send(group);
}

int TSmtpClient::Command(std::string_view text) {
  if (HasControlCharacter(text)) {
    Refuse("command not sent: it holds a control character");
    return 0;
  }
  refusal_.clear();
  std::string line(text);
  line += "\r\n";
  if (!Send(line)) {
    ForgetReply();
    return 0;
  }
  return ReadReply();
}

bool TSmtpClient::OpenConnection() {
  sock_.Close();
  fault_ = TFault::None;
  uncertain_ = false;
  refusal_.clear();
  sock_.BindTo(IPInterface, "0");
  sock_.ConnectTimeout = Timeout;
  if (sock_.LastErrorCode() == 0) sock_.ConnectTo(TargetHost, TargetPort);
  // Every command waits for its reply: nothing is gained by holding a
  // short write back for more.
  if (sock_.LastErrorCode() == 0) sock_.SetNoDelay();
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

// A new session starts with no reply, so that a connect that fails does not
// report the last session's.
bool TSmtpClient::SignOn() {
  ForgetReply();
  esmtp_ = true;
  authDone_ = false;
  esmtpCap_.clear();
  esmtpSize_ = false;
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
  if (HasControlCharacter(address)) return Refuse(kAddressWithControls);
  std::string command = "MAIL FROM:<" + address + ">";
  if (esmtpSize_ && size > 0) command += " SIZE=" + std::to_string(size);
  return IsPositive(Command(command));
}

bool TSmtpClient::AddRecipient(const std::string& address) {
  if (HasControlCharacter(address)) return Refuse(kAddressWithControls);
  return IsPositive(Command("RCPT TO:<" + address + ">"));
}

bool TSmtpClient::TransferMessage(const std::vector<std::string>& lines) {
  TLinesSource message(lines);
  return TransferMessage(message);
}

bool TSmtpClient::TransferMessage(TMessageSource& message) {
  uncertain_ = false;
  if (Command("DATA") != 354) return false;
  return SendMessageData(message, TDataFraming::Stuffed) && AwaitMessageReply();
}

bool TSmtpClient::SendMessageData(TMessageSource& message, TDataFraming framing,
                                  const std::vector<std::string>& lead, const std::vector<std::string>& trail) {
  uncertain_ = false;
  std::string before, after;
  for (const auto* commands : {&lead, &trail}) {
    for (const auto& command : *commands) {
      if (HasControlCharacter(command)) return Refuse("command not sent: it holds a control character");
      (commands == &lead ? before : after) += command + "\r\n";
    }
  }
  refusal_.clear();
  const TTimeLimit limit(DataTimeLimit(message.Size(), Timeout));
  bool sent = true;
  const bool whole = FrameMessageData(
      message, framing, [&](std::string_view block) { return sent = Send(block, limit.Left()); }, before, after);
  if (whole) return true;
  ForgetReply();
  if (!sent) return false;
  // The server sees the stream end inside the data and drops the message.
  refusal_ = message.Failure();
  if (fault_ == TFault::None) fault_ = TFault::Sending;
  sock_.Close();
  return false;
}

bool TSmtpClient::AwaitMessageReply() {
  const bool accepted = IsPositive(ReadReply());
  // The end of the data has gone out; a reply that never came may have
  // been lost after the server took the message. A reply too large did come.
  const int error = sock_.LastErrorCode();
  uncertain_ = !accepted && error != 0 && error != socket_error::kNoBufferSpace;
  return accepted;
}

bool TSmtpClient::SignOff() {
  int code = 0;
  if (fault_ == TFault::None) {
    code = Command("QUIT");
  } else if (fault_ == TFault::Reading) {
    Send("QUIT\r\n", 0);
  }
  if (code == 221) {
    sock_.CloseAfterLastWords();
  } else {
    sock_.Close();
  }
  return code == 221;
}

}  // namespace pelmo

