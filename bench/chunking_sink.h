// A sink of the benchmarks' own that offers PIPELINING and CHUNKING, which
// Postfix's smtp-sink does not: it takes MAIL, RCPT, DATA and BDAT (the
// counted bytes read and dropped), and answers a pipelined group as a server
// does, gathering its replies until no more input is waiting. It counts the
// messages it took. Loopback only, a thread per connection.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/loopback_listener.h"

namespace pelmo::bench {

class ChunkingSink {
 public:
  ChunkingSink() {
    listener_ = ListenOnLoopback(port_);
    if (listener_ >= 0) acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~ChunkingSink() {
    shutdown(listener_, SHUT_RDWR);
    if (acceptor_.joinable()) acceptor_.join();
    close(listener_);
    std::lock_guard lock(mutex_);
    for (auto& session : sessions_) session->join();
  }
  ChunkingSink(const ChunkingSink&) = delete;
  ChunkingSink& operator=(const ChunkingSink&) = delete;

  int port() const { return port_; }
  long Messages() const { return messages_; }

 private:
  void AcceptLoop() {
    while (true) {
      const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) return;
      const int on = 1;
      setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      std::lock_guard lock(mutex_);
      sessions_.push_back(std::make_unique<std::thread>([this, connection] { Serve(connection); }));
    }
  }

  // One connection: commands in, replies gathered and sent when the input
  // runs dry.
  void Serve(int connection) {
    Session session;
    session.connection = connection;
    session.replies = "220 chunking-sink\r\n";
    while (session.Flush() && session.Fill(true)) {
      while (!session.quit && Step(session)) {
      }
      if (session.quit) {
        session.Flush();
        break;
      }
    }
    close(connection);
  }

  struct Session {
    int connection = -1;
    std::string input;
    std::string replies;
    bool quit = false;
    // In the data after DATA, or this many bytes of a BDAT still to drop.
    bool inData = false;
    std::size_t counted = 0;
    bool countedLast = false;

    // More input; waiting for it only when `wait`. False at the end.
    bool Fill(bool wait) {
      char buffer[65536];
      const ssize_t n = recv(connection, buffer, sizeof buffer, wait ? 0 : MSG_DONTWAIT);
      if (n <= 0) return false;
      input.append(buffer, static_cast<std::size_t>(n));
      return true;
    }
    bool Flush() {
      for (std::size_t sent = 0; sent < replies.size();) {
        const ssize_t n = send(connection, replies.data() + sent, replies.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
      }
      replies.clear();
      return true;
    }
    bool TakeLine(std::string& line) {
      const std::size_t end = input.find("\r\n");
      if (end == std::string::npos) return false;
      line = input.substr(0, end);
      input.erase(0, end + 2);
      return true;
    }
  };

  // Handles what the input holds; false when it needs more (the replies so
  // far go out first unless more input is already waiting).
  bool Step(Session& s) {
    if (s.counted > 0 || s.countedLast) return Counted(s);
    std::string line;
    if (!s.TakeLine(line)) return NeedMore(s);
    if (s.inData) {
      if (line == ".") {
        s.inData = false;
        Took(s);
      }
      return true;
    }
    const std::string verb = line.substr(0, 4);
    if (verb == "EHLO") {
      s.replies += "250-chunking-sink\r\n250-PIPELINING\r\n250-SIZE 1000000000\r\n250 CHUNKING\r\n";
    } else if (verb == "DATA") {
      s.inData = true;
      s.replies += "354 go\r\n";
    } else if (verb == "BDAT") {
      s.counted = std::stoul(line.substr(5));
      s.countedLast = line.find(" LAST") != std::string::npos;
      if (s.counted == 0) return Counted(s);
    } else if (verb == "QUIT") {
      s.replies += "221 bye\r\n";
      s.quit = true;
    } else {
      s.replies += "250 ok\r\n";
    }
    return true;
  }

  bool Counted(Session& s) {
    const std::size_t taken = std::min(s.counted, s.input.size());
    s.input.erase(0, taken);
    s.counted -= taken;
    if (s.counted > 0) return NeedMore(s);
    if (s.countedLast) {
      s.countedLast = false;
      Took(s);
    } else {
      s.replies += "250 chunk taken\r\n";
    }
    return true;
  }

  void Took(Session& s) {
    ++messages_;
    s.replies += "250 message taken\r\n";
  }

  static bool NeedMore(Session& s) {
    if (s.Fill(false)) return true;
    return errno != EAGAIN && errno != EWOULDBLOCK ? (s.quit = true, false) : false;
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<long> messages_{0};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<std::thread>> sessions_;
};

}  // namespace pelmo::bench
