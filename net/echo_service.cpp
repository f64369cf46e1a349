#include "net/echo_service.h"

namespace pelmo {

// Linux has no such service: its unprivileged ping socket plays that part,
// and the ping client opens it itself.
EchoServiceAnswer AskEchoService(const TSocketAddress&, std::uint8_t, int, int) { return {}; }

}  // namespace pelmo
