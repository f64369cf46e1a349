#include "tests/support/virtual_display.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace pelmo::testing {
namespace {

constexpr int kFirstDisplay = 70;
constexpr int kDisplayCount = 200;

std::filesystem::path SocketOf(int display) { return "/tmp/.X11-unix/X" + std::to_string(display); }

// A display number no other X server holds: Xvfb takes the lock file
// /tmp/.X<N>-lock itself, so a number whose lock and socket are both absent
// is free unless another test takes it at the same instant; Xvfb then fails
// and the next number is tried.
bool LooksFree(int display) {
  return !std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock") &&
         !std::filesystem::exists(SocketOf(display));
}

pid_t StartXvfb(int display) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int devNull = open("/dev/null", O_RDWR);
  dup2(devNull, STDIN_FILENO);
  dup2(devNull, STDOUT_FILENO);
  dup2(devNull, STDERR_FILENO);
  const std::string name = ":" + std::to_string(display);
  execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
         static_cast<char*>(nullptr));
  _exit(127);
}

// Waits until the server listens, or it has ended.
bool Listening(pid_t pid, int display) {
  for (int i = 0; i < 100; ++i) {
    if (std::filesystem::exists(SocketOf(display))) return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  const int start = kFirstDisplay + static_cast<int>(getpid() % kDisplayCount);
  for (int tried = 0; tried < kDisplayCount; ++tried) {
    const int display = kFirstDisplay + (start - kFirstDisplay + tried) % kDisplayCount;
    if (!LooksFree(display)) continue;
    const pid_t pid = StartXvfb(display);
    if (pid < 0) break;
    if (Listening(pid, display)) {
      pid_ = pid;
      name_ = ":" + std::to_string(display);
      display_ = std::make_unique<ScopedEnvironment>("DISPLAY", name_);
      return;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  error_ = "Xvfb could not be started (is the xvfb package installed?)";
}

VirtualDisplay::~VirtualDisplay() {
  display_.reset();
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace pelmo::testing
