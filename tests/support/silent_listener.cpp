#include "tests/support/silent_listener.h"

#include "net/socket_system.h"

namespace pelmo::testing {

SilentListener::SilentListener() {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  listener_ = OpenSocket(AF_INET, SOCK_STREAM, 0);
  waiting_ = OpenSocket(AF_INET, SOCK_STREAM, 0);
  const bool listening = listener_ >= 0 && waiting_ >= 0 &&
                         bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                         listen(listener_, 0) == 0 &&
                         LocalAddressOf(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  // A queue of length 0 holds one connection; this one fills it.
  if (listening && ConnectSocket(waiting_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
    port_ = ntohs(address.sin_port);
}

SilentListener::~SilentListener() {
  if (waiting_ >= 0) CloseSocket(waiting_);
  if (listener_ >= 0) CloseSocket(listener_);
}

}  // namespace pelmo::testing
