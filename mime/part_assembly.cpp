// Assembling a part: folded header lines, an empty line, the children
// between boundary lines, the body.
#include <algorithm>
#include <utility>

#include "mime/mime_part.h"
#include "net/text_codec.h"

namespace pelmo {
namespace {

using enum TMediaClass;

// No mail server takes a longer line, CR LF not counted.
constexpr std::size_t kLongestHeaderLine = 998;

// A line end inside a header text (a recipient or a file name holding one)
// would start a header line of the sender's choosing, or end the message
// early on the wire; it becomes a blank. A run without blanks longer than
// the longest line gets a blank put into it, so that a fold can fall there.
std::string FoldableLine(std::string_view header) {
  std::string line;
  line.reserve(header.size());
  std::size_t run = 0;
  for (const char c : OnOneLine(header)) {
    run = c == ' ' ? 0 : run + 1;
    if (run == kLongestHeaderLine) {
      line += ' ';
      run = 1;
    }
    line += c;
  }
  return line;
}

// The first line keeps the field name and the first word after it: a fold
// right after the name would give the reader a value that starts with a
// blank. Too long a first word gives way to the line limit.
std::size_t FirstLineEnd(std::string_view line) {
  constexpr std::size_t kBlankAndOne = 2;
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return kBlankAndOne;
  const std::size_t word = line.find_first_not_of(' ', colon + 1);
  if (word == std::string_view::npos) return kBlankAndOne;
  const std::size_t end = std::min(line.find(' ', word), line.size());
  return end <= kLongestHeaderLine ? std::max(end, kBlankAndOne) : kBlankAndOne;
}

// Length of the next piece, at least `earliest`: after the last "; " or ", "
// or before the last blank within the limit; failing that, before the first
// blank beyond it. The next piece begins with that blank.
std::size_t FoldLength(std::string_view rest, std::size_t limit, std::size_t earliest) {
  const std::size_t x = LastPosition("; ", rest, limit);
  const std::size_t y = LastPosition(" ", rest, limit);
  const std::size_t z = LastPosition(", ", rest, limit);
  if (x >= earliest) return x;
  if (z >= earliest) return z;
  if (y > earliest) return y - 1;
  return std::min(rest.find(' ', earliest - 1), rest.size());
}

void AppendFoldedHeader(std::string_view header, std::size_t limit, std::vector<std::string>& out) {
  const std::string line = FoldableLine(header);
  std::string_view rest = line;
  std::size_t earliest = FirstLineEnd(rest);
  while (rest.size() >= limit) {
    const std::size_t cut = FoldLength(rest, limit, earliest);
    out.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut);
    earliest = 2;
  }
  if (!rest.empty()) out.emplace_back(rest);
}

void MoveLines(std::vector<std::string>& from, std::vector<std::string>& to) {
  std::move(from.begin(), from.end(), std::back_inserter(to));
  std::vector<std::string>().swap(from);  // give the storage back now
}

std::string BoundaryLine(const std::string& boundary, bool last) {
  return "--" + boundary + (last ? "--" : "");
}

}  // namespace

std::size_t TBodyPart::LineLimit() const {
  return static_cast<std::size_t>(std::max(MaxLineLength, 1));
}

void TBodyPart::AssembleLines() {
  std::vector<std::string> lines;
  lines.reserve(AssembledLineCount());
  AppendAssembled(lines, nullptr);
  Lines = std::move(lines);
}

void TBodyPart::AssembleLines(std::vector<TStreamedBody>& streamed) {
  std::vector<std::string> lines;
  lines.reserve(AssembledLineCount());
  AppendAssembled(lines, &streamed);
  Lines = std::move(lines);
}

std::size_t TBodyPart::AssembledLineCount() const {
  std::vector<std::string> folded;
  for (const std::string& header : Headers) AppendFoldedHeader(header, LineLimit(), folded);
  std::size_t count = folded.size() + 1;
  if (PrimaryCode == MP_MULTIPART) {
    count += PrePart.size() + PostPart.size() + 1;
    for (const auto& child : subParts_) count += 1 + child->AssembledLineCount();
  }
  if (PrimaryCode != MP_MESSAGE) {
    count += PartBody.size();
  } else if (!subParts_.empty()) {
    count += subParts_.front()->AssembledLineCount();
  }
  return count;
}

// A child's lines go straight into its parent's list.
void TBodyPart::AppendAssembled(std::vector<std::string>& out, std::vector<TStreamedBody>* streamed) {
  for (const std::string& header : Headers) AppendFoldedHeader(header, LineLimit(), out);
  out.emplace_back();
  if (PrimaryCode == MP_MULTIPART) {
    out.insert(out.end(), PrePart.begin(), PrePart.end());
    for (const auto& child : subParts_) {
      out.push_back(BoundaryLine(Boundary, false));
      child->AppendAssembled(out, streamed);
    }
    out.push_back(BoundaryLine(Boundary, true));
    out.insert(out.end(), PostPart.begin(), PostPart.end());
  }
  if (PrimaryCode != MP_MESSAGE) {
    if (!StreamedFile.empty() && streamed) streamed->push_back({out.size(), StreamedFile, StreamedSize});
    MoveLines(PartBody, out);
  } else if (!subParts_.empty()) {
    subParts_.front()->AppendAssembled(out, streamed);
  }
}

}  // namespace pelmo
