#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mime/mime_part.h"
#include "net/text_codec.h"
#include "platform/cp_text.h"

namespace pelmo {
namespace {

using enum TMediaClass;
using enum TTransferEncoding;
using enum TCharset;
using Lines = std::vector<std::string>;

Lines Encoded(const char* primary, const std::string& bytes, TTransferEncoding encoding) {
  TBodyPart part;
  part.SetPrimary(primary);
  part.CharsetCode = CP1250;  // no conversion: the bytes go as they are
  part.EncodingCode = encoding;
  part.DecodedLines = bytes;
  part.EncodeBody();
  return part.PartBody;
}

Lines EncodedText(const std::string& bytes, TTransferEncoding encoding = ME_QUOTED_PRINTABLE) {
  return Encoded("text", bytes, encoding);
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

TEST(EncodeBody, QuotedPrintableLinesAreFoldedAtTheLimit) {
  const std::string half = Repeat('a', 38);
  const struct {
    std::string line;
    Lines expected;
  } cases[] = {
      // 76 characters at most, the soft break included.
      {half + " " + Repeat('a', 37), {half + " " + Repeat('a', 37)}},
      // 77 characters: cut before the last space, which opens the next line.
      {half + " " + half, {half + "=", " " + half}},
      // No space or "=": 75 characters and the soft break.
      {Repeat('x', 100), {Repeat('x', 75) + "=", Repeat('x', 25)}},
      {Repeat('x', 76), {Repeat('x', 76)}},
      {Repeat('x', 77), {Repeat('x', 75) + "=", "xx"}},
      // An escape is never split: the cut falls before it.
      {Repeat('x', 73) + "\xE9yy", {Repeat('x', 73) + "=", "=E9yy"}},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodedText(c.line), c.expected) << c.line;
}

TEST(EncodeBody, EveryQuotedPrintableLineDecodesToTheOriginal) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += i % 7 ? "ž ="_cp : "\t ";
  const Lines lines = EncodedText(text);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 76u) << line;
    joined += (joined.empty() ? "" : "\r\n") + line;
  }
  EXPECT_EQ(QuotedPrintableDecode(joined), text);
}

TEST(EncodeBody, SplitsTextAtEveryKindOfLineEnd) {
  EXPECT_EQ(EncodedText("a\r\nb\rc\nd\r\n\r\n"), (Lines{"a", "b", "c", "d", ""}));
  EXPECT_EQ(EncodedText("a=b\r\nc", ME_8BIT), (Lines{"a=b", "c"}));
  EXPECT_EQ(EncodedText(""), Lines{});
}

TEST(EncodeBody, TextIsRecodedWithTheTargetsByteOrderMarkButUtf8HasNone) {
  TBodyPart part;
  part.DecodedLines = "čaj\r\n"_cp;
  part.CharsetCode = ISO_8859_2;
  part.EncodingCode = ME_QUOTED_PRINTABLE;
  part.EncodeBody();
  EXPECT_EQ(part.PartBody, Lines{"=E8aj"});
  part.CharsetCode = UCS_2;
  part.EncodeBody();
  EXPECT_EQ(part.PartBody.front().substr(0, 6), "=FE=FF");
  part.CharsetCode = UTF_8;
  part.EncodeBody();
  EXPECT_EQ(part.PartBody, Lines{"=C4=8Daj"});
  part.ConvertCharset = false;
  part.EncodeBody();
  EXPECT_EQ(part.PartBody, Lines{"=E8aj"});
  part.ConvertCharset = true;
  part.EncodingCode = ME_7BIT;  // 7bit text is never recoded
  part.EncodeBody();
  EXPECT_EQ(part.PartBody, Lines{"\xE8" "aj"});
}

TEST(EncodeBody, Base64LinesHold54BytesEach) {
  std::string bytes;
  for (int i = 0; i < 54 * 3 + 5; ++i) bytes += static_cast<char>(i * 37);
  TBodyPart part;
  part.SetPrimary("application");
  part.EncodingCode = ME_UU;  // written as base64
  part.DecodedLines = bytes;
  part.EncodeBody();
  EXPECT_EQ(part.Encoding(), "base64");
  ASSERT_EQ(part.PartBody.size(), 4u);
  std::string decoded;
  for (const std::string& line : part.PartBody) {
    EXPECT_EQ(line.size(), &line == &part.PartBody.back() ? 8u : 72u);
    decoded += Base64Decode(line);
  }
  EXPECT_EQ(decoded, bytes);
}

TEST(EncodeBody, BinaryAndMultipartBodies) {
  // Binary quoted-printable is one line with a final soft break.
  EXPECT_EQ(Encoded("application", "a\r\nb", ME_QUOTED_PRINTABLE), Lines{"a=0D=0Ab="});
  // A multipart body is its lines, whatever the encoding says.
  EXPECT_EQ(Encoded("multipart", "preamble\r\n\xE9", ME_BASE64), (Lines{"preamble", "\xE9"}));
}

TEST(EncodeBody, BadInputNeverFails) {
  EXPECT_EQ(EncodedText("\x01\x02\x03"), Lines{"=01=02=03"});
  const Lines oneMebibyte = EncodedText(Repeat('q', 1 << 20));
  EXPECT_EQ(oneMebibyte.size(), ((1u << 20) - 1) / 75);
  for (const std::string& line : oneMebibyte) ASSERT_LE(line.size(), 76u);
  TBodyPart part;
  part.MaxLineLength = 0;
  part.DecodedLines = "abc def";
  part.CharsetCode = CP1250;
  part.EncodingCode = ME_QUOTED_PRINTABLE;
  part.EncodeBody();
  EXPECT_FALSE(part.PartBody.empty());
}

}  // namespace
}  // namespace pelmo
