#include "tests/support/namespace_child.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pelmo::testing {
namespace {

void WriteAll(int handle, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(handle, text.data() + written, text.size() - written);
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

// The child's answer: "R" and the result, or "S" and why it could not run.
[[noreturn]] void RunChild(int answer, int cloneFlags, const std::function<std::string()>& setUp,
                           const std::function<std::string()>& work) {
  std::string reply;
  if (unshare(cloneFlags) != 0) {
    reply = std::string("Scannot create the namespace: ") + std::strerror(errno);
  } else if (const std::string whyNot = setUp(); !whyNot.empty()) {
    reply = "S" + whyNot;
  } else {
    reply = "R" + work();
  }
  WriteAll(answer, reply);
  close(answer);
  _exit(0);
}

}  // namespace

std::optional<std::string> RunInNamespace(int cloneFlags, const std::function<std::string()>& setUp,
                                          const std::function<std::string()>& work, std::string* whyNot) {
  int answer[2];
  if (pipe2(answer, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(answer[0]);
    RunChild(answer[1], cloneFlags, setUp, work);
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

}  // namespace pelmo::testing
