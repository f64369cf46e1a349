// Character sets: their codes and names, byte-order marks, conversion of byte
// strings between them, and the choice of the charset a text is best sent in.
// Texts are byte strings; a charset code says how their bytes are read.
#pragma once

#include <bitset>
#include <string>
#include <string_view>

namespace pelmo {

// The numbers 0..107 are the codes; their order is part of the contract
// (BestCharset tries candidates in code order).
enum class TCharset : int {
  ISO_8859_1, ISO_8859_2, ISO_8859_3, ISO_8859_4, ISO_8859_5, ISO_8859_6, ISO_8859_7,
  ISO_8859_8, ISO_8859_9, ISO_8859_10, ISO_8859_13, ISO_8859_14, ISO_8859_15,
  CP1250, CP1251, CP1252, CP1253, CP1254, CP1255, CP1256, CP1257, CP1258,
  KOI8_R, CP895, CP852,
  UCS_2, UCS_4, UTF_8, UTF_7, UTF_7mod, UCS_2LE, UCS_4LE,
  UTF_16, UTF_16LE, UTF_32, UTF_32LE, C99, JAVA,
  ISO_8859_16, KOI8_U, KOI8_RU, CP862, CP866,
  MAC, MACCE, MACICE, MACCRO, MACRO, MACCYR, MACUK, MACGR, MACTU, MACHEB, MACAR, MACTH,
  ROMAN8, NEXTSTEP, ARMASCII, GEORGIAN_AC, GEORGIAN_PS, KOI8_T, MULELAO, CP1133,
  TIS620, CP874, VISCII, TCVN,
  ISO_IR_14, JIS_X0201, JIS_X0208, JIS_X0212, GB1988_80, GB2312_80, ISO_IR_165, ISO_IR_149,
  EUC_JP, SHIFT_JIS, CP932, ISO_2022_JP, ISO_2022_JP1, ISO_2022_JP2,
  GB2312, CP936, GB18030, ISO_2022_CN, ISO_2022_CNE, HZ, EUC_TW, BIG5, CP950, BIG5_HKSCS,
  EUC_KR, CP949, CP1361, ISO_2022_KR,
  CP737, CP775, CP853, CP855, CP857, CP858, CP860, CP861, CP863, CP864, CP865, CP869, CP1125,
};

inline constexpr int kCharsetCount = 108;

constexpr int CodeOf(TCharset charset) { return static_cast<int>(charset); }

// A set of charset codes, indexed by code.
using TCharsetSet = std::bitset<kCharsetCount>;

// The charsets allowed for encoded header words and for the text part.
const TCharsetSet& HeaderCharsets();

// The charset of the program's texts: code page 1250.
TCharset SystemCharset();
// The charset of a Windows code page number; CP1252 for numbers not listed.
TCharset CharsetFromCodePage(int codePage);

// "CP-895" and "mUTF-7" for the two codes without a name row, otherwise the
// canonical name; "ISO-8859-1" for a code no row names.
std::string CharsetName(TCharset charset);
// Any spelling holding "KAMENICKY" or "895" is CP895, one holding "MUTF-7"
// the modified UTF-7; otherwise the first row that lists the name;
// ISO_8859_1 for a name no row lists. Letter case does not matter.
TCharset CharsetFromName(std::string_view name);

// Empty for charsets without one.
std::string ByteOrderMark(TCharset charset);

// Converts text from one charset to another through 16-bit characters.
// Characters the target lacks are transliterated by iconv, or become "_"
// on the built-in path. Never fails.
std::string RecodeText(std::string_view text, TCharset from, TCharset to);

// The first allowed charset, in code order, that carries the whole text
// unchanged, or else UTF-8. The East Asian sets are tried only for text
// that comes in one of them.
TCharset BestCharset(std::string_view text, TCharset from, const TCharsetSet& allowed);

// The C library's iconv converts each half of a conversion (into 16-bit
// characters, out of them) whose charset it knows; switched off, every
// conversion takes the built-in tables and codecs. On by default.
void UseIconv(bool on);
bool IconvInUse();

}  // namespace pelmo
