// Every single-byte table against an independent source: glibc's iconv for
// the published code pages, the published table for Kamenicky.
#include <iconv.h>

#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "mime/charsets.h"
#include "mime/single_byte.h"
#include "mime/single_byte_tables.h"
#include "platform/cp1250.h"

namespace pelmo {
namespace {

using enum TCharset;

struct TableCase {
  TCharset charset;
  const char* iconvName;
};

// The character glibc reads for one byte, or nothing when the byte is unused.
std::optional<char16_t> IconvChar(const char* charset, unsigned char byte) {
  iconv_t cd = iconv_open("UCS-2BE", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) ADD_FAILURE() << "iconv lacks " << charset;
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[4] = {};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t inLeft = 1, outLeft = sizeof out;
  std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  // Code pages 1255 and 1258 hold a letter back until they see whether a
  // combining mark follows.
  if (result != static_cast<std::size_t>(-1)) result = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1) || outLeft != 2) return std::nullopt;
  return static_cast<char16_t>((out[0] << 8) | out[1]);
}

// Unused bytes: the C1 control of the same value below 0xA0, else U+FFFD.
char16_t StandIn(unsigned char byte) { return byte < 0xA0 ? byte : charset_tables::kUndefined; }

class PublishedCodePage : public ::testing::TestWithParam<TableCase> {};

TEST_P(PublishedCodePage, EqualsIconvForEveryUpperByte) {
  const auto table = single_byte::UpperHalf(GetParam().charset);
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char16_t expected =
        IconvChar(GetParam().iconvName, static_cast<unsigned char>(byte)).value_or(StandIn(byte));
    EXPECT_EQ(table[byte - 0x80], expected) << "byte 0x" << std::hex << byte;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, PublishedCodePage,
    ::testing::Values(TableCase{ISO_8859_2, "ISO-8859-2"}, TableCase{ISO_8859_3, "ISO-8859-3"},
                      TableCase{ISO_8859_4, "ISO-8859-4"}, TableCase{ISO_8859_5, "ISO-8859-5"},
                      TableCase{ISO_8859_6, "ISO-8859-6"}, TableCase{ISO_8859_7, "ISO-8859-7"},
                      TableCase{ISO_8859_8, "ISO-8859-8"}, TableCase{ISO_8859_9, "ISO-8859-9"},
                      TableCase{ISO_8859_10, "ISO-8859-10"}, TableCase{ISO_8859_13, "ISO-8859-13"},
                      TableCase{ISO_8859_14, "ISO-8859-14"}, TableCase{ISO_8859_15, "ISO-8859-15"},
                      TableCase{CP1250, "WINDOWS-1250"}, TableCase{CP1251, "WINDOWS-1251"},
                      TableCase{CP1252, "WINDOWS-1252"}, TableCase{CP1253, "WINDOWS-1253"},
                      TableCase{CP1254, "WINDOWS-1254"}, TableCase{CP1255, "WINDOWS-1255"},
                      TableCase{CP1256, "WINDOWS-1256"}, TableCase{CP1257, "WINDOWS-1257"},
                      TableCase{CP1258, "WINDOWS-1258"}, TableCase{KOI8_R, "KOI8-R"},
                      TableCase{CP852, "CP852"}, TableCase{ISO_8859_1, "ISO-8859-1"}),
    [](const auto& info) {
      std::string name = info.param.iconvName;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(SingleByteTables, KamenickyEqualsThePublishedTable) {
  std::ifstream file(PELMO_TEST_DATA "/mime/kamenicky_895.txt");
  ASSERT_TRUE(file) << "published table missing";
  const auto table = single_byte::UpperHalf(CP895);
  int rows = 0;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string byteText, charText;
    fields >> byteText >> charText;
    const int byte = std::stoi(byteText, nullptr, 16);
    EXPECT_EQ(table[byte - 0x80], std::stoi(charText, nullptr, 16)) << line;
    ++rows;
  }
  EXPECT_EQ(rows, 128);
}

TEST(SingleByteTables, CodePage1250IsTheProgramsOneTable) {
  EXPECT_EQ(single_byte::UpperHalf(CP1250).data(), cp1250::kUpperHalf);
}

TEST(SingleByteTables, CodesWithoutATableReadAsIso8859_1) {
  for (TCharset charset : {ISO_8859_1, ISO_8859_16, KOI8_U, CP866, EUC_KR, UTF_16, CP1125}) {
    const auto table = single_byte::UpperHalf(charset);
    for (int i = 0; i < 128; ++i) ASSERT_EQ(table[i], 0x80 + i) << CodeOf(charset);
  }
}

TEST(SingleByteTables, EncoderTakesTheFirstMatchAndNeverAnUnusedByte) {
  EXPECT_EQ(single_byte::ByteOf(u'\u010C', CP895), 0x80);   // Č
  EXPECT_EQ(single_byte::ByteOf(u'\u010C', CP1250), 0xC8);
  EXPECT_EQ(single_byte::ByteOf(u'\u20AC', ISO_8859_2), single_byte::kNoByte);
  EXPECT_EQ(single_byte::ByteOf(charset_tables::kUndefined, ISO_8859_3), single_byte::kNoByte);
  EXPECT_EQ(single_byte::ByteOf(u'A', KOI8_R), 'A');
}

}  // namespace
}  // namespace pelmo
