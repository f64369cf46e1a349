#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "net/text_codec.h"
#include "platform/cp_text.h"

namespace pelmo {
namespace {

struct Pair {
  std::string in;
  std::string out;
};

TEST(ExtractAddress, TakesWhatStandsInAngleBrackets) {
  const Pair cases[] = {
      {"  jan@example.cz  ", "jan@example.cz"},
      {"\tjan@example.cz\r\n", "jan@example.cz"},
      {"Jan Novak <jan@example.cz>", "jan@example.cz"},
      {"\"Novak, Jan\" < jan@example.cz >", "jan@example.cz"},
      {"<jan@example.cz", "jan@example.cz"},
      {"jan@example.cz> rest", "jan@example.cz"},
      {"a <b@x.cz> <c@x.cz>", "b@x.cz"},
      {"\"Jiří Černý\" <jiri@example.cz>"_cp, "jiri@example.cz"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ExtractAddress(in), out) << in;
}

TEST(ExtractDisplayName, PrefersQuotesThenTextBeforeBracketThenParentheses) {
  const Pair cases[] = {
      {"\"Novak, Jan\" <jan@example.cz>", "Novak, Jan"},
      {" \" Jiří Černý \" <jiri@example.cz>"_cp, "Jiří Černý"_cp},
      {"Jan Novak <jan@example.cz>", "Jan Novak"},
      {"jan@example.cz (Jan Novak)", "Jan Novak"},
      {"jan@example.cz (Jan", "Jan"},
      {"\"Jan <jan@example.cz>", "Jan <jan@example.cz>"},
      {"  <jan@example.cz>", ""},
      {"jan@example.cz", ""},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ExtractDisplayName(in), out) << in;
}

TEST(Split, CutsAtTheFirstDelimiterOrKeepsTheWholeText) {
  const struct {
    std::string text, delimiter, before, after;
  } cases[] = {
      {"a:b:c", ":", "a", "b:c"},
      {"key::value::x", "::", "key", "value::x"},
      {":x", ":", "", "x"},
      {"x:", ":", "x", ""},
      {"none", ":", "none", "none"},
      {"", ":", "", ""},
  };
  for (const auto& [text, delimiter, before, after] : cases) {
    EXPECT_EQ(SplitBefore(text, delimiter), before) << text;
    EXPECT_EQ(SplitAfter(text, delimiter), after) << text;
  }
}

TEST(TakeField, TakesTheFrontFieldAndTrimsOnlyBlanks) {
  const struct {
    std::string text, delimiter, field, rest;
  } cases[] = {
      {" a , b ,c", ",", "a", "b ,c"},
      {"abc", ",", "abc", ""},
      {" a\t,\tb ", ",", "a\t", "\tb"},
      {"a,,b", ",,", "a", "b"},
      {",x", ",", "", "x"},
      {"", ",", "", ""},
  };
  for (const auto& [original, delimiter, field, rest] : cases) {
    std::string_view text = original;
    EXPECT_EQ(TakeField(text, delimiter), field) << original;
    EXPECT_EQ(text, rest) << original;
  }
}

std::vector<std::string> TakeAllQuoted(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> fields;
  while (!text.empty()) fields.push_back(TakeQuotedField(text, delimiter, '"'));
  return fields;
}

TEST(TakeQuotedField, IgnoresDelimitersInsideQuotes) {
  const struct {
    std::string text;
    std::string delimiter;
    std::vector<std::string> fields;
  } cases[] = {
      {"\"Novak, Jan\" <jan@example.cz>,petr@example.cz", ",",
       {"\"Novak, Jan\" <jan@example.cz>", "petr@example.cz"}},
      {" a , b ", ",", {" a ", " b "}},
      {"a;;b\";;\"c;;d", ";;", {"a", "b\";;\"c", "d"}},
      {"\"open, never closed", ",", {"\"open, never closed"}},
      {"a,,b", ",", {"a", "", "b"}},
  };
  for (const auto& [text, delimiter, fields] : cases) {
    EXPECT_EQ(TakeAllQuoted(text, delimiter), fields) << text;
  }
  std::string_view last = "x,";
  EXPECT_EQ(TakeQuotedField(last, ",", '"'), "x");
  EXPECT_EQ(last, "");
}

// A long recipient list is taken apart in one walk: what remains is always a
// view into the list itself, never a copy of its rest.
TEST(TakeQuotedField, LeavesTheRestAsAViewOfTheText) {
  constexpr int kAddresses = 80000;
  std::string list;
  for (int i = 0; i < kAddresses; ++i) {
    list += (i ? "," : "") + std::string(i % 2 ? "\"Novak, Jan\" <" : "<") + "a" + std::to_string(i) + "@example.cz>";
  }
  std::string_view rest = list;
  for (int i = 0; i < kAddresses; ++i) {
    const std::string field = TakeQuotedField(rest, ",", '"');
    ASSERT_EQ(ExtractAddress(field), "a" + std::to_string(i) + "@example.cz");
    ASSERT_TRUE(rest.empty() || (rest.data() > list.data() && rest.data() + rest.size() == list.data() + list.size()));
  }
  EXPECT_TRUE(rest.empty());
  const std::string_view pair = " a , b ";
  std::string_view fields = pair;
  EXPECT_EQ(TakeField(fields, ","), "a");
  EXPECT_EQ(fields.data(), pair.data() + 5);
}

TEST(QuoteText, DoublesInnerQuotes) {
  EXPECT_EQ(QuoteText("abc", '"'), "\"abc\"");
  EXPECT_EQ(QuoteText("a\"b", '"'), "\"a\"\"b\"");
  EXPECT_EQ(QuoteText("", '\''), "''");
  EXPECT_EQ(QuoteText("''", '\''), "''''''");
}

TEST(LastPosition, FindsTheLastMatchThatStartsByTheLimit) {
  const struct {
    std::string pattern, text;
    std::size_t end, position;
  } cases[] = {
      {"ab", "abcab", 5, 4},  {"ab", "abcab", 4, 1},  {"ab", "abcab", 100, 4},
      {"ab", "abcab", 1, 0},  {"ab", "abcab", 0, 0},  {"a", "aaa", 2, 2},
      {"x", "abc", 3, 0},     {"abc", "ab", 10, 0},   {"=", "a=b=c", 5, 4},
      {"ab", "abcab", static_cast<std::size_t>(-1), 4},
  };
  for (const auto& [pattern, text, end, position] : cases) {
    EXPECT_EQ(LastPosition(pattern, text, end), position) << pattern << " in " << text << " by " << end;
  }
}

TEST(IndexByPrefix, ComparesUpperCased) {
  const std::vector<std::string> lines = {"Adam", "NOVAK Jan", "novotny", "Černý"_cp};
  EXPECT_EQ(IndexByPrefix("nov", lines), 1);
  EXPECT_EQ(IndexByPrefix("NOVO", lines), 2);
  EXPECT_EQ(IndexByPrefix("adam", lines), 0);
  EXPECT_EQ(IndexByPrefix("Černý"_cp, lines), 3);
  EXPECT_EQ(IndexByPrefix("Adamek", lines), -1);
  EXPECT_EQ(IndexByPrefix("x", lines), -1);
  EXPECT_EQ(IndexByPrefix("", lines), 0);
  EXPECT_EQ(IndexByPrefix("a", {}), -1);
}

TEST(ReadBytes, ReadsUpToCountAndStopsAtTheEnd) {
  std::string content;
  for (int i = 0; i < 200000; ++i) content += static_cast<char>(i % 251);
  std::istringstream stream(content);
  EXPECT_EQ(ReadBytes(stream, 0), "");
  EXPECT_EQ(ReadBytes(stream, 3), content.substr(0, 3));
  EXPECT_EQ(ReadBytes(stream, 150000), content.substr(3, 150000));
  EXPECT_EQ(ReadBytes(stream, static_cast<std::size_t>(-1)), content.substr(150003));
  EXPECT_EQ(ReadBytes(stream, 10), "");
}

TEST(Bits, WritesAndReadsBinaryDigits) {
  const struct {
    std::uint32_t value;
    int minimumDigits;
    std::string digits;
  } cases[] = {
      {0, 0, "0"},     {0, 4, "0000"},       {5, 1, "101"},  {5, 8, "00000101"},
      {6, -3, "110"},  {0xFFFFFFFF, 0, std::string(32, '1')},
  };
  for (const auto& [value, minimumDigits, digits] : cases) {
    EXPECT_EQ(BitsText(value, minimumDigits), digits);
    EXPECT_EQ(BitsValue(digits), value);
  }
  EXPECT_EQ(BitsValue(""), 0u);
  EXPECT_EQ(BitsValue("1012"), 5u);
  EXPECT_EQ(BitsValue("0011x1"), 3u);
  EXPECT_EQ(BitsValue(" 1"), 0u);
}

}  // namespace
}  // namespace pelmo
