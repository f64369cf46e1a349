#include "net/block_socket.h"
#include "net/socket_system.h"
#include "net/socket_calls.h"

namespace pelmo {

TTcpSocket::TTcpSocket() : secureLayer_(std::make_unique<TNoSecureLayer>(*this)) {}

TTcpSocket::~TTcpSocket() { Close(); }

void TTcpSocket::SetSecureLayer(std::unique_ptr<TSecureLayer> layer) {
  if (layer) secureLayer_ = std::move(layer);
}

int TTcpSocket::SocketType() const { return SOCK_STREAM; }

int TTcpSocket::SocketProtocol() const { return IPPROTO_TCP; }

ssize_t TTcpSocket::SystemSend(const char* data, std::size_t length, int limitMs) {
  if (secureLayer_->Enabled()) return secureLayer_->Send(data, static_cast<int>(length), limitMs);
  return TProxySocket::SystemSend(data, length, limitMs);
}

// Once the layer runs, every byte on the wire is its business: the raw
// bytes are records to decrypt, never data.
ssize_t TTcpSocket::SystemReceive(char* buffer, std::size_t length, bool dontWait) {
  if (secureLayer_->Enabled()) return secureLayer_->Receive(buffer, static_cast<int>(length), dontWait);
  return TProxySocket::SystemReceive(buffer, length, dontWait);
}

int TTcpSocket::PendingBytes() {
  if (secureLayer_->Enabled()) {
    const int decrypted = secureLayer_->PendingBytes();
    if (decrypted > 0) return decrypted;
  }
  return TProxySocket::PendingBytes();
}

// The peer gets a clean end of stream and may still send its last words,
// which are read and dropped. A socket with an error pending goes at once.
void TTcpSocket::Close() { CloseOrderly(false); }

void TTcpSocket::CloseAfterLastWords() { CloseOrderly(true); }

void TTcpSocket::CloseOrderly(bool lastWordsIn) {
  if (secureLayer_->Enabled()) secureLayer_->Shutdown();
  if (HasSocket() && LastErrorCode() == 0) {
    ShutdownSending(Handle());
    Drain(lastWordsIn);
  }
  CloseHard();
}

void TTcpSocket::SetNoDelay() {
  if (HasSocket()) SendWithoutDelay(Handle());
}

// Bytes that came in plain text before the handshake would later be read
// as if the server had sent them encrypted: a peer (or someone in the path)
// could put replies in front of the secure session. They end it instead.
void TTcpSocket::StartSecureLayer() {
  ClearError();
  const bool cleanStream = DiscardReadBuffer() == 0 && TProxySocket::PendingBytes() == 0;
  if (!cleanStream) {
    secureLayer_->RecordRefusal("Unencrypted data arrived before the TLS handshake");
    SetError(socket_error::kSecureLayerFailed);
  } else if (!secureLayer_->Connect()) {
    SetError(socket_error::kSecureLayerFailed);
  }
  ReportError();
}

std::string TTcpSocket::GetErrorDescEx() const {
  if (LastErrorCode() == socket_error::kSecureLayerFailed && secureLayer_->LastErrorCode() != 0)
    return secureLayer_->LastErrorText();
  return TProxySocket::GetErrorDescEx();
}

}  // namespace pelmo
