#include "net/icmp_packet.h"

#include <algorithm>

namespace pelmo {
namespace {

// One's complement sum of 16-bit words, most significant byte first.
std::uint32_t AddWords(std::uint32_t sum, std::string_view bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    sum += (static_cast<std::uint8_t>(bytes[i]) << 8) | static_cast<std::uint8_t>(bytes[i + 1]);
  if (bytes.size() % 2 != 0) sum += static_cast<std::uint8_t>(bytes.back()) << 8;
  return sum;
}

std::uint16_t Folded(std::uint32_t sum) {
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

void PutLittleEndian(std::string& buffer, std::size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) buffer[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TICMPError ClassifyUnreachable(bool ip6, std::uint8_t code) {
  if (ip6) {
    switch (code) {
      case 0: return TICMPError::IE_UnreachRoute;
      case 1: return TICMPError::IE_UnreachAdmin;
      case 3: return TICMPError::IE_UnreachAddr;
      case 4: return TICMPError::IE_UnreachPort;
      default: return TICMPError::IE_UnreachOther;
    }
  }
  switch (code) {
    case 0: return TICMPError::IE_UnreachRoute;
    case 1: return TICMPError::IE_UnreachAddr;
    case 3: return TICMPError::IE_UnreachPort;
    case 13: return TICMPError::IE_UnreachAdmin;
    default: return TICMPError::IE_UnreachOther;
  }
}

}  // namespace

std::string IcmpErrorText(TICMPError error) {
  switch (error) {
    case TICMPError::IE_NoError: return "";
    case TICMPError::IE_Other: return "Unknown error";
    case TICMPError::IE_TTLExceed: return "TTL Exceeded";
    case TICMPError::IE_UnreachOther: return "Unknown unreachable";
    case TICMPError::IE_UnreachRoute: return "No route to destination";
    case TICMPError::IE_UnreachAdmin: return "Administratively prohibited";
    case TICMPError::IE_UnreachAddr: return "Address unreachable";
    case TICMPError::IE_UnreachPort: return "Port unreachable";
  }
  return "Unknown error";
}

IcmpTypes IcmpTypesFor(bool ip6) { return ip6 ? IcmpTypes{128, 129, 1} : IcmpTypes{8, 0, 3}; }

std::string BuildEchoRequest(std::uint8_t type, std::uint16_t identifier, std::uint16_t sequence,
                             std::uint32_t timestamp, int packetSize) {
  std::string request(kEchoHeaderSize + static_cast<std::size_t>(std::max(packetSize, 0)), '7');
  request[0] = static_cast<char>(type);
  request[1] = 0;
  request[2] = request[3] = 0;
  PutLittleEndian(request, 4, identifier, 2);
  PutLittleEndian(request, 6, sequence, 2);
  PutLittleEndian(request, 8, timestamp, 4);
  return request;
}

std::uint16_t InternetChecksum(std::string_view bytes) { return Folded(AddWords(0, bytes)); }

std::uint16_t Icmp6Checksum(const in6_addr& source, const in6_addr& destination, std::string_view message) {
  std::string pseudo(reinterpret_cast<const char*>(&source), 16);
  pseudo.append(reinterpret_cast<const char*>(&destination), 16);
  const auto length = static_cast<std::uint32_t>(message.size());
  for (int shift = 24; shift >= 0; shift -= 8) pseudo += static_cast<char>((length >> shift) & 0xFF);
  pseudo += std::string(3, '\0');
  pseudo += static_cast<char>(IPPROTO_ICMPV6);
  return Folded(AddWords(AddWords(0, pseudo), message));
}

void StoreChecksum(std::string& message, std::uint16_t checksum) {
  message[2] = static_cast<char>(checksum >> 8);
  message[3] = static_cast<char>(checksum & 0xFF);
}

bool AnswersRequest(std::string_view packet, std::string_view message, std::uint8_t echoRequestType,
                    std::string_view identifierBytes, std::string_view requestStart) {
  if (message.size() < 8 || static_cast<std::uint8_t>(message[0]) == echoRequestType) return false;
  return message.substr(4, 2) == identifierBytes || packet.find(requestStart) != std::string_view::npos;
}

TICMPError ClassifyIcmp(bool ip6, std::uint8_t type, std::uint8_t code) {
  const IcmpTypes types = IcmpTypesFor(ip6);
  if (type == types.echoReply) return TICMPError::IE_NoError;
  if (type == types.unreachable) return ClassifyUnreachable(ip6, code);
  if (type == (ip6 ? 3 : 11)) return TICMPError::IE_TTLExceed;
  return TICMPError::IE_Other;
}

}  // namespace pelmo
