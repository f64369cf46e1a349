#include "platform/text_between.h"

namespace pelmo {

std::string TakeBetween(std::string& text, char open, char close) {
  const std::size_t start = text.find(open);
  if (start == std::string::npos) return {};
  const std::size_t end = text.find(close, start + 1);
  if (end == std::string::npos) return {};
  std::string inside = text.substr(start + 1, end - start - 1);
  text.erase(start, end - start + 1);
  return inside;
}

}  // namespace pelmo
