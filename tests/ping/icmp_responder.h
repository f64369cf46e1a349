// A stand-in for the kernel's echo answers, for pings inside a private
// network where the kernel itself is told not to answer: it watches a raw
// socket for echo requests and answers each one as the test says.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace pelmo::testing {

struct IcmpAnswer {
  std::uint8_t type;  // echo reply, or an error type that quotes the request
  std::uint8_t code = 0;
  bool otherIdentifier = false;  // an echo reply meant for somebody else
  int delayMs = 0;
};

class IcmpResponder {
 public:
  IcmpResponder(bool ip6, std::vector<IcmpAnswer> answers);
  ~IcmpResponder();
  IcmpResponder(const IcmpResponder&) = delete;
  IcmpResponder& operator=(const IcmpResponder&) = delete;

  bool ready() const { return handle_ >= 0; }
  // The ICMP message of the first echo request seen (without IP header).
  std::string request() const;

 private:
  void Run();
  void Answer(const std::string& packet, const std::string& message, const IcmpAnswer& answer);

  bool ip6_;
  std::vector<IcmpAnswer> answers_;
  int handle_ = -1;
  std::string request_;
  std::atomic<bool> seen_{false};
  std::thread thread_;
};

}  // namespace pelmo::testing
