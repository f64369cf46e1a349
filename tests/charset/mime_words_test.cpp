#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mime/mime_words.h"
#include "net/text_codec.h"
#include "platform/cp_text.h"
#include "platform/utf8_edge.h"
#include "tests/charset/both_paths.h"

namespace pelmo {
namespace {

using enum TCharset;

TEST(NeedsEncodedWords, SpecialsControlsAndHighBytes) {
  for (char c : std::string("\"(),/:;<=>?@[\\]\x01\x1F\x7F\x80\xFF")) {
    EXPECT_TRUE(NeedsEncodedWords(std::string("ab") + c)) << int(static_cast<unsigned char>(c));
  }
  EXPECT_FALSE(NeedsEncodedWords("Plain subject_with-dots. 2024 !#$%&*+'{}~"));
  EXPECT_FALSE(NeedsEncodedWords(""));
}

class HeaderWords : public testing::BothPaths {};
PELMO_BOTH_PATHS(HeaderWords);

TEST_P(HeaderWords, EncodesOnlyWhatNeedsIt) {
  const struct {
    std::string text;
    TCharset from;
    std::string expected;
  } cases[] = {
      {"Faktura 2024", CP1250, "Faktura 2024"},
      {"Faktura: 2024", CP1250, "=?ISO-8859-1?Q?Faktura=3A_2024?="},
      {"Příliš"_cp, CP1250, "=?ISO-8859-2?Q?P=F8=EDli=B9?="},
      {Cp1250ToUtf8("Příliš"_cp), UTF_8, "=?ISO-8859-2?Q?P=F8=EDli=B9?="},
      {"a_b=c", CP1250, "=?ISO-8859-1?Q?a=5Fb=3Dc?="},
      {"", CP1250, ""},
      {"\x01\x02", CP1250, "=?ISO-8859-1?Q?=01=02?="},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeHeaderText(c.text, c.from), c.expected) << c.text;
}

TEST(HeaderWordsBuiltIn, UnmappableQuotesBecomeEscapedUnderscores) {
  UseIconv(false);
  EXPECT_EQ(EncodeHeaderText("„Dobrý den, řekl“"_cp, CP1250),
            "=?ISO-8859-2?Q?=5FDobr=FD_den=2C_=F8ekl=5F?=");
  UseIconv(true);
}

// The chunk texts between "=?ISO-8859-2?Q?" and "?=".
std::vector<std::string> Chunks(const std::string& encoded) {
  const std::string open = "=?ISO-8859-2?Q?";
  std::vector<std::string> chunks;
  for (std::size_t at = encoded.find(open); at != std::string::npos; at = encoded.find(open, at)) {
    at += open.size();
    const std::size_t end = encoded.find("?=", at);
    chunks.push_back(encoded.substr(at, end - at));
  }
  return chunks;
}

TEST_P(HeaderWords, ALongSubjectBecomesWordsFlushedAfterTheSpacePast32) {
  std::string subject;
  for (int i = 1; i <= 40; ++i) subject += (i > 1 ? " " : "") + "slovo"_cp + std::to_string(i) + "ř"_cp;
  const std::string encoded = EncodeHeaderText(subject, CP1250);
  const std::vector<std::string> chunks = Chunks(encoded);
  ASSERT_GT(chunks.size(), 5u);
  std::string joined;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    joined += chunks[i];
    if (i + 1 == chunks.size()) break;
    EXPECT_EQ(chunks[i].back(), '_') << chunks[i];
    EXPECT_GT(chunks[i].size(), 32u) << chunks[i];
    // The space before the last one had not yet passed 32 characters.
    EXPECT_LE(chunks[i].rfind('_', chunks[i].size() - 2) + 1, 32u) << chunks[i];
  }
  EXPECT_EQ(encoded.find("?= =?") != std::string::npos, true);
  std::string spaced = joined;
  for (char& c : spaced) c = c == '_' ? ' ' : c;
  EXPECT_EQ(RecodeText(QuotedPrintableDecode(spaced), ISO_8859_2, CP1250), subject);
}

TEST_P(HeaderWords, ATextWithoutSpacesStaysOneWord) {
  const std::string text(1 << 20, "ž"_cp[0]);
  const std::string encoded = EncodeHeaderText(text, CP1250);
  EXPECT_EQ(encoded.size(), std::string("=?ISO-8859-2?Q?" "?=").size() + 3 * text.size());
  EXPECT_EQ(encoded.find(' '), std::string::npos);
}

TEST_P(HeaderWords, AddressesKeepEncodedNamesInsideQuotes) {
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"\"Jan Nováček\" <jan@example.cz>"_cp,
       "\"=?ISO-8859-2?Q?Jan_Nov=E1=E8ek?=\" <jan@example.cz>"},
      {"\"Jan Novák\" <jan@example.cz>"_cp, "\"=?ISO-8859-1?Q?Jan_Nov=E1k?=\" <jan@example.cz>"},
      {"Jan Novak <jan@example.cz>", "\"Jan Novak\" <jan@example.cz>"},
      {"jan@example.cz", "jan@example.cz"},
      {" <jan@example.cz> ", "jan@example.cz"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeAddress(c.text, CP1250), c.expected) << c.text;
}

TEST_P(HeaderWords, LongNamesAndUnknownCharsetsNeverFail) {
  const std::string name(500, 'x');
  EXPECT_EQ(EncodeAddress("\"" + name + "\" <a@b.cz>", CP1250), "\"" + name + "\" <a@b.cz>");
  const std::string czech = std::string(250, "é"_cp[0]) + " " + std::string(249, "č"_cp[0]);
  EXPECT_EQ(EncodeHeaderText(czech, CP1250).substr(0, 15), "=?ISO-8859-2?Q?");
  EXPECT_EQ(EncodeWords("Ahoj: café"_cp, CP1250, CharsetFromName("x-none")),
            "=?ISO-8859-1?Q?Ahoj=3A_caf=E9?=");
}

}  // namespace
}  // namespace pelmo
