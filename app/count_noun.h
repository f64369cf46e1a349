// The Czech noun after a count: one form for 1, one for 2 to 4, one for
// every other count.
#pragma once

#include <cstdint>
#include <string_view>

namespace pelmo {

std::string_view CountNoun(std::int64_t count, std::string_view one, std::string_view few, std::string_view many);

}  // namespace pelmo
