// TLS on OpenSSL 3 in the secure-layer slot of a TCP socket, as a client.
// The server's certificate chain is checked against CaFile (or the system's
// store) and its name or address against PeerHost; a failed check fails the
// handshake with a text that says why. The layer reads and writes the
// socket's descriptor through calls that never wait and never raise
// SIGPIPE, and does its own waiting: with HandshakeTimeout for each wait of
// the handshake, with the caller's limit for a send, without a limit for a
// blocking read. A reconnect to the same server with the same authorities
// offers the session of the last connection for resumption, so that a run
// that opens its session again pays for one full handshake only.
#pragma once

#include <string>

#include "net/secure_layer.h"

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;
typedef struct ssl_session_st SSL_SESSION;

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
  bool Resumed() const override { return resumed_; }

 private:
  bool Prepare();
  bool CheckPeerAs();
  // Waits until the descriptor is ready for what OpenSSL asked; false on
  // the limit or an error.
  bool WaitFor(int sslError, int limitMs);
  void FailHandshake(int sslError);
  void Release();
  // Where a session may be offered again: the server checked and what it
  // was checked against.
  std::string SessionKey() const;
  void OfferPreviousSession();
  // OpenSSL hands over each session the server lets us resume.
  static int KeepNewSession(SSL* ssl, SSL_SESSION* session);

  SSL_CTX* context_ = nullptr;
  SSL* ssl_ = nullptr;
  // After a fatal error OpenSSL must not be asked for a clean shutdown.
  bool broken_ = false;
  bool resumed_ = false;
  SSL_SESSION* previous_ = nullptr;
  std::string previousKey_;
};

}  // namespace pelmo
