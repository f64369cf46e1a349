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

// Calls sendBlock for each block in order, the last one ending with the
// final "." line; stops early when sendBlock returns false.
void FrameMessageData(const std::vector<std::string>& entries,
                      const std::function<bool(std::string_view)>& sendBlock);

// Bytes of the message with every line ended by CR LF, before stuffing.
std::int64_t MessageDataSize(const std::vector<std::string>& entries);

}  // namespace pelmo
