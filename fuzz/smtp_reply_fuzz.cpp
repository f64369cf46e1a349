// Fuzzing the SMTP reply reader: any bytes a server may send, cut into
// lines as the socket cuts them and framed into replies as the client
// frames them. Whatever comes, every reply stays within its bounds and is
// either complete with a code of 100 to 599 or a failure.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "net/line_ends.h"
#include "net/smtp_reply_framing.h"

namespace {

using namespace pelmo;

// Checked in every build; assert() would vanish with NDEBUG.
void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

void CheckLineCode(std::string_view line) {
  const int code = ReplyLineCode(line);
  if (code == 0) return;
  Require(code >= 100 && code <= 599, "a line code is 100 to 599");
  Require(line.size() == 3 || line[3] == ' ' || line[3] == '-', "a code stands alone");
  Require(std::to_string(code) == line.substr(0, 3), "the code is the line's first three digits");
}

// One reply's lines and how it ended.
void CheckReply(const std::vector<std::string>& lines, TReplyState state) {
  Require(!lines.empty(), "a reply has a line");
  Require(lines.size() <= kMaxReplyLines, "a reply holds at most kMaxReplyLines lines");
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    Require(ReplyLineCode(lines[i]) != 0 && IsContinuationLine(lines[i]), "only continuation lines go on");
  }
  const std::string& last = lines.back();
  switch (state) {
    case TReplyState::Complete:
      Require(ReplyLineCode(last) >= 100 && ReplyLineCode(last) <= 599, "a complete reply has a code");
      Require(!IsContinuationLine(last), "a complete reply ends with a last line");
      break;
    case TReplyState::Malformed:
      Require(ReplyLineCode(last) == 0, "a malformed reply has a line without a code");
      break;
    case TReplyState::TooLarge:
      Require(lines.size() == kMaxReplyLines && IsContinuationLine(last), "too large only at the line limit");
      break;
    case TReplyState::Incomplete:
      Require(IsContinuationLine(last), "an incomplete reply awaits another line");
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (size >= 4) {
    const int limit = static_cast<int>(data[0] | data[1] << 8 | data[2] << 16 | static_cast<unsigned>(data[3]) << 24);
    const int whole = ReplyTimeLimit(limit);
    Require(limit < 0 ? whole == -1 : whole >= limit, "a reply may take at least one packet's time");
  }
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (true) {
    bool loneCr = false;
    bool loneLf = false;
    const auto end = FindLineEnd(input, from, loneCr, loneLf);
    // The rest never ends its line: the reply it belongs to fails.
    if (!end) break;
    Require(end->position >= from && end->position + end->length <= size, "a line end lies in the text");
    const std::string_view line = input.substr(from, end->position - from);
    from = end->position + end->length;
    Require(line.find_first_of("\r\n") == std::string_view::npos, "no line holds CR or LF");
    CheckLineCode(line);
    // The socket refuses a longer line, and the reply with it.
    if (line.size() > static_cast<std::size_t>(kMaxReplyLineLength)) {
      lines.clear();
      continue;
    }
    lines.emplace_back(line);
    const TReplyState state = ReplyState(lines);
    CheckReply(lines, state);
    if (state != TReplyState::Incomplete) lines.clear();
  }
  if (!lines.empty()) CheckReply(lines, TReplyState::Incomplete);
  return 0;
}
