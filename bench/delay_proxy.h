// A TCP proxy on a free loopback port that holds every chunk it forwards,
// in each direction, for a fixed delay: a link with round trips of twice
// the delay, in front of a server on this machine. It counts the client's
// waits: each time the server's bytes reach a client that had spoken since
// the server last did (the greeting counts as one), that is a round trip
// the client waited for.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/loopback_listener.h"

namespace pelmo::bench {

class DelayProxy {
 public:
  DelayProxy(int targetPort, std::chrono::milliseconds delay) : targetPort_(targetPort), delay_(delay) {
    listener_ = ListenOnLoopback(port_);
    if (listener_ >= 0) acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~DelayProxy() {
    stopping_ = true;
    shutdown(listener_, SHUT_RDWR);
    if (acceptor_.joinable()) acceptor_.join();
    close(listener_);
    std::lock_guard lock(linksMutex_);
    for (auto& link : links_) link->Join();
  }
  DelayProxy(const DelayProxy&) = delete;
  DelayProxy& operator=(const DelayProxy&) = delete;

  int port() const { return port_; }
  std::string server() const { return "127.0.0.1:" + std::to_string(port_); }
  long Waits() const { return waits_; }
  long Connections() const { return connections_; }

 private:
  static sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }

  // One direction of one connection: a reader that stamps each chunk and a
  // writer that passes it on once its delay has run out, in order.
  class Pipe {
   public:
    Pipe(int from, int to, std::chrono::milliseconds delay, std::function<void()> onChunk)
        : from_(from), to_(to), delay_(delay), onChunk_(std::move(onChunk)) {
      reader_ = std::thread([this] { Read(); });
      writer_ = std::thread([this] { Write(); });
    }
    void Join() {
      reader_.join();
      writer_.join();
    }
    bool Done() const { return done_ == 2; }

   private:
    using Clock = std::chrono::steady_clock;
    void Read() {
      std::vector<char> buffer(262144);
      while (true) {
        const ssize_t n = recv(from_, buffer.data(), buffer.size(), 0);
        std::lock_guard lock(mutex_);
        if (n <= 0) {
          queue_.push_back({Clock::now() + delay_, {}});
          ready_.notify_one();
          ++done_;
          return;
        }
        queue_.push_back({Clock::now() + delay_, std::string(buffer.data(), static_cast<std::size_t>(n))});
        ready_.notify_one();
      }
    }
    void Write() {
      while (true) {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !queue_.empty(); });
        auto [due, bytes] = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        std::this_thread::sleep_until(due);
        if (bytes.empty()) {
          shutdown(to_, SHUT_WR);
          ++done_;
          return;
        }
        onChunk_();
        for (std::size_t sent = 0; sent < bytes.size();) {
          const ssize_t n = send(to_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
          if (n <= 0) break;
          sent += static_cast<std::size_t>(n);
        }
      }
    }

    int from_, to_;
    std::chrono::milliseconds delay_;
    std::function<void()> onChunk_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::pair<Clock::time_point, std::string>> queue_;
    std::atomic<int> done_{0};
    std::thread reader_, writer_;
  };

  class Link {
   public:
    Link(int client, int server, std::chrono::milliseconds delay, std::atomic<long>& waits)
        : client_(client), server_(server), waits_(waits),
          up_(client, server, delay, [this] { clientSpoke_ = true; }),
          down_(server, client, delay, [this] {
            if (clientSpoke_.exchange(false) || !greeted_.exchange(true)) ++waits_;
          }) {}
    void Join() {
      up_.Join();
      down_.Join();
      close(client_);
      close(server_);
    }
    bool Done() const { return up_.Done() && down_.Done(); }

   private:
    int client_, server_;
    std::atomic<long>& waits_;
    std::atomic<bool> clientSpoke_{false};
    std::atomic<bool> greeted_{false};
    Pipe up_, down_;
  };

  void AcceptLoop() {
    while (!stopping_) {
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) return;
      const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      const sockaddr_in target = Loopback(targetPort_);
      if (connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        close(client);
        close(server);
        continue;
      }
      const int on = 1;
      setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      ++connections_;
      std::lock_guard lock(linksMutex_);
      // Links whose both ends have closed give their threads back.
      std::erase_if(links_, [](const std::unique_ptr<Link>& link) {
        if (!link->Done()) return false;
        link->Join();
        return true;
      });
      links_.push_back(std::make_unique<Link>(client, server, delay_, waits_));
    }
  }

  int targetPort_;
  std::chrono::milliseconds delay_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<long> waits_{0};
  std::atomic<long> connections_{0};
  std::thread acceptor_;
  std::mutex linksMutex_;
  std::vector<std::unique_ptr<Link>> links_;
};

}  // namespace pelmo::bench
