#include "settings/password_scramble.h"

#include <gtest/gtest.h>

#include "platform/cp_text.h"

namespace pelmo {
namespace {

struct Scrambled {
  std::string text;
  int multiplier;
  ScrambleForm form;
  std::string expected;
};

// Worked out by hand from the rule (the first) and by a separate script.
TEST(ScrambleNumbers, GivesTheDigitsTheRuleDefines) {
  const Scrambled cases[] = {
      {"a", 2, ScrambleForm::Password, "000100131941144114088281668657648039228819296"},
      {"heslo", 47, ScrambleForm::Password,
       "00235054488849494516215520304526085871858948874448812167285074730708766316864719"},
      // 80 characters or more before padding: kept whole, nothing appended.
      {"Velmi dlouhe heslo 2024", 47, ScrambleForm::Password,
       "0023523440424949451522852049252467549024532900540608546953554990553768556964519552568432"
       "571205586480586292593906528576547000547376551700556212"},
      {"", 47, ScrambleForm::Password,
       "00235064455951034051565152068052843553073811054498277103400879849108692167896768"},
      {"\xFF\x01", 9, ScrambleForm::Password,
       "0004502422952187560617458505724564345004050374431502592238518721296864432"},
      {"1A2B3C4D", 7, ScrambleForm::Identifier, "00035083343391041050"},
      {"xxx", 7, ScrambleForm::Identifier, "00035033840416804252"},
      {"x", 1, ScrambleForm::Identifier, "00005013120528500441"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScrambleNumbers(c.text, c.multiplier, c.form), c.expected) << c.text;
  }
}

TEST(ScrambleNumbers, EmptyTextScramblesAsAnonym) {
  EXPECT_EQ(ScrambleNumbers("", 47, ScrambleForm::Password),
            ScrambleNumbers("anonym", 47, ScrambleForm::Password));
}

TEST(PasswordScramble, RoundTripsShortLongAndEveryByte) {
  std::string everyByte;
  for (int b = 1; b < 256; b += 7) everyByte += static_cast<char>(b);
  const std::string passwords[] = {
      "x",       "tajné>heslo"_cp,        "a=b;c", std::string(30, 'Z'), "Velmi dlouhe heslo 2024",
      everyByte, std::string(99, '\xFF'),
  };
  for (const auto& password : passwords) {
    const std::string stored = ScramblePassword(password);
    EXPECT_EQ(stored.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(UnscramblePassword(stored), password);
    EXPECT_TRUE(IsScrambledPassword(stored));
  }
}

// The count of characters has two digits; a longer password must not read
// back empty. Up to 99 characters the stored form stays as it always was.
TEST(PasswordScramble, PasswordsOfAHundredCharactersAndMoreReadBack) {
  const std::pair<std::size_t, std::string> cases[] = {
      {99, "0023599"}, {100, "00235003100"}, {150, "00235003150"}, {1000, "002350041000"},
      {20000, "0023500520000"}};
  for (const auto& [length, head] : cases) {
    SCOPED_TRACE(length);
    std::string password;
    for (std::size_t i = 0; i < length; ++i) password += static_cast<char>(1 + i * 37 % 255);
    const std::string stored = ScramblePassword(password);
    EXPECT_EQ(stored.substr(0, head.size()), head);
    EXPECT_EQ(UnscramblePassword(stored), password);
    EXPECT_TRUE(IsScrambledPassword(stored));
  }
}

TEST(PasswordScramble, AnyMultiplierReadsBack) {
  for (const int multiplier : {1, 7, 10, 47, 99}) {
    EXPECT_EQ(UnscramblePassword(ScrambleNumbers("Heslo", multiplier, ScrambleForm::Password)),
              "Heslo")
        << multiplier;
  }
}

TEST(PasswordScramble, ShortPasswordsArePaddedToEightyCharacters) {
  EXPECT_EQ(ScramblePassword("heslo").size(), 80u);
  EXPECT_EQ(ScramblePassword("Velmi dlouhe heslo 2024").size(), 142u);
}

// An empty password reads back empty, not as "anonym".
TEST(PasswordScramble, EmptyPasswordStaysEmpty) {
  EXPECT_EQ(ScramblePassword(""), "");
  EXPECT_EQ(UnscramblePassword(""), "");
  EXPECT_FALSE(IsScrambledPassword(""));
}

TEST(PasswordScramble, MalformedStoredFormsGiveAnEmptyPassword) {
  const std::string good = ScramblePassword("heslo");
  // 23 characters: long enough to need no padding
  const std::string unpadded = ScramblePassword("Velmi dlouhe heslo 2024");
  const std::string malformed[] = {
      "123",                           // shorter than the head
      "abcde05",                       // multiplier not digits
      "0000305" + good.substr(7),      // multiplier 0
      "0023524" + unpadded.substr(7),  // more characters announced than present
      good.substr(0, 12),              // cut inside a group
      "00235010",                      // a group of length 0
      "00005013999",                   // a character code above 255
      "002350x" + good.substr(7),      // count not digits
      "00235004",                      // a long count cut short
      "002350030" + good.substr(7),    // a long count of no digits
  };
  for (const auto& stored : malformed) {
    EXPECT_EQ(UnscramblePassword(stored), "") << stored;
    EXPECT_FALSE(IsScrambledPassword(stored)) << stored;
  }
}

TEST(PasswordScramble, PlainPasswordsAreNotTakenForScrambledOnes) {
  for (const std::string plain : {"heslo", "123456789012345678901234567890", "00235011", "0"}) {
    EXPECT_FALSE(IsScrambledPassword(plain)) << plain;
  }
}

}  // namespace
}  // namespace pelmo
