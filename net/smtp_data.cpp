#include "net/smtp_data.h"

namespace pelmo {
namespace {

// Calls onLine for each line of an entry; CR LF, a lone CR and a lone LF
// all end a line. An entry without line breaks is one line.
template <typename OnLine>
bool ForEachLine(std::string_view entry, OnLine onLine) {
  while (true) {
    const std::size_t end = entry.find_first_of("\r\n");
    if (end == std::string_view::npos) return onLine(entry);
    if (!onLine(entry.substr(0, end))) return false;
    const bool crLf = entry[end] == '\r' && end + 1 < entry.size() && entry[end + 1] == '\n';
    entry.remove_prefix(end + (crLf ? 2 : 1));
  }
}

}  // namespace

void FrameMessageData(const std::vector<std::string>& entries,
                      const std::function<bool(std::string_view)>& sendBlock) {
  std::string pending;
  pending.reserve(2 * kDataBlockSize);
  const auto appendLine = [&](std::string_view line) {
    if (!pending.empty() && pending.size() + line.size() >= kDataBlockSize) {
      if (!sendBlock(pending)) return false;
      pending.clear();
    }
    if (!line.empty() && line.front() == '.') pending += '.';
    pending += line;
    pending += "\r\n";
    return true;
  };
  for (const auto& entry : entries) {
    if (!ForEachLine(entry, appendLine)) return;
  }
  if (!pending.empty()) sendBlock(pending);
}

std::int64_t MessageDataSize(const std::vector<std::string>& entries) {
  std::int64_t size = 0;
  for (const auto& entry : entries) {
    ForEachLine(entry, [&](std::string_view line) {
      size += static_cast<std::int64_t>(line.size()) + 2;
      return true;
    });
  }
  return size;
}

}  // namespace pelmo
