// How an SMTP session is protected, the same for every way mail leaves the
// program (the direct route and the one-call deliveries): which TLS mode a
// port gets, when the session must be encrypted, and which logins may cross
// a connection.
#pragma once

#include <string>

#include "net/socket_address.h"

namespace pelmo {

struct TSecureConnection {
  // The settings' SSL box: the session must be encrypted, or no mail goes.
  bool required = false;
  // The certificate authorities the server is checked against (a PEM file);
  // empty: the system's store.
  std::string caFile;
};

class TSmtpClient;

// On a client whose target is set: implicit TLS on ports 465 and 993,
// STARTTLS on every other port whenever the server offers it (a build
// without TLS asks for it on 587 only), and a session that must be
// encrypted when required.
void ApplySecureConnection(TSmtpClient& client, const TSecureConnection& security);

// Whether a login may cross this connection. PLAIN and LOGIN send the
// password itself, and CRAM-MD5's answer lets whoever listens try a
// dictionary against it at leisure: every login needs TLS, or a peer on
// this machine.
bool MayLogIn(bool encrypted, const TSocketAddress& peer);

// 127.0.0.0/8, ::1 and IPv4-mapped loopback addresses.
bool IsLoopbackAddress(const TSocketAddress& address);

}  // namespace pelmo
