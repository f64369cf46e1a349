// The system's own ICMP echo service, where it has one (iphlpapi's
// IcmpSendEcho2 on Windows, which needs no raw socket): one echo to an
// address, the answer as the ICMP type and code it stands for.
#pragma once

#include <cstdint>
#include <string>

#include "net/socket_address.h"

namespace pelmo {

struct EchoServiceAnswer {
  enum class Outcome { NoService, NoAnswer, Answered } outcome = Outcome::NoService;
  std::uint8_t type = 0;
  std::uint8_t code = 0;
  std::string from;  // numeric address of the host that answered
};

EchoServiceAnswer AskEchoService(const TSocketAddress& target, std::uint8_t ttl, int payloadBytes, int limitMs);

}  // namespace pelmo
