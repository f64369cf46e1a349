// MD5 and HMAC-MD5 for the CRAM-MD5 login, and the hex text of a digest.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "net/text_codec.h"
#include "platform/hex_digit.h"

namespace pelmo {
namespace {

constexpr std::size_t kBlockSize = 64;

using State = std::array<std::uint32_t, 4>;

constexpr State kInitialState = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

// Per step: the additive constant and the left rotation.
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kRotation[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

std::uint32_t LoadLittleEndian(const unsigned char* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

void StoreLittleEndian(std::uint64_t v, int bytes, unsigned char* p) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// The round function of a step, with the word and constant already added to a.
// The second round's function is written as a sum of two disjoint terms: the
// adds can start before b is known.
constexpr std::uint32_t Mix(int round, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                            std::uint32_t d) {
  switch (round) {
    case 0: return a + (d ^ (b & (c ^ d)));
    case 1: return (a + (c & ~d)) + (b & d);
    case 2: return a + (b ^ c ^ d);
    default: return a + (c ^ (b | ~d));
  }
}

constexpr int WordIndex(int step) {
  switch (step / 16) {
    case 0: return step;
    case 1: return (5 * step + 1) % 16;
    case 2: return (3 * step + 5) % 16;
    default: return (7 * step) % 16;
  }
}

// The loop is unrolled by the compiler, which folds every table read and
// round choice into constants.
void Compress(State& state, const unsigned char* block) {
  std::uint32_t x[16];
  for (int i = 0; i < 16; ++i) x[i] = LoadLittleEndian(block + 4 * i);
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
#pragma GCC unroll 64
  for (int step = 0; step < 64; ++step) {
    const int round = step / 16;
    const std::uint32_t sum = Mix(round, a + x[WordIndex(step)] + kSine[step], b, c, d);
    const std::uint32_t next = b + std::rotl(sum, kRotation[round][step % 4]);
    a = d, d = c, c = b, b = next;
  }
  state[0] += a, state[1] += b, state[2] += c, state[3] += d;
}

}  // namespace

std::string Md5Digest(std::string_view bytes) {
  State state = kInitialState;
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t whole = bytes.size() / kBlockSize * kBlockSize;
  for (std::size_t at = 0; at < whole; at += kBlockSize) Compress(state, in + at);

  // The tail, a 1 bit, zeros, and the bit length in the last 8 bytes.
  unsigned char tail[2 * kBlockSize] = {};
  const std::size_t rest = bytes.size() - whole;
  if (rest) std::memcpy(tail, in + whole, rest);
  tail[rest] = 0x80;
  const std::size_t tailSize = rest + 1 + 8 <= kBlockSize ? kBlockSize : 2 * kBlockSize;
  StoreLittleEndian(std::uint64_t{bytes.size()} * 8, 8, tail + tailSize - 8);
  for (std::size_t at = 0; at < tailSize; at += kBlockSize) Compress(state, tail + at);

  std::string digest(16, '\0');
  for (int i = 0; i < 4; ++i) {
    StoreLittleEndian(state[i], 4, reinterpret_cast<unsigned char*>(digest.data()) + 4 * i);
  }
  return digest;
}

namespace {

std::string PaddedKey(std::string_view key, char pad) {
  std::string block = key.size() > kBlockSize ? Md5Digest(key) : std::string(key);
  block.resize(kBlockSize, '\0');
  for (char& c : block) c = static_cast<char>(c ^ pad);
  return block;
}

}  // namespace

std::string HmacMd5(std::string_view text, std::string_view key) {
  const std::string inner = Md5Digest(PaddedKey(key, 0x36) + std::string(text));
  return Md5Digest(PaddedKey(key, 0x5C) + inner);
}

std::string ToLowerHex(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kLowerHexDigits[b >> 4];
    out += kLowerHexDigits[b & 15];
  }
  return out;
}

}  // namespace pelmo
