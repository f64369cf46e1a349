#include "net/echo_service.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <iphlpapi.h>
#include <icmpapi.h>

#include <vector>

#include "net/icmp_packet.h"

namespace pelmo {
namespace {

struct TypeAndCode {
  std::uint8_t type;
  std::uint8_t code;
};

// The service reports an answer as a status; these are the ICMP messages
// behind each status, in the family's numbering.
bool MessageOf(ULONG status, bool ip6, TypeAndCode& message) {
  const IcmpTypes types = IcmpTypesFor(ip6);
  const std::uint8_t timeExceeded = ip6 ? 3 : 11;
  switch (status) {
    case IP_SUCCESS:
      message = {types.echoReply, 0};
      return true;
    case IP_DEST_NET_UNREACHABLE:
      message = {types.unreachable, 0};
      return true;
    case IP_DEST_HOST_UNREACHABLE:
      message = {types.unreachable, static_cast<std::uint8_t>(ip6 ? 3 : 1)};
      return true;
    // The same number is "prohibited" for IPv6.
    case IP_DEST_PROT_UNREACHABLE:
      message = {types.unreachable, static_cast<std::uint8_t>(ip6 ? 1 : 2)};
      return true;
    case IP_DEST_PORT_UNREACHABLE:
      message = {types.unreachable, static_cast<std::uint8_t>(ip6 ? 4 : 3)};
      return true;
    case IP_TTL_EXPIRED_TRANSIT:
    case IP_TTL_EXPIRED_REASSEM:
      message = {timeExceeded, static_cast<std::uint8_t>(status == IP_TTL_EXPIRED_TRANSIT ? 0 : 1)};
      return true;
    default:
      return false;
  }
}

std::string NumericHost(const sockaddr* address, socklen_t length) {
  char host[NI_MAXHOST] = {};
  if (getnameinfo(address, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0) return {};
  return host;
}

class EchoHandle {
 public:
  EchoHandle() : handle_(IcmpCreateFile()) {}
  ~EchoHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) IcmpCloseHandle(handle_);
  }
  EchoHandle(const EchoHandle&) = delete;
  EchoHandle& operator=(const EchoHandle&) = delete;
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

// IPv4 only: MinGW's headers lack the IPv6 reply of Icmp6SendEcho2, and
// IPv6 pings take the socket way.
EchoServiceAnswer AskEchoService(const TSocketAddress& target, std::uint8_t ttl, int payloadBytes, int limitMs) {
  EchoServiceAnswer answer;
  if (target.IsIP6()) return answer;
  const EchoHandle service;
  if (service.Get() == INVALID_HANDLE_VALUE) return answer;
  std::string payload(static_cast<std::size_t>(std::max(payloadBytes, 0)), '7');
  IP_OPTION_INFORMATION options{};
  options.Ttl = ttl;
  // Room for the reply, its payload and an ICMP error quoting the request.
  std::vector<char> replies(sizeof(ICMP_ECHO_REPLY) + payload.size() + 8 + 64);
  const auto destination = reinterpret_cast<const sockaddr_in&>(target.storage).sin_addr;
  const DWORD count = IcmpSendEcho2(service.Get(), nullptr, nullptr, nullptr, destination.s_addr, payload.data(),
                                    static_cast<WORD>(payload.size()), &options, replies.data(),
                                    static_cast<DWORD>(replies.size()), static_cast<DWORD>(std::max(limitMs, 1)));
  const auto* reply = reinterpret_cast<const ICMP_ECHO_REPLY*>(replies.data());
  const ULONG status = count == 0 ? GetLastError() : reply->Status;
  TypeAndCode message{};
  if (count != 0 && MessageOf(status, false, message)) {
    sockaddr_in answerer{};
    answerer.sin_family = AF_INET;
    answerer.sin_addr.s_addr = reply->Address;
    answer = {EchoServiceAnswer::Outcome::Answered, message.type, message.code,
              NumericHost(reinterpret_cast<const sockaddr*>(&answerer), sizeof answerer)};
  } else if (status == IP_REQ_TIMED_OUT) {
    answer.outcome = EchoServiceAnswer::Outcome::NoAnswer;
  }
  return answer;
}

}  // namespace pelmo
