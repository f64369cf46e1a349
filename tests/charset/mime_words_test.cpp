#include <algorithm>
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

TEST_P(HeaderWords, TypographicCharactersGoAsUtf8) {
  EXPECT_EQ(EncodeHeaderText("„Dobrý den, řekl“"_cp, CP1250),
            "=?UTF-8?Q?=E2=80=9EDobr=C3=BD_den=2C_=C5=99ekl=E2=80=9C?=");
  EXPECT_EQ(EncodeHeaderText("Změna termínu…"_cp, CP1250),
            "=?UTF-8?Q?Zm=C4=9Bna_term=C3=ADnu=E2=80=A6?=");
}

TEST_P(HeaderWords, LineBreaksBecomeBlanksBeforeEncoding) {
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"hi\r\nBcc: x@evil.test", "=?ISO-8859-1?Q?hi__Bcc=3A_x=40evil.test?="},
      {"Jiří\rNovák\n"_cp, "=?ISO-8859-2?Q?Ji=F8=ED_Nov=E1k_?="},
      {"a\nb", "a b"},
  };
  for (const auto& c : cases) {
    const std::string encoded = EncodeHeaderText(c.text, CP1250);
    EXPECT_EQ(encoded.find("=0D"), std::string::npos) << encoded;
    EXPECT_EQ(encoded.find("=0A"), std::string::npos) << encoded;
    EXPECT_EQ(encoded, c.expected);
  }
  EXPECT_EQ(EncodeAddress("\"Eva\r\nBcc: x@evil.test\" <eva@example.cz>", CP1250),
            "\"=?ISO-8859-1?Q?Eva__Bcc=3A_x=40evil.test?=\" <eva@example.cz>");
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

// Every word of an encoded text: none is longer than 75 characters, each
// holds whole characters of its charset, and together they give the text.
void ExpectWholeShortWords(const std::string& encoded, const std::string& charsetName,
                           const std::string& text) {
  const std::string open = "=?" + charsetName + "?Q?";
  std::string joined;
  std::size_t words = 0;
  for (std::size_t at = 0; at < encoded.size(); ++words) {
    const std::size_t end = std::min(encoded.find(' ', at), encoded.size());
    const std::string word = encoded.substr(at, end - at);
    ASSERT_LE(word.size(), 75u) << word;
    ASSERT_EQ(word.substr(0, open.size()), open) << word;
    ASSERT_EQ(word.substr(word.size() - 2), "?=") << word;
    std::string chunk = word.substr(open.size(), word.size() - open.size() - 2);
    for (char& c : chunk) c = c == '_' ? ' ' : c;
    const std::string bytes = QuotedPrintableDecode(chunk);
    if (charsetName == "UTF-8") {
      EXPECT_TRUE(Utf8ToCp1250Exact(bytes).has_value()) << "cut inside a character: " << word;
    }
    joined += bytes;
    at = end + 1;
  }
  EXPECT_GT(words, 1u);
  EXPECT_EQ(joined, text);
}

TEST_P(HeaderWords, LongTextsBecomeWordsOfAtMost75Characters) {
  const std::string e40(40, "é"_cp[0]);
  ExpectWholeShortWords(EncodeHeaderText(e40, CP1250), "ISO-8859-1", RecodeText(e40, CP1250, ISO_8859_1));
  const std::string z(1 << 16, "ž"_cp[0]);
  ExpectWholeShortWords(EncodeHeaderText(z, CP1250), "ISO-8859-2", RecodeText(z, CP1250, ISO_8859_2));
  // Two and three bytes a character in UTF-8: no word ends inside one.
  for (const std::string& text : {"„"_cp + std::string(200, "ř"_cp[0]), "…"_cp + std::string(99, "č"_cp[0]) + "–"_cp,
                                  "x„"_cp + std::string(300, "…"_cp[0])}) {
    ExpectWholeShortWords(EncodeHeaderText(text, CP1250), "UTF-8", RecodeText(text, CP1250, UTF_8));
  }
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
  // A word longer than a header line goes as encoded words, which fold.
  const std::string name(500, 'x');
  const std::string address = EncodeAddress("\"" + name + "\" <a@b.cz>", CP1250);
  ASSERT_EQ(address.substr(address.size() - 10), "\" <a@b.cz>");
  ExpectWholeShortWords(address.substr(1, address.size() - 11), "ISO-8859-1", name);
  EXPECT_EQ(EncodeHeaderText(std::string(77, 'x'), CP1250), std::string(77, 'x'));
  const std::string czech = std::string(250, "é"_cp[0]) + " " + std::string(249, "č"_cp[0]);
  EXPECT_EQ(EncodeHeaderText(czech, CP1250).substr(0, 15), "=?ISO-8859-2?Q?");
  EXPECT_EQ(EncodeWords("Ahoj: café"_cp, CP1250, CharsetFromName("x-none")),
            "=?ISO-8859-1?Q?Ahoj=3A_caf=E9?=");
}

}  // namespace
}  // namespace pelmo
