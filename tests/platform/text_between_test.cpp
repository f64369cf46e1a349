#include "platform/text_between.h"

#include <gtest/gtest.h>

#include <string>

namespace pelmo {
namespace {

TEST(TakeBetween, CutsTheFirstMarkedPartOut) {
  struct Case {
    std::string text;
    std::string inside;
    std::string rest;
  };
  const Case cases[] = {
      {"a<b>c<d>", "b", "ac<d>"},  {"<>x", "", "x"},          {"x>a<b>", "b", "x>a"},
      {"a<b", "", "a<b"},          {"ab>", "", "ab>"},        {"", "", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(TakeBetween(text, '<', '>'), c.inside) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

}  // namespace
}  // namespace pelmo
