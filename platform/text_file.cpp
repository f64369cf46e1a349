#include "platform/text_file.h"

#include "platform/file_system.h"

namespace pelmo {

std::vector<std::string_view> SplitLineViews(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

Lines SplitLines(std::string_view text) {
  const auto views = SplitLineViews(text);
  return Lines(views.begin(), views.end());
}

std::string JoinLines(const Lines& lines) {
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::optional<Lines> LoadLines(const std::string& path) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return SplitLines(*bytes);
}

Lines LoadLinesOrEmpty(const std::string& path) { return LoadLines(path).value_or(Lines{}); }

bool SaveLines(const std::string& path, const Lines& lines) {
  return ReplaceFile(path, JoinLines(lines));
}

}  // namespace pelmo
