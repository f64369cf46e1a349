// TLS on OpenSSL 3 in the secure-layer slot of a TCP socket, as a client.
// The server's certificate chain is checked against CaFile (or the system's
// store) and its name or address against PeerHost; a failed check fails the
// handshake with a text that says why. The layer reads and writes the
// socket's descriptor through calls that never wait and never raise
// SIGPIPE, and does its own waiting: with HandshakeTimeout for each wait of
// the handshake, with the caller's limit for a send, without a limit for a
// blocking read.
#pragma once

#include <string>

#include "net/secure_layer.h"

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace pelmo {

class TOpenSslLayer : public TSecureLayer {
 public:
  using TSecureLayer::TSecureLayer;
  ~TOpenSslLayer() override;

  bool Connect() override;
  bool Shutdown() override;
  int Send(const char* data, int length, int limitMs = -1) override;
  int Receive(char* buffer, int length, bool dontWait = false) override;
  int PendingBytes() override;
  // The common name of the server's certificate.
  std::string PeerName() const override;

 private:
  bool Prepare();
  bool CheckPeerAs();
  // Waits until the descriptor is ready for what OpenSSL asked; false on
  // the limit or an error.
  bool WaitFor(int sslError, int limitMs);
  void FailHandshake(int sslError);
  void Release();

  SSL_CTX* context_ = nullptr;
  SSL* ssl_ = nullptr;
  // After a fatal error OpenSSL must not be asked for a clean shutdown.
  bool broken_ = false;
};

}  // namespace pelmo
