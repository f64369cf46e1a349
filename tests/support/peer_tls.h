// The server's side of TLS for the scripted peer: a handshake on an
// accepted connection with a test certificate, then reads and writes
// through the session. In a build without TLS every handshake fails.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>

#include "tests/support/test_certificates.h"

namespace pelmo::testing {

class PeerTls {
 public:
  // The session after a handshake on the connection; nullptr, with why in
  // error, when the handshake failed.
  static std::unique_ptr<PeerTls> Accept(int handle, const CertificateFiles& certificate, std::string& error);
  ~PeerTls();
  PeerTls(const PeerTls&) = delete;
  PeerTls& operator=(const PeerTls&) = delete;

  // Like send and recv on a blocking socket: bytes moved, 0 at the end of
  // the session, -1 on an error.
  ssize_t Send(const char* data, std::size_t length);
  ssize_t Receive(char* buffer, std::size_t length);
  // Decrypted bytes that a receive gives without reading the connection.
  bool HasPending() const;

 private:
  struct Session;
  explicit PeerTls(std::unique_ptr<Session> session);
  std::unique_ptr<Session> session_;
};

}  // namespace pelmo::testing
