#include "net/line_ends.h"

namespace pelmo {

std::optional<TLineEnd> FindLineEnd(std::string_view text, std::size_t from, bool& loneCr, bool& loneLf) {
  const std::size_t at = text.find_first_of("\r\n", from);
  if (at == std::string_view::npos) return std::nullopt;
  const char next = at + 1 < text.size() ? text[at + 1] : '\0';
  if ((text[at] == '\r' && next == '\n') || (text[at] == '\n' && next == '\r')) return TLineEnd{at, 2};
  (text[at] == '\r' ? loneCr : loneLf) = true;
  return TLineEnd{at, 1};
}

}  // namespace pelmo
