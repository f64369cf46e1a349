#include "tests/app/no_window_child.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/no_window.h"

namespace pelmo::testing {
namespace {

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

int StatusOf(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1; }

void RedirectTo(int target, const std::filesystem::path& file) {
  const int handle = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(handle, target);
  ::close(handle);
}

}  // namespace

int RunNoWindowHere(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv = {"pelmo", "--no-window"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  const int status = RunWithoutWindow(static_cast<int>(argv.size()), argv.data());
  std::fflush(stdout);
  std::fflush(stderr);
  return status;
}

NoWindowChild::NoWindowChild(const std::vector<std::string>& arguments) {
  std::fflush(nullptr);
  pid_ = ::fork();
  if (pid_ != 0) return;
  RedirectTo(STDOUT_FILENO, folder_.path() / "out");
  RedirectTo(STDERR_FILENO, folder_.path() / "err");
  ::_exit(RunNoWindowHere(arguments));
}

NoWindowChild::~NoWindowChild() {
  if (pid_ <= 0) return;
  Kill(SIGKILL);
  Wait();
}

void NoWindowChild::Kill(int signal) {
  if (pid_ > 0) ::kill(pid_, signal);
}

NoWindowResult NoWindowChild::Wait() {
  NoWindowResult result;
  if (pid_ <= 0) return result;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  result.status = StatusOf(status);
  result.out = ReadWhole(folder_.path() / "out");
  result.err = ReadWhole(folder_.path() / "err");
  return result;
}

NoWindowResult RunNoWindow(const std::vector<std::string>& arguments) { return NoWindowChild(arguments).Wait(); }

NoWindowResult RunNoWindowOnTerminal(const std::vector<std::string>& arguments) {
  std::fflush(nullptr);
  int terminal = -1;
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid == 0) ::_exit(RunNoWindowHere(arguments));
  NoWindowResult result;
  if (pid < 0) return result;
  char block[4096];
  for (;;) {
    const ssize_t got = ::read(terminal, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // EIO once the child has closed its side
    result.err.append(block, static_cast<std::size_t>(got));
  }
  ::close(terminal);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = StatusOf(status);
  return result;
}

}  // namespace pelmo::testing
