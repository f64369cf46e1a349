#include <gtest/gtest.h>

#include <string>

#include "net/text_codec.h"

namespace pelmo {
namespace {

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

TEST(Md5Digest, GivesTheDigestsOfTheRfc1321Suite) {
  const struct {
    std::string input;
    std::string hex;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [input, hex] : cases) {
    const std::string digest = Md5Digest(input);
    EXPECT_EQ(digest.size(), 16u);
    EXPECT_EQ(ToLowerHex(digest), hex) << input;
  }
}

TEST(HmacMd5, GivesTheDigestsOfRfc2202) {
  std::string counting;
  for (char c = 1; c <= 25; ++c) counting += c;
  const struct {
    std::string key;
    std::string text;
    std::string hex;
  } cases[] = {
      {Repeat('\x0b', 16), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
      {"Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
      {Repeat('\xaa', 16), Repeat('\xdd', 50), "56be34521d144c88dbb8c733f0e8b3f6"},
      {counting, Repeat('\xcd', 50), "697eaf0aca3a3aea3a75164746ffaa79"},
      {Repeat('\x0c', 16), "Test With Truncation", "56461ef2342edc00f9bab995690efd4c"},
      {Repeat('\xaa', 80), "Test Using Larger Than Block-Size Key - Hash Key First",
       "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
      {Repeat('\xaa', 80),
       "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
       "6f630fad67cda0ee1fb1f562db3aa53e"},
  };
  for (const auto& [key, text, hex] : cases) EXPECT_EQ(ToLowerHex(HmacMd5(text, key)), hex) << text;
}

// The CRAM-MD5 exchange of RFC 2195: the server's base64 challenge, the
// password as key, and the base64 answer "user digest".
TEST(HmacMd5, AnswersTheCramMd5ExampleChallenge) {
  const std::string challenge = Base64Decode("PDE4OTYuNjk3MTcwOTUyQHBvc3RvZmZpY2UucmVzdG9uLm1jaS5uZXQ+");
  ASSERT_EQ(challenge, "<1896.697170952@postoffice.reston.mci.net>");
  const std::string digest = ToLowerHex(HmacMd5(challenge, "tanstaaftanstaaf"));
  EXPECT_EQ(digest, "b913a602c7eda7a495b4e6e7334d3890");
  EXPECT_EQ(Base64Encode("tim " + digest), "dGltIGI5MTNhNjAyYzdlZGE3YTQ5NWI0ZTZlNzMzNGQzODkw");
}

TEST(ToLowerHex, WritesTwoLowerCaseDigitsPerByte) {
  EXPECT_EQ(ToLowerHex("\x0a\xff"), "0aff");
  EXPECT_EQ(ToLowerHex(std::string("\0\x10\x9a", 3)), "00109a");
  EXPECT_EQ(ToLowerHex(""), "");
}

}  // namespace
}  // namespace pelmo
