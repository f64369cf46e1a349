#include "app/job_text.h"

#include "platform/cp1250_case.h"

namespace pelmo {

std::string TakeBracketed(std::string& text, char open, char close) {
  const auto start = text.find(open);
  const auto end = text.find(close);
  if (start == std::string::npos || end == std::string::npos || end < start) return {};
  std::string inside = text.substr(start + 1, end - start - 1);
  text.erase(start, end - start + 1);
  return inside;
}

bool HoldsKey(std::string_view line, std::string_view upperKey) {
  return Holds(AnsiUpperCase(line), upperKey);
}

std::string ValueAfterEquals(std::string_view line) {
  const auto equals = line.find('=');
  return equals == std::string_view::npos ? std::string() : std::string(line.substr(equals + 1));
}

bool Holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace pelmo
