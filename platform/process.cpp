#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

extern char** environ;

namespace pelmo {
namespace {

using Clock = std::chrono::steady_clock;

// Where the kernel offers no descriptor for a child's end, the waits look
// at the child this often.
constexpr int kExitCheckMilliseconds = 50;

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

struct Pipe {
  int read = -1;
  int write = -1;
  bool Open() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    read = fds[0];
    write = fds[1];
    return true;
  }
  ~Pipe() {
    CloseFd(read);
    CloseFd(write);
  }
};

// The running child: a descriptor that becomes readable when it ends
// (where the kernel has one), and its status once reaped.
struct Child {
  pid_t pid = -1;
  int endFd = -1;
  bool reaped = false;
  int status = 0;

  explicit Child(pid_t id) : pid(id), endFd(static_cast<int>(syscall(SYS_pidfd_open, id, 0))) {}
  ~Child() { CloseFd(endFd); }

  bool Ended() {
    if (!reaped) reaped = waitpid(pid, &status, WNOHANG) == pid;
    return reaped;
  }
  // Poll time-out that notices the child's end without a descriptor.
  int PollTimeout(int remaining) const {
    return endFd >= 0 ? remaining : std::min(remaining, kExitCheckMilliseconds);
  }
  void Reap() {
    while (!reaped && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    reaped = true;
  }
};

// What poll takes: 0 once the deadline has passed, at most a day at a time.
int MillisecondsUntil(Clock::time_point deadline) {
  constexpr std::chrono::milliseconds::rep kDay = 24 * 3600 * 1000;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, kDay));
}

// Waits for the child's end until the deadline; false when it is still running then.
bool WaitForEnd(Child& child, Clock::time_point deadline) {
  while (!child.Ended()) {
    const int remaining = MillisecondsUntil(deadline);
    if (remaining == 0) return false;
    pollfd end = {child.endFd, POLLIN, 0};
    if (poll(&end, 1, child.PollTimeout(remaining)) < 0 && errno != EINTR) return child.Ended();
  }
  return true;
}

// A write to a child that has stopped reading fails with EPIPE instead of
// killing us with SIGPIPE. The signal is held back for this thread alone
// (not ignored for the whole program, whose other writes keep their own
// rules) and one that the write raised is taken before it is let through.
// Linux-only like the rest of this file: Windows pipes raise no signal.
ssize_t WriteWithoutSignal(int fd, const char* data, std::size_t length) {
  sigset_t pipeSignal, previous, pending;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
  const ssize_t written = ::write(fd, data, length);
  const int writeError = errno;
  if (written < 0 && writeError == EPIPE && !alreadyPending) {
    const timespec noWait = {0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = writeError;
  return written;
}

enum class Read { Some, NothingYet, Done };

// Reads what is there without waiting; Done at the end of file or an error.
Read ReadSome(int fd, std::string& sink) {
  char buffer[65536];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) sink.append(buffer, static_cast<std::size_t>(n));
  if (n > 0) return Read::Some;
  return n < 0 && (errno == EINTR || errno == EAGAIN) ? Read::NothingYet : Read::Done;
}

// Feeds all of input and collects both outputs at once, so that neither
// side can block the other on a full pipe. Stops once the child has ended
// and what it wrote has been read; false when the deadline came first.
bool Exchange(Child& child, Pipe& in, Pipe& out, Pipe& err, std::string_view input,
              Clock::time_point deadline, ProcessResult& result) {
  for (int fd : {in.write, out.read, err.read}) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  if (input.empty()) CloseFd(in.write);
  std::size_t written = 0;
  int* readers[2] = {&out.read, &err.read};
  std::string* sinks[2] = {&result.output, &result.errors};
  while (in.write >= 0 || out.read >= 0 || err.read >= 0) {
    const int remaining = MillisecondsUntil(deadline);
    if (remaining == 0) return false;
    pollfd fds[4] = {{in.write, POLLOUT, 0}, {out.read, POLLIN, 0}, {err.read, POLLIN, 0},
                     {child.endFd, POLLIN, 0}};
    if (poll(fds, 4, child.PollTimeout(remaining)) < 0 && errno != EINTR) return false;
    if (in.write >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = WriteWithoutSignal(in.write, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      const bool retry = n < 0 && (errno == EAGAIN || errno == EINTR);
      if ((n < 0 && !retry) || written == input.size()) CloseFd(in.write);
    }
    for (int i = 0; i < 2; ++i) {
      if (*readers[i] >= 0 && (fds[i + 1].revents & (POLLIN | POLLERR | POLLHUP)) &&
          ReadSome(*readers[i], *sinks[i]) == Read::Done) {
        CloseFd(*readers[i]);
      }
    }
    if (child.Ended()) {
      // Something it left running may hold the pipes open: take what is
      // there now and stop.
      for (int i = 0; i < 2; ++i) {
        while (*readers[i] >= 0 && ReadSome(*readers[i], *sinks[i]) == Read::Some) {
        }
      }
      return true;
    }
  }
  return true;
}

pid_t Spawn(const std::vector<std::string>& arguments, const posix_spawn_file_actions_t& actions,
            bool ownProcessGroup) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (ownProcessGroup) {
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  std::vector<char*> argv;
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  return spawned == 0 ? pid : -1;
}

// Ends the child (with its process group when it has one of its own) at
// the deadline, reaps it and fills in how it ended.
void Finish(Child& child, Clock::time_point deadline, bool wholeGroup, ProcessResult& result) {
  if (result.timedOut || !WaitForEnd(child, deadline)) {
    kill(wholeGroup ? -child.pid : child.pid, SIGKILL);
    result.timedOut = true;
  }
  child.Reap();
  const int status = child.status;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ProcessResult RunProgram(const std::vector<std::string>& arguments, std::string_view input,
                         std::chrono::milliseconds timeLimit) {
  const auto deadline = Clock::now() + timeLimit;
  ProcessResult result;
  if (arguments.empty()) return result;
  Pipe in, out, err;
  if (!in.Open() || !out.Open() || !err.Open()) return result;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.read, 0);
  posix_spawn_file_actions_adddup2(&actions, out.write, 1);
  posix_spawn_file_actions_adddup2(&actions, err.write, 2);
  const pid_t pid = Spawn(arguments, actions, true);
  posix_spawn_file_actions_destroy(&actions);
  if (pid < 0) return result;

  result.started = true;
  Child child(pid);
  CloseFd(in.read);
  CloseFd(out.write);
  CloseFd(err.write);
  result.timedOut = !Exchange(child, in, out, err, input, deadline, result);
  Finish(child, deadline, true, result);
  return result;
}

ProcessResult RunLauncher(const std::vector<std::string>& arguments,
                          std::chrono::milliseconds timeLimit) {
  const auto deadline = Clock::now() + timeLimit;
  ProcessResult result;
  if (arguments.empty()) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const pid_t pid = Spawn(arguments, actions, false);
  posix_spawn_file_actions_destroy(&actions);
  if (pid < 0) return result;
  result.started = true;
  Child child(pid);
  Finish(child, deadline, false, result);
  return result;
}

}  // namespace pelmo
