#include "net/port_probe.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "net/handle_wait.h"
#include "net/socket_address.h"

namespace pelmo {

TPortProbe::~TPortProbe() {
  if (handle_ >= 0) ::close(handle_);
}

bool TPortProbe::Start(const std::string& host, const std::string& port) {
  TResolveHints hints;
  hints.socketType = SOCK_STREAM;
  hints.protocol = IPPROTO_TCP;
  TSocketAddress target;
  if (ResolveAddress(host, port, hints, target) != 0) return false;
  handle_ = ::socket(target.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
  if (handle_ < 0) return false;
  int result;
  do {
    result = ::connect(handle_, target.Raw(), target.length);
  } while (result != 0 && errno == EINTR);
  return result == 0 || errno == EINPROGRESS;
}

bool TPortProbe::Connected(int limitMs) {
  if (handle_ < 0) return false;
  // A negative limit only looks, it does not wait.
  if (!WaitForHandle(handle_, POLLOUT, limitMs < 0 ? 0 : limitMs)) return false;
  int error = 0;
  socklen_t length = sizeof error;
  return ::getsockopt(handle_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

}  // namespace pelmo
