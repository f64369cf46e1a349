#include "app/run_waits.h"

#include <thread>

namespace pelmo {

RunWaits SystemRunWaits() {
  return {[] { return RunWaits::Clock::now(); },
          [](RunWaits::Clock::duration wait) { std::this_thread::sleep_for(wait); }};
}

}  // namespace pelmo
