// The framing of message data for the DATA command. Every line goes on the
// wire dot-stuffed and ended with CR LF, also the lines inside an entry
// that holds line breaks of its own: a lone "." anywhere must never end the
// data early. Lines are gathered into blocks of about 1500 bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmo {

constexpr std::size_t kDataBlockSize = 1500;

// The slowest a server may take message data: 10 KiB a second.
constexpr std::int64_t kDataFloorRate = 10 * 1024;

// The time limit of sending a message of size bytes, in ms: the per-packet
// limit, and as long again as the size takes at the floor rate. -1 (no
// per-packet limit) stays -1.
int DataTimeLimit(std::int64_t size, int packetLimitMs);

// Calls sendBlock for each block in order, the last one ending with the
// final "." line; stops early when sendBlock returns false.
void FrameMessageData(const std::vector<std::string>& entries,
                      const std::function<bool(std::string_view)>& sendBlock);

// Bytes of the message with every line ended by CR LF, before stuffing.
std::int64_t MessageDataSize(const std::vector<std::string>& entries);

}  // namespace pelmo
