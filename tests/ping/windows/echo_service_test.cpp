#include <gtest/gtest.h>

#include "net/ping_client.h"

namespace pelmo {
namespace {

// Windows answers the ping through its echo service: no raw socket, and so
// no administrator, is needed.
TEST(WindowsEchoService, AnswersAPingToLoopback) {
  TPingClient ping;
  ping.Timeout = 5000;
  ASSERT_TRUE(ping.PingHost("127.0.0.1"));
  EXPECT_TRUE(ping.EchoServiceUsed());
  EXPECT_FALSE(ping.KernelPingUsed());
  EXPECT_EQ(ping.ReplyFrom(), "127.0.0.1");
  EXPECT_EQ(ping.ReplyType(), 0);
  EXPECT_EQ(ping.ReplyError(), TICMPError::IE_NoError);
  EXPECT_GE(ping.PingTime(), 0);
}

}  // namespace
}  // namespace pelmo
