// Splitting, searching and small conversions on byte strings.
#include <algorithm>
#include <utility>

#include "net/text_codec.h"
#include "platform/text_case.h"

namespace pelmo {

std::string_view Trimmed(std::string_view text) {
  const auto blankOrControl = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && blankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

namespace {

std::string_view TrimmedOfBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string SplitBefore(std::string_view text, std::string_view delimiter) {
  return std::string(text.substr(0, text.find(delimiter)));
}

std::string SplitAfter(std::string_view text, std::string_view delimiter) {
  const std::size_t at = text.find(delimiter);
  if (at == std::string_view::npos) return std::string(text);
  return std::string(text.substr(at + delimiter.size()));
}

// Both walk the text once and leave the rest as a view into it, so taking
// every field off a long list costs one pass over the list.
std::string TakeField(std::string_view& text, std::string_view delimiter) {
  const std::size_t at = text.find(delimiter);
  const std::string_view field = text.substr(0, at);
  text = at == std::string_view::npos ? std::string_view() : text.substr(at + delimiter.size());
  text = TrimmedOfBlanks(text);
  return std::string(TrimmedOfBlanks(field));
}

std::string TakeQuotedField(std::string_view& text, std::string_view delimiter, char quote) {
  bool inside = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!inside && text.substr(i).starts_with(delimiter)) {
      std::string field(text.substr(0, i));
      text.remove_prefix(i + delimiter.size());
      return field;
    }
    if (text[i] == quote) inside = !inside;
  }
  return std::string(std::exchange(text, std::string_view()));
}

std::string QuoteText(std::string_view text, char quote) {
  std::string out(1, quote);
  for (const char c : text) {
    out += c;
    if (c == quote) out += quote;
  }
  out += quote;
  return out;
}

std::size_t LastPosition(std::string_view pattern, std::string_view text, std::size_t end) {
  // Positions are 1-based; the last one a match can start at is end - |p| + 1.
  if (pattern.size() > text.size() || end < pattern.size()) return 0;
  const std::size_t limit = std::min(end - pattern.size(), text.size() - pattern.size());
  const std::size_t at = text.rfind(pattern, limit);
  return at == std::string_view::npos ? 0 : at + 1;
}

int IndexByPrefix(std::string_view text, const std::vector<std::string>& lines) {
  const auto startsWith = [text](const std::string& line) {
    return line.size() >= text.size() &&
           std::equal(text.begin(), text.end(), line.begin(),
                      [](char a, char b) { return text_case::UpperChar(a) == text_case::UpperChar(b); });
  };
  const auto found = std::find_if(lines.begin(), lines.end(), startsWith);
  return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

std::string ReadBytes(std::istream& stream, std::size_t count) {
  // Grows with what actually arrives, so a huge count costs nothing up front.
  constexpr std::size_t kChunk = 1 << 16;
  std::string out;
  while (out.size() < count && stream) {
    const std::size_t want = std::min(kChunk, count - out.size());
    const std::size_t had = out.size();
    out.resize(had + want);
    stream.read(out.data() + had, static_cast<std::streamsize>(want));
    out.resize(had + static_cast<std::size_t>(stream.gcount()));
  }
  return out;
}

std::string BitsText(std::uint32_t value, int minimumDigits) {
  std::string digits;
  do {
    digits += static_cast<char>('0' + (value & 1));
    value >>= 1;
  } while (value != 0);
  if (minimumDigits > 0 && digits.size() < static_cast<std::size_t>(minimumDigits)) {
    digits.resize(static_cast<std::size_t>(minimumDigits), '0');
  }
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::uint32_t BitsValue(std::string_view digits) {
  std::uint32_t value = 0;
  for (const char c : digits) {
    if (c != '0' && c != '1') break;
    value = value * 2 + static_cast<std::uint32_t>(c - '0');
  }
  return value;
}

}  // namespace pelmo
