#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/text_codec.h"

namespace pelmo {
namespace {

TEST(TickDiff, CountsForwardAlsoAcrossTheWrapAround) {
  const struct {
    std::uint32_t older, newer, diff;
  } cases[] = {
      {5, 5, 0},
      {10, 25, 15},
      {0xFFFFFFF0u, 0x10, 0x20},           // the counter wrapped in between
      {0xFFFFFFFFu, 0, 1},
      {0x7FFFFFFFu, 0x80000005u, 6},
      {100, 50, 50},                       // a reading that went back counts its distance
      {0x80000000u, 0, 0x80000000u},
      {0x90000000u, 0x10000000u, 0x80000000u},
  };
  for (const auto& [older, newer, diff] : cases) {
    EXPECT_EQ(TickDiff(older, newer), diff) << older << " -> " << newer;
  }
}

TEST(TickNow, AdvancesInMilliseconds) {
  const std::uint32_t before = TickNow();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const std::uint32_t elapsed = TickDiff(before, TickNow());
  EXPECT_GE(elapsed, 30u);
  EXPECT_LT(elapsed, 60000u);
}

}  // namespace
}  // namespace pelmo
