#include "net/socket_calls.h"

#include <cerrno>

#include "net/handle_wait.h"
#include "net/socket_errors.h"
#include "net/socket_system.h"

namespace pelmo {

bool WouldWait(int errnoValue) { return errnoValue == EAGAIN || errnoValue == EWOULDBLOCK; }

ssize_t SendNow(int handle, const char* data, std::size_t length) {
  ssize_t sent;
  do {
    sent = SendOnSocket(handle, data, length, true);
  } while (sent < 0 && errno == EINTR);
  return sent;
}

ssize_t ReceiveNow(int handle, char* buffer, std::size_t length) {
  ssize_t received;
  do {
    received = ReceiveOnSocket(handle, buffer, length, true);
  } while (received < 0 && errno == EINTR);
  return received;
}

bool SendWithoutDelay(int handle) { return SetSocketOption(handle, IPPROTO_TCP, TCP_NODELAY, 1) == 0; }

// The connect runs without blocking, so that the wait for it can have a
// limit; a connect cut short by a signal goes on in the background and is
// waited for the same way.
int ConnectWithin(int handle, const TSocketAddress& target, int limitMs) {
  SetSocketBlocking(handle, false);
  int error = 0;
  if (ConnectSocket(handle, target.Raw(), target.length) != 0) {
    const int reason = errno;
    if (reason != EINPROGRESS && reason != EINTR) {
      error = SocketErrorFromErrno(reason);
    } else if (!WaitForHandle(handle, POLLOUT, limitMs)) {
      error = socket_error::kTimedOut;
    } else {
      error = ConnectResult(handle);
    }
  }
  SetSocketBlocking(handle, true);
  return error;
}

}  // namespace pelmo
