#include <algorithm>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mime/charsets.h"
#include "platform/cp_text.h"
#include "platform/utf8_edge.h"
#include "tests/charset/both_paths.h"

namespace pelmo {
namespace {

using enum TCharset;
using namespace std::string_literals;
using ::testing::HasSubstr;

const std::string kCzech = "Příliš žluťoučký kůň úpěl ďábelské ódy. ŘÍŠE Ůl"_cp;

class Recode : public testing::BothPaths {};
PELMO_BOTH_PATHS(Recode);

TEST_P(Recode, CzechTextReachesEveryUnicodeFormAndComesBack) {
  const std::string utf8 = Cp1250ToUtf8(kCzech);
  EXPECT_EQ(RecodeText(kCzech, CP1250, UTF_8), utf8);
  EXPECT_EQ(RecodeText(utf8, UTF_8, CP1250), kCzech);
  for (TCharset form : {UCS_2, UCS_2LE, UCS_4, UCS_4LE, UTF_7, UTF_7mod}) {
    const std::string there = RecodeText(kCzech, CP1250, form);
    EXPECT_EQ(RecodeText(there, form, CP1250), kCzech) << CharsetName(form);
    EXPECT_EQ(RecodeText(there, form, UTF_8), utf8) << CharsetName(form);
  }
}

TEST_P(Recode, WritesTheUnitsInTheFormsByteOrder) {
  EXPECT_EQ(RecodeText("Aš"_cp, CP1250, UCS_2), "\x00\x41\x01\x61"s);
  EXPECT_EQ(RecodeText("Aš"_cp, CP1250, UCS_2LE), "\x41\x00\x61\x01"s);
  EXPECT_EQ(RecodeText("Aš"_cp, CP1250, UCS_4), "\x00\x00\x00\x41\x00\x00\x01\x61"s);
  EXPECT_EQ(RecodeText("Aš"_cp, CP1250, UCS_4LE), "\x41\x00\x00\x00\x61\x01\x00\x00"s);
}

TEST_P(Recode, CzechLettersTakeTheirPlacesInOtherCodePages) {
  const std::string text = "čřžýáíéůúťďňěš"_cp;
  EXPECT_EQ(RecodeText(text, CP1250, ISO_8859_2),
            "\xE8\xF8\xBE\xFD\xE1\xED\xE9\xF9\xFA\xBB\xEF\xF2\xEC\xB9"s);
  EXPECT_EQ(RecodeText(text, CP1250, CP852),
            "\x9F\xFD\xA7\xEC\xA0\xA1\x82\x85\xA3\x9C\xD4\xE5\xD8\xE7"s);
  EXPECT_EQ(RecodeText(RecodeText(text, CP1250, ISO_8859_2), ISO_8859_2, CP1250), text);
}

TEST_P(Recode, KamenickyAndModifiedUtf7NeedNoLibrary) {
  EXPECT_EQ(RecodeText("Čeština"_cp, CP1250, CP895), "\x80" "e\xA8tina"s);
  EXPECT_EQ(RecodeText("\x80" "e\xA8tina"s, CP895, CP1250), "Čeština"_cp);
  EXPECT_EQ(RecodeText("Pošta & co"_cp, CP1250, UTF_7mod), "Po&AWE-ta &- co");
}

TEST_P(Recode, SameCharsetLeavesEvenBrokenBytesAlone) {
  const std::string bytes = "\xFF\xFE\x00\xC3 x"s;
  EXPECT_EQ(RecodeText(bytes, UTF_8, UTF_8), bytes);
  EXPECT_EQ(RecodeText(bytes, CP1250, CP1250), bytes);
}

TEST_P(Recode, MalformedUtf8IsLeftOut) {
  EXPECT_EQ(RecodeText("a\xC3" "b\xE2\x82" "c\xFF"s, UTF_8, CP1250), "abc");
}

TEST_P(Recode, BadInputNeverFails) {
  EXPECT_EQ(RecodeText("", CP1250, UTF_8), "");
  const std::string controls = "\x01\x02\x1B\x7F\r\n"s;
  EXPECT_EQ(RecodeText(controls, CP1250, ISO_8859_2), controls);
  const std::string long_text(1 << 20, "ž"_cp[0]);
  EXPECT_EQ(RecodeText(long_text, CP1250, UTF_8).size(), 2u << 20);
  EXPECT_EQ(RecodeText("abc", CharsetFromName("no-such-charset"), CP1250), "abc");
}

// Characters beyond 16 bits are lost one by one, never the text after them.
TEST_P(Recode, LongTextBeyondSixteenBitsIsConvertedToItsEnd) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "a\xF0\x9F\x98\x80";  // "a" and an emoji
  const std::string sent = RecodeText(text + "end", UTF_8, ISO_8859_2);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), 'a'), 20000);
  EXPECT_TRUE(sent.ends_with("end"));
}

// A typographic quotation mark of code page 1250 exists in no ISO 8859 part
// that Czech letters fit: the built-in encoder puts "_" in its place, iconv
// transliterates it; the letters come through either way.
TEST_P(Recode, TypographicQuotesAreReplacedNotLost) {
  const std::string text = "„Dobrý den“"_cp;
  const std::string sent = RecodeText(text, CP1250, ISO_8859_2);
  if (GetParam()) {
    EXPECT_THAT(sent, HasSubstr("Dobr\xFD den"));
    EXPECT_GT(sent.size(), std::string("Dobr\xFD den").size());
  } else {
    EXPECT_EQ(sent, "_Dobr\xFD den_");
  }
  EXPECT_EQ(RecodeText(text, CP1250, UTF_8), "\xE2\x80\x9E" "Dobr\xC3\xBD den\xE2\x80\x9C");
}

TEST(RecodeBuiltIn, ByteOrderMarksAreDroppedOrTurnTheOrder) {
  UseIconv(false);
  // FE FF is dropped; FF FE (a swapped mark) makes the rest little-endian.
  EXPECT_EQ(RecodeText("\xFE\xFF\x00\x41\xFF\xFE\x42\x00"s, UCS_2, CP1250), "AB");
  EXPECT_EQ(RecodeText("\xFF\xFE\x41\x00"s, UCS_2LE, CP1250), "A");
  EXPECT_EQ(RecodeText("\x00\x00\xFE\xFF\x00\x00\x00\x41"s, UCS_4, CP1250), "A");
  EXPECT_EQ(RecodeText("\xEF\xBB\xBF" "A"s, UTF_8, CP1250), "A");
  // A trailing half unit is not a character.
  EXPECT_EQ(RecodeText("\x00\x41\x00"s, UCS_2, CP1250), "A");
  UseIconv(true);
}

TEST(RecodeBuiltIn, CharactersTheTargetLacksBecomeUnderscores) {
  UseIconv(false);
  EXPECT_EQ(RecodeText("€ řeč"_cp, CP1250, ISO_8859_1), "_ _e_");
  EXPECT_EQ(RecodeText("\xCE\xA9 \xD0\x96", UTF_8, CP1250), "_ _");  // Greek, Cyrillic
  UseIconv(true);
}

TEST(RecodeSwitch, TurnsTheLibraryOffAndOn) {
  UseIconv(false);
  EXPECT_FALSE(IconvInUse());
  UseIconv(true);
  EXPECT_TRUE(IconvInUse());
}

}  // namespace
}  // namespace pelmo
