// Time limits counted from their start, in milliseconds, where -1 stands
// for no limit. One home for the arithmetic that every wait with a limit
// for a whole piece (a line, a reply, the data of a message) needs.
#pragma once

#include <cstdint>

namespace pelmo {

// The tighter of two limits.
int TighterLimit(int a, int b);

class TTimeLimit {
 public:
  // Starts now.
  explicit TTimeLimit(int limitMs);
  // What is left of the limit: 0 once it has passed, -1 for none.
  int Left() const;
  bool Passed() const { return Left() == 0; }

 private:
  int limitMs_;
  std::uint32_t started_;
};

}  // namespace pelmo
