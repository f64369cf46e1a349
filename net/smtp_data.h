// The framing of message data. After DATA every line goes on the wire
// dot-stuffed and ended with CR LF, also the lines inside an entry that
// holds line breaks of its own: a lone "." anywhere must never end the data
// early. After BDAT the lines go as they are, as many bytes as announced.
// Lines are gathered into blocks of at least 64 KiB, so that a large
// message costs few system calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "net/message_source.h"

namespace pelmo {

constexpr std::size_t kDataBlockSize = 65536;

// The slowest a server may take message data: 10 KiB a second.
constexpr std::int64_t kDataFloorRate = 10 * 1024;

// The time limit of sending a message of size bytes, in ms: the per-packet
// limit, and as long again as the size takes at the floor rate. -1 (no
// per-packet limit) stays -1.
int DataTimeLimit(std::int64_t size, int packetLimitMs);

enum class TDataFraming {
  Stuffed,  // for DATA: dots doubled, the final "." line at the end
  Counted,  // for BDAT: the lines as they are, nothing after them
};

// Calls sendBlock for each block in order, lead (commands that go with the
// data) at the front of the first, trail (commands that follow the data's
// end) at the back of the last; true when the whole message went out.
// Stops early when sendBlock returns false or the source fails; a stuffed
// message then goes without its final "." and without the trail.
bool FrameMessageData(TMessageSource& message, TDataFraming framing,
                      const std::function<bool(std::string_view)>& sendBlock, std::string_view lead = {},
                      std::string_view trail = {});

// FrameMessageData for lines in memory, stuffed.
void FrameMessageData(const std::vector<std::string>& entries,
                      const std::function<bool(std::string_view)>& sendBlock);

// Calls onLine for each line of an entry; CR LF, a lone CR and a lone LF
// all end a line. An entry without line breaks is one line.
bool ForEachEntryLine(std::string_view entry, const std::function<bool(std::string_view)>& onLine);

// Bytes of the message with every line ended by CR LF, before stuffing.
std::int64_t MessageDataSize(const std::vector<std::string>& entries);

}  // namespace pelmo
