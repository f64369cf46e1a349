#include "tests/support/linux_side.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pelmo::testing {

ProcessResult RunLinuxProgram(const std::vector<std::string>& arguments, std::string_view input) {
  return RunProgram(arguments, input);
}

std::string LinuxPath(const std::filesystem::path& path) { return path.string(); }

struct LinuxServer::Running {
  pid_t pid = -1;
};

LinuxServer::LinuxServer() : running_(std::make_unique<Running>()) {}

LinuxServer::~LinuxServer() {
  if (running_->pid <= 0) return;
  kill(running_->pid, SIGTERM);
  int status = 0;
  waitpid(running_->pid, &status, 0);
}

namespace {

// The child's first line, waiting at most the limit.
std::string ReadFirstLine(int handle, int limitMs) {
  std::string line;
  char c;
  pollfd entry{handle, POLLIN, 0};
  while (line.find('\n') == std::string::npos && poll(&entry, 1, limitMs) > 0) {
    if (read(handle, &c, 1) != 1) break;
    line += c;
  }
  return line;
}

}  // namespace

std::string LinuxServer::Start(const std::vector<std::string>& arguments, const std::filesystem::path& log,
                               int limitMs) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> owned = arguments;
  std::vector<char*> argv;
  for (auto& argument : owned) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&running_->pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    running_->pid = -1;
    close(out[0]);
    return {};
  }
  const std::string line = ReadFirstLine(out[0], limitMs);
  close(out[0]);
  return line;
}

}  // namespace pelmo::testing
