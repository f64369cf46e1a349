// Where a received line ends, for lines that may end in CR LF, LF CR, a
// lone CR or a lone LF. Pure, so that the reply reader can be tried on any
// bytes without a connection.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace pelmo {

struct TLineEnd {
  std::size_t position;  // of the first byte of the line end
  std::size_t length;    // 1 or 2
};

// The first line end at or after from. CR LF and LF CR count as one line
// end, any other CR or LF alone; a lone one sets loneCr or loneLf, since its
// partner may be the first byte of the next packet.
std::optional<TLineEnd> FindLineEnd(std::string_view text, std::size_t from, bool& loneCr, bool& loneLf);

}  // namespace pelmo
