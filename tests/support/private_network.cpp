#include "tests/support/private_network.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "tests/support/namespace_child.h"

namespace pelmo::testing {
namespace {

bool BringLoopbackUp() {
  const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (handle < 0) return false;
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  bool up = ioctl(handle, SIOCGIFFLAGS, &request) == 0;
  request.ifr_flags |= IFF_UP;
  up = up && ioctl(handle, SIOCSIFFLAGS, &request) == 0;
  close(handle);
  return up;
}

}  // namespace

std::optional<std::string> RunInPrivateNetwork(const std::function<std::string()>& work,
                                               std::string* whyNot) {
  return RunInNamespace(
      CLONE_NEWNET,
      [] { return BringLoopbackUp() ? std::string() : std::string("cannot bring up loopback: ") + std::strerror(errno); },
      work, whyNot);
}

bool AddLocalAddress(const std::string& ip4) {
  const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (handle < 0) return false;
  ifreq request{};
  std::strncpy(request.ifr_name, "lo:1", IFNAMSIZ - 1);
  auto* address = reinterpret_cast<sockaddr_in*>(&request.ifr_addr);
  address->sin_family = AF_INET;
  bool added = inet_pton(AF_INET, ip4.c_str(), &address->sin_addr) == 1 &&
               ioctl(handle, SIOCSIFADDR, &request) == 0;
  inet_pton(AF_INET, "255.255.255.255", &address->sin_addr);
  added = added && ioctl(handle, SIOCSIFNETMASK, &request) == 0;
  close(handle);
  return added;
}

bool TakeLoopbackDown() {
  const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (handle < 0) return false;
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  bool down = ioctl(handle, SIOCGIFFLAGS, &request) == 0;
  request.ifr_flags &= ~IFF_UP;
  down = down && ioctl(handle, SIOCSIFFLAGS, &request) == 0;
  close(handle);
  return down;
}

bool SetNetworkSetting(const std::string& name, const std::string& value) {
  std::ofstream out("/proc/sys/net/" + name);
  out << value;
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace pelmo::testing
