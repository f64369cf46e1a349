// Assembling a part: folded header lines, an empty line, the children
// between boundary lines, the body.
#include <algorithm>
#include <utility>

#include "mime/mime_part.h"
#include "net/text_codec.h"

namespace pelmo {
namespace {

using enum TMediaClass;

// Cuts after the last "; " or ", " or before the last space within the
// limit; the continuation lines begin with that space.
void AppendFoldedHeader(std::string_view header, std::size_t limit, std::vector<std::string>& out) {
  const std::string line = OnOneLine(header);
  std::string_view rest = line;
  while (rest.size() >= limit) {
    const std::size_t x = LastPosition("; ", rest, limit);
    const std::size_t y = LastPosition(" ", rest, limit);
    const std::size_t z = LastPosition(", ", rest, limit);
    std::size_t cut;
    if (x <= 1 && y <= 1 && z <= 1) {
      const std::size_t space = rest.find(' ', 1);
      cut = space == std::string_view::npos ? rest.size() : space;
    } else {
      cut = x > 0 ? x : z > 0 ? z : y - 1;
    }
    out.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut);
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
  AppendAssembled(lines);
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
void TBodyPart::AppendAssembled(std::vector<std::string>& out) {
  for (const std::string& header : Headers) AppendFoldedHeader(header, LineLimit(), out);
  out.emplace_back();
  if (PrimaryCode == MP_MULTIPART) {
    out.insert(out.end(), PrePart.begin(), PrePart.end());
    for (const auto& child : subParts_) {
      out.push_back(BoundaryLine(Boundary, false));
      child->AppendAssembled(out);
    }
    out.push_back(BoundaryLine(Boundary, true));
    out.insert(out.end(), PostPart.begin(), PostPart.end());
  }
  if (PrimaryCode != MP_MESSAGE) {
    MoveLines(PartBody, out);
  } else if (!subParts_.empty()) {
    subParts_.front()->AppendAssembled(out);
  }
}

}  // namespace pelmo
