// Moving bytes: sends in chunks, receives of what is pending, waits with
// time limits, and draining before a close.
#include <algorithm>
#include <cerrno>
#include <thread>

#include "net/block_socket.h"
#include "net/handle_wait.h"
#include "net/socket_calls.h"
#include "net/socket_system.h"
#include "net/text_codec.h"
#include "net/time_limit.h"

namespace pelmo {
namespace {

constexpr std::size_t kLargestRead = 65536;

}  // namespace

ssize_t TBlockingSocket::SystemSend(const char* data, std::size_t length, int limitMs) {
  ssize_t sent = SendNow(handle_, data, length);
  if (sent < 0 && WouldWait(errno) && limitMs != 0 && WaitWritable(limitMs))
    sent = SendNow(handle_, data, length);
  return sent;
}

ssize_t TBlockingSocket::SystemReceive(char* buffer, std::size_t length, bool dontWait) {
  return ReceiveOnSocket(handle_, buffer, length, dontWait);
}

void TBlockingSocket::SendText(std::string_view text, int wholeLimitMs) {
  SendBytes(text.data(), static_cast<int>(text.size()), wholeLimitMs);
}

// A peer that stops reading must not hold the sender for ever: each wait
// for room has its limit, and so has the whole send.
int TBlockingSocket::SendBytes(const char* data, int length, int wholeLimitMs) {
  ClearError();
  const TTimeLimit whole(wholeLimitMs);
  int sent = 0;
  while (sent < length) {
    const std::size_t chunk =
        static_cast<std::size_t>(std::min(length - sent, std::max(SendMaxChunk, 1)));
    const ssize_t result = SystemSend(data + sent, chunk, TighterLimit(NonblockSendTimeout, whole.Left()));
    RecordSystemResult(result);
    if (lastErrorCode_ == socket_error::kWouldBlock) SetError(socket_error::kTimedOut);
    if (lastErrorCode_ != 0) break;
    sent += static_cast<int>(result);
  }
  ReportError();
  return sent;
}

int TBlockingSocket::ReceiveBytes(char* buffer, int length) {
  ClearError();
  ssize_t result;
  do {
    result = SystemReceive(buffer, static_cast<std::size_t>(length), false);
  } while (result < 0 && errno == EINTR);
  RecordSystemResult(result);
  if (result == 0) SetError(socket_error::kConnectionReset);
  ReportError();
  return result > 0 ? static_cast<int>(result) : 0;
}

int TBlockingSocket::PendingBytes() {
  if (!HasSocket()) return 0;
  return std::min(PendingOnSocket(handle_), static_cast<int>(kLargestRead));
}

bool TBlockingSocket::WaitReadable(int limitMs) { return HasSocket() && WaitForHandle(handle_, POLLIN, limitMs); }

bool TBlockingSocket::WaitWritable(int limitMs) {
  return HasSocket() && WaitForHandle(handle_, POLLOUT, limitMs);
}

// One receive of up to 64 KiB takes whatever the system holds, so a reply of
// many lines costs one call, not one per byte. A peer that closed gives 0.
std::string TBlockingSocket::ReadPending(int limitMs) {
  receiveArea_.resize(kLargestRead);
  const auto receive = [&] {
    ssize_t received;
    do {
      received = SystemReceive(receiveArea_.data(), receiveArea_.size(), true);
    } while (received < 0 && errno == EINTR);
    return received;
  };
  // A secure layer may take a readable packet whole and still have nothing
  // to hand out (a record split over packets, a record without data), so
  // the wait repeats; the limit covers all the waits together, or a peer
  // dripping a record byte by byte would hold the call for ever.
  const TTimeLimit limit(limitMs);
  ssize_t received = receive();
  while (received < 0 && WouldWait(errno)) {
    if (!WaitReadable(limit.Left())) {
      SetError(socket_error::kTimedOut);
      return {};
    }
    received = receive();
  }
  RecordSystemResult(received);
  if (received == 0) SetError(socket_error::kConnectionReset);
  return received > 0 ? std::string(receiveArea_.data(), static_cast<std::size_t>(received)) : std::string();
}

// A line that ended in a lone CR (or LF) at the end of one packet may have
// its LF (or CR) at the start of the next; that byte ends no second line.
void TBlockingSocket::DropContinuedLineEnd(std::string& chunk) {
  if (!ConvertLineEnd || chunk.empty()) return;
  if ((lastLoneCr_ && chunk.front() == '\n') || (lastLoneLf_ && chunk.front() == '\r'))
    chunk.erase(0, 1);
  lastLoneCr_ = false;
  lastLoneLf_ = false;
}

std::string TBlockingSocket::ReceiveChunk(int limitMs) {
  ClearError();
  std::string chunk;
  if (!readBuffer_.empty()) {
    chunk.swap(readBuffer_);
  } else {
    chunk = ReadPending(limitMs);
  }
  DropContinuedLineEnd(chunk);
  ReportError();
  return chunk;
}

void TBlockingSocket::Drain(bool lastWordsIn) {
  if (!lastWordsIn) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  while (!readBuffer_.empty() || PendingBytes() >= 1) {
    ReceiveChunk(0);
    if (lastErrorCode_ != 0) break;
  }
  ClearError();
}

}  // namespace pelmo
