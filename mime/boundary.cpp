#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "mime/mime_message.h"
#include "net/text_codec.h"

namespace pelmo {

// Waiting for the tick to change keeps two boundaries made one after the
// other apart; the random half keeps apart those of two programs.
std::string MakeBoundary() {
  const std::uint32_t start = TickNow();
  std::uint32_t tick = start;
  while (tick == start) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    tick = TickNow();
  }
  std::mt19937 random(static_cast<std::mt19937::result_type>(
      std::chrono::system_clock::now().time_since_epoch().count()));
  const std::uint32_t number = std::uniform_int_distribution<std::uint32_t>(0, 2147483646)(random);
  char text[40];
  std::snprintf(text, sizeof text, "%08X_%08X_message_boundary", static_cast<unsigned>(tick),
                static_cast<unsigned>(number));
  return text;
}

}  // namespace pelmo
