// A socket address (IPv4 or IPv6 with port), the literal tests that choose a
// family from a host text, and name resolution.
#pragma once

#include <string>
#include <string_view>

#include "net/socket_system.h"

namespace pelmo {

enum class TSocketFamily { SF_Any, SF_IP4, SF_IP6 };

struct TSocketAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;

  bool IsEmpty() const { return length == 0; }
  bool IsIP6() const { return storage.ss_family == AF_INET6; }
  const sockaddr* Raw() const { return reinterpret_cast<const sockaddr*>(&storage); }
  sockaddr* Raw() { return reinterpret_cast<sockaddr*>(&storage); }
  // Numeric host text ("127.0.0.1", "::1"); empty for an empty address.
  std::string HostText() const;
  // Port in host order.
  int Port() const;
};

// Four "."-separated parts of digits, each 0 to 255.
bool IsIP4Literal(std::string_view host);
// "::", or up to 8 ":"-separated hex groups of 0 to FFFF with at most one
// empty group; the last group may carry "%" and a zone number.
bool IsIP6Literal(std::string_view host);

// The family a host text asks for while the socket does not exist yet and
// its family is still open; otherwise the socket's own family stays.
TSocketFamily ChooseFamily(std::string_view host, TSocketFamily family, bool socketExists);

struct TResolveHints {
  TSocketFamily family = TSocketFamily::SF_Any;
  bool preferIP4 = true;
  int socketType = 0;
  int protocol = 0;
  // Raw sockets have no ports: they resolve the host alone, without type
  // and protocol hints.
  bool withPort = true;
};

// Resolves host and port (a number or a service name) to the first address
// the resolver gives. An open family tries the preferred one first, then the
// other. Returns 0 or the socket error code of the failure.
int ResolveAddress(const std::string& host, const std::string& port, const TResolveHints& hints,
                   TSocketAddress& result);

}  // namespace pelmo
