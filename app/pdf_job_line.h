// The recipient lines of a PDF job. The braces of a line name the one
// person its file is for: a line whose braces could name anyone else, or
// could make the result file name someone other than the one served, is
// refused whole, so that no file ever reaches a second address.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmo {

// Why a recipient line is refused, as its result line says.
inline constexpr std::string_view kSeveralAddresses = "more than one address in the braces";
inline constexpr std::string_view kControlCharacter = "control character in the address";
inline constexpr std::string_view kTextBesideAddress = "other text beside the address";

struct TPdfJobLine {
  std::string recipient;  // the text between the braces, as written
  std::string fileName;   // the line without its braced part
  std::string refusal;    // "" when the braces hold one address, or none at all
};

// The recipient between the line's first "{" and first "}", the rest of the
// line the file name; without a proper pair, no recipient and the whole
// line. Accepted: one address, bare or in angle brackets after a display
// name. Refused: a second address (",", ";" or a second "@"), a control
// character, other text beside an address in angle brackets or a bare one.
// A text without "@" is left to the run, which refuses it on its own.
TPdfJobLine ReadPdfJobLine(std::string line);

// One entry per job line: the recipient lines, except that a recipient
// listed again with the same file stands only where it came first; none for
// the other lines.
std::vector<std::optional<TPdfJobLine>> PdfJobRecipients(const std::vector<std::string>& jobLines);

}  // namespace pelmo
