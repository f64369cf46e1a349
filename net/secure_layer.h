// The slot for TLS on a TCP socket. This build has no TLS: the slot holds
// TNoSecureLayer, which refuses every start. A real layer derives from
// TSecureLayer, overrides the actions and is put in with
// TTcpSocket::SetSecureLayer; the socket routes its I/O through the layer
// once Enabled() is true, so nothing above the socket changes.
#pragma once

#include <string>

namespace pelmo {

class TTcpSocket;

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
  // Like the system calls: bytes moved, or -1 with the error recorded.
  virtual int Send(const char* data, int length);
  virtual int Receive(char* buffer, int length);
  // Decrypted bytes ready to be read without waiting.
  virtual int PendingBytes();
  virtual std::string PeerName() const { return {}; }
  virtual std::string CertificateInfo() const { return {}; }

  bool Enabled() const { return enabled_; }
  int LastErrorCode() const { return lastErrorCode_; }
  const std::string& LastErrorText() const { return lastErrorText_; }

  // Settings a real layer would use; nothing in the program sets them.
  std::string CertificateFile;
  std::string PrivateKeyFile;
  std::string CipherList;
  bool VerifyCertificate = false;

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

}  // namespace pelmo
