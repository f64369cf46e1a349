// The slot for TLS on a TCP socket. A socket starts with TNoSecureLayer,
// which refuses every start. A real layer derives from TSecureLayer,
// overrides the actions and is put in with TTcpSocket::SetSecureLayer; the
// socket routes every read and write through the layer once Enabled() is
// true, so nothing above the socket changes. NewSecureLayer gives the
// layer of this build: OpenSSL with PELMO_TLS, TNoSecureLayer without.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace pelmo {

class TTcpSocket;

#ifdef PELMO_TLS
inline constexpr bool kTlsBuilt = true;
#else
inline constexpr bool kTlsBuilt = false;
#endif

class TSecureLayer {
 public:
  explicit TSecureLayer(TTcpSocket& socket) : socket_(socket) {}
  virtual ~TSecureLayer() = default;
  TSecureLayer(const TSecureLayer&) = delete;
  TSecureLayer& operator=(const TSecureLayer&) = delete;

  // Handshake as the client on the connected socket.
  virtual bool Connect();
  virtual bool Accept();
  virtual bool Shutdown();
  // Like the system calls: bytes moved, or -1 with the error recorded. A
  // send waits at most limitMs (-1: no limit) for the peer, as a whole, and
  // gives -1 and errno EAGAIN at the limit; a receive with dontWait gives -1
  // and errno EAGAIN when nothing is ready. Neither raises SIGPIPE.
  virtual int Send(const char* data, int length, int limitMs = -1);
  virtual int Receive(char* buffer, int length, bool dontWait = false);
  // Decrypted bytes ready to be read without waiting.
  virtual int PendingBytes();
  virtual std::string PeerName() const { return {}; }
  virtual std::string CertificateInfo() const { return {}; }
  // The last handshake resumed the session of an earlier connection.
  virtual bool Resumed() const { return false; }

  bool Enabled() const { return enabled_; }
  int LastErrorCode() const { return lastErrorCode_; }
  const std::string& LastErrorText() const { return lastErrorText_; }
  // A start the socket refuses before the layer is asked.
  void RecordRefusal(std::string text) { SetError(-1, std::move(text)); }

  // What the server's certificate is checked against: the certificate
  // authorities of CaFile (a PEM file; empty: the system's store) and the
  // host name or address PeerHost.
  std::string CaFile;
  std::string PeerHost;
  // Limit in ms for each wait for the peer during the handshake; -1 none.
  int HandshakeTimeout = -1;

  // Settings nothing in the program sets.
  std::string CertificateFile;
  std::string PrivateKeyFile;
  std::string CipherList;
  bool VerifyCertificate = true;

 protected:
  TTcpSocket& Socket() { return socket_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  void SetError(int code, std::string text);
  void ClearError() { SetError(0, {}); }

 private:
  // Every action of a build without TLS ends here.
  void RefuseWithoutTls();

  TTcpSocket& socket_;
  bool enabled_ = false;
  int lastErrorCode_ = 0;
  std::string lastErrorText_;
};

class TNoSecureLayer : public TSecureLayer {
 public:
  using TSecureLayer::TSecureLayer;
};

std::unique_ptr<TSecureLayer> NewSecureLayer(TTcpSocket& socket);

}  // namespace pelmo
