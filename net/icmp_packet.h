// ICMP and ICMPv6 echo messages: the request layout, the checksums, which
// received packet answers a request, and what the answer means.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "net/socket_system.h"

namespace pelmo {

enum class TICMPError {
  IE_NoError,
  IE_Other,
  IE_TTLExceed,
  IE_UnreachOther,
  IE_UnreachRoute,
  IE_UnreachAdmin,
  IE_UnreachAddr,
  IE_UnreachPort,
};

// "Unknown error", "TTL Exceeded", ...; empty for IE_NoError.
std::string IcmpErrorText(TICMPError error);

// The message types of one family.
struct IcmpTypes {
  std::uint8_t echoRequest;
  std::uint8_t echoReply;
  std::uint8_t unreachable;
};
IcmpTypes IcmpTypesFor(bool ip6);

constexpr std::size_t kEchoHeaderSize = 12;  // type, code, checksum, id, sequence, timestamp

// packetSize bytes of "7" after the header; identifier, sequence and
// timestamp least significant byte first, checksum 0.
std::string BuildEchoRequest(std::uint8_t type, std::uint16_t identifier, std::uint16_t sequence,
                             std::uint32_t timestamp, int packetSize);

// The Internet checksum (RFC 1071) as it goes into the checksum field.
std::uint16_t InternetChecksum(std::string_view bytes);
// The ICMPv6 checksum (RFC 4443): over the pseudo-header of both addresses,
// the length and next header 58, then the message.
std::uint16_t Icmp6Checksum(const in6_addr& source, const in6_addr& destination, std::string_view message);
// Writes a checksum into a message, most significant byte first.
void StoreChecksum(std::string& message, std::uint16_t checksum);

// Whether a received ICMP message answers the request: it is no echo
// request (our own, seen on loopback), and it carries the identifier bytes
// or quotes the request's first 8 bytes somewhere in the packet.
bool AnswersRequest(std::string_view packet, std::string_view message, std::uint8_t echoRequestType,
                    std::string_view identifierBytes, std::string_view requestStart);

// What an answer of this type and code means.
TICMPError ClassifyIcmp(bool ip6, std::uint8_t type, std::uint8_t code);

}  // namespace pelmo
