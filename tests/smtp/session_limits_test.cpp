// The limits of a whole session against servers that never answer: one
// limit costs one wait, and the next delivery goes on.
#include <gtest/gtest.h>

#include "net/smtp_client.h"
#include "net/smtp_outcome.h"
#include "tests/support/aiosmtpd_server.h"
#include "tests/support/silent_listener.h"

namespace pelmo::testing {
namespace {

// A host that drops the connect: the sign-on ends at the client's limit,
// not at the system's minutes of retries.
TEST(SessionLimits, AConnectThatIsNeverAnsweredEndsAtThePerPacketLimit) {
  SilentListener silent;
  ASSERT_NE(silent.port(), 0);
  TSmtpClient client;
  client.Timeout = 300;
  client.TargetPort = std::to_string(silent.port());
  SmtpOutcomeRecorder outcome;
  EXPECT_FALSE(DeliverThrough(client, "a@example.test", "b@example.test", {"x"}));
  EXPECT_EQ(client.Sock().LastErrorCode(), 10060);
  ASSERT_TRUE(outcome.Last());
  EXPECT_EQ(outcome.Last()->socketError, 10060);
  EXPECT_FALSE(outcome.Last()->uncertain);
}

}  // namespace
}  // namespace pelmo::testing
