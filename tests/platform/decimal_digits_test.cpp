#include <gtest/gtest.h>

#include "platform/decimal_text.h"

namespace pelmo {
namespace {

TEST(IsDecimalDigits, DigitsOnlyAndAtLeastOne) {
  const struct {
    std::string_view text;
    bool digits;
  } kCases[] = {
      {"0", true},   {"0123456789", true}, {"", false},    {" 1", false},   {"1 ", false},
      {"+1", false}, {"-1", false},        {"1x", false},  {"/", false},    {":", false},
      {"1\xB9", false},  // upper-half bytes are never digits, whatever the locale
  };
  for (const auto& c : kCases) EXPECT_EQ(IsDecimalDigits(c.text), c.digits) << c.text;
}

}  // namespace
}  // namespace pelmo
