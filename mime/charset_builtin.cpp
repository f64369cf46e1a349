#include "mime/charset_builtin.h"

#include <cstdint>
#include <vector>

#include "mime/single_byte.h"
#include "mime/utf7.h"
#include "platform/cp1250.h"

namespace pelmo::charset_builtin {
namespace {

using enum TCharset;

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr char16_t kSwappedMark = 0xFFFE;
constexpr char kUnmappableByte = '_';

// Size in bytes of a unit of the charset's form; 1 for single-byte charsets.
int UnitSize(TCharset charset) {
  switch (charset) {
    case UCS_2: case UTF_7: case UTF_7mod: case UCS_2LE: return 2;
    case UCS_4: case UTF_8: case UCS_4LE: return 4;
    default: return 1;
  }
}

bool LittleEndian(TCharset charset) { return charset == UCS_2LE || charset == UCS_4LE; }

std::uint32_t SwapBytes(std::uint32_t unit, int size) {
  std::uint32_t swapped = 0;
  for (int k = 0; k < size; ++k, unit >>= 8) swapped = (swapped << 8) | (unit & 0xFF);
  return swapped;
}

std::vector<std::uint32_t> ReadUnits(std::string_view bytes, int size, bool littleEndian) {
  std::vector<std::uint32_t> units;
  units.reserve(bytes.size() / size);
  for (std::size_t i = 0; i + size <= bytes.size(); i += size) {
    std::uint32_t unit = 0;
    for (int k = 0; k < size; ++k) {
      const auto b = static_cast<unsigned char>(bytes[i + (littleEndian ? size - 1 - k : k)]);
      unit = (unit << 8) | b;
    }
    units.push_back(unit);
  }
  return units;
}

// Malformed sequences are left out.
std::vector<std::uint32_t> Utf8Units(std::string_view text) {
  std::vector<std::uint32_t> units;
  units.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = cp1250::NextUtf8(text, pos);
    if (cp != cp1250::kNoCodePoint) units.push_back(cp);
  }
  return units;
}

std::vector<std::uint32_t> Units(std::string_view text, TCharset from) {
  if (from == UTF_8) return Utf8Units(text);
  if (from == UTF_7 || from == UTF_7mod) {
    const std::u16string u = utf7::Decode(text, from == UTF_7 ? utf7::Form::Mail : utf7::Form::Modified);
    return std::vector<std::uint32_t>(u.begin(), u.end());
  }
  return ReadUnits(text, UnitSize(from), LittleEndian(from));
}

// A byte-order mark in the expected order is dropped; a swapped one turns
// the order round for the rest. Only the low 16 bits of a unit are kept.
std::u16string FromUnits(const std::vector<std::uint32_t>& units, int size) {
  std::u16string chars;
  chars.reserve(units.size());
  bool swapped = false;
  for (std::uint32_t unit : units) {
    if (swapped) unit = SwapBytes(unit, size);
    if (unit == kByteOrderMark) continue;
    if (unit == kSwappedMark) {
      swapped = !swapped;
      continue;
    }
    chars += static_cast<char16_t>(unit & 0xFFFF);
  }
  return chars;
}

std::u16string FromSingleBytes(std::string_view text, TCharset from) {
  std::u16string chars(text.size(), u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    chars[i] = single_byte::CharOf(static_cast<unsigned char>(text[i]), from);
  }
  return chars;
}

std::string ToSingleBytes(std::u16string_view chars, TCharset to, Unmappable unmappable) {
  std::string out;
  out.reserve(chars.size());
  for (char16_t c : chars) {
    const int byte = single_byte::ByteOf(c, to);
    if (byte != single_byte::kNoByte) {
      out += static_cast<char>(byte);
    } else if (unmappable == Unmappable::Underscore) {
      out += kUnmappableByte;
    }
  }
  return out;
}

std::string ToUnits(std::u16string_view chars, int size, bool littleEndian) {
  std::string out;
  out.reserve(chars.size() * size);
  for (std::uint32_t c : chars) {
    for (int k = 0; k < size; ++k) {
      const int shift = 8 * (littleEndian ? k : size - 1 - k);
      out += static_cast<char>((c >> shift) & 0xFF);
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view chars) {
  std::string out;
  out.reserve(chars.size() * 2);
  for (const char16_t c : chars) cp1250::AppendUtf8(out, c);
  return out;
}

}  // namespace

std::u16string Decode(std::string_view text, TCharset from) {
  const int size = UnitSize(from);
  if (size == 1) return FromSingleBytes(text, from);
  return FromUnits(Units(text, from), size);
}

std::string Encode(std::u16string_view chars, TCharset to, Unmappable unmappable) {
  switch (to) {
    case UTF_8: return ToUtf8(chars);
    case UTF_7: return utf7::Encode(chars, utf7::Form::Mail);
    case UTF_7mod: return utf7::Encode(chars, utf7::Form::Modified);
    default: break;
  }
  const int size = UnitSize(to);
  if (size == 1) return ToSingleBytes(chars, to, unmappable);
  return ToUnits(chars, size, LittleEndian(to));
}

}  // namespace pelmo::charset_builtin
