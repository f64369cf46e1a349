#include "platform/cp_text.h"

#include <gtest/gtest.h>

#include "platform/utf8_edge.h"

namespace pelmo {
namespace {

TEST(CpText, CzechLettersBecomeCodePage1250Bytes) {
  EXPECT_EQ("Všechno OK"_cp, "V\x9A" "echno OK");
  EXPECT_EQ("Příliš žluťoučký kůň"_cp,
            "P\xF8\xED" "li\x9A \x9Elu\x9Do" "u\xE8k\xFD k\xF9\xF2");
  EXPECT_EQ("ĚŠČŘŽÝÁÍÉÚŮĎŤŇ"_cp, "\xCC\x8A\xC8\xD8\x8E\xDD\xC1\xCD\xC9\xDA\xD9\xCF\x8D\xD2");
  EXPECT_EQ("„uvozovky“ – €"_cp, "\x84uvozovky\x93 \x96 \x80");
}

TEST(CpText, ViewAndOwningFormsAgreeAndKeepEmbeddedControls) {
  constexpr std::string_view view = "a\rb\"c"_cpv;
  EXPECT_EQ(view.size(), 5u);
  EXPECT_EQ(std::string(view), "a\rb\"c"_cp);
  EXPECT_EQ(""_cp, "");
}

// Every byte of the code page survives a trip to UTF-8 and back, the five
// undefined ones included.
TEST(Utf8Edge, EveryByteRoundTrips) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  const auto back = Utf8ToCp1250Exact(Cp1250ToUtf8(all));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, all);
}

TEST(Utf8Edge, UpperHalfMatchesPublishedCodePoints) {
  EXPECT_EQ(Cp1250ToUtf8("\x80"), "\xE2\x82\xAC");   // euro sign
  EXPECT_EQ(Cp1250ToUtf8("\x8A"), "\xC5\xA0");       // Š
  EXPECT_EQ(Cp1250ToUtf8("\xA0"), "\xC2\xA0");       // no-break space
  EXPECT_EQ(Cp1250ToUtf8("\xFF"), "\xCB\x99");       // dot above
}

struct UnmappableCase {
  const char* name;
  std::string utf8;
  std::string lossy;
};

// A name without an exact code page 1250 form is refused, so that it cannot
// be bent into another file name; screen text gets a stand-in per character.
TEST(Utf8Edge, TextWithoutExactFormIsRefusedOrMarked) {
  const UnmappableCase cases[] = {
      {"greek letter", "a\xCE\xBB" "b", "a_b"},
      {"emoji (4 bytes)", "\xF0\x9F\x98\x80" "x", "_x"},
      {"lone continuation byte", "\x80" "z", "_z"},
      {"truncated sequence", "k\xC5", "k_"},
      {"overlong slash", "\xC0\xAF", "__"},
      {"surrogate half", "\xED\xA0\x80", "___"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Utf8ToCp1250Exact(c.utf8).has_value());
    EXPECT_EQ(Utf8ToCp1250Lossy(c.utf8), c.lossy);
  }
}

TEST(Utf8Edge, CzechFileNameConvertsExactly) {
  EXPECT_EQ(Utf8ToCp1250Exact("/tmp/Přílohy/faktura č. 5.pdf"),
            std::optional<std::string>("/tmp/Přílohy/faktura č. 5.pdf"_cp));
}

}  // namespace
}  // namespace pelmo
