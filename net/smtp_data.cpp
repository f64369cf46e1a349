#include "net/smtp_data.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace pelmo {

// The next CR and the next LF are each looked for once, so a long entry
// costs one pass.
bool ForEachEntryLine(std::string_view entry, const std::function<bool(std::string_view)>& onLine) {
  const auto next = [&](char c, std::size_t from) {
    const void* found = from < entry.size() ? std::memchr(entry.data() + from, c, entry.size() - from) : nullptr;
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - entry.data()) : std::string_view::npos;
  };
  std::size_t nextCr = next('\r', 0);
  std::size_t nextLf = next('\n', 0);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(nextCr, nextLf);
    if (end == std::string_view::npos) return onLine(entry.substr(start));
    if (!onLine(entry.substr(start, end - start))) return false;
    const bool crLf = end == nextCr && nextLf == end + 1;
    start = end + (crLf ? 2 : 1);
    if (nextCr < start) nextCr = next('\r', start);
    if (nextLf < start) nextLf = next('\n', start);
  }
}

// Asked for the SIZE parameter and again for the time limit of the data.
std::int64_t TLinesSource::Size() {
  if (size_ < 0) size_ = MessageDataSize(lines_);
  return size_;
}

bool TLinesSource::ForEachLine(const std::function<bool(std::string_view)>& onLine) {
  for (const auto& entry : lines_) {
    if (!ForEachEntryLine(entry, onLine)) return false;
  }
  return true;
}

bool FrameMessageData(TMessageSource& message, TDataFraming framing,
                      const std::function<bool(std::string_view)>& sendBlock, std::string_view lead,
                      std::string_view trail) {
  const bool stuffed = framing == TDataFraming::Stuffed;
  std::string pending(lead);
  pending.reserve(2 * kDataBlockSize);
  const auto appendLine = [&](std::string_view line) {
    if (!pending.empty() && pending.size() + line.size() >= kDataBlockSize) {
      if (!sendBlock(pending)) return false;
      pending.clear();
    }
    if (stuffed && !line.empty() && line.front() == '.') pending += '.';
    pending += line;
    pending += "\r\n";
    return true;
  };
  if (!message.ForEachLine(appendLine)) return false;
  if (stuffed) pending += ".\r\n";
  pending += trail;
  return pending.empty() || sendBlock(pending);
}

void FrameMessageData(const std::vector<std::string>& entries,
                      const std::function<bool(std::string_view)>& sendBlock) {
  TLinesSource source(entries);
  FrameMessageData(source, TDataFraming::Stuffed, sendBlock);
}

int DataTimeLimit(std::int64_t size, int packetLimitMs) {
  if (packetLimitMs < 0) return -1;
  const std::int64_t limit = packetLimitMs + std::max<std::int64_t>(size, 0) * 1000 / kDataFloorRate;
  return static_cast<int>(std::min<std::int64_t>(limit, INT_MAX));
}

// Most entries are one line: their size needs no walk over their lines.
std::int64_t MessageDataSize(const std::vector<std::string>& entries) {
  std::int64_t size = 0;
  for (const auto& entry : entries) {
    if (!std::memchr(entry.data(), '\r', entry.size()) && !std::memchr(entry.data(), '\n', entry.size())) {
      size += static_cast<std::int64_t>(entry.size()) + 2;
      continue;
    }
    ForEachEntryLine(entry, [&](std::string_view line) {
      size += static_cast<std::int64_t>(line.size()) + 2;
      return true;
    });
  }
  return size;
}

}  // namespace pelmo
