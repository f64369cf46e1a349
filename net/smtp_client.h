// The SMTP client: one object serves one delivery. It connects, greets with
// EHLO (or HELO), authenticates with CRAM-MD5, PLAIN or LOGIN when given
// credentials (inside TLS or to this machine only), announces the sender
// and recipients, sends the data and says goodbye. Failures are false
// results; the socket's error code, or Refusal(), tells why.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/block_socket.h"
#include "net/message_source.h"
#include "net/net_client.h"
#include "net/secure_connection.h"
#include "net/smtp_data.h"
#include "net/smtp_delivery.h"

namespace pelmo {

class TSmtpClient : public TNetClient {
 public:
  TSmtpClient();

  TTcpSocket& Sock() { return sock_; }
  int ResultCode() const { return resultCode_; }
  const std::string& ResultString() const { return resultString_; }
  const std::vector<std::string>& FullResult() const { return fullResult_; }
  const std::vector<std::string>& ESMTPcap() const { return esmtpCap_; }
  bool ESMTP() const { return esmtp_; }
  bool AuthDone() const { return authDone_; }
  bool ESMTPSize() const { return esmtpSize_; }
  std::int64_t MaxSize() const { return maxSize_; }
  int EnhCode1() const { return enhCode1_; }
  int EnhCode2() const { return enhCode2_; }
  int EnhCode3() const { return enhCode3_; }
  // Why the client itself would not go on at the last step (a command or
  // address it would not send, a session it would not run unencrypted);
  // empty when the server or the connection decided.
  const std::string& Refusal() const { return refusal_; }
  // The connection was lost or timed out after the final "." of the last
  // TransferMessage went out: the server may have taken the message.
  bool Uncertain() const { return uncertain_; }

  std::string SystemName;  // sent with EHLO and HELO
  bool AutoTLS = false;    // upgrade with STARTTLS when offered
  bool FullSSL = false;    // TLS right after the connect
  // No mail without TLS: a server that does not offer STARTTLS, or refuses
  // it, ends the sign-on.
  bool RequireTLS = false;
  // The certificate authorities to check the server against; empty: the
  // system's store.
  std::string TlsCaFile;

  // Connects within Timeout; every send and reply wait has Timeout too.
  bool SignOn();
  // Adds " SIZE=" and size when the server announced SIZE and size > 0.
  bool AnnounceSender(const std::string& address, std::int64_t size);
  bool AddRecipient(const std::string& address);
  // The lines must go within DataTimeLimit (smtp_data.h) of their size.
  bool TransferMessage(const std::vector<std::string>& lines);
  bool TransferMessage(TMessageSource& message);
  // After a failed send nothing more goes: the connection is closed. After
  // a reply that timed out or was cut off, QUIT goes out only if the system
  // takes it at once, and no reply is awaited: the server is not waited
  // for a second time.
  bool SignOff();

  // Steps of the dialogue, open for callers that drive it step by step.
  bool OpenConnection();
  // Sends one command line and reads the reply. A command holding a line
  // break or another control character is not sent, and gives 0; so does a
  // command whose send failed.
  int Command(std::string_view text);
  // Command lines sent together, in one write, no reply awaited (for a
  // server that offers PIPELINING). Nothing goes when one of them holds a
  // control character.
  bool SendCommands(const std::vector<std::string>& commands);
  // The message data, lead (such commands) in front of it and trail behind
  // its end, in the same writes, within DataTimeLimit of its size. A message
  // that fails at its source leaves a transaction that cannot be ended: the
  // connection is dropped, and Refusal says why.
  bool SendMessageData(TMessageSource& message, TDataFraming framing,
                       const std::vector<std::string>& lead = {}, const std::vector<std::string>& trail = {});
  // Reads the reply to the end of the data; Uncertain tells whether a reply
  // that never came may have been lost after the server took the message.
  bool AwaitMessageReply();
  // The connection was lost, timed out or dropped in this session.
  bool ConnectionFailed() const { return fault_ != TFault::None; }
  // Reads one reply, continuation lines included, within the bounds of
  // smtp_reply_framing.h; returns ResultCode, 0 for a reply that failed.
  int ReadReply();
  // Whether a command argument may go: no line break, no other control
  // character that could smuggle in a command of its own.
  static bool IsSendable(std::string_view text);
  // The first capability line starting with the word (case ignored), as received.
  std::string FindCapability(std::string_view word) const;

 private:
  // Sends within the client's limits (and wholeLimitMs for the whole text);
  // false when the send failed.
  bool Send(std::string_view text, int wholeLimitMs = -1);
  // No reply counts: the last one is forgotten.
  void ForgetReply();
  // The client itself ends the step, for the reason given.
  bool Refuse(std::string reason);
  void ParseEnhancedStatus(std::string_view line);
  bool SendExtendedHello();
  bool SendHello();
  void TakeCapabilities();
  // STARTTLS when the settings ask for it; false ends the sign-on.
  bool SecureTheSession();
  bool UpgradeToTls();
  // Starts the socket's secure layer with this client's certificate rules.
  void StartTls();
  void Authenticate();
  bool AuthenticateCramMd5();
  bool AuthenticatePlain();
  bool AuthenticateLogin();
  void TakeSize();

  TTcpSocket sock_;
  int resultCode_ = 0;
  std::string resultString_;
  std::vector<std::string> fullResult_;
  std::vector<std::string> esmtpCap_;
  bool esmtp_ = false;
  bool authDone_ = false;
  bool esmtpSize_ = false;
  std::int64_t maxSize_ = 0;
  int enhCode1_ = 0;
  int enhCode2_ = 0;
  int enhCode3_ = 0;
  std::string refusal_;
  bool uncertain_ = false;
  // How the connection of this session failed, if it did.
  enum class TFault { None, Sending, Reading };
  TFault fault_ = TFault::None;
};

}  // namespace pelmo
