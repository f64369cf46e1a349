// Cutting lines (or any terminated pieces) out of the received bytes. What
// follows the terminator stays in the read buffer for the next call.
#include <optional>

#include "net/block_socket.h"
#include "net/text_codec.h"

namespace pelmo {
namespace {

struct Found {
  std::size_t position;
  std::size_t length;
};

// In line-end mode the first CR or LF ends the line: CR LF and LF CR count
// as one line end, any other CR or LF alone.
std::optional<Found> FindLineEnd(const std::string& text, std::size_t from, bool& loneCr,
                                 bool& loneLf) {
  const std::size_t at = text.find_first_of("\r\n", from);
  if (at == std::string::npos) return std::nullopt;
  const char next = at + 1 < text.size() ? text[at + 1] : '\0';
  if ((text[at] == '\r' && next == '\n') || (text[at] == '\n' && next == '\r')) return Found{at, 2};
  (text[at] == '\r' ? loneCr : loneLf) = true;
  return Found{at, 1};
}

}  // namespace

std::string TBlockingSocket::ReceiveUntil(int limitMs, std::string_view terminator) {
  ClearError();
  if (terminator.empty()) return {};
  const bool lineMode = ConvertLineEnd && terminator == "\r\n";
  std::string pending;
  std::optional<Found> found;
  int limit = limitMs;
  while (true) {
    const std::uint32_t started = TickNow();
    // Earlier bytes were searched already; a terminator may straddle the
    // old end by all but its last byte.
    const std::size_t searchFrom = lineMode ? pending.size()
                                            : pending.size() - std::min(pending.size(), terminator.size() - 1);
    pending += ReceiveChunk(limit);
    if (lastErrorCode_ != 0) break;
    if (lineMode) {
      found = FindLineEnd(pending, searchFrom, lastLoneCr_, lastLoneLf_);
    } else if (const std::size_t at = pending.find(terminator, searchFrom); at != std::string::npos) {
      found = Found{at, terminator.size()};
    }
    // The limit is on one line, not on what else came in the same packet.
    const std::size_t lineLength = found ? found->position : pending.size();
    if (MaxLineLength != 0 && lineLength > static_cast<std::size_t>(MaxLineLength)) {
      SetError(socket_error::kNoBufferSpace);
      found.reset();
      break;
    }
    if (found) break;
    if (!InterPacketTimeout && limitMs >= 0) {
      limit -= static_cast<int>(TickDiff(started, TickNow()));
      if (limit <= 0) {
        SetError(socket_error::kTimedOut);
        break;
      }
    }
  }
  std::string result;
  if (found) {
    result = pending.substr(0, found->position);
    pending.erase(0, found->position + found->length);
  }
  readBuffer_ = std::move(pending);
  ReportError();
  return result;
}

std::string TBlockingSocket::ReceiveLine(int limitMs) {
  std::string line = ReceiveUntil(limitMs, "\r\n");
  if (lastErrorCode_ != 0) line.clear();
  return line;
}

}  // namespace pelmo
