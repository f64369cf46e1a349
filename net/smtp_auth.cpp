// AUTH CRAM-MD5 (RFC 2195), PLAIN (RFC 4616) and LOGIN, tried in that order
// among the mechanisms the server offers.
#include "net/smtp_client.h"
#include "net/text_codec.h"
#include "platform/text_case.h"

namespace pelmo {

void TSmtpClient::Authenticate() {
  // A user name with a line break is refused like a command argument.
  if (UserName.find_first_of("\r\n") != std::string::npos) return;
  std::string offered = FindCapability("AUTH ");
  if (offered.empty()) offered = FindCapability("AUTH=");
  if (offered.empty()) return;
  if (!MayLogIn(sock_.SecureLayer().Enabled(), sock_.RemoteAddress())) return;
  offered = text_case::Upper(offered);
  const auto offers = [&](const char* mechanism) { return offered.find(mechanism) != std::string::npos; };
  if (offers("CRAM-MD5")) authDone_ = AuthenticateCramMd5();
  if (!authDone_ && offers("PLAIN")) authDone_ = AuthenticatePlain();
  if (!authDone_ && offers("LOGIN")) authDone_ = AuthenticateLogin();
}

bool TSmtpClient::AuthenticateCramMd5() {
  if (Command("AUTH CRAM-MD5") != 334) return false;
  const std::string challenge = Base64Decode(resultString_.size() > 4 ? resultString_.substr(4) : "");
  const std::string digest = ToLowerHex(HmacMd5(challenge, Password));
  return Command(Base64Encode(UserName + " " + digest)) == 235;
}

bool TSmtpClient::AuthenticatePlain() {
  const std::string credentials = std::string(1, '\0') + UserName + '\0' + Password;
  return Command("AUTH PLAIN " + Base64Encode(credentials)) == 235;
}

bool TSmtpClient::AuthenticateLogin() {
  if (Command("AUTH LOGIN") != 334) return false;
  if (Command(Base64Encode(UserName)) != 334) return false;
  return Command(Base64Encode(Password)) == 235;
}

}  // namespace pelmo
