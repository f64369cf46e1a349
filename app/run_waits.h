// What a run's waits (the pace, the pause before a retry) measure and how
// they pass: the system's steady clock, or a test's own, on which a wait of
// minutes passes at once.
#pragma once

#include <chrono>
#include <functional>

namespace pelmo {

struct RunWaits {
  using Clock = std::chrono::steady_clock;
  std::function<Clock::time_point()> now;
  std::function<void(Clock::duration)> sleep;
};

// The steady clock, and the thread sleeping.
RunWaits SystemRunWaits();

}  // namespace pelmo
