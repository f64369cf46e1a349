#include "net/socket_calls.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

#include "net/handle_wait.h"

namespace pelmo {

bool WouldWait(int errnoValue) { return errnoValue == EAGAIN || errnoValue == EWOULDBLOCK; }

ssize_t SendNow(int handle, const char* data, std::size_t length) {
  ssize_t sent;
  do {
    sent = send(handle, data, length, MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (sent < 0 && errno == EINTR);
  return sent;
}

ssize_t ReceiveNow(int handle, char* buffer, std::size_t length) {
  ssize_t received;
  do {
    received = recv(handle, buffer, length, MSG_DONTWAIT);
  } while (received < 0 && errno == EINTR);
  return received;
}

bool SendWithoutDelay(int handle) {
  const int on = 1;
  return setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0;
}

// The connect runs without blocking, so that the wait for it can have a
// limit; a connect cut short by a signal goes on in the background and is
// waited for the same way.
int ConnectWithin(int handle, const TSocketAddress& target, int limitMs) {
  const int flags = fcntl(handle, F_GETFL);
  if (flags < 0 || fcntl(handle, F_SETFL, flags | O_NONBLOCK) != 0) return errno;
  int error = 0;
  if (connect(handle, target.Raw(), target.length) != 0) error = errno;
  if (error == EINPROGRESS || error == EINTR) {
    socklen_t length = sizeof error;
    if (!WaitForHandle(handle, POLLOUT, limitMs)) {
      error = ETIMEDOUT;
    } else if (getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
      error = errno;
    }
  }
  fcntl(handle, F_SETFL, flags);
  return error;
}

}  // namespace pelmo
