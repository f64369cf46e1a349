// A loopback port that nothing listens on at this moment: bound once, then
// given back. Header only, so that the benchmarks can use it too.
#pragma once

#include "net/socket_system.h"

namespace pelmo::testing {

inline int UnusedLoopbackPort() {
  const int handle = pelmo::OpenSocket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  pelmo::LocalAddressOf(handle, reinterpret_cast<sockaddr*>(&address), &length);
  pelmo::CloseSocket(handle);
  return ntohs(address.sin_port);
}

}  // namespace pelmo::testing
