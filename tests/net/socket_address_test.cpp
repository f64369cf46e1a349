#include "net/socket_address.h"

#include <gtest/gtest.h>

namespace pelmo {
namespace {

TEST(IsIP4Literal, AcceptsOnlyFourDecimalPartsUpTo255) {
  const struct {
    const char* host;
    bool literal;
  } cases[] = {
      {"127.0.0.1", true}, {"0.0.0.0", true},   {"255.255.255.255", true}, {"256.1.1.1", false},
      {"1.2.3", false},    {"1.2.3.4.5", false}, {"1..3.4", false},         {"a.b.c.d", false},
      {"1.2.3.4 ", false}, {"", false},          {"mail.example.test", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsIP4Literal(c.host), c.literal) << c.host;
}

TEST(IsIP6Literal, AcceptsHexGroupsWithOneGapAndAZone) {
  const struct {
    const char* host;
    bool literal;
  } cases[] = {
      {"::", true},          {"::1", true},          {"fe80::1%2", true},
      {"1:2:3:4:5:6:7:8", true}, {"2001:db8::", true}, {"1::2::3", false},
      {"1:2:3:4:5:6:7:8:9", false}, {"12345::1", false}, {"fe80::1%eth0", false},
      {"g::1", false},       {"localhost", false},   {"127.0.0.1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsIP6Literal(c.host), c.literal) << c.host;
}

TEST(ChooseFamily, LiteralsDecideOnlyWhileTheFamilyIsOpenAndNoSocketExists) {
  using F = TSocketFamily;
  EXPECT_EQ(ChooseFamily("127.0.0.1", F::SF_Any, false), F::SF_IP4);
  EXPECT_EQ(ChooseFamily("::1", F::SF_Any, false), F::SF_IP6);
  EXPECT_EQ(ChooseFamily("localhost", F::SF_Any, false), F::SF_Any);
  EXPECT_EQ(ChooseFamily("::1", F::SF_IP4, false), F::SF_IP4);
  EXPECT_EQ(ChooseFamily("::1", F::SF_Any, true), F::SF_Any);
}

TEST(ResolveAddress, FindsLoopbackAndReportsUnknownNames) {
  TSocketAddress address;
  TResolveHints hints;
  hints.socketType = SOCK_STREAM;
  ASSERT_EQ(ResolveAddress("127.0.0.1", "2525", hints, address), 0);
  EXPECT_EQ(address.HostText(), "127.0.0.1");
  EXPECT_EQ(address.Port(), 2525);

  hints.family = TSocketFamily::SF_IP6;
  ASSERT_EQ(ResolveAddress("::1", "smtp", hints, address), 0);
  EXPECT_EQ(address.HostText(), "::1");
  EXPECT_EQ(address.Port(), 25);

  // A name with a blank is refused by the resolver itself, without asking
  // any name server.
  hints.family = TSocketFamily::SF_Any;
  EXPECT_EQ(ResolveAddress("no such host", "25", hints, address), 11001);
  EXPECT_TRUE(address.IsEmpty());
}

TEST(ResolveAddress, AnOpenFamilyFallsBackToTheOtherOne) {
  TSocketAddress address;
  TResolveHints hints;
  hints.socketType = SOCK_STREAM;
  hints.preferIP4 = false;
  ASSERT_EQ(ResolveAddress("127.0.0.2", "25", hints, address), 0);
  EXPECT_FALSE(address.IsIP6());
  EXPECT_EQ(address.HostText(), "127.0.0.2");
}

}  // namespace
}  // namespace pelmo
