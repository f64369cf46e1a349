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

TEST_P(BestCharsetChoice, TakesTheFirstHeaderCharsetThatKeepsTheText) {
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
      // The typographic quotes fit no header charset; ISO 8859-2 keeps the most.
      {"„Dobrý den, řekl.“"_cp, CP1250, ISO_8859_2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BestCharset(c.text, c.from, HeaderCharsets()), c.expected) << c.text;
  }
}

TEST_P(BestCharsetChoice, LooksAtTheFirst1024BytesOnly) {
  const std::string text = std::string(1024, 'a') + "ěščř"_cp;
  EXPECT_EQ(BestCharset(text, CP1250, HeaderCharsets()), ISO_8859_1);
  EXPECT_EQ(BestCharset(std::string(1023, 'a') + "ěščř"_cp, CP1250, HeaderCharsets()), ISO_8859_2);
}

TEST_P(BestCharsetChoice, ChoosesOnlyAmongTheAllowed) {
  TCharsetSet cyrillic;
  cyrillic.set(CodeOf(ISO_8859_5));
  EXPECT_EQ(BestCharset("Příliš"_cp, CP1250, cyrillic), ISO_8859_5);
  EXPECT_EQ(BestCharset("Příliš"_cp, CP1250, TCharsetSet{}), ISO_8859_1);
  TCharsetSet self;
  self.set(CodeOf(CP1250));
  EXPECT_EQ(BestCharset("„řeč“"_cp, CP1250, self), CP1250);
}

TEST_P(BestCharsetChoice, BadInputNeverFails) {
  EXPECT_EQ(BestCharset("\x01\x02\x03\x7F", CP1250, HeaderCharsets()), ISO_8859_1);
  EXPECT_EQ(BestCharset(std::string(1 << 20, 'x'), CP1250, HeaderCharsets()), ISO_8859_1);
  EXPECT_EQ(BestCharset("\xFF\xFE\xC3", UTF_8, HeaderCharsets()), ISO_8859_1);
}

}  // namespace
}  // namespace pelmo
