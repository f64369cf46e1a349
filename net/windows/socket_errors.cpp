// Winsock reports its own numbers; only the few errors the socket layer
// passes on by their errno names (see socket_system.h) are turned back.
#include "net/socket_errors.h"

#include <cerrno>

namespace pelmo {

int SocketErrorFromErrno(int errnoValue) {
  switch (errnoValue) {
    case EINTR:
      return socket_error::kInterrupted;
    case EAGAIN:
    case EWOULDBLOCK:
      return socket_error::kWouldBlock;
    case EINPROGRESS:
      return socket_error::kInProgress;
    case ECONNRESET:
    case EPIPE:
      return socket_error::kConnectionReset;
    case ENOMEM:
      return socket_error::kNoBufferSpace;
    default:
      return errnoValue;
  }
}

// getaddrinfo answers with the Winsock number itself.
int SocketErrorFromResolver(int resolverResult, int) { return resolverResult; }

}  // namespace pelmo
