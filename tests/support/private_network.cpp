#include "tests/support/private_network.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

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

void WriteAll(int handle, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(handle, text.data() + written, text.size() - written);
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

// The child's answer: "R" and the result, or "S" and why it could not run.
[[noreturn]] void RunChild(int answer, const std::function<std::string()>& work) {
  std::string reply;
  if (unshare(CLONE_NEWNET) != 0) {
    reply = std::string("Scannot create a network namespace: ") + std::strerror(errno);
  } else if (!BringLoopbackUp()) {
    reply = std::string("Scannot bring up loopback: ") + std::strerror(errno);
  } else {
    reply = "R" + work();
  }
  WriteAll(answer, reply);
  close(answer);
  _exit(0);
}

}  // namespace

std::optional<std::string> RunInPrivateNetwork(const std::function<std::string()>& work,
                                               std::string* whyNot) {
  int answer[2];
  if (pipe2(answer, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(answer[0]);
    RunChild(answer[1], work);
  }
  close(answer[1]);
  std::string reply;
  char buffer[4096];
  for (ssize_t n; (n = read(answer[0], buffer, sizeof buffer)) > 0;) reply.append(buffer, static_cast<std::size_t>(n));
  close(answer[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  if (!reply.empty() && reply[0] == 'S') {
    if (whyNot != nullptr) *whyNot = reply.substr(1);
    return std::nullopt;
  }
  // A child that died gives a text no test expects, so the test fails.
  if (reply.empty()) return "the child process ended without an answer, status " + std::to_string(status);
  return reply.substr(1);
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
