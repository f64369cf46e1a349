#include "tests/ping/icmp_responder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "net/icmp_packet.h"

namespace pelmo::testing {
namespace {

constexpr int kWatchMs = 5000;

std::string Ip6Header(std::size_t payloadLength) {
  std::string header(40, '\0');
  header[0] = 0x60;
  header[4] = static_cast<char>(payloadLength >> 8);
  header[5] = static_cast<char>(payloadLength & 0xFF);
  header[6] = 58;
  header[7] = 64;
  header[23] = 1;  // source ::1
  header[39] = 1;  // destination ::1
  return header;
}

}  // namespace

IcmpResponder::IcmpResponder(bool ip6, std::vector<IcmpAnswer> answers)
    : ip6_(ip6), answers_(std::move(answers)) {
  const int protocol = ip6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP};
  handle_ = socket(ip6 ? AF_INET6 : AF_INET, SOCK_RAW | SOCK_CLOEXEC, protocol);
  if (handle_ >= 0) thread_ = std::thread([this] { Run(); });
}

IcmpResponder::~IcmpResponder() {
  if (thread_.joinable()) thread_.join();
  if (handle_ >= 0) close(handle_);
}

std::string IcmpResponder::request() const { return seen_ ? request_ : std::string(); }

void IcmpResponder::Run() {
  char buffer[65536];
  pollfd entry{handle_, POLLIN, 0};
  const std::uint8_t echoRequest = IcmpTypesFor(ip6_).echoRequest;
  while (poll(&entry, 1, kWatchMs) > 0) {
    const ssize_t n = recv(handle_, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    const std::string packet(buffer, static_cast<std::size_t>(n));
    const std::size_t start = ip6_ ? 0 : (static_cast<std::uint8_t>(packet[0]) & 15) * 4u;
    const std::string message = packet.substr(start);
    if (message.empty() || static_cast<std::uint8_t>(message[0]) != echoRequest) continue;
    request_ = message;
    seen_ = true;
    for (const auto& answer : answers_) Answer(packet, message, answer);
    return;
  }
}

void IcmpResponder::Answer(const std::string& packet, const std::string& message, const IcmpAnswer& answer) {
  std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
  std::string reply;
  if (answer.type == IcmpTypesFor(ip6_).echoReply) {
    reply = message;
    if (answer.otherIdentifier) reply[4] = static_cast<char>(reply[4] ^ 0x5A);
  } else {
    // An error quotes the IP header and the start of the request.
    const std::string quoted =
        ip6_ ? Ip6Header(message.size()) + message : packet.substr(0, packet.size() - message.size() + 8);
    reply = std::string(8, '\0') + quoted;
  }
  reply[0] = static_cast<char>(answer.type);
  reply[1] = static_cast<char>(answer.code);
  reply[2] = reply[3] = 0;
  if (!ip6_) StoreChecksum(reply, InternetChecksum(reply));  // the kernel does it for ICMPv6
  sockaddr_storage to{};
  socklen_t length;
  if (ip6_) {
    auto& a = reinterpret_cast<sockaddr_in6&>(to);
    a.sin6_family = AF_INET6;
    a.sin6_addr = in6addr_loopback;
    length = sizeof a;
  } else {
    auto& a = reinterpret_cast<sockaddr_in&>(to);
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    length = sizeof a;
  }
  sendto(handle_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&to), length);
}

}  // namespace pelmo::testing
