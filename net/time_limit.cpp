#include "net/time_limit.h"

#include <algorithm>

#include "net/text_codec.h"

namespace pelmo {

int TighterLimit(int a, int b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

TTimeLimit::TTimeLimit(int limitMs) : limitMs_(limitMs), started_(TickNow()) {}

int TTimeLimit::Left() const {
  if (limitMs_ < 0) return -1;
  const std::uint32_t spent = TickDiff(started_, TickNow());
  return spent >= static_cast<std::uint32_t>(limitMs_) ? 0 : limitMs_ - static_cast<int>(spent);
}

}  // namespace pelmo
