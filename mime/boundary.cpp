#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>

#include "mime/mime_message.h"
#include "net/text_codec.h"

namespace pelmo {
namespace {

// The tick part of the last boundary made in this program.
std::atomic<std::uint32_t> lastTick{0};

// The tick now, or one past the last boundary's when the clock has not
// moved on since (or went back): a counter within one tick, so that two
// boundaries made one after the other differ without waiting for the clock.
std::uint32_t NextTick() {
  std::uint32_t last = lastTick.load();
  std::uint32_t tick;
  do {
    const std::uint32_t now = TickNow();
    tick = static_cast<std::int32_t>(now - last) > 0 ? now : last + 1;
  } while (!lastTick.compare_exchange_weak(last, tick));
  return tick;
}

}  // namespace

// The random half keeps apart the boundaries of two programs.
std::string MakeBoundary() {
  const std::uint32_t tick = NextTick();
  std::mt19937 random(static_cast<std::mt19937::result_type>(
      std::chrono::system_clock::now().time_since_epoch().count()));
  const std::uint32_t number = std::uniform_int_distribution<std::uint32_t>(0, 2147483646)(random);
  char text[40];
  std::snprintf(text, sizeof text, "%08X_%08X_message_boundary", static_cast<unsigned>(tick),
                static_cast<unsigned>(number));
  return text;
}

}  // namespace pelmo
