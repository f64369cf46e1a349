#include "net/secure_connection.h"

#include "net/secure_layer.h"
#include "net/smtp_client.h"
#include "net/socket_system.h"

namespace pelmo {

void ApplySecureConnection(TSmtpClient& client, const TSecureConnection& security) {
  const std::string& port = client.TargetPort;
  client.FullSSL = port == "465" || port == "993";
  client.AutoTLS = !client.FullSSL && (kTlsBuilt || port == "587");
  client.RequireTLS = security.required;
  client.TlsCaFile = security.caFile;
}

bool MayLogIn(bool encrypted, const TSocketAddress& peer) { return encrypted || IsLoopbackAddress(peer); }

bool IsLoopbackAddress(const TSocketAddress& address) {
  if (address.IsEmpty()) return false;
  if (!address.IsIP6()) {
    const auto* ip4 = reinterpret_cast<const sockaddr_in*>(address.Raw());
    return (ntohl(ip4->sin_addr.s_addr) >> 24) == 127;
  }
  const in6_addr& ip6 = reinterpret_cast<const sockaddr_in6*>(address.Raw())->sin6_addr;
  if (IN6_IS_ADDR_LOOPBACK(&ip6)) return true;
  return IN6_IS_ADDR_V4MAPPED(&ip6) && ip6.s6_addr[12] == 127;
}

}  // namespace pelmo
