// A loopback port whose host never answers a connect: the port listens, but
// its queue of connections is full (one waits there, never accepted), so
// the system drops every further attempt without a word, as a host behind
// a firewall that drops packets does. This is the Linux stack's way, which
// the Windows tests meet under wine too; Windows itself refuses a connect
// at a full queue.
#pragma once

namespace pelmo::testing {

class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  // 0 when the port could not be made.
  int port() const { return port_; }

 private:
  int listener_ = -1;
  int waiting_ = -1;
  int port_ = 0;
};

}  // namespace pelmo::testing
