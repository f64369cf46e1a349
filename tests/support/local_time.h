// The local time of a moment, on both systems' C libraries.
#pragma once

#include <ctime>

namespace pelmo::testing {

inline std::tm LocalTimeOf(std::time_t moment) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &moment);
#else
  localtime_r(&moment, &local);
#endif
  return local;
}

}  // namespace pelmo::testing
