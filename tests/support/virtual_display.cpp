#include "tests/support/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

namespace pelmo::testing {
namespace {

constexpr int kReadyTimeoutMs = 20000;

// Xvfb picks a free display number itself and writes it to this pipe once
// it accepts clients, so that tests starting side by side never share or
// race for a number.
pid_t StartXvfb(int readyPipe) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int devNull = open("/dev/null", O_RDWR);
  dup2(devNull, STDIN_FILENO);
  dup2(devNull, STDOUT_FILENO);
  dup2(devNull, STDERR_FILENO);
  fcntl(readyPipe, F_SETFD, 0);  // the one descriptor Xvfb keeps
  prctl(PR_SET_PDEATHSIG, SIGTERM);  // ends with a test that crashed
  const std::string fd = std::to_string(readyPipe);
  execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
         static_cast<char*>(nullptr));
  _exit(127);
}

// The display number Xvfb reports, or nothing when it ended first.
std::optional<int> ReadDisplayNumber(int readyPipe) {
  std::string digits;
  pollfd ready{readyPipe, POLLIN, 0};
  while (poll(&ready, 1, kReadyTimeoutMs) > 0) {
    char c = 0;
    if (read(readyPipe, &c, 1) != 1) break;
    if (c == '\n') return digits.empty() ? std::nullopt : std::optional<int>(std::stoi(digits));
    if (c >= '0' && c <= '9') digits += c;
  }
  return std::nullopt;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    error_ = "no pipe for Xvfb";
    return;
  }
  const pid_t pid = StartXvfb(ends[1]);
  close(ends[1]);
  const std::optional<int> display = pid > 0 ? ReadDisplayNumber(ends[0]) : std::nullopt;
  close(ends[0]);
  if (!display) {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    error_ = "Xvfb could not be started (is the xvfb package installed?)";
    return;
  }
  pid_ = pid;
  name_ = ":" + std::to_string(*display);
  display_ = std::make_unique<ScopedEnvironment>("DISPLAY", name_);
}

VirtualDisplay::~VirtualDisplay() {
  display_.reset();
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace pelmo::testing
