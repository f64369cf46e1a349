// The SMTP client: one object serves one delivery. It connects, greets with
// EHLO (or HELO), authenticates with CRAM-MD5, PLAIN or LOGIN when given
// credentials, announces the sender and recipients, sends the data and says
// goodbye. Failures are false results; the socket's error code tells why.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/block_socket.h"
#include "net/net_client.h"
#include "net/secure_connection.h"
#include "net/smtp_delivery.h"

namespace pelmo {

class TSmtpClient : public TNetClient {
 public:
  TSmtpClient();

  TTcpSocket& Sock() { return sock_; }
  int ResultCode() const { return resultCode_; }
  // The whole message with its final "." went out and no reply to it came:
  // the server may have taken it.
  bool DataUnanswered() const { return dataUnanswered_; }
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

  std::string SystemName;  // sent with EHLO and HELO
  bool AutoTLS = false;    // upgrade with STARTTLS when offered
  bool FullSSL = false;    // TLS right after the connect
  // No mail without TLS: a server that does not offer STARTTLS, or refuses
  // it, ends the sign-on.
  bool RequireTLS = false;
  // The certificate authorities to check the server against; empty: the
  // system's store.
  std::string TlsCaFile;

  bool SignOn();
  // Adds " SIZE=" and size when the server announced SIZE and size > 0.
  bool AnnounceSender(const std::string& address, std::int64_t size);
  bool AddRecipient(const std::string& address);
  bool TransferMessage(const std::vector<std::string>& lines);
  bool SignOff();

  // Steps of the dialogue, open for callers that drive it step by step.
  bool OpenConnection();
  // Reads one reply, continuation lines included, within the bounds of
  // smtp_reply_framing.h; returns ResultCode, 0 for a reply that failed.
  int ReadReply();
  // The first capability line starting with the word (case ignored), as received.
  std::string FindCapability(std::string_view word) const;

 private:
  // Sends one command line and reads the reply. A command holding a line
  // break or another control character is not sent, and gives 0.
  int Command(std::string_view text);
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
  bool dataUnanswered_ = false;
  std::int64_t maxSize_ = 0;
  int enhCode1_ = 0;
  int enhCode2_ = 0;
  int enhCode3_ = 0;
};

}  // namespace pelmo
