// The built-in UTF-7 codecs against Python's utf-7 codec and the IMAP
// folder-name examples.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mime/charsets.h"
#include "net/text_codec.h"
#include "tests/support/linux_side.h"

namespace pelmo {
namespace {

using enum TCharset;

// Hex lines in, Python's UTF-7 of each as hex lines out.
constexpr const char* kPythonUtf7 = R"(
import sys
for line in sys.stdin.read().split():
    text = bytes.fromhex(line[1:]).decode("utf-8")
    print("x" + text.encode("utf-7").hex())
)";

std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return bytes;
}

// Random UTF-8 texts over the characters UTF-7 treats differently: direct
// and optional direct ones, the shift and end characters, "\" and "~",
// controls, Czech letters and characters outside any 8-bit code page. (Not
// U+FEFF: the decoder takes it for a byte-order mark and drops it.)
std::vector<std::string> SampleTexts() {
  const std::vector<std::string> pieces = {
      "a", "Z", "0", " ", "\t", "\r\n", "+", "-", "~", "\\", "!", "\"", "&", "*", "=", "_",
      "'", "(", ".", "?", "\x01", "\x7F", "\xC5\xBE", "\xC4\x8D", "\xC3\xA9", "\xE2\x82\xAC",
      "\xE5\x8F\xB0", "\xE6\x97\xA5", "\xD0\x96", "\xC2\xA0"};
  std::mt19937 random(20240607);
  std::vector<std::string> texts = {""};
  for (int n = 0; n < 400; ++n) {
    std::string text;
    for (int length = random() % 24; length > 0; --length) text += pieces[random() % pieces.size()];
    texts.push_back(text);
  }
  return texts;
}

TEST(Utf7, EncodesLikePythonAndReadsPythonsOutputBack) {
  const std::vector<std::string> texts = SampleTexts();
  std::string input;
  for (const std::string& text : texts) input += "x" + ToLowerHex(text) + "\n";
  const ProcessResult python = pelmo::testing::RunLinuxProgram({"/usr/bin/python3", "-c", kPythonUtf7}, input);
  ASSERT_EQ(python.exitCode, 0) << python.errors;
  std::vector<std::string> expected;
  for (std::size_t start = 0; start < python.output.size();) {
    const std::size_t end = python.output.find('\n', start);
    expected.push_back(FromHex(python.output.substr(start + 1, end - start - 1)));
    start = end + 1;
  }
  ASSERT_EQ(expected.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(RecodeText(texts[i], UTF_8, UTF_7), expected[i]) << "text " << ToLowerHex(texts[i]);
    EXPECT_EQ(RecodeText(expected[i], UTF_7, UTF_8), texts[i]) << "utf-7 " << expected[i];
  }
}

TEST(Utf7, ReadsRunsThatOtherWritersLeaveOpen) {
  EXPECT_EQ(RecodeText("+AOk.", UTF_7, UTF_8), "\xC3\xA9.");
  EXPECT_EQ(RecodeText("+AOk", UTF_7, UTF_8), "\xC3\xA9");
  EXPECT_EQ(RecodeText("1 +- 1", UTF_7, UTF_8), "1 + 1");
}

TEST(ModifiedUtf7, FolderNamesOfTheImapExamples) {
  const struct {
    const char* utf8;
    const char* modified;
  } cases[] = {
      {"~peter/mail/\xE5\x8F\xB0\xE5\x8C\x97/\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
       "~peter/mail/&U,BTFw-/&ZeVnLIqe-"},
      {"&", "&-"},
      {"Entw\xC3\xBCrfe", "Entw&APw-rfe"},
      {"Gesendete Objekte", "Gesendete Objekte"},
      {"~\\+", "~\\+"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecodeText(c.utf8, UTF_8, UTF_7mod), c.modified) << c.modified;
    EXPECT_EQ(RecodeText(c.modified, UTF_7mod, UTF_8), c.utf8) << c.modified;
  }
}

TEST(ModifiedUtf7, EveryTextComesBack) {
  for (const std::string& text : SampleTexts()) {
    const std::string modified = RecodeText(text, UTF_8, UTF_7mod);
    for (const char c : modified) ASSERT_TRUE(c >= 0x20 && c <= 0x7E) << modified;
    EXPECT_EQ(RecodeText(modified, UTF_7mod, UTF_8), text) << modified;
  }
}

}  // namespace
}  // namespace pelmo
