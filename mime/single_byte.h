// The single-byte charsets: bytes below 128 are ASCII, the upper half comes
// from a 128-entry table. Charsets without a table of their own read as
// ISO 8859-1 (byte value = character value).
#pragma once

#include <span>

#include "mime/charsets.h"

namespace pelmo::single_byte {

inline constexpr int kNoByte = -1;

// Code point of each byte 0x80..0xFF.
std::span<const char16_t, 128> UpperHalf(TCharset charset);

char16_t CharOf(unsigned char byte, TCharset charset);
// The first byte that stands for ch, or kNoByte.
int ByteOf(char16_t ch, TCharset charset);

}  // namespace pelmo::single_byte
