#include "app/count_noun.h"

namespace pelmo {

std::string_view CountNoun(std::int64_t count, std::string_view one, std::string_view few, std::string_view many) {
  if (count == 1) return one;
  return count >= 2 && count <= 4 ? few : many;
}

}  // namespace pelmo
