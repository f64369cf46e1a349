// When a failed delivery is tried again, and how the deliveries of a run are
// spaced so that a provider's limit per hour is never passed.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "net/smtp_outcome.h"

namespace pelmo {

// One try of a delivery as the run judges it.
struct TryResult {
  bool delivered = false;
  // The failure may pass: a 4xx reply, a refused or dropped connection, a
  // time-out. A 5xx refusal, a name that cannot be found or a failing secure
  // layer stays as it is however often it is tried.
  bool passing = false;
  std::string reply;  // the server's last reply, or what went wrong
  // The connection was lost after the message was handed over: the server
  // may have taken it, so it is not sent again on its own.
  bool uncertain = false;
};

// outcome: what the SMTP session ended with; none when no session ran (a
// mail-program route, a message that could not be put together), which
// withoutSession then tells.
TryResult JudgeTry(bool delivered, const std::optional<SmtpOutcome>& outcome, std::string_view withoutSession);

// The stored retry count and pause are taken within bounds, so that no
// setting can make a run hammer a server: at most ten tries of a recipient,
// at least a second apart; and no run waits longer than an hour between them.
class TRetryPolicy {
 public:
  static constexpr int kMostRetries = 9;
  static constexpr std::chrono::seconds kShortestPause{1};
  static constexpr std::chrono::seconds kLongestPause{3600};

  TRetryPolicy(int retries, std::chrono::seconds pause);
  // After `tries` tries of a recipient (1 after the first).
  bool TryAgain(const TryResult& result, int tries) const;
  std::chrono::seconds Pause() const { return pause_; }
  int MostTries() const { return 1 + retries_; }

 private:
  int retries_;
  std::chrono::seconds pause_;
};

// Spaces the deliveries evenly: after one that served n recipients, the
// next starts n intervals of an hour / maxPerHour later.
class TPace {
 public:
  using Clock = std::chrono::steady_clock;
  explicit TPace(int maxPerHour);
  // How long to wait at `now` before the next delivery may start.
  Clock::duration WaitAt(Clock::time_point now) const;
  // A delivery to `count` recipients started at `start`.
  void Started(Clock::time_point start, int count);

 private:
  Clock::duration interval_{};
  std::optional<Clock::time_point> next_;
};

}  // namespace pelmo
