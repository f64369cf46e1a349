// The framing of SMTP replies, apart from the dialogue: which line goes on,
// which ends a reply, which is malformed, and the bounds that keep a
// hostile server from holding the client's memory or time.
//
// Bounds of one reply:
// - a line holds at most kMaxReplyLineLength bytes before its line end
//   (the mail standards allow 512; this leaves room for any real server);
// - a reply holds at most kMaxReplyLines lines;
// - a whole reply arrives within kReplyTimeFactor times the per-packet time
//   limit (5 minutes with the client's 60 s), however its packets are spaced.
// Past any of them the reply fails with the socket's error 10055 (too large)
// or 10060 (too slow). A reply thus holds at most 1000 lines of 64 KiB and
// takes at most five minutes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelmo {

constexpr int kMaxReplyLineLength = 64 * 1024;
constexpr std::size_t kMaxReplyLines = 1000;
constexpr int kReplyTimeFactor = 5;

// The time limit of a whole reply for a per-packet limit; -1 (none) stays -1.
int ReplyTimeLimit(int packetLimitMs);

// The code of a reply line: its first three characters when they are digits
// making 100 to 599 and the fourth is a blank, "-" or the line end; 0 for
// any other line ("2500 ok", "250ok", "25").
int ReplyLineCode(std::string_view line);

// A line such as "250-SIZE 1000": more lines of the same reply follow.
bool IsContinuationLine(std::string_view line);

enum class TReplyState {
  Incomplete,  // the last line asks for another
  Complete,    // the last line ends the reply; its code is the reply's
  Malformed,   // a line without a valid code
  TooLarge,    // kMaxReplyLines lines and still no end
};

// Where a reply stands after its lines so far (at least one).
TReplyState ReplyState(const std::vector<std::string>& lines);

}  // namespace pelmo
