#include "net/secure_layer.h"

#include <utility>

namespace pelmo {

void TSecureLayer::SetError(int code, std::string text) {
  lastErrorCode_ = code;
  lastErrorText_ = std::move(text);
}

void TSecureLayer::RefuseWithoutTls() { SetError(-1, "SSL/TLS support is not compiled!"); }

bool TSecureLayer::Connect() {
  RefuseWithoutTls();
  return false;
}

bool TSecureLayer::Accept() {
  RefuseWithoutTls();
  return false;
}

bool TSecureLayer::Shutdown() {
  RefuseWithoutTls();
  return false;
}

int TSecureLayer::Send(const char*, int, int) {
  RefuseWithoutTls();
  return -1;
}

int TSecureLayer::Receive(char*, int, bool) {
  RefuseWithoutTls();
  return -1;
}

int TSecureLayer::PendingBytes() {
  RefuseWithoutTls();
  return 0;
}

#ifndef PELMO_TLS
std::unique_ptr<TSecureLayer> NewSecureLayer(TTcpSocket& socket) {
  return std::make_unique<TNoSecureLayer>(socket);
}
#endif

}  // namespace pelmo
