// A run's clock for tests: waits pass at once and add up, so a test sees
// what the run waited for without waiting itself.
#pragma once

#include "app/run.h"

namespace pelmo::testing {

struct TestWaits {
  RunWaits::Clock::time_point now{};
  RunWaits::Clock::duration waited{};
  RunWaits Waits() {
    return {[this] { return now; }, [this](RunWaits::Clock::duration wait) {
              now += wait;
              waited += wait;
            }};
  }
};

}  // namespace pelmo::testing
