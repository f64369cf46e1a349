#include "net/icmp_packet.h"

#include <gtest/gtest.h>

namespace pelmo {
namespace {

TEST(BuildEchoRequest, Is12HeaderBytesThenThePayloadOfSevens) {
  const std::string request = BuildEchoRequest(8, 0x1234, 0x0001, 0xA1B2C3D4, 32);
  ASSERT_EQ(request.size(), 44u);
  const std::string header("\x08\x00\x00\x00\x34\x12\x01\x00\xD4\xC3\xB2\xA1", 12);
  EXPECT_EQ(request.substr(0, 12), header);
  EXPECT_EQ(request.substr(12), std::string(32, '7'));
  EXPECT_EQ(BuildEchoRequest(128, 1, 1, 0, 0).size(), 12u);
}

TEST(InternetChecksum, MatchesTheRfc1071ExampleAndVerifiesToZero) {
  // RFC 1071: the words 0001 f203 f4f5 f6f7 sum to ddf2, complement 220d.
  EXPECT_EQ(InternetChecksum(std::string("\x00\x01\xf2\x03\xf4\xf5\xf6\xf7", 8)), 0x220d);
  std::string request = BuildEchoRequest(8, 4321, 7, 99, 31);  // odd length
  StoreChecksum(request, InternetChecksum(request));
  EXPECT_EQ(InternetChecksum(request), 0);
}

TEST(Icmp6Checksum, MatchesWhatTheKernelWrites) {
  // An echo request from ::1 to ::1 as the kernel checksummed it on a raw
  // ICMPv6 socket: 80 00 98e2 04d2 0001, then 36 bytes "7".
  std::string message = std::string("\x80\x00\x00\x00\x04\xd2\x00\x01", 8) + std::string(36, '7');
  in6_addr loopback{};
  inet_pton(AF_INET6, "::1", &loopback);
  EXPECT_EQ(Icmp6Checksum(loopback, loopback, message), 0x98e2);
}

TEST(ClassifyIcmp, GivesTheMeaningOfEachAnswer) {
  using E = TICMPError;
  const struct {
    bool ip6;
    int type;
    int code;
    E error;
  } cases[] = {
      {false, 0, 0, E::IE_NoError},       {false, 11, 0, E::IE_TTLExceed},
      {false, 3, 0, E::IE_UnreachRoute},  {false, 3, 1, E::IE_UnreachAddr},
      {false, 3, 3, E::IE_UnreachPort},   {false, 3, 13, E::IE_UnreachAdmin},
      {false, 3, 2, E::IE_UnreachOther},  {false, 5, 0, E::IE_Other},
      {true, 129, 0, E::IE_NoError},      {true, 3, 0, E::IE_TTLExceed},
      {true, 1, 0, E::IE_UnreachRoute},   {true, 1, 1, E::IE_UnreachAdmin},
      {true, 1, 3, E::IE_UnreachAddr},    {true, 1, 4, E::IE_UnreachPort},
      {true, 1, 2, E::IE_UnreachOther},   {true, 0, 0, E::IE_Other},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClassifyIcmp(c.ip6, c.type, c.code), c.error) << c.ip6 << " " << c.type << "/" << c.code;
}

TEST(IcmpErrorText, GivesTheFixedTexts) {
  EXPECT_EQ(IcmpErrorText(TICMPError::IE_NoError), "");
  EXPECT_EQ(IcmpErrorText(TICMPError::IE_Other), "Unknown error");
  EXPECT_EQ(IcmpErrorText(TICMPError::IE_TTLExceed), "TTL Exceeded");
  EXPECT_EQ(IcmpErrorText(TICMPError::IE_UnreachOther), "Unknown unreachable");
  EXPECT_EQ(IcmpErrorText(TICMPError::IE_UnreachRoute), "No route to destination");
  EXPECT_EQ(IcmpErrorText(TICMPError::IE_UnreachAdmin), "Administratively prohibited");
  EXPECT_EQ(IcmpErrorText(TICMPError::IE_UnreachAddr), "Address unreachable");
  EXPECT_EQ(IcmpErrorText(TICMPError::IE_UnreachPort), "Port unreachable");
}

TEST(AnswersRequest, TakesRepliesWithOurIdentifierAndErrorsQuotingUs) {
  const std::string request = BuildEchoRequest(8, 0x0102, 1, 5, 32);
  const std::string start = request.substr(0, 8);
  const std::string id = "\x02\x01";
  std::string reply = request;
  reply[0] = 0;
  EXPECT_TRUE(AnswersRequest(reply, reply, 8, id, start));
  // Our own request, seen on loopback.
  EXPECT_FALSE(AnswersRequest(request, request, 8, id, start));
  std::string other = reply;
  other[4] = 0x55;
  EXPECT_FALSE(AnswersRequest(other, other, 8, id, start));
  const std::string error = std::string("\x03\x03\x00\x00\x00\x00\x00\x00", 8) + std::string(20, 'h') + start;
  EXPECT_TRUE(AnswersRequest(error, error, 8, id, start));
  EXPECT_FALSE(AnswersRequest("\x00\x00", "\x00\x00", 8, id, start));
}

}  // namespace
}  // namespace pelmo
