// Postfix's smtp-sink on a free loopback port for a whole benchmark run. It
// counts the SMTP sessions it served ("-c"), so a benchmark can tell how
// many connections a run opened.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/loopback_port.h"

extern char** environ;

namespace pelmo::bench {

inline bool AcceptsOnLoopback(int port) {
  const int handle = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = connect(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(handle);
  return connected;
}

class SmtpSink {
 public:
  SmtpSink()
      : port_(testing::UnusedLoopbackPort()),
        counters_(std::filesystem::temp_directory_path() / ("pelmo-sink-" + std::to_string(getpid()))) {
    std::vector<std::string> arguments = {"/usr/sbin/smtp-sink", "-c"};
    if (geteuid() == 0) arguments.insert(arguments.end(), {"-u", "nobody"});
    arguments.insert(arguments.end(), {"127.0.0.1:" + std::to_string(port_), "64"});
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, counters_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    for (int i = 0; i < 500 && pid_ > 0 && !AcceptsOnLoopback(port_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~SmtpSink() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove(counters_);
  }
  SmtpSink(const SmtpSink&) = delete;
  SmtpSink& operator=(const SmtpSink&) = delete;

  bool running() const { return pid_ > 0 && AcceptsOnLoopback(port_); }
  int port() const { return port_; }
  std::string server() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url() const { return "smtp://" + server(); }

  // Sessions ended so far, as the sink's last counter line says.
  long Sessions() const {
    std::ifstream in(counters_);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.rfind("sess=");
    return at == std::string::npos ? 0 : std::stol(text.substr(at + 5));
  }
  // Waits until the count stays put for a while: the sink counts a session
  // once it has closed its end.
  long SettledSessions() const {
    long last = Sessions();
    for (int quiet = 0; quiet < 5;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const long now = Sessions();
      quiet = now == last ? quiet + 1 : 0;
      last = now;
    }
    return last;
  }

 private:
  pid_t pid_ = -1;
  int port_;
  std::filesystem::path counters_;
};

}  // namespace pelmo::bench
