#include "net/ping_client.h"

#include <cstring>

#include "net/echo_service.h"
#include "net/icmp_error_queue.h"
#include "net/socket_system.h"
#include "net/text_codec.h"

namespace pelmo {
namespace {

constexpr int kReceiveBufferSize = 61440;

// The source address the system would use towards the target; a UDP
// connect asks the routing table without sending anything.
in6_addr RoutedSource(const TSocketAddress& target, const TSocketAddress& fallback) {
  in6_addr source{};
  if (!fallback.IsEmpty() && fallback.IsIP6())
    source = reinterpret_cast<const sockaddr_in6&>(fallback.storage).sin6_addr;
  const int probe = OpenSocket(AF_INET6, SOCK_DGRAM, 0);
  if (probe < 0) return source;
  sockaddr_in6 destination = reinterpret_cast<const sockaddr_in6&>(target.storage);
  destination.sin6_port = htons(9);
  sockaddr_in6 local{};
  socklen_t length = sizeof local;
  if (ConnectSocket(probe, reinterpret_cast<sockaddr*>(&destination), sizeof destination) == 0 &&
      LocalAddressOf(probe, reinterpret_cast<sockaddr*>(&local), &length) == 0)
    source = local.sin6_addr;
  CloseSocket(probe);
  return source;
}

}  // namespace

TPingClient::TPingClient() : random_(std::random_device{}()) {
  Timeout = 5000;
  sock_.Owner = this;
  ResetReply();
}

void TPingClient::ResetReply() {
  pingTime_ = -1;
  replyFrom_.clear();
  replyType_ = 0;
  replyCode_ = 0;
  replyError_ = TICMPError::IE_Other;
  replyErrorDesc_ = IcmpErrorText(replyError_);
}

bool TPingClient::PingHost(const std::string& host) {
  ResetReply();
  TResolveHints hints;
  hints.family = ChooseFamily(host, sock_.Family(), false);
  hints.preferIP4 = sock_.PreferIP4;
  hints.socketType = SOCK_DGRAM;
  hints.protocol = IPPROTO_UDP;
  TSocketAddress target;
  if (ResolveAddress(host, "0", hints, target) != 0) return false;
  ip6_ = target.IsIP6();
  startTick_ = TickNow();
  const EchoServiceAnswer answer = AskEchoService(target, TTL, PacketSize, Timeout);
  echoServiceUsed_ = answer.outcome != EchoServiceAnswer::Outcome::NoService;
  if (echoServiceUsed_) {
    if (answer.outcome == EchoServiceAnswer::Outcome::Answered) TakeAnswer(answer.type, answer.code, answer.from);
    return answer.outcome == EchoServiceAnswer::Outcome::Answered;
  }
  kernelPing_ = TIcmpSocket::KernelPingPermitted(target.IsIP6());
  if (!OpenSocket(host)) return false;
  const std::string request = BuildRequest(sock_.RemoteAddress());
  sock_.SendBytes(request.data(), static_cast<int>(request.size()));
  if (sock_.LastErrorCode() != 0) return false;
  return AwaitAnswer(std::string_view(request).substr(0, 8), IdentifierOnTheWire(identifier_));
}

bool TPingClient::OpenSocket(const std::string& host) {
  sock_.CloseHard();
  sock_.KernelPing = kernelPing_;
  sock_.SetTimeToLive(TTL);
  sock_.BindTo(IPInterface, "0");
  if (sock_.LastErrorCode() == 0) sock_.ConnectTo(host, "0");
  if (sock_.LastErrorCode() != 0) return false;
  ip6_ = sock_.IsIP6();
  sock_.SetReceiveBufferSize(kReceiveBufferSize);
  if (kernelPing_) EnableIcmpErrorQueue(sock_.Handle(), ip6_);
  return true;
}

std::string TPingClient::BuildRequest(const TSocketAddress& target) {
  identifier_ = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, 32766)(random_));
  std::string request =
      BuildEchoRequest(IcmpTypesFor(ip6_).echoRequest, identifier_, ++sequence_, TickNow(), PacketSize);
  if (ip6_) {
    const in6_addr destination = reinterpret_cast<const sockaddr_in6&>(target.storage).sin6_addr;
    StoreChecksum(request, Icmp6Checksum(RoutedSource(target, sock_.LocalAddress()), destination, request));
  } else {
    StoreChecksum(request, InternetChecksum(request));
  }
  return request;
}

// The kernel's ping socket puts its own identifier, the socket's local
// "port", into the request; a raw request carries ours.
std::string TPingClient::IdentifierOnTheWire(std::uint16_t identifier) {
  if (!kernelPing_)
    return {static_cast<char>(identifier & 0xFF), static_cast<char>(identifier >> 8)};
  sockaddr_storage local{};
  socklen_t length = sizeof local;
  LocalAddressOf(sock_.Handle(), reinterpret_cast<sockaddr*>(&local), &length);
  const std::uint16_t port = ip6_ ? reinterpret_cast<sockaddr_in6&>(local).sin6_port
                              : reinterpret_cast<sockaddr_in&>(local).sin_port;
  return std::string(reinterpret_cast<const char*>(&port), sizeof port);
}

bool TPingClient::AwaitAnswer(std::string_view requestStart, std::string_view identifierBytes) {
  startTick_ = TickNow();
  const std::uint8_t echoRequest = IcmpTypesFor(ip6_).echoRequest;
  while (true) {
    const int elapsed = static_cast<int>(TickDiff(startTick_, TickNow()));
    if (elapsed > Timeout) return false;
    const std::string packet = sock_.ReceiveChunk(Timeout - elapsed);
    if (sock_.LastErrorCode() != 0) return kernelPing_ && TakeQueuedError();
    // A raw IPv4 socket hands over the IP header too.
    const bool withIpHeader = !ip6_ && !kernelPing_ && !packet.empty();
    const std::size_t start = withIpHeader ? (static_cast<std::uint8_t>(packet[0]) & 15) * 4u : 0;
    const std::string_view message = std::string_view(packet).substr(std::min(start, packet.size()));
    if (AnswersRequest(packet, message, echoRequest, identifierBytes, requestStart)) {
      TakeAnswer(static_cast<std::uint8_t>(message[0]), static_cast<std::uint8_t>(message[1]),
                 sock_.RemoteAddressText());
      return true;
    }
  }
}

bool TPingClient::TakeQueuedError() {
  const auto error = TakeQueuedIcmpError(sock_.Handle());
  if (!error) return false;
  TakeAnswer(error->type, error->code, error->from);
  return true;
}

void TPingClient::TakeAnswer(std::uint8_t type, std::uint8_t code, std::string from) {
  pingTime_ = static_cast<int>(TickDiff(startTick_, TickNow()));
  replyFrom_ = std::move(from);
  replyType_ = type;
  replyCode_ = code;
  replyError_ = ClassifyIcmp(ip6_, type, code);
  replyErrorDesc_ = IcmpErrorText(replyError_);
}

}  // namespace pelmo
