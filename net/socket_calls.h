// The socket layer's sends, receives and connects with the rules around
// them (never waiting, never raising a signal, a limit on the connect), on
// the system calls of socket_system.h, so that both systems share them.
// Failures come back as errno values, as socket_system.h sets them.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "net/socket_address.h"

namespace pelmo {

// The errno of a call that would have had to wait.
bool WouldWait(int errnoValue);

// One send that never waits and never raises SIGPIPE at a peer that has
// gone: the count the system took, or -1 with errno set (EAGAIN when it had
// no room).
ssize_t SendNow(int handle, const char* data, std::size_t length);

// One receive that never waits: the count received, 0 when the peer has
// closed, or -1 with errno set (EAGAIN when nothing is there).
ssize_t ReceiveNow(int handle, char* buffer, std::size_t length);

// Sends each write at once instead of holding it back for more (Nagle);
// false when the system refused.
bool SendWithoutDelay(int handle);

// Connects a blocking socket, waiting at most limitMs for the peer to
// answer (-1: as long as the system's own attempt takes). 0 on success,
// else the socket error code, 10060 at the limit. The socket stays blocking.
int ConnectWithin(int handle, const TSocketAddress& target, int limitMs);

}  // namespace pelmo
