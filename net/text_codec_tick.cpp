// Millisecond ticks for time limits and run timing. Only differences matter,
// so a 32-bit counter that wraps every 49 days is enough.
#include <chrono>

#include "net/text_codec.h"

namespace pelmo {

std::uint32_t TickNow() {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
  return static_cast<std::uint32_t>(ms);
}

std::uint32_t TickDiff(std::uint32_t older, std::uint32_t newer) {
  if (older == newer) return 0;
  if (newer < older) {
    // Shifting both by half the range turns a wrap-around into an ordinary
    // forward step; an earlier reading stays earlier.
    constexpr std::uint32_t kHalf = 0x80000000u;
    older += kHalf;
    newer += kHalf;
    if (newer < older) return older - newer;
  }
  return newer - older;
}

}  // namespace pelmo
