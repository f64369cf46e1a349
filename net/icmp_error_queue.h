// ICMP errors (unreachable, time exceeded) that answer a request sent on the
// kernel's ping socket: the kernel keeps them on the socket's error queue
// instead of handing them to a normal receive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pelmo {

struct QueuedIcmpError {
  std::uint8_t type;
  std::uint8_t code;
  std::string from;  // numeric address of the host that sent the error
};

void EnableIcmpErrorQueue(int handle, bool ip6);
std::optional<QueuedIcmpError> TakeQueuedIcmpError(int handle);

}  // namespace pelmo
