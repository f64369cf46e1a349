// Base64 in the standard alphabet and in the UTF-7 alphabet (","
// for "/"). Attachments go through here byte by byte, so the loops work on
// whole groups with tables built at compile time and a preallocated result.
#include <array>
#include <cstdint>
#include <cstring>

#include "net/text_codec.h"

namespace pelmo {
namespace {

constexpr char kPad = '=';

using Alphabet = std::array<char, 64>;

constexpr Alphabet MakeAlphabet(char last) {
  constexpr std::string_view kFirst63 =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
  Alphabet a{};
  for (std::size_t i = 0; i < kFirst63.size(); ++i) a[i] = kFirst63[i];
  a[63] = last;
  return a;
}

constexpr Alphabet kStandard = MakeAlphabet('/');
constexpr Alphabet kModified = MakeAlphabet(',');

// Two output characters for every 12-bit value: one table read per half group.
using PairTable = std::array<std::array<char, 2>, 4096>;

constexpr PairTable MakePairs(const Alphabet& alphabet) {
  PairTable pairs{};
  for (std::size_t v = 0; v < pairs.size(); ++v) pairs[v] = {alphabet[v >> 6], alphabet[v & 63]};
  return pairs;
}

constexpr PairTable kStandardPairs = MakePairs(kStandard);
constexpr PairTable kModifiedPairs = MakePairs(kModified);

// Eight bytes from p, the first one highest.
inline std::uint64_t LoadBigEndian(const unsigned char* p) {
  // Written out so that the compiler sees one load and a byte swap.
  return (std::uint64_t{p[0]} << 56) | (std::uint64_t{p[1]} << 48) | (std::uint64_t{p[2]} << 40) |
         (std::uint64_t{p[3]} << 32) | (std::uint64_t{p[4]} << 24) | (std::uint64_t{p[5]} << 16) |
         (std::uint64_t{p[6]} << 8) | std::uint64_t{p[7]};
}

inline char* PutPair(char* o, const PairTable& pairs, std::uint64_t index) {
  std::memcpy(o, pairs[index & 0xFFF].data(), 2);
  return o + 2;
}

std::string Encode(std::string_view bytes, const Alphabet& alphabet, const PairTable& pairs) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = in + bytes.size();
  const std::size_t rest = bytes.size() % 3;
  std::string out((bytes.size() / 3 + (rest ? 1 : 0)) * 4, kPad);
  char* o = out.data();
  // Two groups per step from one 8-byte read, while 8 bytes are there to read.
  for (; end - in >= 8; in += 6) {
    const std::uint64_t v = LoadBigEndian(in);
    o = PutPair(o, pairs, v >> 52);
    o = PutPair(o, pairs, v >> 40);
    o = PutPair(o, pairs, v >> 28);
    o = PutPair(o, pairs, v >> 16);
  }
  for (; end - in >= 3; in += 3) {
    const std::uint32_t v = (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
    o = PutPair(o, pairs, v >> 12);
    o = PutPair(o, pairs, v);
  }
  if (rest) {
    const std::uint32_t v = (std::uint32_t{in[0]} << 16) | (rest == 2 ? std::uint32_t{in[1]} << 8 : 0);
    o[0] = alphabet[v >> 18];
    o[1] = alphabet[(v >> 12) & 63];
    if (rest == 2) o[2] = alphabet[(v >> 6) & 63];
  }
  return out;
}

constexpr std::uint8_t kNotInAlphabet = 0xFF;

using ValueTable = std::array<std::uint8_t, 256>;

constexpr ValueTable MakeValues(const Alphabet& alphabet) {
  ValueTable values{};
  values.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    values[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
  }
  return values;
}

constexpr ValueTable kStandardValues = MakeValues(kStandard);
constexpr ValueTable kModifiedValues = MakeValues(kModified);

// The value of a character already shifted to its place in a group of four;
// a character outside the alphabet sets bits above the 24 of the group.
using PlacedTable = std::array<std::array<std::uint32_t, 256>, 4>;

constexpr PlacedTable MakePlaced(const ValueTable& values) {
  PlacedTable placed{};
  for (std::size_t pos = 0; pos < 4; ++pos) {
    for (std::size_t c = 0; c < 256; ++c) {
      placed[pos][c] = values[c] == kNotInAlphabet ? 0xFF000000u
                                                   : std::uint32_t{values[c]} << (18 - 6 * pos);
    }
  }
  return placed;
}

constexpr PlacedTable kStandardPlaced = MakePlaced(kStandardValues);

inline std::uint32_t Placed(const unsigned char* in) {
  return kStandardPlaced[0][in[0]] | kStandardPlaced[1][in[1]] | kStandardPlaced[2][in[2]] |
         kStandardPlaced[3][in[3]];
}

inline char* PutGroup(char* o, std::uint32_t v) {
  o[0] = static_cast<char>(v >> 16);
  o[1] = static_cast<char>(v >> 8);
  o[2] = static_cast<char>(v);
  return o + 3;
}

// Runs of clean groups go one or two groups at a time; anything else
// (blanks, line ends, "=", stray bytes) is skipped one character at a time
// until the values line up on a group again.
std::string DecodeLenient(std::string_view text) {
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = in + text.size();
  std::string out(text.size() / 4 * 3 + 3, '\0');
  char* o = out.data();
  std::uint32_t pending = 0;
  int count = 0;
  while (in < end) {
    if (count == 0) {
      while (end - in >= 8) {
        const std::uint32_t v = Placed(in), w = Placed(in + 4);
        if ((v | w) >> 24) break;
        o = PutGroup(PutGroup(o, v), w);
        in += 8;
      }
      while (end - in >= 4) {
        const std::uint32_t v = Placed(in);
        if (v >> 24) break;
        o = PutGroup(o, v);
        in += 4;
      }
      if (in == end) break;
    }
    const std::uint8_t value = kStandardValues[*in++];
    if (value == kNotInAlphabet) continue;
    pending = (pending << 6) | value;
    if (++count == 4) {
      o = PutGroup(o, pending);
      pending = 0, count = 0;
    }
  }
  if (count == 3) {
    *o++ = static_cast<char>(pending >> 10);
    *o++ = static_cast<char>(pending >> 2);
  } else if (count == 2) {
    *o++ = static_cast<char>(pending >> 4);
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

// UTF-7 style: fixed groups of four; a foreign character counts as 0, and
// "=" or the end of the text marks the bytes that are not there.
std::string DecodeGroups(std::string_view text) {
  std::string out;
  out.reserve((text.size() + 3) / 4 * 3);
  for (std::size_t at = 0; at < text.size(); at += 4) {
    std::uint32_t v = 0;
    bool padded[4] = {};
    for (std::size_t k = 0; k < 4; ++k) {
      const bool present = at + k < text.size();
      const auto c = present ? static_cast<unsigned char>(text[at + k]) : 0;
      padded[k] = !present || c == kPad;
      const std::uint8_t value = kModifiedValues[c];
      v = (v << 6) | (padded[k] || value == kNotInAlphabet ? 0 : value);
    }
    out += static_cast<char>(v >> 16);
    if (!padded[2]) out += static_cast<char>(v >> 8);
    if (!padded[3]) out += static_cast<char>(v);
  }
  return out;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) { return Encode(bytes, kStandard, kStandardPairs); }

std::string Base64Decode(std::string_view text) { return DecodeLenient(text); }

std::string ModifiedBase64Encode(std::string_view bytes) {
  return Encode(bytes, kModified, kModifiedPairs);
}

std::string ModifiedBase64Decode(std::string_view text) { return DecodeGroups(text); }

}  // namespace pelmo
