// Windows has no kernel ping socket with an error queue: its echo service
// (or a raw socket) hands ICMP errors over like any answer.
#include "net/icmp_error_queue.h"

namespace pelmo {

void EnableIcmpErrorQueue(int, bool) {}

std::optional<QueuedIcmpError> TakeQueuedIcmpError(int) { return std::nullopt; }

}  // namespace pelmo
