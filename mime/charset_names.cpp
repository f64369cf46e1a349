// Charset names: the alias table, the name rules, byte-order marks and the
// Windows code-page numbers.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "mime/charsets.h"
#include "platform/text_case.h"

namespace pelmo {
namespace {

using enum TCharset;

struct AliasRow {
  TCharset charset;
  std::string_view names;  // canonical name first, then the aliases, single spaces
};

// Searched in this order: the first row that lists a name wins.
constexpr std::array<AliasRow, 113> kAliases{{
    {ISO_8859_1, "ISO-8859-1 ISO-IR-100 ISO8859-1 ISO_8859-1 ISO_8859-1:1987 L1 LATIN1 CP819 IBM819 CSISOLATIN1"},
    {UTF_8, "UTF-8"},
    {UCS_2, "ISO-10646-UCS-2 UCS-2 CSUNICODE"},
    {UCS_2, "UCS-2BE UNICODEBIG UNICODE-1-1 CSUNICODE11"},
    {UCS_2LE, "UCS-2LE UNICODELITTLE"},
    {UCS_4, "ISO-10646-UCS-4 UCS-4 CSUCS4"},
    {UCS_4, "UCS-4BE"},
    {UCS_4LE, "UCS-4LE"},
    {UTF_16, "UTF-16"},
    {UTF_16, "UTF-16BE"},
    {UTF_16LE, "UTF-16LE"},
    {UTF_32, "UTF-32"},
    {UTF_32, "UTF-32BE"},
    {UTF_32LE, "UTF-32LE"},
    {UTF_7, "UNICODE-1-1-UTF-7 UTF-7 CSUNICODE11UTF7"},
    {C99, "C99"},
    {JAVA, "JAVA"},
    {ISO_8859_1, "US-ASCII ASCII ISO646-US ISO_646.IRV:1991 ISO-IR-6 ANSI_X3.4-1968 ANSI_X3.4-1986 CP367 IBM367 US CSASCII"},
    {ISO_8859_2, "ISO-8859-2 ISO-IR-101 ISO8859-2 ISO_8859-2 ISO_8859-2:1987 L2 LATIN2 CSISOLATIN2"},
    {ISO_8859_3, "ISO-8859-3 ISO-IR-109 ISO8859-3 ISO_8859-3 ISO_8859-3:1988 L3 LATIN3 CSISOLATIN3"},
    {ISO_8859_4, "ISO-8859-4 ISO-IR-110 ISO8859-4 ISO_8859-4 ISO_8859-4:1988 L4 LATIN4 CSISOLATIN4"},
    {ISO_8859_5, "ISO-8859-5 ISO-IR-144 ISO8859-5 ISO_8859-5 ISO_8859-5:1988 CYRILLIC CSISOLATINCYRILLIC"},
    {ISO_8859_6, "ISO-8859-6 ISO-IR-127 ISO8859-6 ISO_8859-6 ISO_8859-6:1987 ECMA-114 ASMO-708 ARABIC CSISOLATINARABIC"},
    {ISO_8859_7, "ISO-8859-7 ISO-IR-126 ISO8859-7 ISO_8859-7 ISO_8859-7:1987 ISO_8859-7:2003 ECMA-118 ELOT_928 GREEK8 GREEK CSISOLATINGREEK"},
    {ISO_8859_8, "ISO-8859-8 ISO-IR-138 ISO8859-8 ISO_8859-8 ISO_8859-8:1988 HEBREW CSISOLATINHEBREW"},
    {ISO_8859_9, "ISO-8859-9 ISO-IR-148 ISO8859-9 ISO_8859-9 ISO_8859-9:1989 L5 LATIN5 CSISOLATIN5"},
    {ISO_8859_10, "ISO-8859-10 ISO-IR-157 ISO8859-10 ISO_8859-10 ISO_8859-10:1992 L6 LATIN6 CSISOLATIN6"},
    {ISO_8859_13, "ISO-8859-13 ISO-IR-179 ISO8859-13 ISO_8859-13 L7 LATIN7"},
    {ISO_8859_14, "ISO-8859-14 ISO-IR-199 ISO8859-14 ISO_8859-14 ISO_8859-14:1998 ISO-CELTIC L8 LATIN8"},
    {ISO_8859_15, "ISO-8859-15 ISO-IR-203 ISO8859-15 ISO_8859-15 ISO_8859-15:1998 LATIN-9"},
    {ISO_8859_16, "ISO-8859-16 ISO-IR-226 ISO8859-16 ISO_8859-16 ISO_8859-16:2001 L10 LATIN10"},
    {KOI8_R, "KOI8-R CSKOI8R"},
    {KOI8_U, "KOI8-U"},
    {KOI8_RU, "KOI8-RU"},
    {CP1250, "WINDOWS-1250 CP1250 MS-EE"},
    {CP1251, "WINDOWS-1251 CP1251 MS-CYRL"},
    {CP1252, "WINDOWS-1252 CP1252 MS-ANSI"},
    {CP1253, "WINDOWS-1253 CP1253 MS-GREEK"},
    {CP1254, "WINDOWS-1254 CP1254 MS-TURK"},
    {CP1255, "WINDOWS-1255 CP1255 MS-HEBR"},
    {CP1256, "WINDOWS-1256 CP1256 MS-ARAB"},
    {CP1257, "WINDOWS-1257 CP1257 WINBALTRIM"},
    {CP1258, "WINDOWS-1258 CP1258"},
    {ISO_8859_1, "850 CP850 IBM850 CSPC850MULTILINGUAL"},
    {CP862, "862 CP862 IBM862 CSPC862LATINHEBREW"},
    {CP866, "866 CP866 IBM866 CSIBM866"},
    {MAC, "MAC MACINTOSH MACROMAN CSMACINTOSH"},
    {MACCE, "MACCENTRALEUROPE"},
    {MACICE, "MACICELAND"},
    {MACCRO, "MACCROATIAN"},
    {MACRO, "MACROMANIA"},
    {MACCYR, "MACCYRILLIC"},
    {MACUK, "MACUKRAINE"},
    {MACGR, "MACGREEK"},
    {MACTU, "MACTURKISH"},
    {MACHEB, "MACHEBREW"},
    {MACAR, "MACARABIC"},
    {MACTH, "MACTHAI"},
    {ROMAN8, "HP-ROMAN8 ROMAN8 R8 CSHPROMAN8"},
    {NEXTSTEP, "NEXTSTEP"},
    {ARMASCII, "ARMSCII-8"},
    {GEORGIAN_AC, "GEORGIAN-ACADEMY"},
    {GEORGIAN_PS, "GEORGIAN-PS"},
    {KOI8_T, "KOI8-T"},
    {MULELAO, "MULELAO-1"},
    {CP1133, "CP1133 IBM-CP1133"},
    {TIS620, "TIS-620 TIS620 TIS620-0 TIS620.2529-1 TIS620.2533-0 TIS620.2533-1 ISO-IR-166"},
    {CP874, "CP874 WINDOWS-874"},
    {VISCII, "VISCII VISCII1.1-1 CSVISCII"},
    {TCVN, "TCVN TCVN-5712 TCVN5712-1 TCVN5712-1:1993"},
    {ISO_IR_14, "ISO-IR-14 ISO646-JP JIS_C6220-1969-RO JP CSISO14JISC6220RO"},
    {JIS_X0201, "JISX0201-1976 JIS_X0201 X0201 CSHALFWIDTHKATAKANA"},
    {JIS_X0208, "ISO-IR-87 JIS0208 JIS_C6226-1983 JIS_X0208 JIS_X0208-1983 JIS_X0208-1990 X0208 CSISO87JISX0208"},
    {JIS_X0212, "ISO-IR-159 JIS_X0212 JIS_X0212-1990 JIS_X0212.1990-0 X0212 CSISO159JISX02121990"},
    {GB1988_80, "CN GB_1988-80 ISO-IR-57 ISO646-CN CSISO57GB1988"},
    {GB2312_80, "CHINESE GB_2312-80 ISO-IR-58 CSISO58GB231280"},
    {ISO_IR_165, "CN-GB-ISOIR165 ISO-IR-165"},
    {ISO_IR_149, "ISO-IR-149 KOREAN KSC_5601 KS_C_5601-1987 KS_C_5601-1989 CSKSC56011987"},
    {EUC_JP, "EUC-JP EUCJP EXTENDED_UNIX_CODE_PACKED_FORMAT_FOR_JAPANESE CSEUCPKDFMTJAPANESE"},
    {SHIFT_JIS, "SHIFT-JIS SHIFT_JIS SJIS MS_KANJI CSSHIFTJIS"},
    {CP932, "CP932 WINDOWS-31J CSWINDOWS31J"},
    {ISO_2022_JP, "ISO-2022-JP CSISO2022JP"},
    {ISO_2022_JP1, "ISO-2022-JP-1"},
    {ISO_2022_JP2, "ISO-2022-JP-2 CSISO2022JP2"},
    {GB2312, "CN-GB GB2312 EUC-CN EUCCN CSGB2312"},
    {CP936, "CP936 GBK MS936 WINDOWS-936"},
    {GB18030, "GB18030"},
    {ISO_2022_CN, "ISO-2022-CN CSISO2022CN"},
    {ISO_2022_CNE, "ISO-2022-CN-EXT"},
    {HZ, "HZ HZ-GB-2312"},
    {EUC_TW, "EUC-TW EUCTW CSEUCTW"},
    {BIG5, "BIG5 BIG-5 BIG-FIVE BIGFIVE CN-BIG5 CSBIG5"},
    {CP950, "CP950"},
    {BIG5_HKSCS, "BIG5-HKSCS BIG5HKSCS"},
    {EUC_KR, "EUC-KR EUCKR CSEUCKR"},
    {CP949, "CP949 UHC"},
    {CP1361, "CP1361 JOHAB"},
    {ISO_2022_KR, "ISO-2022-KR CSISO2022KR"},
    {ISO_8859_1, "437 CP437 IBM437 CSPC8CODEPAGE437"},
    {CP737, "CP737"},
    {CP775, "CP775 IBM775 CSPC775BALTIC"},
    {CP852, "852 CP852 IBM852 CSPCP852"},
    {CP853, "CP853"},
    {CP855, "855 CP855 IBM855 CSIBM855"},
    {CP857, "857 CP857 IBM857 CSIBM857"},
    {CP858, "CP858"},
    {CP860, "860 CP860 IBM860 CSIBM860"},
    {CP861, "861 CP861 IBM861 CP-IS CSIBM861"},
    {CP863, "863 CP863 IBM863 CSIBM863"},
    {CP864, "CP864 IBM864 CSIBM864"},
    {CP865, "865 CP865 IBM865 CSIBM865"},
    {CP869, "869 CP869 IBM869 CP-GR CSIBM869"},
    {CP1125, "CP1125"},
}};

// The name is one of the row's space-separated names.
bool ListsName(std::string_view row, std::string_view name) {
  const std::string spaced = " " + std::string(row) + " ";
  return spaced.find(" " + std::string(name) + " ") != std::string::npos;
}

// Windows code page numbers with their own charset; every other number is CP1252.
constexpr std::pair<int, TCharset> kCodePages[] = {
    {0, UCS_2LE}, {1200, UCS_2LE}, {437, ISO_8859_1}, {850, ISO_8859_1}, {20127, ISO_8859_1},
    {28591, ISO_8859_1}, {708, ISO_8859_6}, {28596, ISO_8859_6}, {737, CP737}, {775, CP775},
    {852, CP852}, {855, CP855}, {857, CP857}, {858, CP858}, {860, CP860}, {861, CP861},
    {862, CP862}, {863, CP863}, {864, CP864}, {865, CP865}, {866, CP866}, {869, CP869},
    {874, ISO_8859_15}, {28605, ISO_8859_15}, {895, CP895}, {932, CP932}, {936, CP936},
    {949, CP949}, {950, CP950}, {1201, UCS_2}, {1250, CP1250}, {1251, CP1251}, {1253, CP1253},
    {1254, CP1254}, {1255, CP1255}, {1256, CP1256}, {1257, CP1257}, {1258, CP1258},
    {1361, CP1361}, {10000, MAC}, {10004, MACAR}, {10005, MACHEB}, {10006, MACGR},
    {10007, MACCYR}, {10010, MACRO}, {10017, MACUK}, {10021, MACTH}, {10029, MACCE},
    {10079, MACICE}, {10081, MACTU}, {10082, MACCRO}, {12000, UCS_4LE}, {12001, UCS_4},
    {20866, KOI8_R}, {20932, JIS_X0208}, {20936, GB2312}, {51936, GB2312}, {21866, KOI8_U},
    {28592, ISO_8859_2}, {28593, ISO_8859_3}, {28594, ISO_8859_4}, {28595, ISO_8859_5},
    {28597, ISO_8859_7}, {28598, ISO_8859_8}, {38598, ISO_8859_8}, {28599, ISO_8859_9},
    {50220, ISO_2022_JP}, {50221, ISO_2022_JP1}, {50222, ISO_2022_JP2}, {50225, ISO_2022_KR},
    {50227, ISO_2022_CN}, {50229, ISO_2022_CNE}, {51932, EUC_JP}, {51949, EUC_KR},
    {52936, HZ}, {54936, GB18030}, {65000, UTF_7}, {65001, UTF_8},
};

// The ANSI code page of the system the program is made for.
constexpr int kSystemCodePage = 1250;

}  // namespace

const TCharsetSet& HeaderCharsets() {
  static const TCharsetSet set = [] {
    TCharsetSet s;
    for (int code = CodeOf(ISO_8859_1); code <= CodeOf(ISO_8859_10); ++code) s.set(code);
    for (TCharset c : {KOI8_R, KOI8_U, ISO_2022_JP, GB2312, EUC_TW, EUC_KR}) s.set(CodeOf(c));
    return s;
  }();
  return set;
}

TCharset CharsetFromCodePage(int codePage) {
  for (const auto& [number, charset] : kCodePages) {
    if (number == codePage) return charset;
  }
  return CP1252;
}

TCharset SystemCharset() { return CharsetFromCodePage(kSystemCodePage); }

std::string CharsetName(TCharset charset) {
  if (charset == CP895) return "CP-895";
  if (charset == UTF_7mod) return "mUTF-7";
  for (const AliasRow& row : kAliases) {
    if (row.charset == charset) return std::string(row.names.substr(0, row.names.find(' ')));
  }
  return "ISO-8859-1";
}

TCharset CharsetFromName(std::string_view name) {
  const std::string upper = text_case::Upper(name);
  if (upper.find("KAMENICKY") != std::string::npos || upper.find("895") != std::string::npos) {
    return CP895;
  }
  if (upper.find("MUTF-7") != std::string::npos) return UTF_7mod;
  for (const AliasRow& row : kAliases) {
    if (ListsName(row.names, upper)) return row.charset;
  }
  return ISO_8859_1;
}

std::string ByteOrderMark(TCharset charset) {
  using namespace std::string_literals;
  switch (charset) {
    case UCS_2: return "\xFE\xFF"s;
    case UCS_4: return "\x00\x00\xFE\xFF"s;
    case UTF_8: return "\xEF\xBB\xBF"s;
    case UCS_2LE: return "\xFF\xFE"s;
    case UCS_4LE: return "\xFF\xFE\x00\x00"s;
    default: return {};
  }
}

}  // namespace pelmo
