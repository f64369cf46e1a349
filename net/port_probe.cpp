#include "net/port_probe.h"

#include <cerrno>

#include "net/handle_wait.h"
#include "net/socket_address.h"
#include "net/socket_system.h"

namespace pelmo {

TPortProbe::~TPortProbe() {
  if (handle_ >= 0) CloseSocket(handle_);
}

bool TPortProbe::Start(const std::string& host, const std::string& port) {
  TResolveHints hints;
  hints.socketType = SOCK_STREAM;
  hints.protocol = IPPROTO_TCP;
  TSocketAddress target;
  if (ResolveAddress(host, port, hints, target) != 0) return false;
  handle_ = OpenSocket(target.storage.ss_family, SOCK_STREAM, IPPROTO_TCP, true);
  if (handle_ < 0) return false;
  const int result = ConnectSocket(handle_, target.Raw(), target.length);
  return result == 0 || errno == EINPROGRESS;
}

bool TPortProbe::Connected(int limitMs) {
  if (handle_ < 0) return false;
  // A negative limit only looks, it does not wait.
  if (!WaitForHandle(handle_, POLLOUT, limitMs < 0 ? 0 : limitMs)) return false;
  return ConnectResult(handle_) == 0;
}

}  // namespace pelmo
