// Cutting lines (or any terminated pieces) out of the received bytes. What
// follows the terminator stays in the read buffer for the next call.
#include <algorithm>

#include "net/block_socket.h"
#include "net/line_ends.h"
#include "net/time_limit.h"

namespace pelmo {

std::string TBlockingSocket::ReceiveUntil(int limitMs, std::string_view terminator, int wholeLimitMs) {
  ClearError();
  if (terminator.empty()) return {};
  const bool lineMode = ConvertLineEnd && terminator == "\r\n";
  // Each wait for a packet has limitMs; the whole piece has wholeLimitMs,
  // and also limitMs when the limit is not per packet.
  const int packetLimit = InterPacketTimeout ? limitMs : -1;
  const TTimeLimit whole(InterPacketTimeout ? wholeLimitMs : TighterLimit(limitMs, wholeLimitMs));
  std::string pending;
  std::optional<TLineEnd> found;
  while (true) {
    // Earlier bytes were searched already; a terminator may straddle the
    // old end by all but its last byte.
    const std::size_t searchFrom = lineMode ? pending.size()
                                            : pending.size() - std::min(pending.size(), terminator.size() - 1);
    pending += ReceiveChunk(TighterLimit(packetLimit, whole.Left()));
    if (lastErrorCode_ != 0) break;
    if (lineMode) {
      found = FindLineEnd(pending, searchFrom, lastLoneCr_, lastLoneLf_);
    } else if (const std::size_t at = pending.find(terminator, searchFrom); at != std::string::npos) {
      found = TLineEnd{at, terminator.size()};
    }
    // The limit is on one line, not on what else came in the same packet.
    const std::size_t lineLength = found ? found->position : pending.size();
    if (MaxLineLength != 0 && lineLength > static_cast<std::size_t>(MaxLineLength)) {
      SetError(socket_error::kNoBufferSpace);
      found.reset();
      break;
    }
    if (found) break;
    if (whole.Passed()) {
      SetError(socket_error::kTimedOut);
      break;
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

std::string TBlockingSocket::ReceiveLine(int limitMs, int wholeLimitMs) {
  std::string line = ReceiveUntil(limitMs, "\r\n", wholeLimitMs);
  if (lastErrorCode_ != 0) line.clear();
  return line;
}

}  // namespace pelmo
