// Which failures are tried again, and how far apart the deliveries start.
#include <gtest/gtest.h>

#include "app/delivery_policy.h"
#include "net/socket_errors.h"

namespace pelmo::testing {
namespace {

struct JudgeCase {
  const char* name;
  SmtpOutcome outcome;
  bool passing;
  const char* reply;
};

void PrintTo(const JudgeCase& c, std::ostream* out) { *out << c.name; }

class Judged : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(Judged, FailureMayPassOrNot) {
  const JudgeCase& c = GetParam();
  const TryResult result = JudgeTry(false, c.outcome, "");
  EXPECT_EQ(result.passing, c.passing);
  EXPECT_EQ(result.reply, c.reply);
  EXPECT_FALSE(result.delivered);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Judged,
    ::testing::Values(
        JudgeCase{"Deferred", {false, 451, "451 4.3.0 Try again later", 0, ""}, true, "451 4.3.0 Try again later"},
        JudgeCase{"MailboxBusy", {false, 450, "450 busy", 0, ""}, true, "450 busy"},
        JudgeCase{"ServiceClosing", {false, 421, "421 closing", 0, ""}, true, "421 closing"},
        JudgeCase{"Refused", {false, 550, "550 5.1.1 No such user", 0, ""}, false, "550 5.1.1 No such user"},
        JudgeCase{"LoginRefused", {false, 535, "535 no", 0, ""}, false, "535 no"},
        JudgeCase{"RefusedConnection", {false, 0, "", socket_error::kConnectionRefused, "Connection refused"}, true,
                  "connection: Connection refused"},
        JudgeCase{"DroppedConnection", {false, 250, "250 OK", socket_error::kConnectionReset, "Connection reset by peer"},
                  true, "connection: Connection reset by peer"},
        JudgeCase{"Aborted", {false, 0, "", socket_error::kConnectionAborted, "Software caused connection abort"}, true,
                  "connection: Software caused connection abort"},
        JudgeCase{"TimeOut", {false, 0, "", socket_error::kTimedOut, "Connection timed out"}, true,
                  "connection: Connection timed out"},
        JudgeCase{"UnknownHost", {false, 0, "", socket_error::kHostNotFound, "Host not found"}, false,
                  "connection: Host not found"},
        JudgeCase{"SecureLayer", {false, 0, "", socket_error::kSecureLayerFailed, "TLS failed"}, false,
                  "connection: TLS failed"},
        JudgeCase{"NoReply", {false, 0, "", 0, ""}, false, "no reply"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JudgeTry, ADeliveryIsNeverTriedAgainAndNoSessionSaysWhy) {
  EXPECT_FALSE(JudgeTry(true, SmtpOutcome{true, 250, "250 OK", 0, ""}, "").passing);
  const TryResult program = JudgeTry(false, std::nullopt, "the mail program refused the message");
  EXPECT_FALSE(program.passing);
  EXPECT_EQ(program.reply, "the mail program refused the message");
}

TEST(RetryPolicy, TriesAPassingFailureUpToTheRetryCountMore) {
  const TryResult passing{false, true, "451"};
  const TryResult lasting{false, false, "550"};
  const TRetryPolicy twice(2, std::chrono::seconds(1));
  EXPECT_TRUE(twice.TryAgain(passing, 1));
  EXPECT_TRUE(twice.TryAgain(passing, 2));
  EXPECT_FALSE(twice.TryAgain(passing, 3));
  EXPECT_FALSE(twice.TryAgain(lasting, 1));
  EXPECT_FALSE(TRetryPolicy(0, std::chrono::seconds(11)).TryAgain(passing, 1));
  // A stored count below zero tries once.
  EXPECT_FALSE(TRetryPolicy(-3, std::chrono::seconds(1)).TryAgain(passing, 1));
}

// Whatever the store holds, a recipient is tried at most ten times, at
// least a second apart, and no run waits more than an hour between tries.
TEST(RetryPolicy, TheStoredCountAndPauseAreTakenWithinBounds) {
  using std::chrono::seconds;
  const TryResult passing{false, true, "451"};
  const struct {
    int retries;
    seconds pause;
    int mostTries;
    seconds takenPause;
  } cases[] = {
      {1000, seconds(0), 10, seconds(1)},     {9, seconds(1), 10, seconds(1)},      {10, seconds(-5), 10, seconds(1)},
      {2, seconds(11), 3, seconds(11)},       {3, seconds(3600), 4, seconds(3600)}, {3, seconds(86400), 4, seconds(3600)},
      {-1, seconds(30), 1, seconds(30)},
  };
  for (const auto& c : cases) {
    const TRetryPolicy policy(c.retries, c.pause);
    EXPECT_EQ(policy.MostTries(), c.mostTries) << c.retries;
    EXPECT_EQ(policy.Pause(), c.takenPause) << c.pause.count();
    int tries = 1;
    while (policy.TryAgain(passing, tries) && tries < 100000) ++tries;
    EXPECT_EQ(tries, c.mostTries) << c.retries;
  }
}

TEST(Pace, SpacesTheStartsByAnHourOverTheLimitPerRecipient) {
  using namespace std::chrono_literals;
  const TPace::Clock::time_point t0{};
  TPace unlimited(0);
  unlimited.Started(t0, 5);
  EXPECT_EQ(unlimited.WaitAt(t0), TPace::Clock::duration::zero());

  TPace pace(360);  // one each 10 s
  EXPECT_EQ(pace.WaitAt(t0), TPace::Clock::duration::zero());
  pace.Started(t0, 1);
  EXPECT_EQ(pace.WaitAt(t0 + 4s), 6s);
  EXPECT_EQ(pace.WaitAt(t0 + 10s), TPace::Clock::duration::zero());
  // A batch of three recipients counts three times.
  pace.Started(t0 + 10s, 3);
  EXPECT_EQ(pace.WaitAt(t0 + 10s), 30s);
}

}  // namespace
}  // namespace pelmo::testing
