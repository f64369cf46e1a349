#include <gtest/gtest.h>

#include "platform/cp_text.h"
#include "settings/settings_store.h"

namespace pelmo {
namespace {

TEST(ValueInLines, FindsTheFirstLineThatNamesTheValueInAnyCase) {
  const Lines lines = {
      "; SMTPhost=comment",
      "SMTPhost",  // no "=": ignored
      "",
      "SMTPhostX=longer name",
      "smtphost=first=with equals",
      "SMTPHOST=second",
      "účet=malá písmena"_cp,
      "=no name",
  };
  const std::pair<std::string, std::string> cases[] = {
      {"SMTPhost", "first=with equals"},
      {"smtpHOSTx", "longer name"},
      {"ÚČET"_cp, "malá písmena"_cp},  // Czech letters compare upper-cased too
      {"SMTP", ""},
      {"", ""},
      {"; SMTPhost", ""},
  };
  for (const auto& [name, value] : cases) EXPECT_EQ(ValueInLines(lines, name), value) << name;
}

TEST(SetValueInLines, ReplacesEveryNamingLineWithTheCallersSpelling) {
  Lines lines = {";SMTPhost=x", "smtphost=a", "Sleep=1", "SMTPHOST=b", "SMTPhost"};
  SetValueInLines(lines, "SMTPhost", "new=value");
  EXPECT_EQ(lines, (Lines{";SMTPhost=x", "SMTPhost=new=value", "Sleep=1", "SMTPhost=new=value",
                          "SMTPhost"}));
  SetValueInLines(lines, "Failure", "2");
  EXPECT_EQ(lines.back(), "Failure=2");
  SetValueInLines(lines, "", "ignored");
  EXPECT_EQ(lines.back(), "");
  SetValueInLines(lines, "Failure", "3\r\nHowSend=1\rSMTPserver=1\n");
  EXPECT_EQ(lines[5], "Failure=3  HowSend=1 SMTPserver=1 ");
}

TEST(SettingInteger, RemovesBlanksAndReadsSignedDecimals) {
  const std::pair<std::string, int> cases[] = {
      {"15", 15},
      {"1 5", 15},
      {"\xA0"
       "2\xA0"
       "0 ",
       20},
      {"-7", -7},
      {"+3", 3},
      {"abc", 0},
      {"12a", 0},
      {"-", 0},
      {"   ", 0},
      {"0x1F", 0},
      {"$1F", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", 0},
      {"99999999999999999999", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(SettingInteger(text), value) << text;
}

TEST(StoreBaseName, DropsEveryExeInAnyCase) {
  const std::pair<std::string, std::string> cases[] = {{"Pelmo.exe", "Pelmo"},
                                                       {"pelmo", "pelmo"},
                                                       {"a.EXE.Exe", "a"},
                                                       {"pelmo.exe.bak", "pelmo.bak"}};
  for (const auto& [file, base] : cases) EXPECT_EQ(StoreBaseName(file), base) << file;
}

TEST(MachineIdentifierText, UpperHalfWithAtLeastThreeDigitsLowerHalfWithFour) {
  EXPECT_EQ(MachineIdentifierText(0x1234ABCDu), "1234ABCD");
  EXPECT_EQ(MachineIdentifierText(0x0001000Fu), "001000F");
  EXPECT_EQ(MachineIdentifierText(0u), "0000000");
  EXPECT_EQ(MachineIdentifierText(std::nullopt), "xxx");
}

}  // namespace
}  // namespace pelmo
