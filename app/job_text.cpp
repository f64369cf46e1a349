#include "app/job_text.h"

#include "platform/cp1250_case.h"
#include "platform/text_between.h"

namespace pelmo {

std::string TakeBracketed(std::string& text, char open, char close) {
  if (text.find(close) < text.find(open)) return {};
  return TakeBetween(text, open, close);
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
