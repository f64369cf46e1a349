#include "mime/single_byte.h"

#include <algorithm>
#include <array>
#include <utility>

#include "mime/single_byte_tables.h"
#include "platform/cp1250.h"

namespace pelmo::single_byte {
namespace {

using namespace charset_tables;
using enum TCharset;

constexpr std::array<char16_t, 128> kIso8859_1 = [] {
  std::array<char16_t, 128> t{};
  for (int i = 0; i < 128; ++i) t[i] = static_cast<char16_t>(0x80 + i);
  return t;
}();

// Codes 0..24 in code order; every later code uses the first table.
constexpr std::array<const char16_t*, 25> kTables = {
    kIso8859_1.data(), kIso8859_2,  kIso8859_3, kIso8859_4, kIso8859_5, kIso8859_6,
    kIso8859_7,        kIso8859_8,  kIso8859_9, kIso8859_10, kIso8859_13, kIso8859_14,
    kIso8859_15,       cp1250::kUpperHalf, kCp1251, kCp1252, kCp1253, kCp1254,
    kCp1255,           kCp1256,     kCp1257,    kCp1258,    kKoi8R,     kKamenicky,
    kCp852,
};
static_assert(CodeOf(CP852) == kTables.size() - 1 && CodeOf(CP1250) == 13);

std::size_t TableIndex(TCharset charset) {
  const auto code = static_cast<std::size_t>(CodeOf(charset));
  return code < kTables.size() ? code : 0;
}

// A table's characters sorted for lookup; among equal characters the lowest
// byte comes first, so the first match in the table wins.
using ReverseTable = std::array<std::pair<char16_t, unsigned char>, 128>;

ReverseTable MakeReverse(const char16_t* table) {
  ReverseTable reverse{};
  for (int i = 0; i < 128; ++i) reverse[i] = {table[i], static_cast<unsigned char>(0x80 + i)};
  std::stable_sort(reverse.begin(), reverse.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return reverse;
}

const ReverseTable& Reverse(std::size_t index) {
  static const auto reverses = [] {
    std::array<ReverseTable, kTables.size()> all{};
    for (std::size_t i = 0; i < kTables.size(); ++i) all[i] = MakeReverse(kTables[i]);
    return all;
  }();
  return reverses[index];
}

}  // namespace

std::span<const char16_t, 128> UpperHalf(TCharset charset) {
  return std::span<const char16_t, 128>(kTables[TableIndex(charset)], 128);
}

char16_t CharOf(unsigned char byte, TCharset charset) {
  return byte < 0x80 ? char16_t{byte} : kTables[TableIndex(charset)][byte - 0x80];
}

int ByteOf(char16_t ch, TCharset charset) {
  if (ch < 0x80) return ch;
  if (ch == kUndefined) return kNoByte;
  const ReverseTable& reverse = Reverse(TableIndex(charset));
  const auto it = std::lower_bound(reverse.begin(), reverse.end(), ch,
                                   [](const auto& entry, char16_t c) { return entry.first < c; });
  return it != reverse.end() && it->first == ch ? it->second : kNoByte;
}

}  // namespace pelmo::single_byte
