#include <string>

#include <gtest/gtest.h>

#include "mime/charsets.h"
#include "platform/cp_text.h"
#include "tests/charset/both_paths.h"

namespace pelmo {
namespace {

using enum TCharset;

class BestCharsetChoice : public testing::BothPaths {};
PELMO_BOTH_PATHS(BestCharsetChoice);

TEST_P(BestCharsetChoice, TakesTheFirstHeaderCharsetThatKeepsTheTextElseUtf8) {
  const struct {
    std::string text;
    TCharset from;
    TCharset expected;
  } cases[] = {
      {"Hello world 2024", CP1250, ISO_8859_1},
      {"", CP1250, ISO_8859_1},
      {"Příliš žluťoučký kůň"_cp, CP1250, ISO_8859_2},
      {"Gr\xC3\xBC\xC3\x9F" "e", UTF_8, ISO_8859_1},                   // Grüße
      {"P\xC5\x99\xC3\xADli\xC5\xA1", UTF_8, ISO_8859_2},             // Příliš
      {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", UTF_8, ISO_8859_5},  // Привет
      {"\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1", UTF_8, ISO_8859_7},
      // Typographic characters fit no European header charset, and the East
      // Asian ones are no choice for European text (GB2312 holds ě, í and …).
      {"„Dobrý den, řekl.“"_cp, CP1250, UTF_8},
      {"Změna termínu…"_cp, CP1250, UTF_8},
      {"Jiří – Ústí"_cp, CP1250, UTF_8},
      {"Jiří: 5 €"_cp, CP1250, UTF_8},
      {"Z\xC4\x9Bna term\xC3\xADnu\xE2\x80\xA6", UTF_8, UTF_8},   // Změna termínu…
      {"Łódź"_cp, CP1250, ISO_8859_2},
      {"Grüße, Ödön"_cp, CP1250, ISO_8859_1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BestCharset(c.text, c.from, HeaderCharsets()), c.expected) << c.text;
  }
}

TEST_P(BestCharsetChoice, JudgesTheWholeText) {
  const std::string ascii(100000, 'a');
  EXPECT_EQ(BestCharset(ascii + "Jiří"_cp, CP1250, HeaderCharsets()), ISO_8859_2);
  EXPECT_EQ(BestCharset(ascii + "…"_cp, CP1250, HeaderCharsets()), UTF_8);
  EXPECT_EQ(BestCharset("Jiří"_cp + ascii + "„"_cp, CP1250, HeaderCharsets()), UTF_8);
  const std::string utf8 = "\xC5\x98" + ascii;  // Ř first, then ASCII
  EXPECT_EQ(BestCharset(ascii + utf8, UTF_8, HeaderCharsets()), ISO_8859_2);
}

TEST_P(BestCharsetChoice, EastAsianSetsOnlyForEastAsianText) {
  TCharsetSet chinese;
  chinese.set(CodeOf(GB2312));
  EXPECT_EQ(BestCharset("Změna termínu…"_cp, CP1250, chinese), UTF_8);
  EXPECT_EQ(BestCharset("Zm\xC4\x9Bna", UTF_8, chinese), UTF_8);
  EXPECT_EQ(BestCharset("\xD6\xD0\xCE\xC4", GB2312, chinese), GB2312);
}

TEST_P(BestCharsetChoice, ChoosesOnlyAmongTheAllowed) {
  TCharsetSet cyrillic;
  cyrillic.set(CodeOf(ISO_8859_5));
  EXPECT_EQ(BestCharset("Příliš"_cp, CP1250, cyrillic), UTF_8);
  EXPECT_EQ(BestCharset("Priklad"_cp, CP1250, cyrillic), ISO_8859_5);
  EXPECT_EQ(BestCharset("Příliš"_cp, CP1250, TCharsetSet{}), UTF_8);
  TCharsetSet self;
  self.set(CodeOf(CP1250));
  EXPECT_EQ(BestCharset("„řeč“"_cp, CP1250, self), CP1250);
}

TEST_P(BestCharsetChoice, BadInputNeverFails) {
  EXPECT_EQ(BestCharset("\x01\x02\x03\x7F", CP1250, HeaderCharsets()), ISO_8859_1);
  EXPECT_EQ(BestCharset(std::string(1 << 20, 'x'), CP1250, HeaderCharsets()), ISO_8859_1);
  EXPECT_EQ(BestCharset("\xFF\xFE\xC3", UTF_8, HeaderCharsets()), UTF_8);
}

}  // namespace
}  // namespace pelmo
