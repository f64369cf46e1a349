// Encrypting the session: implicit TLS right after the connect, or STARTTLS
// after the first EHLO.
#include "net/smtp_client.h"

namespace pelmo {

void TSmtpClient::StartTls() {
  TSecureLayer& layer = sock_.SecureLayer();
  layer.PeerHost = TargetHost;
  layer.CaFile = TlsCaFile;
  layer.HandshakeTimeout = Timeout;
  sock_.StartSecureLayer();
}

bool TSmtpClient::UpgradeToTls() {
  if (FindCapability("STARTTLS").empty()) return false;
  if (Command("STARTTLS") == 220 && sock_.LastErrorCode() == 0) StartTls();
  return resultCode_ == 220 && sock_.LastErrorCode() == 0;
}

// A server that does not offer STARTTLS, or refuses it with the connection
// still sound, leaves the session in plain text unless TLS is required.
// Once the server said 220, a failed start is final: the stream is no
// longer plain SMTP. After the upgrade only the new EHLO reply counts; what
// the server announced in plain text may have been forged.
bool TSmtpClient::SecureTheSession() {
  if (FullSSL || !(AutoTLS || RequireTLS)) return true;
  if (FindCapability("STARTTLS").empty())
    return !RequireTLS || Refuse("TLS is required, but the server does not offer STARTTLS");
  if (!UpgradeToTls()) return resultCode_ != 220 && sock_.LastErrorCode() == 0 && !RequireTLS;
  SendExtendedHello();
  TakeCapabilities();
  return true;
}

}  // namespace pelmo
