// Byte-string helpers that SMTP, the sockets, the ping and MIME share:
// base64, quoted-printable, MD5 and HMAC-MD5, the mail date, address texts,
// splitting and searching, and millisecond ticks. Texts are code page 1250
// bytes; nothing here converts characters, and nothing fails: bad input gives
// a best-effort result.
#pragma once

#include <cstdint>
#include <ctime>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace pelmo {

// Base64, standard alphabet, "=" padding, one line without breaks.
std::string Base64Encode(std::string_view bytes);
// Lenient: skips every byte that is not in the alphabet ("=" included).
std::string Base64Decode(std::string_view text);
// Alphabet with "," in place of "/", as UTF-7 uses it.
std::string ModifiedBase64Encode(std::string_view bytes);
// Groups of four: a foreign character counts as 0, "=" and the end of the
// text as padding.
std::string ModifiedBase64Decode(std::string_view text);

// "=", controls and bytes 127..255 escaped as "=XX"; no soft line breaks.
std::string QuotedPrintableEncode(std::string_view bytes);
// As above, and also the characters that are special in header words.
std::string QuotedPrintableEncodeSafe(std::string_view bytes);
std::string QuotedPrintableDecode(std::string_view text);

// 16 raw bytes.
std::string Md5Digest(std::string_view bytes);
std::string HmacMd5(std::string_view text, std::string_view key);
std::string ToLowerHex(std::string_view bytes);

// "Sun, 6 Dec 2026 23:01:25 +0100" for a local date-time; the zone is the
// offset in effect at that local time (tm_isdst picks the doubled hour in
// autumn; -1 or a flag that does not fit lets the C library decide).
std::string FormatMailDate(const std::tm& localTime);
// The same for an instant, in local time.
std::string FormatMailDate(std::time_t instant);
std::tm LocalTimeOf(std::time_t instant);
// Minutes east of UTC now, daylight saving included.
int LocalZoneOffset();

// The address in angle brackets (the first "<" outside a quoted name), or
// the whole text trimmed.
std::string ExtractAddress(std::string_view addressText);
// The quoted name (with its backslash escapes undone), or the text before
// "<", or the text in parentheses; empty when none.
std::string ExtractDisplayName(std::string_view addressText);

// The text with every CR and LF turned into a blank: a header value that
// must stay on its own line.
std::string OnOneLine(std::string_view text);
// A quoted string of the mail standards: the text in double quotes, with a
// backslash before each double quote and backslash, so that no name can
// close its quotes early and forge the address after it.
std::string QuotedString(std::string_view text);

// Without blanks and control characters at both ends.
std::string_view Trimmed(std::string_view text);

std::string SplitBefore(std::string_view text, std::string_view delimiter);
std::string SplitAfter(std::string_view text, std::string_view delimiter);
// Takes the next field off the front of text, which stays a view of what
// follows; both are trimmed of blanks.
std::string TakeField(std::string_view& text, std::string_view delimiter);
// Takes the next field off the front of text, which stays a view of what
// follows; delimiters between quote characters do not count, and the quotes
// stay in the field.
std::string TakeQuotedField(std::string_view& text, std::string_view delimiter, char quote);
std::string QuoteText(std::string_view text, char quote);
// 1-based position of the last occurrence of pattern that starts at or
// before end - length(pattern) + 1; 0 when none.
std::size_t LastPosition(std::string_view pattern, std::string_view text, std::size_t end);
// Index of the first line that starts with text, compared with ASCII letters
// upper-cased; -1 when none.
int IndexByPrefix(std::string_view text, const std::vector<std::string>& lines);

// Up to count bytes; shorter when the stream ends first.
std::string ReadBytes(std::istream& stream, std::size_t count);

std::string BitsText(std::uint32_t value, int minimumDigits);
std::uint32_t BitsValue(std::string_view digits);

// Milliseconds from a monotonic clock, truncated to 32 bits.
std::uint32_t TickNow();
// Milliseconds from older to newer, also across a wrap-around of the counter.
std::uint32_t TickDiff(std::uint32_t older, std::uint32_t newer);

}  // namespace pelmo
