// Runs a test once through iconv and once through the built-in converters:
// both must give the same results.
#pragma once

#include <gtest/gtest.h>

#include "mime/charsets.h"

namespace pelmo::testing {

class BothPaths : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { UseIconv(GetParam()); }
  void TearDown() override { UseIconv(true); }
};

inline std::string PathName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Iconv" : "BuiltIn";
}

}  // namespace pelmo::testing

#define PELMO_BOTH_PATHS(Fixture) \
  INSTANTIATE_TEST_SUITE_P(Paths, Fixture, ::testing::Bool(), ::pelmo::testing::PathName)
