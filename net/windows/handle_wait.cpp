#include "net/handle_wait.h"

#include "net/socket_system.h"

namespace pelmo {

// select, not WSAPoll: WSAPoll does not report a connect that failed.
bool WaitForHandle(int handle, short events, int limitMs) {
  const SOCKET socket = static_cast<SOCKET>(handle);
  fd_set readable, writable, failed;
  FD_ZERO(&readable);
  FD_ZERO(&writable);
  FD_ZERO(&failed);
  if (events & POLLIN) FD_SET(socket, &readable);
  if (events & POLLOUT) FD_SET(socket, &writable);
  FD_SET(socket, &failed);
  timeval limit{limitMs / 1000, (limitMs % 1000) * 1000};
  return ::select(0, &readable, &writable, &failed, limitMs < 0 ? nullptr : &limit) > 0;
}

}  // namespace pelmo
