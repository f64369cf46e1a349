#include <string>

#include <gtest/gtest.h>

#include "mime/charsets.h"

namespace pelmo {
namespace {

using enum TCharset;
using namespace std::string_literals;

TEST(CharsetName, GivesTheCanonicalNameOrTheNameRule) {
  const struct {
    TCharset charset;
    const char* name;
  } cases[] = {
      {ISO_8859_1, "ISO-8859-1"},     {ISO_8859_2, "ISO-8859-2"}, {CP1250, "WINDOWS-1250"},
      {UTF_8, "UTF-8"},               {UCS_2, "ISO-10646-UCS-2"}, {UTF_7, "UNICODE-1-1-UTF-7"},
      {CP895, "CP-895"},              {UTF_7mod, "mUTF-7"},       {CP852, "852"},
      {GB2312, "CN-GB"},              {KOI8_R, "KOI8-R"},         {CP1125, "CP1125"},
      {UCS_4LE, "UCS-4LE"},           {UTF_32LE, "UTF-32LE"},
  };
  for (const auto& c : cases) EXPECT_EQ(CharsetName(c.charset), c.name) << CodeOf(c.charset);
}

TEST(CharsetFromName, FindsAliasesInAnyLetterCase) {
  const struct {
    const char* name;
    TCharset charset;
  } cases[] = {
      {"iso-8859-2", ISO_8859_2},  {"Latin2", ISO_8859_2},       {"ISO_8859-2:1987", ISO_8859_2},
      {"csisolatin2", ISO_8859_2}, {"windows-1250", CP1250},     {"cp1250", CP1250},
      {"MS-EE", CP1250},           {"us-ascii", ISO_8859_1},     {"utf-8", UTF_8},
      {"UTF-7", UTF_7},            {"ucs-2", UCS_2},             {"UCS-2BE", UCS_2},
      {"ibm852", CP852},           {"GB2312", GB2312},           {"koi8-r", KOI8_R},
      {"ISO-2022-JP", ISO_2022_JP}, {"euc-kr", EUC_KR},          {"big5", BIG5},
      {"ISO-8859-1", ISO_8859_1},  {"ucs-4le", UCS_4LE},         {"utf-32le", UTF_32LE},
  };
  for (const auto& c : cases) EXPECT_EQ(CharsetFromName(c.name), c.charset) << c.name;
}

TEST(CharsetFromName, KamenickyModifiedUtf7AndUnknownNames) {
  const struct {
    std::string name;
    TCharset charset;
  } cases[] = {
      {"Kamenicky", CP895},   {"x-KAMENICKY", CP895}, {"kamenicky-cs", CP895},
      {"CP-895", CP895},      {"cp895", CP895},       {"IBM-895x", CP895},
      {"mUTF-7", UTF_7mod},   {"x-mutf-7", UTF_7mod}, {"x-unknown", ISO_8859_1},
      {"", ISO_8859_1},       {"UTF8", ISO_8859_1},   {"LATIN", ISO_8859_1},
      {std::string(500, 'X'), ISO_8859_1},            {"UTF-8 "s, ISO_8859_1},
  };
  for (const auto& c : cases) EXPECT_EQ(CharsetFromName(c.name), c.charset) << c.name;
}

TEST(CharsetFromName, ReadsBackTheNameOfEveryCode) {
  for (int code = 0; code < kCharsetCount; ++code) {
    const auto charset = static_cast<TCharset>(code);
    EXPECT_EQ(CharsetFromName(CharsetName(charset)), charset) << CharsetName(charset);
  }
}

TEST(ByteOrderMark, OnlyTheUnicodeFormsHaveOne) {
  EXPECT_EQ(ByteOrderMark(UCS_2), "\xFE\xFF"s);
  EXPECT_EQ(ByteOrderMark(UCS_4), "\x00\x00\xFE\xFF"s);
  EXPECT_EQ(ByteOrderMark(UTF_8), "\xEF\xBB\xBF"s);
  EXPECT_EQ(ByteOrderMark(UCS_2LE), "\xFF\xFE"s);
  EXPECT_EQ(ByteOrderMark(UCS_4LE), "\xFF\xFE\x00\x00"s);
  for (TCharset c : {ISO_8859_1, ISO_8859_2, CP1250, UTF_7, UTF_16, UTF_32LE}) {
    EXPECT_EQ(ByteOrderMark(c), "") << CodeOf(c);
  }
}

TEST(SystemCharset, IsCodePage1250) { EXPECT_EQ(SystemCharset(), CP1250); }

TEST(CharsetFromCodePage, MapsWindowsNumbers) {
  const struct {
    int codePage;
    TCharset charset;
  } cases[] = {
      {1250, CP1250},  {0, UCS_2LE},       {1200, UCS_2LE},     {20127, ISO_8859_1},
      {28592, ISO_8859_2}, {28595, ISO_8859_5}, {38598, ISO_8859_8}, {895, CP895},
      {65001, UTF_8},  {65000, UTF_7},     {12000, UCS_4LE},    {51936, GB2312},
      {1252, CP1252},  {12345, CP1252},    {-1, CP1252},
  };
  for (const auto& c : cases) EXPECT_EQ(CharsetFromCodePage(c.codePage), c.charset) << c.codePage;
}

TEST(HeaderCharsets, AreTheSixteenMailCharsets) {
  TCharsetSet expected;
  for (TCharset c : {ISO_8859_1, ISO_8859_2, ISO_8859_3, ISO_8859_4, ISO_8859_5, ISO_8859_6,
                     ISO_8859_7, ISO_8859_8, ISO_8859_9, ISO_8859_10, KOI8_R, KOI8_U,
                     ISO_2022_JP, GB2312, EUC_TW, EUC_KR}) {
    expected.set(CodeOf(c));
  }
  EXPECT_EQ(HeaderCharsets(), expected);
}

}  // namespace
}  // namespace pelmo
