// A loopback server that takes a connection and then says nothing, so that
// the client waits for a greeting that never comes: a program held in the
// middle of a delivery, for as long as the test looks at it.
#pragma once

#include <chrono>

namespace pelmo::testing {

class MuteServer {
 public:
  MuteServer();
  ~MuteServer();
  MuteServer(const MuteServer&) = delete;
  MuteServer& operator=(const MuteServer&) = delete;

  // 0 when the port could not be made.
  int port() const { return port_; }
  // True once a client has connected, within the limit.
  bool AcceptWithin(std::chrono::milliseconds limit);

 private:
  int listener_ = -1;
  int connection_ = -1;
  int port_ = 0;
};

}  // namespace pelmo::testing
