// RecodeText and BestCharset: decode into 16-bit characters, encode into the
// target, each half through iconv when it knows the charset, else built in.
#include <bitset>
#include <string>
#include <utility>

#include "mime/charset_builtin.h"
#include "mime/charset_iconv.h"
#include "mime/charsets.h"

namespace pelmo {
namespace {

using charset_builtin::Unmappable;

std::u16string DecodeChars(std::string_view text, TCharset from) {
  if (auto chars = charset_iconv::Decode(text, CharsetName(from))) return *std::move(chars);
  return charset_builtin::Decode(text, from);
}

// Underscore: unmappable characters are transliterated (by iconv) or become
// "_"; Drop: they are left out, as the charset trials need.
std::string EncodeChars(std::u16string_view chars, TCharset to, Unmappable unmappable) {
  const bool transliterate = unmappable == Unmappable::Underscore;
  if (auto bytes = charset_iconv::Encode(chars, CharsetName(to), transliterate)) {
    return *std::move(bytes);
  }
  return charset_builtin::Encode(chars, to, unmappable);
}

std::string Recode(std::string_view text, TCharset from, TCharset to, Unmappable unmappable) {
  if (from == to) return std::string(text);
  return EncodeChars(DecodeChars(text, from), to, unmappable);
}

// The one-byte code pages with a table of their own: each byte is one
// character whatever stands around it.
bool IsSingleByte(TCharset charset) { return CodeOf(charset) <= CodeOf(TCharset::CP852); }

// The Japanese, Chinese and Korean sets. Their big tables hold many a
// European letter (GB2312 has the pinyin vowels ě and í), but a European
// text labelled with them is unreadable for most mail readers.
bool IsEastAsian(TCharset charset) {
  return CodeOf(charset) >= CodeOf(TCharset::ISO_IR_14) &&
         CodeOf(charset) <= CodeOf(TCharset::ISO_2022_KR);
}

// What a charset must carry for the text to go through it unchanged: the
// whole text, or for a one-byte code page each of its bytes once, which
// keeps the trials cheap however long the text is.
std::string Sample(std::string_view text, TCharset from) {
  if (!IsSingleByte(from)) return std::string(text);
  std::bitset<256> seen;
  for (const char c : text) seen.set(static_cast<unsigned char>(c));
  std::string bytes;
  for (int b = 0; b < 256; ++b) {
    if (seen.test(b)) bytes += static_cast<char>(b);
  }
  return bytes;
}

}  // namespace

std::string RecodeText(std::string_view text, TCharset from, TCharset to) {
  return Recode(text, from, to, Unmappable::Underscore);
}

TCharset BestCharset(std::string_view text, TCharset from, const TCharsetSet& allowed) {
  const std::string sample = Sample(text, from);
  for (int code = 0; code < kCharsetCount; ++code) {
    const auto candidate = static_cast<TCharset>(code);
    if (!allowed.test(code) || (IsEastAsian(candidate) && !IsEastAsian(from))) continue;
    const std::string there = Recode(sample, from, candidate, Unmappable::Drop);
    if (Recode(there, candidate, from, Unmappable::Drop) == sample) return candidate;
  }
  // Every reader knows UTF-8, and it loses nothing.
  return TCharset::UTF_8;
}

}  // namespace pelmo
