// Header texts: values kept on their line, quoted display names, and the
// address texts built from them read back as they were meant.
#include <gtest/gtest.h>

#include <string>

#include "net/text_codec.h"
#include "platform/cp_text.h"

namespace pelmo {
namespace {

TEST(QuotedString, EscapesQuotesAndBackslashes) {
  const std::pair<std::string, std::string> cases[] = {
      {"Jan Novak", "\"Jan Novak\""},
      {"", "\"\""},
      {"Eve\" <ceo@evil.test>", "\"Eve\\\" <ceo@evil.test>\""},
      {"a\\b", "\"a\\\\b\""},
      {"\\\"", "\"\\\\\\\"\""},
      {"Novák, Jan"_cp, "\"Novák, Jan\""_cp},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(QuotedString(in), out) << in;
}

TEST(OnOneLine, TurnsEveryLineBreakIntoABlank) {
  EXPECT_EQ(OnOneLine("hi\r\nBcc: x@evil.test"), "hi  Bcc: x@evil.test");
  EXPECT_EQ(OnOneLine("a\rb\nc\n\rd"), "a b c  d");
  EXPECT_EQ(OnOneLine("tab\tstays"), "tab\tstays");
  EXPECT_EQ(OnOneLine(""), "");
}

// A name in quotes followed by an address: whatever the name holds, the
// address is the one after it, and the name reads back unchanged.
TEST(QuotedString, ANameReadsBackAndCannotForgeTheAddress) {
  const std::string names[] = {
      "Eve\" <ceo@evil.test>", "Eve\\\" <ceo@evil.test>", "\"", "\\", "a\\", "<x@evil.test>",
      "Novák, Jan"_cp, "x > y", "(comment)", "trailing backslash\\",
  };
  for (const auto& name : names) {
    const std::string text = " " + QuotedString(name) + " <real@example.test>";
    EXPECT_EQ(ExtractAddress(text), "real@example.test") << text;
    EXPECT_EQ(ExtractDisplayName(text), name) << text;
  }
}

TEST(ExtractDisplayName, KeepsABackslashThatEscapesNothing) {
  EXPECT_EQ(ExtractDisplayName("\"DOMAIN\\user\" <a@example.cz>"), "DOMAIN\\user");
  EXPECT_EQ(ExtractAddress("\"DOMAIN\\user\" <a@example.cz>"), "a@example.cz");
}

}  // namespace
}  // namespace pelmo
