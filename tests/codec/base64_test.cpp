#include <gtest/gtest.h>

#include <random>
#include <string>

#include "net/text_codec.h"

namespace pelmo {
namespace {

struct Pair {
  std::string bytes;
  std::string text;
};

// The test vectors of RFC 4648 and the short groups of the mail code.
const Pair kVectors[] = {
    {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"a", "YQ=="},
    {"ab", "YWI="},     {"abc", "YWJj"},
    {std::string("\0\0\0", 3), "AAAA"},       {"\xFF\xFF\xFF", "////"},
    {"\xFB\xEF\xBE", "++++"},
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  for (const auto& [bytes, text] : kVectors) {
    EXPECT_EQ(Base64Encode(bytes), text);
    EXPECT_EQ(Base64Decode(text), bytes) << text;
  }
}

TEST(Base64, EncodesLongInputOnOneLine) {
  const std::string text = Base64Encode(std::string(1000, 'x'));
  EXPECT_EQ(text.size(), 1336u);
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
}

TEST(Base64, DecodingSkipsWhatIsNotInTheAlphabet) {
  const Pair cases[] = {
      {"abc", "YW Jj\r\n"},
      {"abc", "YWJj=="},
      {"a", "YQ"},
      {"ab", "YWI"},
      {"", "Y"},                     // one leftover value gives nothing
      {"a\x06\x16&", "YQ==YWJj"},   // "=" is skipped too: the values run on
      {"abc", "\tY\xC3W\x80J!j*"},  // controls, bytes above 127, stray signs
      {"", "=== \r\n"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(Base64Decode(text), bytes) << text;
  EXPECT_EQ(Base64Decode(std::string("Y\0WJj", 5)), "abc");
}

TEST(Base64, DecodesTextBrokenIntoMimeLines) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i * 7);
  const std::string text = Base64Encode(bytes);
  std::string lines;
  for (std::size_t at = 0; at < text.size(); at += 76) lines += text.substr(at, 76) + "\r\n";
  EXPECT_EQ(Base64Decode(lines), bytes);
}

TEST(ModifiedBase64, UsesCommaForSlash) {
  const Pair cases[] = {
      {"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"},
      {"\xFF\xFF\xFF", ",,,,"}, {"\x3F\xFF", "P,8="}, {"\xFB\xEF\xBE", "++++"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(ModifiedBase64Encode(bytes), text);
    EXPECT_EQ(ModifiedBase64Decode(text), bytes) << text;
  }
}

TEST(ModifiedBase64, DecodesGroupsOfFourWithForeignCharactersAsZero) {
  const Pair cases[] = {
      {"a", "YQ"},                  // past the end counts as padding
      {"ab", "YWI"},
      {"\x60", "Y"},                // a group always gives its first byte
      {"\x3C\x0F", "P/8="},         // "/" is foreign here and counts as 0
      {"aab", "YQ==YWI="},
      {"\x60\x04", "Y Q="},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(ModifiedBase64Decode(text), bytes) << text;
}

// Lenient decoders get whatever a peer or a file holds: random bytes, cut-off
// groups, lone padding. They must stay inside their input (the sanitizer
// build checks that) and give exactly the bytes the alphabet characters carry.
TEST(Base64, HostileInputGivesTheBytesOfItsAlphabetCharacters) {
  std::mt19937 random(4242);
  for (int round = 0; round < 3000; ++round) {
    std::string text(random() % 200, '\0');
    for (char& c : text) c = static_cast<char>(random());
    std::size_t values = 0;
    for (char c : text) {
      values += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '+' || c == '/';
    }
    const std::size_t expected = values / 4 * 3 + (values % 4 == 3 ? 2 : values % 4 == 2 ? 1 : 0);
    EXPECT_EQ(Base64Decode(text).size(), expected);
    EXPECT_LE(ModifiedBase64Decode(text).size(), (text.size() + 3) / 4 * 3);
  }
}

}  // namespace
}  // namespace pelmo
