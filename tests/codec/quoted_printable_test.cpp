#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "net/text_codec.h"
#include "platform/cp_text.h"

namespace pelmo {
namespace {

struct Pair {
  std::string in;
  std::string out;
};

TEST(QuotedPrintable, EscapesEqualsControlsAndHighBytesOnly) {
  const Pair cases[] = {
      {"a=b\r\n", "a=3Db=0D=0A"},
      {"\xE9", "=E9"},
      {"tab\there", "tab=09here"},
      {"two  blanks ", "two  blanks "},
      {std::string("\0\x1F\x7F\x80\xFF", 5), "=00=1F=7F=80=FF"},
      {"~!\"#$%&'()*+,-./:;<>?@[\\]^_`{|}", "~!\"#$%&'()*+,-./:;<>?@[\\]^_`{|}"},
      {"Příliš žluťoučký"_cp, "P=F8=EDli=9A =9Elu=9Dou=E8k=FD"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(QuotedPrintableEncode(in), out);
}

TEST(QuotedPrintable, SafeFormAlsoEscapesTheSpecialsOfHeaderWords) {
  const Pair cases[] = {
      {"\"(),/:;<>?@[\\]_", "=22=28=29=2C=2F=3A=3B=3C=3E=3F=40=5B=5C=5D=5F"},
      {"a b=c", "a b=3Dc"},
      {"Žena_muž"_cp, "=8Eena=5Fmu=9E"},
      {"!#$%&'*+-.^`{|}~", "!#$%&'*+-.^`{|}~"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(QuotedPrintableEncodeSafe(in), out);
}

TEST(QuotedPrintable, DecodesEscapesSoftBreaksAndLeavesTheRest) {
  const Pair cases[] = {
      {"a=3d", "a="},
      {"a=3D=e9", "a=\xE9"},
      {"a=\r\nb", "ab"},
      {"a=\nb", "ab"},
      {"a=\n\rb", "ab"},     // LF with an optional CR after it
      {"a=\r\rb", "a\rb"},   // a second CR is not part of the break
      {"a=zz", "a=zz"},
      {"a=4g", "a=4g"},
      {"a= 41", "a= 41"},
      {"ab=", "ab"},
      {"ab=4", "ab"},        // cut-off escape: the rest is dropped
      {"ab=\r", "ab"},
      {"=41=42", "AB"},
      {"line\r\nnext", "line\r\nnext"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(QuotedPrintableDecode(in), out) << in;
}

TEST(QuotedPrintable, DecodingUndoesBothEncoders) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(QuotedPrintableDecode(QuotedPrintableEncode(all)), all);
  EXPECT_EQ(QuotedPrintableDecode(QuotedPrintableEncodeSafe(all)), all);
}

// Random bytes and escape fragments: the decoder stays inside its input (the
// sanitizer build checks that) and never makes the text longer.
TEST(QuotedPrintable, HostileInputNeverGrows) {
  constexpr std::string_view kPieces[] = {"=", "=\r", "=\n", "=A", "=4", "=zz", "\r", "\n", "a"};
  std::mt19937 random(1250);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int parts = static_cast<int>(random() % 40);
    for (int i = 0; i < parts; ++i) {
      if (random() % 2) text += kPieces[random() % std::size(kPieces)];
      else text += static_cast<char>(random());
    }
    EXPECT_LE(QuotedPrintableDecode(text).size(), text.size());
  }
}

}  // namespace
}  // namespace pelmo
