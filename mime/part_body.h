// Encoding a body into lines: base64 in lines of 72 characters and
// quoted-printable lines folded at the part's line limit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelmo::part_body {

// Raw bytes per base64 line; 54 bytes give 72 characters.
inline constexpr std::size_t kBase64LineBytes = 54;

constexpr std::size_t Base64LineCount(std::size_t byteCount) {
  return (byteCount + kBase64LineBytes - 1) / kBase64LineBytes;
}

// Bytes of the base64 lines of byteCount bytes, each line ended by CR LF.
constexpr std::uintmax_t Base64LinesSize(std::uintmax_t byteCount) {
  const std::uintmax_t rest = byteCount % kBase64LineBytes;
  return byteCount / kBase64LineBytes * (kBase64LineBytes / 3 * 4 + 2) + (rest ? (rest + 2) / 3 * 4 + 2 : 0);
}

// Appends the base64 lines of bytes; all but the last piece must be whole
// lines when the bytes come in several pieces.
void AppendBase64Lines(std::string_view bytes, std::vector<std::string>& lines);

// Appends an escaped quoted-printable line, cut into lines of at most
// maxLength characters, and never more than 76, soft line breaks included.
void AppendFoldedQuotedPrintable(std::string_view escaped, std::size_t maxLength,
                                 std::vector<std::string>& lines);

}  // namespace pelmo::part_body
