#include "mime/part_body.h"

#include <algorithm>

#include "mime/mime_part.h"
#include "net/text_codec.h"
#include "platform/text_file.h"

namespace pelmo {
namespace part_body {

void AppendBase64Lines(std::string_view bytes, std::vector<std::string>& lines) {
  for (std::size_t at = 0; at < bytes.size(); at += kBase64LineBytes) {
    lines.push_back(Base64Encode(bytes.substr(at, kBase64LineBytes)));
  }
}

namespace {

// Mail readers and servers take at most 76 characters on a quoted-printable
// line, the "=" of a soft line break included.
constexpr std::size_t kLongestQuotedPrintableLine = 76;
// Room for one whole "=XX" escape besides the soft break.
constexpr std::size_t kShortestQuotedPrintableLine = 4;

}  // namespace

// A cut never splits an "=XX" escape and never leaves a space at the end of
// a line: it falls before the last escape or the last space that fit.
void AppendFoldedQuotedPrintable(std::string_view escaped, std::size_t maxLength,
                                 std::vector<std::string>& lines) {
  const std::size_t limit =
      std::clamp(maxLength, kShortestQuotedPrintableLine, kLongestQuotedPrintableLine);
  const std::size_t room = limit - 1;  // the soft break takes the last place
  std::string_view rest = escaped;
  while (rest.size() > limit) {
    const std::size_t a = LastPosition("=", rest, room);
    const std::size_t b = LastPosition(" ", rest, room);
    std::size_t cut = room;
    if (a != 0 || b != 0) cut = b < a ? a - 1 : b - 1;
    if (cut == 0) cut = room;
    lines.push_back(std::string(rest.substr(0, cut)) + '=');
    rest.remove_prefix(cut);
  }
  if (!rest.empty() || escaped.empty()) lines.emplace_back(rest);
}

}  // namespace part_body

namespace {

using enum TMediaClass;
using enum TTransferEncoding;

}  // namespace

void TBodyPart::EncodeBody() {
  if (EncodingCode == ME_UU || EncodingCode == ME_XX) SetEncoding("base64");
  PartBody.clear();
  if (PrimaryCode == MP_MULTIPART || PrimaryCode == MP_MESSAGE) {
    for (std::string_view line : SplitLineViews(DecodedLines)) PartBody.emplace_back(line);
    return;
  }
  std::string recoded;
  std::string_view bytes = DecodedLines;
  if (ConvertCharset && PrimaryCode == MP_TEXT && EncodingCode != ME_7BIT) {
    // UTF-8 has no byte order to tell; the charset label says all, and a
    // mark would reach the reader as a stray first character.
    const std::string mark = CharsetCode == TCharset::UTF_8 ? "" : ByteOrderMark(CharsetCode);
    recoded = mark + RecodeText(DecodedLines, TargetCharset, CharsetCode);
    bytes = recoded;
  }
  if (EncodingCode == ME_BASE64) {
    PartBody.reserve(part_body::Base64LineCount(bytes.size()));
    part_body::AppendBase64Lines(bytes, PartBody);
    return;
  }
  const std::vector<std::string_view> lines =
      PrimaryCode == MP_BINARY ? std::vector<std::string_view>{bytes} : SplitLineViews(bytes);
  for (std::string_view line : lines) {
    if (EncodingCode == ME_QUOTED_PRINTABLE) {
      part_body::AppendFoldedQuotedPrintable(QuotedPrintableEncode(line), LineLimit(), PartBody);
    } else {
      PartBody.emplace_back(line);
    }
  }
  if (PrimaryCode == MP_BINARY && EncodingCode == ME_QUOTED_PRINTABLE && !PartBody.empty()) {
    PartBody.back() += '=';
  }
}

}  // namespace pelmo
