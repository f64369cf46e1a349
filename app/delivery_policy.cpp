#include "app/delivery_policy.h"

#include <algorithm>

#include "net/socket_errors.h"

namespace pelmo {
namespace {

bool ConnectionMayPass(int socketError) {
  switch (socketError) {
    case socket_error::kConnectionRefused:
    case socket_error::kConnectionReset:
    case socket_error::kConnectionAborted:
    case socket_error::kTimedOut:
      return true;
    default:
      return false;
  }
}

}  // namespace

TryResult JudgeTry(bool delivered, const std::optional<SmtpOutcome>& outcome, std::string_view withoutSession) {
  if (!outcome) return {delivered, false, std::string(withoutSession)};
  if (!delivered && outcome->uncertain) {
    const std::string& how = outcome->socketErrorText.empty() ? outcome->reply : outcome->socketErrorText;
    return {false, false, "connection lost after the end of the message" + (how.empty() ? "" : ": " + how), true};
  }
  if (outcome->socketError != 0) {
    return {delivered, !delivered && ConnectionMayPass(outcome->socketError),
            "connection: " + outcome->socketErrorText};
  }
  const bool transient = outcome->replyCode >= 400 && outcome->replyCode <= 499;
  std::string reply = outcome->reply.empty() ? std::string("no reply") : outcome->reply;
  return {delivered, !delivered && transient, std::move(reply)};
}

TRetryPolicy::TRetryPolicy(int retries, std::chrono::seconds pause)
    : retries_(std::clamp(retries, 0, kMostRetries)), pause_(std::clamp(pause, kShortestPause, kLongestPause)) {}

bool TRetryPolicy::TryAgain(const TryResult& result, int tries) const {
  return !result.delivered && result.passing && tries <= retries_;
}

TPace::TPace(int maxPerHour) {
  if (maxPerHour > 0) interval_ = std::chrono::duration_cast<Clock::duration>(std::chrono::hours(1)) / maxPerHour;
}

TPace::Clock::duration TPace::WaitAt(Clock::time_point now) const {
  if (!next_ || *next_ <= now) return Clock::duration::zero();
  return *next_ - now;
}

void TPace::Started(Clock::time_point start, int count) {
  if (interval_ == Clock::duration::zero()) return;
  next_ = start + interval_ * std::max(count, 1);
}

}  // namespace pelmo
