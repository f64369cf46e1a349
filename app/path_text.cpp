#include "app/path_text.h"

namespace pelmo {

std::string FileNameOf(const std::string& path) {
  const auto separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace pelmo
