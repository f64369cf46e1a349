// RecodeText and BestCharset: decode into 16-bit characters, encode into the
// target, each half through iconv when it knows the charset, else built in.
#include <string>
#include <utility>

#include "mime/charset_builtin.h"
#include "mime/charset_iconv.h"
#include "mime/charsets.h"

namespace pelmo {
namespace {

using charset_builtin::Unmappable;

// How many leading bytes decide the charset of a text.
constexpr std::size_t kSampleLength = 1024;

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

}  // namespace

std::string RecodeText(std::string_view text, TCharset from, TCharset to) {
  return Recode(text, from, to, Unmappable::Underscore);
}

TCharset BestCharset(std::string_view text, TCharset from, const TCharsetSet& allowed) {
  const std::string_view sample = text.substr(0, kSampleLength);
  TCharset best = TCharset::ISO_8859_1;
  std::size_t bestLength = 0;
  for (int code = 0; code < kCharsetCount; ++code) {
    if (!allowed.test(code)) continue;
    const auto candidate = static_cast<TCharset>(code);
    const std::string there = Recode(sample, from, candidate, Unmappable::Drop);
    const std::string back = Recode(there, candidate, from, Unmappable::Drop);
    if (back == sample) return candidate;
    if (back.size() > bestLength) {
      best = candidate;
      bestLength = back.size();
    }
  }
  return best;
}

}  // namespace pelmo
