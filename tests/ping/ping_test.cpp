// Pings to loopback: here as the system allows, and in a private network
// for each way (kernel ping socket, raw socket), where the kernel can be
// told not to answer and a responder of the test answers instead.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <sstream>

#include "net/ping_client.h"
#include "tests/ping/icmp_responder.h"
#include "tests/support/private_network.h"

namespace pelmo {
namespace {

using testing::IcmpAnswer;
using testing::IcmpResponder;
using testing::RunInPrivateNetwork;
using testing::SetNetworkSetting;

bool RawSocketAllowed() {
  const int probe = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
  if (probe < 0) return false;
  close(probe);
  return true;
}

TEST(PingClient, LoopbackAnswersInBothFamilies) {
  if (!TIcmpSocket::KernelPingPermitted(false) && !RawSocketAllowed())
    GTEST_SKIP() << "neither the kernel's ping socket nor a raw socket is allowed for this user";
  for (const std::string host : {"127.0.0.1", "::1"}) {
    TPingClient ping;
    EXPECT_TRUE(ping.PingHost(host)) << host;
    EXPECT_GE(ping.PingTime(), 0) << host;
    EXPECT_EQ(ping.ReplyError(), TICMPError::IE_NoError) << host;
    EXPECT_EQ(ping.ReplyErrorDesc(), "") << host;
    EXPECT_EQ(ping.ReplyFrom(), host);
    // The same object pings again with the next sequence number.
    EXPECT_TRUE(ping.PingHost(host)) << host;
  }
}

// A ping that failed on its socket (a request too large to send) leaves an
// error there; the next ping of the same object starts clean and answers.
TEST(PingClient, PingsAgainAfterAFailedPing) {
  if (!TIcmpSocket::KernelPingPermitted(false) && !RawSocketAllowed())
    GTEST_SKIP() << "neither the kernel's ping socket nor a raw socket is allowed for this user";
  TPingClient ping;
  ping.PacketSize = 70000;
  EXPECT_FALSE(ping.PingHost("127.0.0.1"));
  EXPECT_NE(ping.Sock().LastErrorCode(), 0);
  EXPECT_EQ(ping.PingTime(), -1);
  ping.PacketSize = 32;
  EXPECT_TRUE(ping.PingHost("127.0.0.1")) << ping.Sock().LastErrorText();
  EXPECT_GE(ping.PingTime(), 0);
  EXPECT_EQ(ping.ReplyError(), TICMPError::IE_NoError);
}

TEST(PingClient, AHostThatDoesNotResolveGetsNoAnswer) {
  TPingClient ping;
  EXPECT_FALSE(ping.PingHost("no such host"));
  EXPECT_EQ(ping.PingTime(), -1);
  EXPECT_EQ(ping.ReplyError(), TICMPError::IE_Other);
  EXPECT_EQ(ping.ReplyErrorDesc(), "Unknown error");
}

struct PingCase {
  std::string name;
  bool ip6;
  bool kernelWay;
  // Empty: the kernel answers. Otherwise the kernel keeps quiet and the
  // responder answers so (no answers at all: nobody answers).
  std::optional<std::vector<IcmpAnswer>> answers;
  bool answered;
  TICMPError error;
  int minTimeMs = 0;
};

void PrintTo(const PingCase& c, std::ostream* out) { *out << c.name; }

// Runs inside the private network; returns the faults.
std::string PingThere(const PingCase& c) {
  std::ostringstream faults;
  SetNetworkSetting("ipv4/ping_group_range", c.kernelWay ? "0 2147483647" : "1 0");
  const bool quiet = c.answers.has_value();
  SetNetworkSetting("ipv4/icmp_echo_ignore_all", quiet ? "1" : "0");
  SetNetworkSetting("ipv6/icmp/echo_ignore_all", quiet ? "1" : "0");
  std::optional<IcmpResponder> responder;
  if (quiet && !c.answers->empty()) responder.emplace(c.ip6, *c.answers);
  const std::string host = c.ip6 ? "::1" : "127.0.0.1";
  TPingClient ping;
  ping.Timeout = c.answered ? 5000 : 300;
  const bool answered = ping.PingHost(host);
  if (ping.KernelPingUsed() != c.kernelWay) faults << "the other way was taken\n";
  if (answered != c.answered) faults << "answered " << answered << "\n";
  if (ping.ReplyError() != c.error) faults << "error " << ping.ReplyErrorDesc() << "\n";
  if (ping.ReplyErrorDesc() != IcmpErrorText(c.error)) faults << "text " << ping.ReplyErrorDesc() << "\n";
  if (c.answered && ping.PingTime() < c.minTimeMs) faults << "time " << ping.PingTime() << "\n";
  if (!c.answered && ping.PingTime() != -1) faults << "time " << ping.PingTime() << "\n";
  if (c.answered && ping.ReplyFrom() != host) faults << "from " << ping.ReplyFrom() << "\n";
  if (responder && responder->request().size() != 44) faults << "request of " << responder->request().size() << " bytes\n";
  return faults.str();
}

class PrivateNetworkPing : public ::testing::TestWithParam<PingCase> {};

TEST_P(PrivateNetworkPing, GivesTheExpectedAnswer) {
  const PingCase& c = GetParam();
  std::string whyNot;
  const auto faults = RunInPrivateNetwork([&] { return PingThere(c); }, &whyNot);
  if (!faults) GTEST_SKIP() << "needs a private network namespace (root or CAP_SYS_ADMIN): " << whyNot;
  EXPECT_EQ(*faults, "");
}

using E = TICMPError;
using Answers = std::vector<IcmpAnswer>;
const Answers kNobody = {};
const Answers kOtherThenOurs = {{0, 0, true, 0}, {0, 0, false, 150}};
const Answers kOtherThenOurs6 = {{129, 0, true, 0}, {129, 0, false, 150}};

INSTANTIATE_TEST_SUITE_P(
    BothWays, PrivateNetworkPing,
    ::testing::Values(
        PingCase{"RawIPv4KernelAnswers", false, false, std::nullopt, true, E::IE_NoError},
        PingCase{"RawIPv6KernelAnswers", true, false, std::nullopt, true, E::IE_NoError},
        PingCase{"KernelSocketIPv4KernelAnswers", false, true, std::nullopt, true, E::IE_NoError},
        PingCase{"KernelSocketIPv6KernelAnswers", true, true, std::nullopt, true, E::IE_NoError},
        PingCase{"RawIPv4NobodyAnswers", false, false, kNobody, false, E::IE_Other},
        PingCase{"RawIPv6NobodyAnswers", true, false, kNobody, false, E::IE_Other},
        PingCase{"KernelSocketIPv4NobodyAnswers", false, true, kNobody, false, E::IE_Other},
        PingCase{"KernelSocketIPv6NobodyAnswers", true, true, kNobody, false, E::IE_Other},
        PingCase{"RawIPv4SkipsAReplyForSomebodyElse", false, false, kOtherThenOurs, true, E::IE_NoError, 150},
        PingCase{"RawIPv6SkipsAReplyForSomebodyElse", true, false, kOtherThenOurs6, true, E::IE_NoError, 150},
        PingCase{"KernelSocketIPv4SkipsAReplyForSomebodyElse", false, true, kOtherThenOurs, true, E::IE_NoError, 150},
        PingCase{"RawIPv4PortUnreachable", false, false, Answers{{3, 3}}, true, E::IE_UnreachPort},
        PingCase{"KernelSocketIPv4PortUnreachable", false, true, Answers{{3, 3}}, true, E::IE_UnreachPort},
        PingCase{"RawIPv6PortUnreachable", true, false, Answers{{1, 4}}, true, E::IE_UnreachPort},
        PingCase{"KernelSocketIPv6PortUnreachable", true, true, Answers{{1, 4}}, true, E::IE_UnreachPort},
        PingCase{"RawIPv4TtlExceeded", false, false, Answers{{11, 0}}, true, E::IE_TTLExceed},
        PingCase{"KernelSocketIPv4TtlExceeded", false, true, Answers{{11, 0}}, true, E::IE_TTLExceed}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pelmo
