#include "net/socket_address.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "net/socket_errors.h"
#include "platform/decimal_text.h"
#include "platform/hex_digit.h"

namespace pelmo {
namespace {

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool IsNumberUpTo(std::string_view digits, int base, unsigned long limit) {
  if (digits.empty() || digits.size() > 5) return false;
  unsigned long value = 0;
  for (const char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0 || digit >= base) return false;
    value = value * base + static_cast<unsigned long>(digit);
  }
  return value <= limit;
}

// The "%zone" suffix of the last group, which must be a number.
bool StripZone(std::string_view& host) {
  const std::size_t percent = host.find('%');
  if (percent == std::string_view::npos) return true;
  const std::string_view zone = host.substr(percent + 1);
  host = host.substr(0, percent);
  return IsDecimalDigits(zone);
}

int FamilyValue(TSocketFamily family) {
  switch (family) {
    case TSocketFamily::SF_IP4:
      return AF_INET;
    case TSocketFamily::SF_IP6:
      return AF_INET6;
    default:
      return AF_UNSPEC;
  }
}

int ResolveOnce(const std::string& host, const std::string& port, TSocketFamily family,
                const TResolveHints& hints, TSocketAddress& result) {
  addrinfo request{};
  request.ai_family = FamilyValue(family);
  const char* node = host.c_str();
  const char* service = nullptr;
  if (hints.withPort) {
    request.ai_socktype = hints.socketType;
    request.ai_protocol = hints.protocol;
    service = port.c_str();
    if (host == "0.0.0.0" || host == "::0") {
      node = nullptr;
      request.ai_flags = AI_PASSIVE;
    } else if (host == "127.0.0.1" || host == "::1") {
      node = nullptr;  // the loopback address of the family
    }
  }
  addrinfo* found = nullptr;
  errno = 0;
  const int status = getaddrinfo(node, service, &request, &found);
  if (status != 0) return SocketErrorFromResolver(status, errno);
  std::memcpy(&result.storage, found->ai_addr, found->ai_addrlen);
  result.length = found->ai_addrlen;
  freeaddrinfo(found);
  return 0;
}

}  // namespace

std::string TSocketAddress::HostText() const {
  if (IsEmpty()) return {};
  char host[NI_MAXHOST];
  if (getnameinfo(Raw(), length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0) return {};
  return host;
}

int TSocketAddress::Port() const {
  if (storage.ss_family == AF_INET)
    return ntohs(reinterpret_cast<const sockaddr_in&>(storage).sin_port);
  if (storage.ss_family == AF_INET6)
    return ntohs(reinterpret_cast<const sockaddr_in6&>(storage).sin6_port);
  return 0;
}

bool IsIP4Literal(std::string_view host) {
  const auto parts = SplitAt(host, '.');
  return parts.size() == 4 && std::all_of(parts.begin(), parts.end(), [](std::string_view part) {
           return part.size() <= 3 && IsNumberUpTo(part, 10, 255);
         });
}

bool IsIP6Literal(std::string_view host) {
  if (host == "::") return true;
  if (!StripZone(host)) return false;
  auto groups = SplitAt(host, ':');
  // "::" at either end splits off one extra empty part; it is the same gap.
  if (groups.size() >= 2 && groups[0].empty() && groups[1].empty()) groups.erase(groups.begin());
  if (groups.size() >= 2 && groups.back().empty() && groups[groups.size() - 2].empty())
    groups.pop_back();
  if (groups.size() < 2 || groups.size() > 8) return false;
  int empty = 0;
  for (const auto group : groups) {
    if (group.empty()) {
      ++empty;
    } else if (group.size() > 4 || !IsNumberUpTo(group, 16, 0xFFFF)) {
      return false;
    }
  }
  return empty <= 1;
}

TSocketFamily ChooseFamily(std::string_view host, TSocketFamily family, bool socketExists) {
  if (socketExists || family != TSocketFamily::SF_Any) return family;
  if (IsIP4Literal(host)) return TSocketFamily::SF_IP4;
  if (IsIP6Literal(host)) return TSocketFamily::SF_IP6;
  return TSocketFamily::SF_Any;
}

int ResolveAddress(const std::string& host, const std::string& port, const TResolveHints& hints,
                   TSocketAddress& result) {
  result = {};
  if (hints.family != TSocketFamily::SF_Any) return ResolveOnce(host, port, hints.family, hints, result);
  const TSocketFamily first = hints.preferIP4 ? TSocketFamily::SF_IP4 : TSocketFamily::SF_IP6;
  const TSocketFamily second = hints.preferIP4 ? TSocketFamily::SF_IP6 : TSocketFamily::SF_IP4;
  const int code = ResolveOnce(host, port, first, hints, result);
  return code == 0 ? 0 : ResolveOnce(host, port, second, hints, result);
}

}  // namespace pelmo
